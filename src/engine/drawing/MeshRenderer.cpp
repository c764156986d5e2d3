/*
 * Turns the drawing components' settings into what a draw needs: a mesh and a world matrix for a
 * shaped part, a placed Light for a light, an Environment for a place. Content fills the settings
 * through the Describe functions, and the work is put off until the scene renderer asks. GetMesh
 * then rebuilds the shape if a setting differs from the one it was built with, and WorldMatrix
 * recomputes or reuses the placement. Both hand out references into the component, so a later call
 * on the same part may replace what an earlier one returned.
 */
#include "engine/drawing/MeshRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace MeshRendererDetail {

/// Every triangle with vertices of its own and its face's normal: the flat facets of a low-poly figure.
Mesh Faceted(const Mesh& smooth) {
    // Corners can't be shared once each face has its own normal, so there is one vertex for each
    // index: 12 triangles over 8 shared corners become 36 vertices, numbered 0 to 35. Leftover
    // indices that make no whole triangle are dropped.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const auto& source = smooth.Vertices();
    const auto& triangles = smooth.Indices();
    vertices.reserve(triangles.size());
    indices.reserve(triangles.size());
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        Vertex a = source[triangles[first]];
        Vertex b = source[triangles[first + 1]];
        Vertex c = source[triangles[first + 2]];
        // A triangle without area gives a zero cross product, which can't be normalized; the facet
        // then takes its first corner's normal.
        glm::vec3 cross = glm::cross(b.Position - a.Position, c.Position - a.Position);
        // Whichever way the winding turns the cross product, the facet faces where its corners' normals point.
        glm::vec3 normal = glm::length(cross) > 0.0f ? glm::normalize(cross) : a.Normal;
        // Only the normal is turned. The corners keep their order, so the winding stays that of
        // the source mesh.
        if (glm::dot(normal, a.Normal + b.Normal + c.Normal) < 0.0f) {
            normal = -normal;
        }
        for (Vertex* corner : {&a, &b, &c}) {
            corner->Normal = normal;
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(*corner);
        }
    }
    return {std::move(vertices), std::move(indices)};
}

/// The shape at unit size, stretched to size; normals follow the stretch.
Mesh BuildShape(MeshShape shape, glm::vec3 size, int segments) {
    // Fewer than 3 sides enclose no volume. A sphere gets half as many rings as sides but at least
    // 2: 8 segments give 4, 3 segments give 2. Box and Quad ignore the number.
    int sides = std::clamp(segments, 3, 64);
    auto unit = [&] {
        switch (shape) {
            case MeshShape::Sphere:
                return Faceted(Mesh::Sphere(0.5f, sides, std::max(2, sides / 2)));
            case MeshShape::Cylinder:
                return Faceted(Mesh::Cylinder(0.5f, 1.0f, sides));
            case MeshShape::Quad:
                return Mesh::Quad({1.0f, 1.0f});
            case MeshShape::Box:
                break;
        }
        return Mesh::Box({1.0f, 1.0f, 1.0f});
    }();
    // Normals scale by the inverse of the size, or they would lean off a stretched surface. With
    // size (2, 1, 1) the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), normalized (0.447,
    // 0.894, 0). A size of 0 gives 0 here instead of a division by zero.
    glm::vec3 inverse(size.x != 0.0f ? 1.0f / size.x : 0.0f, size.y != 0.0f ? 1.0f / size.y : 0.0f,
                      size.z != 0.0f ? 1.0f / size.z : 0.0f);
    for (auto& vertex : unit.EditVertices()) {
        vertex.Position *= size;
        glm::vec3 normal = vertex.Normal * inverse;
        // A flattened axis can wipe out the whole normal, as (0, 0, 1) with size.z 0; the unit
        // shape's normal is then kept.
        if (glm::length(normal) > 0.0f) {
            vertex.Normal = glm::normalize(normal);
        }
    }
    return unit;
}

}  // namespace MeshRendererDetail

// Shape, Size and Segments are written straight into the members, since GetMesh notices a change
// by itself. Material and Color need setters: one unwraps the asset reference into Surface, the
// other writes to the property block.
void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("Shape", &MeshRenderer::Shape)
        .Add("Size", &MeshRenderer::Size)
        .Add("Segments", &MeshRenderer::Segments)
        .AddSetter<AssetRef<Material>>(
            "Material",
            [](MeshRenderer& renderer, const AssetRef<Material>& material) { renderer.Surface = material.Shared(); })
        .AddSetter<Color>("Color", [](MeshRenderer& renderer, Color value) { renderer.SetColor(value); });
}

