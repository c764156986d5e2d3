// What ability timelines tell the combat camera: play one of the rig's authored moves, shake, or frame a target (and
// go back to the neutral pose). Published on the hub from inside the timeline's frame; none has a sender.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/messaging/Message.h"

namespace Zentor::Tidereach::Game {

/// The rig's authored moves; each value's name is the animator trigger that plays it.
enum class CameraEventType : std::uint8_t {
    CameraLeftTrigger = 0,
    CameraRightTrigger = 1,
    CameraIntroTrigger = 2,
    CameraLandingskillTrigger = 3,
};
BOOST_DESCRIBE_ENUM(CameraEventType, CameraLeftTrigger, CameraRightTrigger, CameraIntroTrigger,
                    CameraLandingskillTrigger)

class TriggerCameraEventMessage final : public SimpleMessageBase {
public:
    TriggerCameraEventMessage(CameraEventType eventType, float duration) : EventType(eventType), Duration(duration) {}

    CameraEventType EventType;
    /// Seconds: the length of the clip that sent it. The rig plays its own authored length.
    float Duration;
};

class TriggerCameraShakeMessage final : public SimpleMessageBase {
public:
    TriggerCameraShakeMessage(float strength, float duration) : Strength(strength), Duration(duration) {}

    /// The weight of the rig's shake layer, 0 to 1.
    float Strength;
    /// Seconds; above half a second the rig plays its long shake.
    float Duration;
};

class SetCameraFollowTargetMessage final : public SimpleMessageBase {
public:
    explicit SetCameraFollowTargetMessage(Engine::Handle<Engine::GameObject> target = {}) : Target(target) {}

    /// Empty: go back to the neutral pose.
    Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Zentor::Tidereach::Game
