// Small pieces of motion arithmetic that the camera and the effects share: rotations and curves as content writes them.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace Zentor::Tidereach::Game::MotionMath {

/// The rotation whose +z points along direction with the given up; the identity for a zero direction, and another
/// up when direction runs along up (no defined roll there).
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

/// Normalised linear interpolation along the shorter way round; t outside 0 to 1 extrapolates.
glm::quat NlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);

/// Spherical interpolation along the shorter way round; t outside 0 to 1 extrapolates.
glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);

/// A curve through (time, value) points joined by straight lines; without points, the line from (0, 0) to (1, 1).
Engine::AnimationCurve PolylineCurve(const std::vector<glm::vec2>& points);

}  // namespace Zentor::Tidereach::Game::MotionMath
