/*
 * Drives three short-lived overlays in two ways. The counter and the banner fill in their labels,
 * then start a routine that plays a named timeline. The timeline's end and the cues on the message
 * hub both arrive at OnAnimationTrigger, where the first matching end name sets _closing and asks
 * the UI service to close the element. InitializeInternal clears that flag, so it has to run
 * before an element is used again. The band ignores cues: tweens on its anchored x move it, and
 * its hide reports completion from the tween's end.
 */
#include "combat/ui/CombatOverlays.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetLoader.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/cues/CueMessages.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiService.h"

#include <string>

namespace Zentor::Tidereach::Game {

namespace CombatOverlaysDetail {

void CloseThroughService(UiBase& element) {
    if (auto* service = Commons::ServiceLocator<UiService>::TryService()) {
        service->Close(&element);
    }
}

/// Plays the named timeline on director and returns true when its length has passed; false at once without one.
Commons::Task<bool> PlayNamedTimeline(Engine::Handle<Engine::PlayableDirector> director, std::string timelineName) {
    // Director and name are taken by value because the coroutine is suspended for the timeline's
    // length, when references to a caller's arguments might no longer hold.
    auto* player = director.Get();
    if (player == nullptr || timelineName.empty()) {
        co_return false;
    }
    // An unknown name ends like an empty one, with false, so callers don't take a timeline that
    // never ran for one that has finished.
    auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(timelineName);
    if (!timeline) {
        co_return false;
    }
    player->Play(std::move(timeline));
    // The duration is read after Play, so it belongs to the timeline just started. The director is
    // not touched after the wait, so it may disappear in the meantime.
    co_await Engine::Seconds(player->Duration());
    co_return true;
}

/// Hands every animation cue on the hub to the element while it lives.
template <class TElement>
void ListenToAnimationTriggers(TElement& element) {
    // The lambda keeps a plain reference, so the subscription must not outlive the element it is
    // filed under. Without a hub nothing is subscribed, and the end of the timeline still closes
    // the element.
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Subscribe<TriggerAnimationMessage>(element, [&element](const TriggerAnimationMessage& message) {
            element.OnAnimationTrigger(message.TriggerName);
        });
    }
}

}  // namespace CombatOverlaysDetail

void RoomIndicator::Describe(Engine::Fields<RoomIndicator>& fields) {
    DescribeBase(fields);
    fields.Add("_currentRoom", &RoomIndicator::_currentRoom)
        .Add("_maxRoom", &RoomIndicator::_maxRoom)
        .Add("_animator", &RoomIndicator::_animator)
        .Add("_triggerName", &RoomIndicator::_triggerName)
        .Add("_eventCompleted", &RoomIndicator::_eventCompleted);
}

// Clears the flag left by an earlier close; while it is set, OnAnimationTrigger ignores the end
// name and the counter would stay open.
void RoomIndicator::InitializeInternal(UiState& /*state*/) {
    _closing = false;
    CombatOverlaysDetail::ListenToAnimationTriggers(*this);
}

// Room 2 of 5 gives "2" in one label and "/5" in the other. Each label is optional, and the
// counter plays without them.
void RoomIndicator::SetRoom(int currentRoom, int maxRoom) {
    GetGameObject().SetActive(true);
    if (auto* text = _currentRoom.Get()) {
        text->Text = std::to_string(currentRoom);
    }
    if (auto* text = _maxRoom.Get()) {
        text->Text = "/" + std::to_string(maxRoom);
    }
    StartRoutine(PlayCounter());
}

// The end of the counter's timeline counts as its end name, as the clip's last cue reports it; a counter without a
// timeline waits for the cue alone.
Commons::Task<> RoomIndicator::PlayCounter() {
    if (co_await CombatOverlaysDetail::PlayNamedTimeline(_animator, _triggerName)) {
        // Passing the end name itself makes the name check succeed, so only a close already under
        // way stops this call.
        OnAnimationTrigger(_eventCompleted);
    }
}

// The last cue and the timeline's end can both report the same finish. Whichever comes first
// closes the counter, and the flag is set before the service is called so that a second report
// during the close does nothing.
void RoomIndicator::OnAnimationTrigger(const std::string& triggerName) {
    if (_closing || triggerName != _eventCompleted) {
        return;
    }
    _closing = true;
    CombatOverlaysDetail::CloseThroughService(*this);
}

void WaveTransitionOverlay::Describe(Engine::Fields<WaveTransitionOverlay>& fields) {
    DescribeBase(fields);
    fields.Add("_scrollTransform", &WaveTransitionOverlay::_scrollTransform)
        .Add("_tweenSpeed", &WaveTransitionOverlay::_tweenSpeed)
        .Add("_centerPositionX", &WaveTransitionOverlay::_centerPositionX)
        .Add("_outPositionX", &WaveTransitionOverlay::_outPositionX);
}

// Remembers where the layout put the band, since Hide puts it back there after sliding it out.
void WaveTransitionOverlay::InitializeInternal(UiState& /*state*/) {
    if (auto* band = _scrollTransform.Get()) {
        _initialPosition = band->AnchoredPosition;
    }
}

