// Procedural framing for the combat camera: an ability timeline names a target and the camera eases part of the way
// towards it (turning, rising or sinking to its height, closing in along the world z axis), then eases back to the
// pose it had when it was enabled. That neutral pose is kept relative to the camera's parent, so a rig carried from
// room to room, or swung by its own animator, takes its neutral view along.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/tasks/Task.h"
#include "presentation/camera/CameraMessages.h"

namespace Zentor::Tidereach::Game {

/// On the combat camera. While a move runs, the camera's pose belongs to it.
class CameraFollow : public Engine::Component {
public:
    /// "_scaledRotationalMovement", "_scaledTransationalXMovement", "_scaledTransationalYMovement", "_targetingTime",
    /// "_targetingCurve", "_recenterTime", "_recenterCurve". A curve is written as points [time, value] joined by
    /// straight lines; the default is the straight line from (0, 0) to (1, 1).
    static void Describe(Engine::Fields<CameraFollow>& fields);

    /// Starts the move the message asks for, stopping whatever move was running. Ignored while the camera's object
    /// is inactive in the hierarchy.
    void SetnewFollowTarget(const SetCameraFollowTargetMessage& message);

    const Engine::Handle<Engine::GameObject>& Target() const { return _target; }
    /// The neutral pose in world space, where the parent stands now.
    glm::quat NeutralRotation() const;
    glm::vec3 NeutralPosition() const;
    /// A move is running.
    bool IsMoving() const;

    float _scaledRotationalMovement = 0.5f;
    float _scaledTransationalXMovement = 0.3f;
    float _scaledTransationalYMovement = 0.3f;
    float _targetingTime = 0.6f;
    Engine::AnimationCurve _targetingCurve = Engine::AnimationCurve::Linear();
    float _recenterTime = 0.6f;
    Engine::AnimationCurve _recenterCurve = Engine::AnimationCurve::Linear();

protected:
    /// Records the neutral pose and starts listening.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Commons::Task<> FollowTarget(float power);
    Commons::Task<> ReturnToNormal();
    void StopMoves();
    float FrameTime() const;

    glm::quat _neutralLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _neutralLocalPosition{0.0f};
    Engine::Handle<Engine::GameObject> _target;
    std::vector<Engine::RoutineHandle> _moves;
};

}  // namespace Zentor::Tidereach::Game
