/*
 * Sends cues from timelines and animator states to the hub, and lets components react to the named
 * ones. Each clip asset's CreatePlayable fills a new behaviour from its own fields; that behaviour
 * publishes through PublishCue, once as the clip starts playing or, for the multi-hit, from
 * ProcessFrame. The state hooks publish the same TriggerAnimationMessage as
 * SendAnimationEventBehaviour, so a receiver cannot tell which of them sent it. Receivers
 * subscribe when enabled, filter by name in TryTriggerAnimation and leave the reaction to
 * OnTrigger.
 */
#include "presentation/timelines/CueClips.h"

#include "presentation/cues/CueMessages.h"

#include <cmath>

namespace Zentor::Tidereach::Game {

namespace CueClipsDetail {

/// Rounds to the nearest whole number, a half to the even neighbour: 2.5 is 2, 3.5 is 4.
std::int32_t RoundHalfToEven(float value) {
    // Floor keeps the fraction in 0 to 1 for negative values too: -2.5 gives whole -3 and fraction
    // 0.5, and as -3 is odd it steps up to -2. A float converts to double exactly, so the
    // comparison with 0.5 finds true ties only.
    double whole = std::floor(value);
    double fraction = static_cast<double>(value) - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace CueClipsDetail

std::int32_t DamageEventIndexOf(TargetType type) {
    return type == TargetType::All ? TriggerDamageOnTargetMessage::AllTargets : 0;
}

void TriggerDamageOnTargetBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    PublishCue(TriggerDamageOnTargetMessage(TargetIndex), frame);
}

Engine::Playable* TriggerDamageOnTarget::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    TriggerDamageOnTargetBehaviour behaviour;
    behaviour.TargetIndex = GetDamageEventIndexByTargetType();
    return &graph.Create(behaviour);
}

void TriggerMultipleDamageOnTargetBehaviour::ProcessFrame(Engine::Playable& /*playable*/,
                                                          const Engine::FrameData& frame,
                                                          Engine::GameObject* /*bound*/) {
    // At most one hit an evaluation: a number that jumps by three sends its hits over the next frames.
    if (currentIntNumber >= CueClipsDetail::RoundHalfToEven(currentNumber)) {
        return;
    }
    // Counting before publishing numbers the hits from 1. The count also advances when PublishCue
    // sends nothing, so hits passed over that way are not sent later.
    ++currentIntNumber;
    // The total drops its fraction (2.9 becomes 2) and is only passed along in the message;
    // currentNumber alone decides how many hits go out.
    auto total = static_cast<std::int32_t>(std::trunc(numberOfTimes));
    PublishCue(TriggerMultipleDamageOnTargetMessage(targetIndex, total, currentIntNumber), frame);
}

Engine::Playable* TriggerMultipleDamageOnTarget::CreatePlayable(Engine::PlayableGraph& graph,
                                                                Engine::GameObject& /*owner*/) {
    TriggerMultipleDamageOnTargetBehaviour behaviour;
    behaviour.numberOfTimes = Template.numberOfTimes;
    behaviour.currentNumber = Template.currentNumber;
    // The target comes from the asset's _type, not from Template, whose targetIndex is not among
    // its described fields.
    behaviour.targetIndex = GetDamageEventIndexByTargetType();
    return &graph.Create(behaviour);
}

void TriggerFullScreenFlashBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    PublishCue(FlashScreenMessage(Color, Duration, Curve), frame);
}

Engine::Playable* TriggerFullScreenFlash::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    TriggerFullScreenFlashBehaviour behaviour;
    behaviour.Color = Color;
    behaviour.Duration = Duration;
    // The argument is the asset's own keyframe list, which shares its name with the engine's curve
    // type. The curve is built here, once for each playable, so starting the clip only passes it
    // on.
    behaviour.Curve = Engine::AnimationCurve(AnimationCurve);
    return &graph.Create(behaviour);
}

void TriggerShowGachaResultBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    PublishCue(TriggerShowGachaResultMessage(), frame);
}

Engine::Playable* TriggerShowGachaResult::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(TriggerShowGachaResultBehaviour{});
}

void TriggerActiveGachaCloseButtonBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/,
                                                             const Engine::FrameData& frame) {
    PublishCue(TriggerActiveGachaCloseButtonMessage(), frame);
}

