/*
 * Turns a hero model into the look of a grid item and runs the timed unlock. UpdateItem refreshes
 * stars and power, then has UpdateTokens derive _isUnlockable from the token bar, and that flag
 * decides whether a tap starts the burn or raises Clicked. A set _unlockingHero marks a pending
 * unlock. The end of the burn, a change of hero, the return to the pool and destruction all lead
 * to FinishPendingUnlock, which clears the mark before it unlocks.
 */
#include "screens/herocollection/HeroCollectionListItem.h"

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "screens/toolkit/StarsProgressBar.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "shell/formatting/ValuePresentation.h"

#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

void HeroCollectionListItem::Describe(Engine::Fields<HeroCollectionListItem>& fields) {
    DescribeIcon(fields);
    fields.Add("_powerContainer", &HeroCollectionListItem::_powerContainer)
        .Add("_textPower", &HeroCollectionListItem::_textPower)
        .Add("_textUnlock", &HeroCollectionListItem::_textUnlock)
        .Add("_progressBar", &HeroCollectionListItem::_progressBar)
        .Add("_itemButton", &HeroCollectionListItem::_itemButton)
        .Add("_starsBar", &HeroCollectionListItem::_starsBar);
}

void HeroCollectionListItem::Initialize(HeroCollectionListItemAssetsPointer assets) {
    HeroIconView::Initialize(std::move(assets));
    TakeServices();
    if (auto* stars = _starsBar.Get()) {
        stars->Initialize();
    }
    if (auto* button = _itemButton.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnButtonClicked(); });
    }
}

// Only pointers that are still null are looked up, so UpdateItem can call this on every refresh. A
// service that is not up yet stays null and is tried again next time.
void HeroCollectionListItem::TakeServices() {
    // The hub's pool makes its first items as the main scene starts, possibly before the hero services are up.
    if (!_characterService) {
        _characterService = Commons::ServiceLocator<CharacterService>::TryService();
    }
    if (!_resourceService) {
        _resourceService = Commons::ServiceLocator<IResourceService>::TryService();
    }
}

void HeroCollectionListItem::UpdateItem() {
    // By now CharacterModel() is already the new hero. The old unlock is finished before the base
    // draws, because finishing resets burn, tint and background and would otherwise overwrite the
    // new hero's look. A refresh of the same hero lets its burn run on.
    if (_unlockingHero && _unlockingHero != CharacterModel()) {
        FinishPendingUnlock(false);  // the burn belonged to the hero shown before
    }
    HeroIconView::UpdateItem();
    TakeServices();
    const auto& hero = CharacterModel();
    // UpdateTokens dereferences the hero and _characterService without checks of its own and
    // relies on this one.
    if (!hero || !hero->Blueprint() || !_characterService || !_resourceService) {
        return;
    }
    const auto& combatant = hero->PlayerCombatant();
    const auto& attributes = hero->Blueprint()->HeroAttributes;
    // Without hero attributes there is no token resource, and UpdateTokens then counts 0 tokens
    // held.
    _playerResource = attributes ? _resourceService->CreateOrGet(attributes->TokenResourceId) : nullptr;
    if (auto* stars = _starsBar.Get()) {
        stars->SetProgress(combatant ? combatant->Stars : 0);
        stars->GetGameObject().SetActive(combatant != nullptr);
    }
    if (auto* power = _textPower.Get()) {
        power->Text = combatant ? ValuePresentationExtensions::ToPresentation(combatant->Power) : "0";
    }
    if (auto* container = _powerContainer.Get()) {
        container->SetActive(combatant != nullptr);
    }
    // This must run before the next line, which passes on the _isUnlockable it sets.
    UpdateTokens();
    UpdateUnlockableState(_isUnlockable, !hero->IsUnlocked());
}

void HeroCollectionListItem::UpdateTokens() {
    const auto& hero = *CharacterModel();
    const auto& combatant = hero.PlayerCombatant();
    // A hero without a combatant takes the colour None, so the assets need a progress bar entry
    // for None: the lookup below throws when there is none.
    const auto color = combatant ? combatant->Color : Tidereach::CharacterColor::None;
    auto* bar = _progressBar.Get();
    if (!bar) {
        _isUnlockable = false;
        return;
    }
    // Only an unlocked hero can be at its maximum; the amount needed is then 0 and the service is
    // not asked for a next step.
    const bool atMax = hero.IsUnlocked() && _characterService->Promotion().IsAtMaxStars(hero);
    const std::int64_t needed = atMax ? 0 : _characterService->GetTokensNeededToProgress(hero);
    const std::int64_t held = _playerResource ? _playerResource->Amount() : 0;
    SetTokensPresentation(*bar, atMax, held, needed);
    // Read back from the bar, so the presentation has to be set first. A full bar on an unlocked
    // hero does not count: its tap goes to Clicked.
    _isUnlockable = !hero.IsUnlocked() && bar->IsFilled();
    const auto* colors = Assets() ? Assets()->Colors().get() : nullptr;
    if (const auto& assets = Assets()) {
        // The bar fills in the hero's colour; a locked hero's full bar, ready to unlock, in the gold of a reached star.
        const auto& fill = assets->GetProgressBarBackground(color);
        bar->SetFillImage(fill.Background, _isUnlockable && colors ? colors->Star.Active : fill.Tint);
    }
    Engine::Color textColor{1.0f};
    if (!_isUnlockable && colors) {
        if (const auto* item = (*colors)[color]) {
            // An unlocked hero's text is brightened by the multiplier of 2.5, so a channel of 0.2
            // becomes 0.5. A hero ready to unlock skips this and keeps white.
            textColor = hero.IsUnlocked() ? item->TextColor * TEXT_COLOR_MULTIPLIER : item->TextColor;
        }
    }
    bar->SetTextColor(textColor);
}

