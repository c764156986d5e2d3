/*
 * Drives the hero upgrade effects from messenger messages: LevelUpMessage starts the effect of its
 * kind, and LevelUpCompleteMessage closes the star-up ring. The second is published by the
 * receiver beside the model's animator when a clip fires the matching event, so the two components
 * meet only at the messenger. _starUpOpen ties start and end together: LevelUp sets it,
 * PlayLevelUpComplete clears it. Recolouring is separate and works on a list gathered on first
 * use.
 */
#include "presentation/characters/LevelUpEffect.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/RecolorableEffect.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {

void LevelUpEffect::Describe(Engine::Fields<LevelUpEffect>& fields) {
    fields.Add("_levelUpDirector", &LevelUpEffect::_levelUpDirector)
        .Add("_particleSystem", &LevelUpEffect::_particleSystem)
        .Add("_starUpDirector", &LevelUpEffect::_starUpDirector)
        .Add("_enterTimeline", &LevelUpEffect::_enterTimeline)
        .Add("_exitTimeline", &LevelUpEffect::_exitTimeline);
}

void LevelUpEffect::OnEnabled() {
    // The callbacks below capture this, so their lifetime is renewed on enabling and dropped in
    // OnDisabled.
    _subscriptions = std::make_unique<Commons::Lifetime>();
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Subscribe<LevelUpCompleteMessage>(*_subscriptions,
                                               [this](const LevelUpCompleteMessage&) { PlayLevelUpComplete(); });
        hub->Subscribe<LevelUpMessage>(*_subscriptions,
                                       [this](const LevelUpMessage& message) { LevelUp(message.Type); });
    }
    // The ring stays hidden until LevelUp(StarUp) activates its object.
    if (auto* director = _starUpDirector.Get()) {
        director->GetGameObject().SetActive(false);
    }
}

void LevelUpEffect::OnDisabled() {
    _subscriptions.reset();
}

void LevelUpEffect::LevelUp(Type type) {
    switch (type) {
        case Type::StarUp:
            if (auto* director = _starUpDirector.Get()) {
                // Set only when there is a director, so without one a later end cue does nothing.
                _starUpOpen = true;
                director->GetGameObject().SetActive(true);
                director->Play(Engine::AnimationLibrary::Shared().FindTimeline(_enterTimeline));
            }
            if (auto* audio = AudioWrapper::Instance()) {
                audio->PostEvent(UPGRADE_SOUND);
            }
            break;
        case Type::LevelUp:
            if (auto* director = _levelUpDirector.Get()) {
                // Rewinds first, so that a level-up arriving while the last one still plays starts
                // from the beginning.
                director->SetTime(0.0);
                director->Play();
            }
            if (auto* particles = _particleSystem.Get()) {
                particles->Play();
            }
            break;
        case Type::Ascend:
            break;
    }
}

void LevelUpEffect::PlayLevelUpComplete() {
    // Any upgrade motion of the figure ends with this cue; only a ring that is open closes.
    if (!_starUpOpen) {
        return;
    }
    // Cleared before the exit plays, so a second end cue does not start it again.
    _starUpOpen = false;
    if (auto* director = _starUpDirector.Get()) {
        director->Play(Engine::AnimationLibrary::Shared().FindTimeline(_exitTimeline));
    }
}

const std::vector<Engine::Handle<RecolorableEffect>>& LevelUpEffect::GetRecolorables() {
    if (!_recolorablesCollected) {
        // A flag rather than a test for an empty list, so that an effect with no recolourable
        // parts is searched only once. Parts added after the first call are not picked up.
        _recolorablesCollected = true;
        for (auto* effect : GetGameObject().GetComponentsInChildren<RecolorableEffect>(true)) {
            // Setup finds the renderer or light that SetColor writes to; without it those parts
            // would ignore the colour.
            effect->Setup();
            _recolorables.emplace_back(effect);
        }
    }
    return _recolorables;
}

void LevelUpEffect::SetColor(CharacterColor heroColor) {
    for (const auto& effect : GetRecolorables()) {
        // The list is kept between calls, so a part may have been destroyed since it was gathered.
        if (effect && !effect->IsDestroyed()) {
            effect->SetColor(heroColor);
        }
    }
}

void CharacterAnimationEventReciever::OnCreated() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) {
        return;
    }
    animator->EventFired.Subscribe(*this, [this](const Engine::AnimationEventData& event) {
        if (event.Name == LEVEL_UP_COMPLETE_EVENT) {
            LevelUpComplete();
        }
    });
}

void CharacterAnimationEventReciever::LevelUpComplete() {
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Publish(LevelUpCompleteMessage());
    }
}

}  // namespace Zentor::Tidereach::Game
