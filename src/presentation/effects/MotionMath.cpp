/*
 * Builds rotations and curves with a defined result for degenerate input: a zero direction, an up
 * vector along the direction, points at equal times. Both interpolations negate the second
 * quaternion when the dot product is negative, since q and -q are the same turn, and the spherical
 * one hands small angles to the linear one.
 */
#include "presentation/effects/MotionMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"

namespace Zentor::Tidereach::Game::MotionMath {

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    glm::vec3 forward = Engine::NormalizeOrZero(direction);
    if (forward == glm::vec3(0.0f)) {
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    glm::vec3 upward = Engine::NormalizeOrZero(up);
    // An up vector parallel to forward leaves no right axis to build from. Looking along (0, 1, 0)
    // has z = 0, so +z becomes the up instead.
    if (upward == glm::vec3(0.0f) || std::abs(glm::dot(forward, upward)) > 0.9999f) {
        upward = std::abs(forward.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::quatLookAtLH(forward, upward);
}

glm::quat NlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat mixed = from * (1.0f - t) + target * t;
    float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : from;
}

glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    float cosine = glm::clamp(glm::dot(from, target), -1.0f, 1.0f);
    // The sine nears zero here, and dividing by it would lose precision.
    if (cosine > 0.9995f) {
        return NlerpUnclamped(from, target, t);
    }
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    return glm::normalize((from * std::sin((1.0f - t) * angle) + target * std::sin(t * angle)) / sine);
}

Engine::AnimationCurve PolylineCurve(const std::vector<glm::vec2>& points) {
    if (points.empty()) {
        return Engine::AnimationCurve::Linear();
    }
    std::vector<glm::vec2> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto slope = [&sorted](std::size_t from) {
        float run = sorted[from + 1].x - sorted[from].x;
        return run > 0.0f ? (sorted[from + 1].y - sorted[from].y) / run : 0.0f;
    };
    std::vector<Engine::Keyframe> keys;
    keys.reserve(sorted.size());
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        // Tangents equal to the neighbouring slopes keep each segment straight: (0, 0), (0.5, 1),
        // (1, 0) gives the middle key 2 in and -2 out.
        float in = index > 0 ? slope(index - 1) : 0.0f;
        float out = index + 1 < sorted.size() ? slope(index) : 0.0f;
        keys.push_back({sorted[index].x, sorted[index].y, in, out});
    }
    return Engine::AnimationCurve(std::move(keys));
}

}  // namespace Zentor::Tidereach::Game::MotionMath