const glm::mat4& MeshRenderer::WorldMatrix() {
    if (!GetGameObject().IsStatic()) {
        // Dropping the kept placement means that a part made static again later starts afresh,
        // with no report of a move made while it was free.
        _kept.reset();
        _world = GetTransform().LocalToWorldMatrix();
        return _world;
    }
    if (_kept && StillPlaced(*_kept)) {
        return _kept->World;
    }
    // Without a kept placement this is the first static draw, which is no move. The flag is set
    // once for the part, so one moved every frame reports a single error and is still drawn in its
    // new place.
    if (_kept && !_reportedMove) {
        _reportedMove = true;
        Commons::ReportError(std::make_exception_ptr(Commons::InvalidOperationException(
                                 "The static object '" + GetGameObject().Name +
                                 "' (or one of its parents) was moved after it was first drawn.")),
                             "drawing the scene");
    }
    return KeepPlacement().World;
}

// Compares exactly, with no tolerance: the values were copied from the same transforms, so an
// untouched pose is equal. The kept object pointers are only compared, not followed.
bool MeshRenderer::StillPlaced(const KeptPlacement& placement) const {
    // Ten numbers an object compared, instead of a matrix product an object of the chain.
    std::size_t index = 0;
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent(), ++index) {
        // The chain has grown by a new parent at the top; this also keeps the index below from
        // running past the end.
        if (index == placement.Chain.size()) {
            return false;
        }
        const KeptPose& kept = placement.Chain[index];
        const Transform& transform = object->GetTransform();
        if (kept.Object != object || kept.Position != transform.LocalPosition ||
            kept.Rotation != transform.LocalRotation || kept.Scale != transform.LocalScale) {
            return false;
        }
    }
    // Catches a chain that became shorter: three poses kept but only two objects walked means that
    // the part was detached from its root.
    return index == placement.Chain.size();
}

// Stores the poses from the part upwards, the order in which StillPlaced walks them.
const MeshRenderer::KeptPlacement& MeshRenderer::KeepPlacement() {
    KeptPlacement placement;
    placement.World = GetTransform().LocalToWorldMatrix();
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        const Transform& transform = object->GetTransform();
        placement.Chain.push_back({object, transform.LocalPosition, transform.LocalRotation, transform.LocalScale});
    }
    return _kept.emplace(std::move(placement));
}

void MeshRenderer::SetColor(const Color& color) {
    _overrides.SetColor("_Color", color);
}

Mesh& MeshRenderer::GetMesh() {
    if (CustomMesh) {
        return *CustomMesh;
    }
    // A rebuild frees the former mesh, so a reference from an earlier call must not be kept across
    // a change of settings. The object's name is copied only when building.
    if (!_shape || _builtShape != Shape || _builtSize != Size || _builtSegments != Segments) {
        _shape = std::make_unique<Mesh>(MeshRendererDetail::BuildShape(Shape, Size, Segments));
        _shape->Name = GetGameObject().Name;
        _builtShape = Shape;
        _builtSize = Size;
        _builtSegments = Segments;
    }
    return *_shape;
}

void SceneLight::Describe(Fields<SceneLight>& fields) {
    fields.AddSetter<LightType>("Type", [](SceneLight& light, LightType type) { light.Settings.Type = type; })
        .AddSetter<Color>("Color", [](SceneLight& light, Color value) { light.Settings.Tint = value; })
        .AddSetter<float>("Intensity", [](SceneLight& light, float value) { light.Settings.Intensity = value; })
        .AddSetter<float>("Range", [](SceneLight& light, float value) { light.Settings.Range = value; });
}

// Position, direction and mask are overwritten on a copy, which is why Describe offers no fields
// for them: the object's transform decides the first two, and the mask has all 32 bits set.
Light SceneLight::Current() const {
    Light light = Settings;
    light.Position = GetTransform().Position();
    light.Direction = GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    light.CullingMask = 0xFFFFFFFFu;
    return light;
}

void SceneSurroundings::Describe(Fields<SceneSurroundings>& fields) {
    using Place = SceneSurroundings;
    fields.AddSetter<Color>("Ambient", [](Place& place, Color value) { place.Settings.Ambient = value; })
        .AddSetter<Color>("SkyTop", [](Place& place, Color value) { place.Settings.SkyTop = value; })
        .AddSetter<Color>("SkyHorizon", [](Place& place, Color value) { place.Settings.SkyHorizon = value; })
        .AddSetter<Color>("SkyBottom", [](Place& place, Color value) { place.Settings.SkyBottom = value; })
        .AddSetter<bool>("Fog", [](Place& place, bool value) { place.Settings.Fog = value; })
        .AddSetter<Color>("FogColor", [](Place& place, Color value) { place.Settings.FogColor = value; })
        .AddSetter<float>("FogStart", [](Place& place, float value) { place.Settings.FogStart = value; })
        .AddSetter<float>("FogEnd", [](Place& place, float value) { place.Settings.FogEnd = value; });
}

void RegisterDrawingComponents(ComponentTypes& types) {
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<SceneLight>("SceneLight");
    types.Register<SceneSurroundings>("SceneSurroundings");
}

}  // namespace Zentor::Engine