// Starts from the band's present x, so a hide that interrupts a show carries on from where the
// band is instead of jumping. With the default values a full slide out runs from 0 to -4012 in one
// second.
Engine::Tween WaveTransitionOverlay::SlideTo(float x) {
    auto* band = _scrollTransform.Get();
    if (band == nullptr) {
        // Without a band a tween of zero length is returned, so Hide can still attach its
        // completion and the caller still hears of the end.
        return Engine::Tweens::Delayed(0.0, [] {}).SetLink(*this);
    }
    // Stops an earlier slide first; otherwise two tweens would write the same x.
    Engine::Tweens::Kill(band);
    // The setter looks the band up through a handle at each step, as the band may be destroyed
    // while the tween runs.
    Engine::Handle<Engine::RectTransform> moved(band);
    return Engine::Tweens::Value(band->AnchoredPosition.x, x, _tweenSpeed,
                                 [moved](float value) {
                                     if (auto* rect = moved.Get()) {
                                         rect->AnchoredPosition.x = value;
                                     }
                                 })
        .SetTarget(band)
        .SetLink(*this);
}

// onDone goes to the base show, so its completion is not tied to the end of the slide.
void WaveTransitionOverlay::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    SlideTo(_centerPositionX);
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent(WindSound);
    }
    UiBaseOf::Show(mode, std::move(onDone));
}

// The base hide is not used: the element stays on until the band is out, and only then reports its end.
void WaveTransitionOverlay::Hide(std::optional<UiTransitionMode> /*mode*/, Done onDone) {
    // The completion reaches the overlay through a handle, and onDone sits outside that check, so
    // the caller is told even when the overlay has gone.
    Engine::Handle<WaveTransitionOverlay> self(this);
    SlideTo(_outPositionX).OnComplete([self, onDone = std::move(onDone)] {
        if (auto* overlay = self.Get()) {
            // Switched off before the band moves back, so the jump to its starting place is not
            // seen. onDone comes last and finds the overlay already reset.
            overlay->GetGameObject().SetActive(false);
            if (auto* band = overlay->_scrollTransform.Get()) {
                band->AnchoredPosition = overlay->_initialPosition;
            }
        }
        if (onDone) {
            onDone();
        }
    });
}

void LandingAbilityOverlay::Describe(Engine::Fields<LandingAbilityOverlay>& fields) {
    DescribeBase(fields);
    fields.Add("_landingSkillName", &LandingAbilityOverlay::_landingSkillName)
        .Add("_portraitImage", &LandingAbilityOverlay::_portraitImage)
        .Add("_backgroundImage", &LandingAbilityOverlay::_backgroundImage)
        .Add("_redColor", &LandingAbilityOverlay::_redColor)
        .Add("_blueColor", &LandingAbilityOverlay::_blueColor)
        .Add("_greenColor", &LandingAbilityOverlay::_greenColor)
        .Add("_purpleColor", &LandingAbilityOverlay::_purpleColor)
        .Add("_yellowColor", &LandingAbilityOverlay::_yellowColor)
        .Add("_eventCompleted", &LandingAbilityOverlay::_eventCompleted)
        .Add("_animator", &LandingAbilityOverlay::_animator)
        .Add("_bannerTimeline", &LandingAbilityOverlay::_bannerTimeline);
}

void LandingAbilityOverlay::InitializeInternal(UiState& /*state*/) {
    _closing = false;
}

void LandingAbilityOverlay::Set(std::shared_ptr<Engine::Sprite> portrait, const std::string& landingSkillName,
                                CharacterColor characterColor) {
    // Subscribes at the first Set and not in InitializeInternal; the flag keeps further calls from
    // adding a second subscription.
    if (!_listening) {
        _listening = true;
        CombatOverlaysDetail::ListenToAnimationTriggers(*this);
    }
    // Built anew at each call from the described lists. None gets no entry, so its lookup ends in
    // the warning branch below.
    _characterColors = {{CharacterColor::Red, _redColor},
                        {CharacterColor::Blue, _blueColor},
                        {CharacterColor::Green, _greenColor},
                        {CharacterColor::Purple, _purpleColor},
                        {CharacterColor::Yellow, _yellowColor}};
    if (auto* name = _landingSkillName.Get()) {
        name->Text = landingSkillName;
    }
    if (auto* image = _portraitImage.Get(); image != nullptr && portrait) {
        image->Picture = std::move(portrait);
    }
    // The banner is on the stack already: whatever the colour, it plays and closes itself.
    auto colors = _characterColors.find(characterColor);
    // Both entries are needed: the name's gradient takes the second and then the first, the
    // background only the first. A list with a single colour therefore counts as missing, which
    // also keeps the indexing within bounds.
    if (colors != _characterColors.end() && colors->second.size() >= 2) {
        if (auto* name = _landingSkillName.Get()) {
            name->Gradient = Engine::QuadColors(colors->second[1], colors->second[0]);
        }
        if (auto* background = _backgroundImage.Get()) {
            background->Tint = colors->second[0];
        }
    } else {
        Log::Instance().Warning("A landing banner has no colours for the hero's colour " +
                                    std::to_string(static_cast<int>(characterColor)) + "; it keeps its own.",
                                "Combat");
    }
    StartRoutine(PlayBanner());
}

Commons::Task<> LandingAbilityOverlay::PlayBanner() {
    if (co_await CombatOverlaysDetail::PlayNamedTimeline(_animator, _bannerTimeline)) {
        OnAnimationTrigger(_eventCompleted);
    }
}

// Works like the counter's handler, but also drops the hub subscription before closing, so later
// cues no longer reach a banner that is done.
void LandingAbilityOverlay::OnAnimationTrigger(const std::string& triggerName) {
    if (_closing || triggerName != _eventCompleted) {
        return;
    }
    _closing = true;
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Unsubscribe<TriggerAnimationMessage>(*this);
    }
    CombatOverlaysDetail::CloseThroughService(*this);
}

}  // namespace Zentor::Tidereach::Game
