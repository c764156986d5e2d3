/*
 * Draws single abilities as icon views and passes button events on to whoever filled them. A view
 * subscribes to its button once, in Initialize; the events then go through the Raise methods to
 * the callback lists that Set extends and OnReturnedToPool empties, so a pooled view can serve new
 * callers without being wired again. Active views pass their level to a row of segments, each of
 * which shows its state through a sprite and the next-level mark through a tint. Handles are
 * tested before use, so a template that lacks a part simply does not show it.
 */
#include "presentation/widgets/HeroAbilityViews.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

void AbilityLevelSegment::Describe(Engine::Fields<AbilityLevelSegment>& fields) {
    fields.Add("_availableSprite", &AbilityLevelSegment::_availableSprite)
        .Add("_disabledSprite", &AbilityLevelSegment::_disabledSprite)
        .Add("_unlockedSprite", &AbilityLevelSegment::_unlockedSprite)
        .Add("_icon", &AbilityLevelSegment::_icon)
        .Add("_stroke", &AbilityLevelSegment::_stroke)
        .Add("_nextAbilityTint", &AbilityLevelSegment::_nextAbilityTint)
        .Add("_timelineDirector", &AbilityLevelSegment::_timelineDirector)
        .Add("_upgradeTimeline", &AbilityLevelSegment::_upgradeTimeline);
}

void AbilityLevelSegment::ShowSprite(const Engine::AssetRef<Engine::Sprite>& sprite) {
    // Clears the next-level tint first; otherwise a segment that was marked would keep the mark in
    // its new state.
    ResetMaterial();
    if (auto* icon = _icon.Get()) {
        icon->Picture = sprite.Shared();
    }
}

void AbilityLevelSegment::SetAvailable() {
    ShowSprite(_availableSprite);
}

void AbilityLevelSegment::SetDisabled() {
    ShowSprite(_disabledSprite);
}

void AbilityLevelSegment::SetUnlocked() {
    ShowSprite(_unlockedSprite);
}

// Changes the tint alone and keeps the sprite. Call it after the segment's state is set, because
// SetAvailable, SetDisabled and SetUnlocked each reset the tint.
void AbilityLevelSegment::SetNextActive() {
    if (auto* icon = _icon.Get()) {
        icon->Tint = _nextAbilityTint;
    }
}

// Writes a fixed colour of 1.0, not the tint the template came with.
void AbilityLevelSegment::ResetMaterial() {
    if (auto* icon = _icon.Get()) {
        icon->Tint = Engine::Color(1.0f);
    }
}

// The effect is optional: a missing director, an empty timeline name or a name the library does
// not know ends the call silently.
void AbilityLevelSegment::PlayUpgrade() {
    auto* director = _timelineDirector.Get();
    if (director == nullptr || _upgradeTimeline.empty()) {
        return;
    }
    if (auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(_upgradeTimeline)) {
        director->Play(std::move(timeline));
    }
}

void HeroScreenActiveAbilityLevelView::Describe(Engine::Fields<HeroScreenActiveAbilityLevelView>& fields) {
    fields.Add("_levelSegments", &HeroScreenActiveAbilityLevelView::_levelSegments);
}

// First disables the whole row, then opens the segments below the cap, so nothing from an earlier
// ability remains, not even a next-level mark. With five segments, level 2 and cap 3, segments 0
// and 1 become unlocked, 2 available, and 3 and 4 stay disabled.
void HeroScreenActiveAbilityLevelView::Set(int abilityLevel, int abilityCap) {
    for (const auto& segment : _levelSegments) {
        if (auto* alive = segment.Get()) {
            alive->SetDisabled();
        }
    }
    // Limits the cap to the row's length so the index stays in range. A level above the cap is cut
    // off as well: level 4 with cap 3 unlocks three segments. A cap of 0 or less leaves the whole
    // row disabled.
    const int open = std::min(static_cast<int>(_levelSegments.size()), abilityCap);
    for (int index = 0; index < open; ++index) {
        auto* segment = _levelSegments[static_cast<std::size_t>(index)].Get();
        if (segment == nullptr) {
            continue;
        }
        if (index < abilityLevel) {
            segment->SetUnlocked();
        } else {
            segment->SetAvailable();
        }
    }
}

