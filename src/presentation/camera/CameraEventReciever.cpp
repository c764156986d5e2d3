/*
 * Turns camera messages from the hub into triggers on the Animator beside this component.
 * OnCreated stores the animator and subscribes both handlers; each handler looks the animator up
 * again through its handle and drops the message if it is gone. Authored moves use the enum
 * value's name as the trigger, while shakes pick theirs by duration.
 */
#include "presentation/camera/CameraEventReciever.h"

#include <boost/describe/enum_to_string.hpp>

#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

void CameraEventReciever::Describe(Engine::Fields<CameraEventReciever>& /*fields*/) {}

std::string_view CameraEventReciever::GetCameraShakeNameByDuration(float duration) {
    return duration > 0.5f ? "CameraShakeLongTrigger" : "CameraShakeShortTrigger";
}

void CameraEventReciever::OnCreated() {
    _animator = GetComponent<Engine::Animator>();
    auto* hub = Commons::ServiceLocator<MessengerService>::TryService();
    if (!_animator || !hub) {
        return;
    }
    hub->Subscribe<TriggerCameraShakeMessage>(
        *this, [this](const TriggerCameraShakeMessage& message) { EvaluateCameraShakeEvent(message); });
    hub->Subscribe<TriggerCameraEventMessage>(
        *this, [this](const TriggerCameraEventMessage& message) { EvaluateAnimationEvent(message); });
}

void CameraEventReciever::EvaluateCameraShakeEvent(const TriggerCameraShakeMessage& message) {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(GetCameraShakeNameByDuration(message.Duration));
        animator->SetLayerWeight(ShakeLayer, message.Strength);
    }
}

void CameraEventReciever::EvaluateAnimationEvent(const TriggerCameraEventMessage& message) {
    auto* animator = _animator.Get();
    // A value outside the described enum gives null, and then no trigger is set. Renaming an enum
    // value also renames the trigger the controller must hold.
    const char* trigger = boost::describe::enum_to_string(message.EventType, nullptr);
    if (animator && trigger) {
        animator->SetTrigger(trigger);
    }
}

}  // namespace Zentor::Tidereach::Game
