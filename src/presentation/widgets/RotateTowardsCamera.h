// Small components that characters and layout scenes put on their objects: the yaw a character keeps towards the
// camera, and a constant spin.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Zentor::Tidereach::Game {

/// Keeps a character turned by a yaw towards the camera, after animation each frame. Timelines and the animator
/// (its float "ArriveRotationFloat") blend that yaw away, a timeline at full weight snaps the character back to the
/// rotation it was made with, and a timeline motion can pull it towards looking along a world direction.
class RotateTowardsCamera : public Engine::Component {
public:
    /// "_animator", "_rotateTowardsCamera", "_animatorDisableRotation", "_timelineDisableRotation", "_lookAtPower",
    /// "_lookAtTarget", "_fullyDisabled".
    static void Describe(Engine::Fields<RotateTowardsCamera>& fields);

    /// The yaw in degrees.
    void Rotate(float angle) { _rotateTowardsCamera = angle; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetFullyDisabled(bool value) { _fullyDisabled = value; }
    /// 0 to 1: how much of the yaw a timeline takes away; exactly 1 restores the rotation the character was made with.
    void SetDisableByTimeline(float value) { _timelineDisableRotation = value; }
    /// The point the character turns away from (it looks along its own position minus the point), by power 0 to 1.
    void SetTimelineAffected(const glm::vec3& lookAtTarget, float value);

    /// The yaw about the vertical axis, reduced by the larger of the timeline's and the animator's weights.
    glm::quat GetRotation() const;

protected:
    void OnCreated() override;
    void AfterAnimation() override;

private:
    Engine::Handle<Engine::Animator> _animator;
    float _rotateTowardsCamera = 0.0f;
    float _animatorDisableRotation = 0.0f;
    float _timelineDisableRotation = 0.0f;
    float _lookAtPower = 0.0f;
    glm::vec3 _lookAtTarget{0.0f};
    glm::quat _neutral{1.0f, 0.0f, 0.0f, 0.0f};
    bool _fullyDisabled = false;
};

/// Spins its object by "_rotation" degrees a second about x, y and z.
class Rotator : public Engine::Component {
public:
    static void Describe(Engine::Fields<Rotator>& fields);

protected:
    void Update() override;

private:
    glm::vec3 _rotation{0.0f};
};

}  // namespace Zentor::Tidereach::Game