Engine::Playable* TriggerActiveGachaCloseButton::CreatePlayable(Engine::PlayableGraph& graph,
                                                                Engine::GameObject& /*owner*/) {
    return &graph.Create(TriggerActiveGachaCloseButtonBehaviour{});
}

void SendAnimationEventBehaviour::OnBehaviourPlay(Engine::Playable& /*playable*/, const Engine::FrameData& frame) {
    PublishCue(TriggerAnimationMessage(TriggerName), frame);
}

Engine::Playable* SendAnimationEventAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    SendAnimationEventBehaviour behaviour;
    behaviour.TriggerName = TriggerName;
    return &graph.Create(behaviour);
}

void TriggerEventOnEnterState::OnStateEnter(Engine::Animator& /*animator*/,
                                            const Engine::AnimatorStateInfo& /*state*/) {
    // A state hook gets no FrameData, so it goes to the hub directly, without the Running check
    // that PublishCue makes. With no hub registered the cue is dropped.
    if (auto* hub = Commons::ServiceLocator<IMessengerService>::TryService()) {
        hub->Publish(TriggerAnimationMessage(_eventName));
    }
}

void TriggerEventOnExitState::OnStateExit(Engine::Animator& /*animator*/, const Engine::AnimatorStateInfo& /*state*/) {
    if (auto* hub = Commons::ServiceLocator<IMessengerService>::TryService()) {
        hub->Publish(TriggerAnimationMessage(_eventName));
    }
}

void TriggerAnimationMessageReceiverBase::OnEnabled() {
    auto* hub = Commons::ServiceLocator<IMessengerService>::TryService();
    // A receiver enabled before the hub is registered stays deaf until it is next enabled, as
    // nothing here tries again.
    if (!hub) {
        return;
    }
    _subscription = hub->Subscribe<TriggerAnimationMessage>(
        *this, [this](const TriggerAnimationMessage& message) { TryTriggerAnimation(message.TriggerName); });
}

void TriggerAnimationMessageReceiverBase::OnDisabled() {
    // The subscribed lambda holds a raw this, so the subscription has to end here, before the
    // component can go away.
    _subscription.Dispose();
    _subscription = {};
}

void TriggerAnimationMessageReceiverBase::TryTriggerAnimation(const std::string& name) {
    for (const auto& trigger : _triggerNames) {
        if (trigger == name) {
            // Stops at the first match, so a name listed twice still triggers once for each cue.
            OnTrigger(name);
            return;
        }
    }
}

void AnimationTriggerMessageReceiver::Describe(Engine::Fields<AnimationTriggerMessageReceiver>& fields) {
    // _triggerNames belongs to the base class, which describes no fields itself, so each concrete
    // receiver has to add it to its own.
    fields.Add("_triggerNames", &AnimationTriggerMessageReceiver::_triggerNames)
        .Add("_animation", &AnimationTriggerMessageReceiver::_animation);
}

void AnimationTriggerMessageReceiver::OnCreated() {
    // A reference set in the content wins; the component on the same object is only the fallback.
    if (!_animation) {
        _animation = GetComponent<Engine::Animation>();
    }
}

// The name is ignored: each name in the list starts the same animation.
void AnimationTriggerMessageReceiver::OnTrigger(const std::string& /*triggerName*/) {
    if (auto* animation = _animation.Get()) {
        animation->Play();
    }
}

void AnimatorTriggerMessageReceiver::Describe(Engine::Fields<AnimatorTriggerMessageReceiver>& fields) {
    fields.Add("_triggerNames", &AnimatorTriggerMessageReceiver::_triggerNames)
        .Add("_animator", &AnimatorTriggerMessageReceiver::_animator);
}

void AnimatorTriggerMessageReceiver::OnCreated() {
    if (!_animator) {
        _animator = GetComponent<Engine::Animator>();
    }
}

void AnimatorTriggerMessageReceiver::OnTrigger(const std::string& triggerName) {
    if (auto* animator = _animator.Get()) {
        // The cue's name is also the trigger's name, so an entry in _triggerNames has to match
        // both the sender's name and the animator's parameter.
        animator->SetTrigger(triggerName);
    }
}

}  // namespace Zentor::Tidereach::Game