void HeroCollectionListItem::UpdateUnlockableState(bool isUnlockable, bool isLocked) {
    HeroIconView::UpdateUnlockableState(isUnlockable, isLocked);
    if (auto* label = _textUnlock.Get()) {
        // A burn of an earlier hero may have faded it out: every hero starts from a visible label.
        label->Tint.a = 1.0f;
        label->GetGameObject().SetActive(_isUnlockable);
    }
}

void HeroCollectionListItem::OnButtonClicked() {
    // _isUnlockable stays true until the burn ends, so without this check a second tap would start
    // the tweens again.
    if (_unlockingHero) {
        return;  // the burn is under way
    }
    if (_isUnlockable) {
        UnlockCharacter();
        return;
    }
    if (Clicked) {
        Clicked(CharacterModel());
    }
}

// Starts three tweens side by side: the tint is gone after 0.15 s, the label after 0.5 s and the
// burn after 1 s. The model is not touched until the burn completes; the other two affect only the
// look.
void HeroCollectionListItem::UnlockCharacter() {
    _unlockingHero = CharacterModel();
    if (auto* label = _textUnlock.Get()) {
        // The tween closures hold a handle rather than the raw pointer, so a label destroyed
        // during the fade is skipped.
        Engine::Handle<Engine::Label> handle(*label);
        _labelFade = Engine::Tweens::Fade([handle] { return handle ? handle->Tint : Engine::Color(0.0f); },
                                          [handle](const Engine::Color& color) {
                                              if (auto* live = handle.Get()) {
                                                  live->Tint = color;
                                              }
                                          },
                                          0.0f, UnlockLabelFadeSeconds)
                         .OnComplete([handle] {
                             if (auto* live = handle.Get()) {
                                 live->GetGameObject().SetActive(false);
                             }
                         })
                         .SetLink(*this);
    }
    _tintTween =
        Engine::Tweens::Value(Tint(), 0.0f, UnlockTintSeconds, [this](float value) { SetTint(value); }).SetLink(*this);
    ShowUnlockLayer(true);
    _burnTween = Engine::Tweens::Value(Burn(), 0.0f, UnlockBurnSeconds, [this](float value) { SetBurn(value); })
                     .SetTarget(this)
                     .OnComplete([this] {
                         // Emptied first, because FinishPendingUnlock kills the tweens that are
                         // still held and this one is in the middle of its own callback.
                         _burnTween = {};
                         FinishPendingUnlock(true);
                     })
                     .SetLink(*this);
}

void HeroCollectionListItem::KillUnlockTweens() {
    for (auto* tween : {&_labelFade, &_tintTween, &_burnTween}) {
        // A tween that was never started or was already emptied has no core and is passed over.
        if (tween->CoreOf()) {
            tween->Kill();
        }
        *tween = {};
    }
}

void HeroCollectionListItem::FinishPendingUnlock(bool refresh) {
    if (!_unlockingHero) {
        return;
    }
    // The hero moves to a local and the member is cleared before anything else happens. Should
    // Unlock lead back into this item, the check above returns at once and the hero is not
    // unlocked twice.
    auto hero = std::move(_unlockingHero);
    _unlockingHero = nullptr;
    KillUnlockTweens();
    SetBurn(1.0f);
    SetTint(0.0f);
    // The background takes over picture and tint from the unlock layer before that layer is
    // hidden, so the colours the burn revealed stay in view.
    if (auto* background = _background.Get(); background && _unlockBackground) {
        background->Picture = _unlockBackground->Picture;
        background->Tint = _unlockBackground->Tint;
    }
    ShowUnlockLayer(false);
    _isUnlockable = false;
    // Looked up afresh: an item destroyed as the game quits may outlive the service it was shown with.
    auto* characterService = Commons::ServiceLocator<CharacterService>::TryService();
    // All three conditions must hold for a silent exit; in any other case a missing service ends
    // up as a reported error below.
    if (!characterService && !refresh && GetGameObject().IsDestroyed()) {
        return;  // the game is going; nobody is left to unlock for
    }
    // Nothing thrown here leaves the method, so OnReturnedToPool and OnDestroyed still reach the
    // cleanup of the base class.
    try {
        if (!characterService) {
            throw Commons::InvalidOperationException("There is no hero service to unlock the hero with.");
        }
        characterService->Unlocking().Unlock(*hero);
    } catch (...) {
        // The hero stays locked; the item below shows it as the model has it again.
        Commons::ReportError(std::current_exception(), "HeroCollectionListItem");
    }
    // The item is redrawn only if it still shows the hero that was unlocked.
    if (refresh && hero == CharacterModel()) {
        Show(hero);
        if (auto* container = _powerContainer.Get()) {
            if (auto* rect = container->GetComponent<Engine::RectTransform>()) {
                // Show may just have switched the power container on with a new text, so its
                // layout is rebuilt now.
                Engine::RebuildLayoutNow(*rect);
            }
        }
    }
}

void HeroCollectionListItem::OnReturnedToPool() {
    // Finished without a refresh, as the item is leaving the screen. If it is destroyed later,
    // OnDestroyed finds no pending unlock and does nothing more for that hero.
    FinishPendingUnlock(false);
    Clicked = nullptr;
    // A pooled item waits for another hero: the tutorial must not find it by the old one's tag.
    GetGameObject().Tag.clear();
    HeroIconView::OnReturnedToPool();
}

void HeroCollectionListItem::OnDestroyed() {
    FinishPendingUnlock(false);
    HeroIconView::OnDestroyed();
}

}  // namespace Zentor::Tidereach::Game