void HeroScreenActiveAbilityLevelView::SetNextActive(int level) {
    if (level <= 0 || level > static_cast<int>(_levelSegments.size())) {
        return;
    }
    // Levels count from 1 and segments from 0: in a row of five, level 1 marks segment 0 and level
    // 5 marks segment 4. An earlier mark is not removed; ResetMaterial or Set does that.
    if (auto* segment = _levelSegments[static_cast<std::size_t>(level - 1)].Get()) {
        segment->SetNextActive();
    }
}

void HeroScreenActiveAbilityLevelView::ResetMaterial() {
    for (const auto& segment : _levelSegments) {
        if (auto* alive = segment.Get()) {
            alive->ResetMaterial();
        }
    }
}

void HeroScreenActiveAbilityLevelView::PlayUpgrade(int level) {
    if (level <= 0 || level > static_cast<int>(_levelSegments.size())) {
        return;
    }
    if (auto* segment = _levelSegments[static_cast<std::size_t>(level - 1)].Get()) {
        segment->PlayUpgrade();
    }
}

void HeroScreenActiveAbilityLevelView::Show() {
    GetGameObject().SetActive(true);
}

// Switches off the row's whole object but leaves the segments' sprites alone, and Set does not
// look at visibility, so levels may be written while the row is hidden.
void HeroScreenActiveAbilityLevelView::Hide() {
    GetGameObject().SetActive(false);
}

void HeroScreenAbilityViewBase::Set(const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
                                    HoverStartDelegate hoverStartDelegate, HoverEndDelegate hoverEndDelegate,
                                    OnClickDelegate onClickDelegate) {
    // Replaces the previous copy, so a pointer taken earlier from ShownAbility is no longer valid
    // after this.
    _abilityState = std::make_unique<AbilityState>(abilityState.Ability, abilityState.Level);
    SetIcon(std::move(icon));
    // Callbacks are added, not replaced: two calls without a return to the pool in between make
    // one hover report twice. Empty functions are left out because calling one would throw
    // std::bad_function_call.
    if (hoverStartDelegate) {
        _hoverStartDelegates.push_back(std::move(hoverStartDelegate));
    }
    if (hoverEndDelegate) {
        _hoverEndDelegates.push_back(std::move(hoverEndDelegate));
    }
    if (onClickDelegate) {
        _onClickDelegates.push_back(std::move(onClickDelegate));
    }
}

void HeroScreenAbilityViewBase::SetIcon(std::shared_ptr<Engine::Sprite> icon) {
    if (auto* image = _icon.Get()) {
        image->Picture = std::move(icon);
    }
}

// The button subscriptions stay, since Initialize runs only once for each view; with the lists
// empty, an event reaches nobody. The ability copy stays too, so ShownAbility still gives the last
// one until the next Set.
void HeroScreenAbilityViewBase::OnReturnedToPool() {
    _hoverStartDelegates.clear();
    _hoverEndDelegates.clear();
    _onClickDelegates.clear();
}

// Over copies: a callback may refill the container, which returns this view and drops its callbacks.
void HeroScreenAbilityViewBase::RaiseHoverStarted() {
    // A view that has never been set has no state to hand to the callbacks, so the event is
    // dropped.
    if (!_abilityState) {
        return;
    }
    auto delegates = _hoverStartDelegates;
    for (const auto& delegate : delegates) {
        delegate(*this, *_abilityState);
    }
}

// Needs no test for a state, unlike the other two, because these callbacks take no arguments.
void HeroScreenAbilityViewBase::RaiseHoverEnded() {
    auto delegates = _hoverEndDelegates;
    for (const auto& delegate : delegates) {
        delegate();
    }
}

void HeroScreenAbilityViewBase::RaiseClicked() {
    if (!_abilityState) {
        return;
    }
    auto delegates = _onClickDelegates;
    for (const auto& delegate : delegates) {
        delegate(*this, *_abilityState);
    }
}

