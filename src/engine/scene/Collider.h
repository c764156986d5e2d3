// Simple shapes for picking 3D objects with a ray from a camera (Camera::ScreenPointToRay).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

class World;

/// A shape in its object's local space; it moves, turns and scales with the object.
class Collider : public Component {
public:
    /// The distance along ray to where it enters this shape (0 when it starts inside), or nothing.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;

protected:
    /// The ray in local space; the same parameter reaches the same point in both spaces.
    Ray ToLocal(const Ray& ray) const;
};

class SphereCollider final : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);
    std::optional<float> Intersect(const Ray& ray) const override;

    glm::vec3 Center{0.0f};
    float Radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);
    std::optional<float> Intersect(const Ray& ray) const override;

    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};
};

struct RaycastHit {
    Collider* Target = nullptr;
    float Distance = 0.0f;
    glm::vec3 Point{0.0f};
};

/// Every live collider on a layer in layerMask that ray meets within maxDistance, nearest first.
std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   std::uint32_t layerMask = 0xFFFFFFFFu);
/// The nearest of those, or nothing.
std::optional<RaycastHit> Raycast(const World& world, const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = 0xFFFFFFFFu);

}  // namespace Zentor::Engine
