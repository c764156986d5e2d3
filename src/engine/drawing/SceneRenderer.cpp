/*
 * Draws the world once per Draw stage by gathering components afresh, so nothing has to register
 * with it. Draw makes the fallback materials, puts the scene's surroundings into the renderer,
 * sorts the cameras and passes each to DrawCamera, which collects parts, particles and lights into
 * one Render call. Materials, particle meshes and the renderer's saved surroundings last from one
 * draw to the next; the item lists last for a single camera.
 */
#include "engine/drawing/SceneRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Engine {

// The handler captures this, so its subscription is bound to _lifetime. That member is declared
// last and therefore destroyed first, while the others still exist.
SceneRenderer::SceneRenderer(World& world, Renderer& renderer) : _world(world), _renderer(renderer) {
    world.StageEvent(FrameStage::Draw).Subscribe(_lifetime, [this] { Draw(); });
}

SceneRenderer::~SceneRenderer() {
    // The renderer outlives this scene's sky and fog.
    if (_ownSurroundings) {
        _renderer.Surroundings = *_ownSurroundings;
    }
}

void SceneRenderer::Draw() {
    // Has to come before the cameras: DrawCamera falls back on these two for parts and particle
    // systems without a Surface.
    if (!_figureMaterial) {
        // Made on the first draw: materials compile their shaders, which needs the window's context.
        _figureMaterial = std::make_shared<Material>("Matcap");
        _figureMaterial->Properties.SetColor("_RimColor", {1.0f, 0.86f, 0.6f, 0.55f});
        _glowMaterial = std::make_shared<Material>("Particles");
        _glowMaterial->State = {BlendMode::Additive, CullMode::Off, true, false};
        _glowMaterial->Queue = RenderQueue::Transparent;
    }
    ApplySurroundings();
    // The renderer's counters keep running, so this draw's share is the difference between the
    // readings before and after.
    RenderStats before = _renderer.Stats();
    // Cameras with a texture of their own first, then by depth; equal ones keep the order they were made in
    // (std::stable_sort trips a deprecation in this standard library, so the index breaks ties).
    std::vector<std::pair<SceneCamera*, std::size_t>> order;
    for (auto* camera : _world.FindObjectsOfType<SceneCamera>()) {
        if (camera->IsActiveAndEnabled()) {
            order.emplace_back(camera, order.size());
        }
    }
    auto ownTarget = [](const SceneCamera* camera) { return camera->TargetSize.x > 0 && camera->TargetSize.y > 0; };
    // For example, a window camera of depth 1, a textured one of depth 5 and a window one of depth
    // 0 are drawn as textured, depth 0, depth 1.
    std::sort(order.begin(), order.end(), [&](const auto& left, const auto& right) {
        if (ownTarget(left.first) != ownTarget(right.first)) {
            return ownTarget(left.first);
        }
        if (left.first->Settings.Depth != right.first->Settings.Depth) {
            return left.first->Settings.Depth < right.first->Settings.Depth;
        }
        return left.second < right.second;
    });
    std::vector<SceneCamera*> cameras;
    for (const auto& entry : order) {
        cameras.push_back(entry.first);
    }
    bool drewTarget = false;
    for (auto* camera : cameras) {
        drewTarget = drewTarget || !ownTarget(camera);
        DrawCamera(*camera);
    }
    // Rendering an empty item list fills Target with the background. Cameras that have a texture
    // of their own don't count as having drawn there.
    if (!drewTarget && ClearColor) {
        Camera clearing;
        clearing.Background = *ClearColor;
        clearing.Target = Target;
        _renderer.Render(clearing, {});
    }
    RenderStats after = _renderer.Stats();
    _lastStats = {after.DrawCalls - before.DrawCalls, after.Triangles - before.Triangles};
}