// The handlers read the callback lists when the event fires, not when they are bound, so callbacks
// that arrive with a later Set are reached without subscribing again.
void HeroScreenAbilityViewBase::BindButton(HoverableButton& button, bool withClick) {
    button.HoverStarted.Subscribe(*this, [this] { RaiseHoverStarted(); });
    button.HoverEnded.Subscribe(*this, [this] { RaiseHoverEnded(); });
    if (withClick) {
        button.Clicked.Subscribe(*this, [this] { RaiseClicked(); });
    }
}

void HeroScreenActiveAbilityView::Describe(Engine::Fields<HeroScreenActiveAbilityView>& fields) {
    DescribeViewBase(fields);
    fields.Add("_heroScreenActiveAbilityLevelView", &HeroScreenActiveAbilityView::_heroScreenActiveAbilityLevelView)
        .Add("_button", &HeroScreenActiveAbilityView::_button)
        .Add("_lockObject", &HeroScreenActiveAbilityView::_lockObject)
        .Add("_lockText", &HeroScreenActiveAbilityView::_lockText);
}

void HeroScreenActiveAbilityView::Initialize() {
    if (auto* button = _button.Get()) {
        BindButton(*button, true);
    }
}

void HeroScreenActiveAbilityView::SetLocked(bool isLocked, int tierRequired) {
    if (auto* button = _button.Get()) {
        button->Interactable = !isLocked;
    }
    if (auto* lock = _lockObject.Get()) {
        lock->SetActive(isLocked);
    }
    // With 0 the label keeps its former text, which lets callers switch the lock without knowing a
    // tier. SetLocked(true, 3) writes "TIER 3".
    if (tierRequired > 0) {
        if (auto* text = _lockText.Get()) {
            text->Text = "TIER " + std::to_string(tierRequired);
        }
    }
}

// Changes the segments only; whether the row is visible is up to ShowAbilityLevels and
// HideAbilityLevels.
void HeroScreenActiveAbilityView::SetAbilityLevels(int abilityLevel, int abilityCap) {
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->Set(abilityLevel, abilityCap);
    }
}

void HeroScreenActiveAbilityView::ShowAbilityLevels() {
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->Show();
    }
}

void HeroScreenActiveAbilityView::HideAbilityLevels() {
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->Hide();
    }
}

void HeroScreenActiveAbilityView::OnPulledFromPool() {
    // A view comes back as its template made it: the hero screen may have left it locked, and the combat details
    // hid its level row; neither of those callers sets the other.
    ShowAbilityLevels();
    SetLocked(false, 0);
}

void HeroScreenPassiveAbilityView::Describe(Engine::Fields<HeroScreenPassiveAbilityView>& fields) {
    DescribeViewBase(fields);
    fields.Add("_button", &HeroScreenPassiveAbilityView::_button);
}

void HeroScreenPassiveAbilityView::Initialize() {
    if (auto* button = _button.Get()) {
        // Without the click subscription, a click callback given to Set is stored but never
        // called.
        BindButton(*button, false);
    }
}

void HeroScreenLandingAbilityView::Describe(Engine::Fields<HeroScreenLandingAbilityView>& fields) {
    DescribeViewBase(fields);
    fields.Add("_titleText", &HeroScreenLandingAbilityView::_titleText)
        .Add("_descriptionText", &HeroScreenLandingAbilityView::_descriptionText);
}

// This class has no button and binds none, so the callbacks passed on to the base are held, but
// nothing here raises them.
void HeroScreenLandingAbilityView::Set(const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
                                       HoverStartDelegate hoverStartDelegate, HoverEndDelegate hoverEndDelegate,
                                       OnClickDelegate onClickDelegate) {
    HeroScreenAbilityViewBase::Set(abilityState, std::move(icon), std::move(hoverStartDelegate),
                                   std::move(hoverEndDelegate), std::move(onClickDelegate));
    const auto& ability = abilityState.Ability;
    if (auto* title = _titleText.Get()) {
        // A state without an ability writes empty text, so a reused view does not go on showing
        // the previous hero's title; the description below follows the same rule.
        title->Text = ability ? ability->Name : std::string();
    }
    if (auto* description = _descriptionText.Get()) {
        description->Text = ability ? ability->Description : std::string();
    }
}

}  // namespace Zentor::Tidereach::Game
