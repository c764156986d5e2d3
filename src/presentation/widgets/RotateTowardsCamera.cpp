/*
 * Writes the local rotation of characters and spinning objects. RotateTowardsCamera saves the
 * rotation its object was created with, then after each frame's animation blends a reduced yaw
 * with a look rotation and replaces the local rotation with the result. Its setters only store
 * weights, angles and targets, which take effect at the next AfterAnimation. Rotator instead adds
 * a small turn to the current rotation on each update.
 */
#include "presentation/widgets/RotateTowardsCamera.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Zentor::Tidereach::Game {

void RotateTowardsCamera::Describe(Engine::Fields<RotateTowardsCamera>& fields) {
    fields.Add("_animator", &RotateTowardsCamera::_animator)
        .Add("_rotateTowardsCamera", &RotateTowardsCamera::_rotateTowardsCamera)
        .Add("_animatorDisableRotation", &RotateTowardsCamera::_animatorDisableRotation)
        .Add("_timelineDisableRotation", &RotateTowardsCamera::_timelineDisableRotation)
        .Add("_lookAtPower", &RotateTowardsCamera::_lookAtPower)
        .Add("_lookAtTarget", &RotateTowardsCamera::_lookAtTarget)
        .Add("_fullyDisabled", &RotateTowardsCamera::_fullyDisabled);
}

void RotateTowardsCamera::SetTimelineAffected(const glm::vec3& lookAtTarget, float value) {
    _lookAtTarget = lookAtTarget;
    _lookAtPower = value;
}

glm::quat RotateTowardsCamera::GetRotation() const {
    float weight = std::clamp(std::max(_timelineDisableRotation, _animatorDisableRotation), 0.0f, 1.0f);
    // Runs from the full yaw at weight 0 to none at weight 1: a yaw of 40 degrees with weights
    // 0.25 and 0.5 gives 20.
    float yaw = _rotateTowardsCamera + (0.0f - _rotateTowardsCamera) * weight;
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

void RotateTowardsCamera::OnCreated() {
    _neutral = GetTransform().LocalRotation;
}

void RotateTowardsCamera::AfterAnimation() {
    if (_fullyDisabled) {
        return;
    }
    auto& transform = GetTransform();
    if (_timelineDisableRotation == 1.0f) {
        transform.LocalRotation = _neutral;
        return;
    }
    _animatorDisableRotation = _animator ? _animator->GetFloat("ArriveRotationFloat") : 0.0f;
    glm::vec3 direction = Engine::NormalizeOrZero(transform.Position() - _lookAtTarget);
    if (direction == glm::vec3(0.0f)) {
        return;
    }
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The look rotation needs an up vector that is not parallel to the direction, so a nearly
    // vertical direction uses z.
    if (std::abs(glm::dot(direction, up)) > 0.9999f) {
        up = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    glm::quat from = GetRotation();
    glm::quat to = glm::quatLookAtLH(direction, up);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
    // round.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    float power = std::clamp(_lookAtPower, 0.0f, 1.0f);
    transform.LocalRotation = glm::normalize(from * (1.0f - power) + to * power);
}

void Rotator::Describe(Engine::Fields<Rotator>& fields) {
    fields.Add("_rotation", &Rotator::_rotation);
}

void Rotator::Update() {
    auto& transform = GetTransform();
    auto seconds = static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
    glm::vec3 step = glm::radians(_rotation * seconds);
    // Applied z, then x, then y, as every rotation content writes in Euler angles.
    glm::quat turn = glm::angleAxis(step.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
                     glm::angleAxis(step.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
                     glm::angleAxis(step.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // Multiplied on the right, so the turn is about the object's own axes.
    transform.LocalRotation = transform.LocalRotation * turn;
}

}  // namespace Zentor::Tidereach::Game
