/*
 * Answers which colliders a ray meets and how far along it. RaycastAll filters the world's
 * colliders by layer and activity, asks each shape for its entry distance, and sorts the hits;
 * Raycast takes the first of them. Each shape moves the ray into its object's local space and
 * solves the intersection there, so rotation and scale need no handling in the shape code.
 */
#include "engine/scene/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Zentor::Engine {

Ray Collider::ToLocal(const Ray& ray) const {
    // The fourth coordinate is 1 for the origin, so translation applies, and 0 for the direction,
    // so it does not. Under a scale of 2, a unit direction becomes 0.5 long, and parameter 4 still
    // reaches the point 4 world units away.
    auto toLocal = GetTransform().WorldToLocalMatrix();
    Ray local;
    local.Origin = glm::vec3(toLocal * glm::vec4(ray.Origin, 1.0f));
    // Not normalised on purpose: keeping the length keeps distances in world units.
    local.Direction = glm::vec3(toLocal * glm::vec4(ray.Direction, 0.0f));
    return local;
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Add("Center", &SphereCollider::Center).Add("Radius", &SphereCollider::Radius);
}

// Solves a*t*t + b*t + c = 0 for the points at Radius from Center. From (0, 0, -5) along +z with
// radius 0.5 at the origin: a = 1, b = -10, c = 24.75, the discriminant is 1, and the hit is at
// (10 - 1) / 2 = 4.5.
std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    auto local = ToLocal(ray);
    glm::vec3 offset = local.Origin - Center;
    float a = glm::dot(local.Direction, local.Direction);
    float b = 2.0f * glm::dot(offset, local.Direction);
    float c = glm::dot(offset, offset) - Radius * Radius;
    // A direction of zero length would divide by zero below; it misses even when the origin lies
    // inside.
    if (!(a > 0.0f)) {
        return std::nullopt;
    }
    if (c <= 0.0f) {
        return 0.0f;  // starts inside
    }
    float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    float near = (-b - std::sqrt(discriminant)) / (2.0f * a);
    // The origin is outside by now, so both roots share a sign, and a negative one means the
    // sphere lies behind.
    if (near < 0.0f) {
        return std::nullopt;
    }
    return near;
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Add("Center", &BoxCollider::Center).Add("Size", &BoxCollider::Size);
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    auto local = ToLocal(ray);
    // The absolute value keeps low below high when a size is negative.
    glm::vec3 half = glm::abs(Size) * 0.5f;
    glm::vec3 low = Center - half;
    glm::vec3 high = Center + half;
    // Starting at 0 makes an origin inside return 0, and makes a box behind the ray fail the enter
    // > leave test.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = local.Origin[axis];
        float direction = local.Direction[axis];
        // Almost parallel to this pair of faces: there is no usable crossing to divide for, so the
        // origin must already lie between them.
        if (std::abs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float first = (low[axis] - origin) / direction;
        float second = (high[axis] - origin) / direction;
        // A negative direction meets the high face first, hence min and max. The ray is inside the
        // box only while it is between all three pairs, so the latest entry and the earliest exit
        // count.
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (auto* collider : world.FindObjectsOfType<Collider>()) {
        auto layer = collider->GetGameObject().Layer;
        // The range is tested before the shift, which is undefined for negative counts or counts
        // of 32 and more.
        bool onMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
        if (!onMask || !collider->IsActiveAndEnabled()) {
            continue;
        }
        auto distance = collider->Intersect(ray);
        if (distance && *distance <= maxDistance) {
            hits.push_back({collider, *distance, ray.At(*distance)});
        }
    }
    // Hits at equal distances come in no particular order, which also decides what Raycast returns
    // for them.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& left, const RaycastHit& right) { return left.Distance < right.Distance; });
    return hits;
}

std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    auto hits = RaycastAll(world, ray, maxDistance, layerMask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

}  // namespace Zentor::Engine
