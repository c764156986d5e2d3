/*
 * Eases the combat camera towards a target and back, one move at a time. Enabling records the
 * local pose as neutral and subscribes to the follow message; SetnewFollowTarget then stops the
 * running move and starts FollowTarget or ReturnToNormal as a routine. Each routine keeps the pose
 * it started from and blends from there to its goal while a progress t runs from 0 to 1, so a new
 * move picks up where the stopped one left the camera.
 */
#include "presentation/camera/CameraFollow.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/effects/MotionMath.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

void CameraFollow::Describe(Engine::Fields<CameraFollow>& fields) {
    fields.Add("_scaledRotationalMovement", &CameraFollow::_scaledRotationalMovement)
        .Add("_scaledTransationalXMovement", &CameraFollow::_scaledTransationalXMovement)
        .Add("_scaledTransationalYMovement", &CameraFollow::_scaledTransationalYMovement)
        .Add("_targetingTime", &CameraFollow::_targetingTime)
        .Add("_recenterTime", &CameraFollow::_recenterTime);
    fields.AddSetter<std::vector<glm::vec2>>("_targetingCurve",
                                             [](CameraFollow& follow, const std::vector<glm::vec2>& points) {
                                                 follow._targetingCurve = MotionMath::PolylineCurve(points);
                                             });
    fields.AddSetter<std::vector<glm::vec2>>("_recenterCurve",
                                             [](CameraFollow& follow, const std::vector<glm::vec2>& points) {
                                                 follow._recenterCurve = MotionMath::PolylineCurve(points);
                                             });
}

glm::quat CameraFollow::NeutralRotation() const {
    auto* parent = GetTransform().Parent();
    // The neutral rotation is local to the parent and a quaternion product applies its right side
    // first, so the parent's rotation stands on the left. Without a parent the local pose is the
    // world pose.
    return parent ? parent->Rotation() * _neutralLocalRotation : _neutralLocalRotation;
}

glm::vec3 CameraFollow::NeutralPosition() const {
    auto* parent = GetTransform().Parent();
    return parent ? parent->TransformPoint(_neutralLocalPosition) : _neutralLocalPosition;
}

void CameraFollow::OnEnabled() {
    _neutralLocalRotation = GetTransform().LocalRotation;
    _neutralLocalPosition = GetTransform().LocalPosition;
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Subscribe<SetCameraFollowTargetMessage>(
            *this, [this](const SetCameraFollowTargetMessage& message) { SetnewFollowTarget(message); });
    }
}

void CameraFollow::OnDisabled() {
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Unsubscribe<SetCameraFollowTargetMessage>(*this);
    }
}

bool CameraFollow::IsMoving() const {
    // Finished handles stay in _moves until the next StopMoves, so the list's size does not tell
    // whether anything moves.
    return std::any_of(_moves.begin(), _moves.end(), [](const auto& move) { return move.IsRunning(); });
}

void CameraFollow::SetnewFollowTarget(const SetCameraFollowTargetMessage& message) {
    if (!GetGameObject().IsActiveInHierarchy()) {
        return;
    }
    // Every accepted message ends the running move, a return to neutral included: two moves writing the camera's
    // pose in the same frame would fight over it.
    StopMoves();
    _target = message.Target;
    auto* target = _target.Get();
    if (target && !target->IsDestroyed()) {
        _moves.push_back(StartRoutine(FollowTarget(1.0f)));
    } else {
        _target.Reset();
        _moves.push_back(StartRoutine(ReturnToNormal()));
    }
}

void CameraFollow::StopMoves() {
    for (const auto& move : _moves) {
        move.Stop();
    }
    _moves.clear();
}

float CameraFollow::FrameTime() const {
    return static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
}

namespace CameraFollowSteps {

/// t moved on by one frame of a move that lasts length seconds; a move of no length is done at once.
float Advance(float t, float frameTime, float length) {
    if (length <= 0.0f) {
        return 1.0f;
    }
    // With a length of 0.6 and frames of 0.15 seconds t goes 0.25, 0.5, 0.75, 1; the clamp keeps a
    // long frame from overshooting.
    return std::clamp(t + frameTime / length, 0.0f, 1.0f);
}

}  // namespace CameraFollowSteps

Commons::Task<> CameraFollow::FollowTarget(float power) {
    auto& transform = GetTransform();
    const glm::quat startRotation = transform.Rotation();
    const glm::vec3 startPosition = transform.Position();
    float t = 0.0f;
    while (t < 1.0f) {
        // Looked up again in each frame, since the target may be destroyed while the routine
        // waits; the camera then stays where it is until the next message.
        auto* target = _target.Get();
        if (!target || target->IsDestroyed()) {
            co_return;
        }
        t = CameraFollowSteps::Advance(t, FrameTime(), _targetingTime);
        glm::vec3 targetPosition = target->GetTransform().Position();
        // Aiming at the target's spot at height 0 keeps the turn independent of how high the
        // target stands.
        glm::vec3 ground(targetPosition.x, 0.0f, targetPosition.z);
        glm::quat look = MotionMath::LookRotation(ground - transform.Position());
        float turn = std::clamp(_scaledRotationalMovement * power, 0.0f, 1.0f);
        glm::quat partial = MotionMath::NlerpUnclamped(startRotation, look, turn);
        float eased = _targetingCurve.Evaluate(t);
        // Two separate shares are at work: partial is how much of the turn is made at all (0.5
        // stops halfway to the target), and eased is how far along that part this frame is. Both
        // count from startRotation, so frames do not add up errors.
        transform.SetRotation(MotionMath::SlerpUnclamped(startRotation, partial, eased));
        float rise = std::clamp(power * _scaledTransationalYMovement, 0.0f, 1.0f);
        float close = std::clamp(power * _scaledTransationalXMovement, 0.0f, 1.0f);
        // x heads for the neutral x, while y and z go only part of the way to the target. From y 2
        // and z -10 towards a target at y 0 and z 0, factors of 0.3 give a goal of y 1.4 and z -7.
        glm::vec3 goal(NeutralPosition().x, glm::mix(startPosition.y, targetPosition.y, rise),
                       glm::mix(startPosition.z, targetPosition.z, close));
        transform.SetPosition(glm::mix(startPosition, goal, eased));
        if (t < 1.0f) {
            co_await Engine::NextFrame();
        }
    }
}

Commons::Task<> CameraFollow::ReturnToNormal() {
    auto& transform = GetTransform();
    const glm::quat startRotation = transform.Rotation();
    const glm::vec3 startPosition = transform.Position();
    float t = 0.0f;
    while (true) {
        t = CameraFollowSteps::Advance(t, FrameTime(), _recenterTime);
        // The neutral pose is worked out anew in each frame, so the goal travels with a parent
        // that moves during the return.
        transform.SetRotation(MotionMath::NlerpUnclamped(startRotation, NeutralRotation(), _recenterCurve.Evaluate(t)));
        // The position eases by the targeting curve, as the rig was tuned with.
        transform.SetPosition(glm::mix(startPosition, NeutralPosition(), _targetingCurve.Evaluate(t)));
        if (t >= 1.0f) {
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Zentor::Tidereach::Game
