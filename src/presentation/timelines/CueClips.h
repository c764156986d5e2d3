// Clips that tell the rest of the game when something happens in a timeline: a hit lands, the n-th hit of a
// multi-hit, a full-screen flash, the gacha reveal's moments and named animation cues; and the animator hooks and
// receivers that send and hear the same named cues. Cues go out on the hub only while the game runs, never in a
// tool's preview, and their handlers run inside the timeline's evaluation.
#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/animation/VectorJson.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/messaging/MessengerService.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// Publishes on the hub, when one is registered and the timeline is not a tool's preview: how every clip of the
/// game sends its cues.
template <MessageType T>
void PublishCue(const T& message, const Engine::FrameData& frame) {
    if (!frame.Running) {
        return;
    }
    if (auto* hub = Commons::ServiceLocator<IMessengerService>::TryService()) {
        hub->Publish(message);
    }
}

enum class TargetType : std::uint8_t { Single, All };
BOOST_DESCRIBE_ENUM(TargetType, Single, All)

/// 0 for the single target, -1 for every target.
std::int32_t DamageEventIndexOf(TargetType type);

struct TriggerDamageOnTargetBehaviour : Engine::PlayableBehaviour {
    std::int32_t TargetIndex = 0;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};

struct TriggerDamageOnTarget : Engine::ClipAsset {
    TargetType _type = TargetType::Single;

    std::int32_t GetDamageEventIndexByTargetType() const { return DamageEventIndexOf(_type); }
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TriggerDamageOnTarget, (), (_type))

/// One hit each frame while the keyed currentNumber, rounded half to even, is above the hits sent so far.
struct TriggerMultipleDamageOnTargetBehaviour : Engine::PlayableBehaviour {
    std::int32_t targetIndex = 0;
    float numberOfTimes = 1.0f;
    float currentNumber = 1.0f;
    std::int32_t currentIntNumber = 0;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(TriggerMultipleDamageOnTargetBehaviour, (), (numberOfTimes, currentNumber))

struct TriggerMultipleDamageOnTarget : Engine::ClipAsset {
    TargetType _type = TargetType::Single;
    /// Its numberOfTimes and currentNumber start each play's behaviour.
    TriggerMultipleDamageOnTargetBehaviour Template;

    std::int32_t GetDamageEventIndexByTargetType() const { return DamageEventIndexOf(_type); }
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TriggerMultipleDamageOnTarget, (), (_type, Template))

struct TriggerFullScreenFlashBehaviour : Engine::PlayableBehaviour {
    Engine::Color Color{1.0f};
    float Duration = 0.0f;
    Engine::AnimationCurve Curve;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};

struct TriggerFullScreenFlash : Engine::ClipAsset {
    Engine::Color Color{1.0f};
    float Duration = 0.0f;
    std::vector<Engine::Keyframe> AnimationCurve;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TriggerFullScreenFlash, (), (Color, Duration, AnimationCurve))

struct TriggerShowGachaResultBehaviour : Engine::PlayableBehaviour {
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};

struct TriggerShowGachaResult : Engine::ClipAsset {
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TriggerShowGachaResult, (), ())

struct TriggerActiveGachaCloseButtonBehaviour : Engine::PlayableBehaviour {
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};

struct TriggerActiveGachaCloseButton : Engine::ClipAsset {
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(TriggerActiveGachaCloseButton, (), ())

struct SendAnimationEventBehaviour : Engine::PlayableBehaviour {
    std::string TriggerName;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameData& frame) override;
};

struct SendAnimationEventAsset : Engine::ClipAsset {
    std::string TriggerName;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(SendAnimationEventAsset, (), (TriggerName))

/// Sends the named cue when the animator enters its state (content: {"Type": "TriggerEventOnEnterState",
/// "Settings": {"_eventName": "UpdateTier"}}).
struct TriggerEventOnEnterState : Engine::StateMachineBehaviour {
    std::string _eventName;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};
BOOST_DESCRIBE_STRUCT(TriggerEventOnEnterState, (), (_eventName))

struct TriggerEventOnExitState : Engine::StateMachineBehaviour {
    std::string _eventName;

    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};
BOOST_DESCRIBE_STRUCT(TriggerEventOnExitState, (), (_eventName))

/// Hears named cues while enabled and reacts to the ones in "_triggerNames" (exact names).
class TriggerAnimationMessageReceiverBase : public Engine::Component {
public:
    void TryTriggerAnimation(const std::string& name);

protected:
    virtual void OnTrigger(const std::string& triggerName) = 0;
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<std::string> _triggerNames;

private:
    MessageSubscriptionToken _subscription;
};

/// Plays the default clip of the object's Animation on a cue.
class AnimationTriggerMessageReceiver : public TriggerAnimationMessageReceiverBase {
public:
    /// "_triggerNames", "_animation".
    static void Describe(Engine::Fields<AnimationTriggerMessageReceiver>& fields);

protected:
    void OnCreated() override;
    void OnTrigger(const std::string& triggerName) override;

private:
    Engine::Handle<Engine::Animation> _animation;
};

/// Sets the animator trigger of the cue's name.
class AnimatorTriggerMessageReceiver : public TriggerAnimationMessageReceiverBase {
public:
    /// "_triggerNames", "_animator".
    static void Describe(Engine::Fields<AnimatorTriggerMessageReceiver>& fields);

protected:
    void OnCreated() override;
    void OnTrigger(const std::string& triggerName) override;

private:
    Engine::Handle<Engine::Animator> _animator;
};

}  // namespace Zentor::Tidereach::Game
