// The combat camera rig's ears: camera events and shakes from ability timelines become triggers of the rig's own
// animator, whose controller holds the authored moves and, on layer 1, the shake.
#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "presentation/camera/CameraMessages.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

/// On the camera rig, beside its Animator. It listens from creation to destruction, whether enabled or not; a rig
/// without an animator listens to nothing.
class CameraEventReciever : public Engine::Component {
public:
    /// Nothing to set: the animator is the one on the same object.
    static void Describe(Engine::Fields<CameraEventReciever>& fields);

    /// The layer of the rig's controller that holds the shake; a shake sets its weight to the strength.
    static constexpr int ShakeLayer = 1;

    /// "CameraShakeLongTrigger" for a duration above 0.5 seconds, else "CameraShakeShortTrigger".
    static std::string_view GetCameraShakeNameByDuration(float duration);

    void EvaluateCameraShakeEvent(const TriggerCameraShakeMessage& message);
    void EvaluateAnimationEvent(const TriggerCameraEventMessage& message);

protected:
    /// Subscribes for the component's whole life; its end unsubscribes.
    void OnCreated() override;

private:
    Engine::Handle<Engine::Animator> _animator;
};

}  // namespace Zentor::Tidereach::Game
