// SceneRenderer: draws the world's 3D scene in the Draw stage, camera by camera.
//
// Made after the Renderer and before the UiSystem, so that the UI draws over the scene. Each frame that is drawn it
// takes every live SceneCamera in ascending Depth (cameras that draw into a texture of their own first, so that the
// UI and the cameras after them show this frame's picture) and draws the MeshRenderers and ParticleSystems of their
// layers, lit by the SceneLights, under the sky and fog of the first SceneSurroundings that is switched on.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class World;
class SceneCamera;

class SceneRenderer {
public:
    SceneRenderer(World& world, Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Where cameras without a target of their own draw; null for the window. Give the UI the same target.
    std::shared_ptr<RenderTexture> Target;
    /// The picture's background on frames when no camera draws into Target (a menu without a 3D scene); none leaves
    /// the picture as it was.
    std::optional<Color> ClearColor;

    /// Draws every camera now (the Draw stage calls it).
    void Draw();
    /// Draw calls and triangles of the last Draw.
    RenderStats LastStats() const { return _lastStats; }

private:
    void DrawCamera(SceneCamera& sceneCamera);
    void ApplySurroundings();
    void EnsureTarget(SceneCamera& sceneCamera);

    World& _world;
    Renderer& _renderer;
    std::shared_ptr<Material> _figureMaterial;
    std::shared_ptr<Material> _glowMaterial;
    /// Meshes of particle quads, one for each material and layer a camera sees, rewritten at every draw.
    std::vector<std::unique_ptr<Mesh>> _particleMeshes;
    RenderStats _lastStats;
    /// The renderer's own surroundings while a scene's replace them.
    std::optional<Environment> _ownSurroundings;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Engine