void SceneRenderer::ApplySurroundings() {
    SceneSurroundings* place = nullptr;
    for (auto* candidate : _world.FindObjectsOfType<SceneSurroundings>()) {
        if (candidate->IsActiveAndEnabled()) {
            place = candidate;
            break;
        }
    }
    if (place) {
        // Saved only when a place takes over. Saving at each draw would store the place's own
        // settings from the second frame on, and the renderer's would be lost.
        if (!_ownSurroundings) {
            _ownSurroundings = _renderer.Surroundings;
        }
        _renderer.Surroundings = place->Settings;
    } else if (_ownSurroundings) {
        _renderer.Surroundings = *_ownSurroundings;
        // Emptied so that the next place to take over saves the renderer's surroundings as they
        // are by then.
        _ownSurroundings.reset();
    }
}

// Without a positive size on both axes the camera's Target is left as it is. Otherwise the texture
// is made once and then kept at TargetSize, so a changed size takes effect at the next draw.
void SceneRenderer::EnsureTarget(SceneCamera& sceneCamera) {
    glm::ivec2 size = sceneCamera.TargetSize;
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    if (!sceneCamera.Settings.Target) {
        sceneCamera.Settings.Target = std::make_shared<RenderTexture>(size.x, size.y);
    } else {
        sceneCamera.Settings.Target->Resize(size.x, size.y);
    }
}

void SceneRenderer::DrawCamera(SceneCamera& sceneCamera) {
    EnsureTarget(sceneCamera);
    Camera camera = sceneCamera.Current();
    if (!camera.Target) {
        camera.Target = Target;
    }
    // The items hold plain pointers to meshes, materials and overrides, so no part may change its
    // shape settings or go away before Render below returns.
    std::vector<DrawItem> items;
    for (auto* part : _world.FindObjectsOfType<MeshRenderer>()) {
        if (!part->IsActiveAndEnabled() || !camera.SeesLayer(part->GetGameObject().Layer)) {
            continue;
        }
        Material* surface = part->Surface ? part->Surface.get() : _figureMaterial.get();
        items.push_back(
            {&part->GetMesh(), surface, part->WorldMatrix(), part->GetGameObject().Layer, part->Overrides(), {}});
    }
    // Particle systems that share a material and a layer become one mesh of quads: one draw.
    std::vector<std::pair<std::pair<Material*, int>, ParticleBatch>> batches;
    for (auto* system : _world.FindObjectsOfType<ParticleSystem>()) {
        int layer = system->GetGameObject().Layer;
        if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0 || !camera.SeesLayer(layer)) {
            continue;
        }
        // Two systems on the glow material in layer 0 and a third in layer 5 make two batches,
        // since a draw item carries one material and one layer.
        std::pair<Material*, int> key{system->Surface ? system->Surface.get() : _glowMaterial.get(), layer};
        auto found = std::ranges::find(batches, key, &std::pair<std::pair<Material*, int>, ParticleBatch>::first);
        if (found == batches.end()) {
            batches.emplace_back(key, ParticleBatch{});
            found = batches.end() - 1;
        }
        found->second.Add(*system);
    }
    // The pool grows to the largest number of batches seen and doesn't shrink. The next camera
    // rewrites the same meshes, so this camera's Render must be done with them when it returns.
    while (_particleMeshes.size() < batches.size()) {
        auto mesh = std::make_unique<Mesh>();
        mesh->Dynamic = true;
        mesh->Name = "Particles";
        _particleMeshes.push_back(std::move(mesh));
    }
    for (std::size_t index = 0; index < batches.size(); ++index) {
        auto& [key, batch] = batches[index];
        batch.Build(camera, *_particleMeshes[index]);
        // The identity matrix leaves the quads where Build put them: one batch may mix systems
        // from several objects, so no single object's matrix would fit.
        items.push_back({_particleMeshes[index].get(), key.first, glm::mat4(1.0f), key.second, nullptr, {}});
    }
    // Lights aren't sorted out by the camera's layers here; every enabled one is passed on.
    std::vector<Light> lights;
    for (auto* light : _world.FindObjectsOfType<SceneLight>()) {
        if (light->IsActiveAndEnabled()) {
            lights.push_back(light->Current());
        }
    }
    _renderer.Render(camera, items, lights);
}

}  // namespace Zentor::Engine
