// What the scene draws in 3D: shaped parts (a figure's limbs, a prop, a floor, a drop shadow) and the lights on them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/enum.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

enum class MeshShape : std::uint8_t { Box, Sphere, Cylinder, Quad };
BOOST_DESCRIBE_ENUM(MeshShape, Box, Sphere, Cylinder, Quad)

/// One simple shape drawn with a material where its object stands. Figures are assembled from these, each part a
/// child of the joint that moves it; a quad (facing -z, so turned by 90 degrees about x to lie flat) makes a floor
/// or, with the Shadow shader, a drop shadow.
class MeshRenderer : public Component {
public:
    /// "Shape", "Size" (the shape's extent along x, y and z), "Segments" (sides around a round shape: few for the
    /// faceted look), "Material" (an asset key; none draws with the scene renderer's figure material) and "Color"
    /// (this part's own _Color over the material's).
    static void Describe(Fields<MeshRenderer>& fields);

    MeshShape Shape = MeshShape::Box;
    glm::vec3 Size{1.0f};
    int Segments = 8;
    std::shared_ptr<Material> Surface;
    /// A mesh made in code, drawn in place of the shape when set.
    std::shared_ptr<Mesh> CustomMesh;

    void SetColor(const Color& color);
    /// This part's own values over its material, for values of one object alone (a random tint, an offset)
    /// without a copy of the shared material.
    MaterialProperties& PropertyBlock() { return _overrides; }
    /// The mesh to draw: the custom one, or the shape, rebuilt when its settings have changed.
    Mesh& GetMesh();
    /// Null when nothing of this part overrides its material.
    const MaterialProperties* Overrides() const { return _overrides.Empty() ? nullptr : &_overrides; }
    /// Where the part stands in the world. For a static object (GameObject::IsStatic) it is worked out once and
    /// kept while its own and its parents' local poses stay as they were; a change is reported once as an error and
    /// the placement worked out again.
    const glm::mat4& WorldMatrix();

private:
    /// One object of the chain from the part up to its root, as it stood when the placement was kept.
    struct KeptPose {
        const GameObject* Object = nullptr;
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Scale{1.0f};
    };
    struct KeptPlacement {
        glm::mat4 World{1.0f};
        std::vector<KeptPose> Chain;
    };

    bool StillPlaced(const KeptPlacement& placement) const;
    const KeptPlacement& KeepPlacement();

    glm::mat4 _world{1.0f};
    std::optional<KeptPlacement> _kept;
    bool _reportedMove = false;
    std::unique_ptr<Mesh> _shape;
    MeshShape _builtShape = MeshShape::Box;
    glm::vec3 _builtSize{0.0f};
    int _builtSegments = 0;
    MaterialProperties _overrides;
};

/// A light in the scene: directional lights shine along the object's forward (+z), point lights from where it
/// stands. The scene renderer hands the first few on a layer to every lit draw.
class SceneLight : public Component {
public:
    /// "Type", "Color", "Intensity", "Range".
    static void Describe(Fields<SceneLight>& fields);

    Light Settings;

    /// The settings where the object stands now.
    Light Current() const;
};

/// The sky gradient, ambient light and fog of a place (a battle room): while one is switched on, the scene renderer
/// draws every camera with it, and with what it had before once none is.
class SceneSurroundings : public Component {
public:
    /// "Ambient", "SkyTop", "SkyHorizon", "SkyBottom", "Fog" (on or off), "FogColor", "FogStart", "FogEnd".
    static void Describe(Fields<SceneSurroundings>& fields);

    Environment Settings;
};

/// Makes "MeshRenderer", "SceneLight" and "SceneSurroundings" placeable by content.
void RegisterDrawingComponents(ComponentTypes& types);

}  // namespace Zentor::Engine
