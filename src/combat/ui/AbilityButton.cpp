/*
 * Mirrors one ability's state onto an icon, a background, a label and a clickable widget, and
 * reports clicks and hovers outward. SetAbilityState is the main way in: it keeps the ability,
 * works out readiness and hands the cooldown to the fill and text helpers. Clicks leave through
 * the messenger and a one-shot hook, hovers through the two delegates given to Initialize.
 */
#include "combat/ui/AbilityButton.h"

#include "battle/state/CombatantState.h"
#include "combat/ui/CombatMessages.h"
#include "domain/characters/Ability.h"
#include "engine/assets/AssetLoader.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/messaging/MessengerService.h"

#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

void AbilityButton::Describe(Engine::Fields<AbilityButton>& fields) {
    fields.Add("_icon", &AbilityButton::_icon)
        .Add("_background", &AbilityButton::_background)
        .Add("_button", &AbilityButton::_button)
        .Add("_cooldownText", &AbilityButton::_cooldownText);
}

void AbilityButton::Initialize(std::int32_t abilityIndex, HoverStartDelegate onHoverStarted,
                               HoverEndDelegate onHoverEnded) {
    _abilityIndex = abilityIndex;
    _hoverStarted = std::move(onHoverStarted);
    _hoverEnded = std::move(onHoverEnded);
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    auto* button = _button.Get();
    // The slot, delegates and messenger are stored before this check, so a button without its
    // widget can still be drawn; it just reports no clicks or hovers.
    if (button == nullptr) {
        return;
    }
    button->Clicked.Subscribe(*this, [this] { OnClicked(); });
    button->HoverStarted.Subscribe(*this, [this] {
        if (_hoverStarted) {
            // The ability is read when the hover starts, so the callback gets the one set last, or
            // null before the first SetAbilityState.
            _hoverStarted(GetTransform(), _ability.get());
        }
    });
    button->HoverEnded.Subscribe(*this, [this] {
        if (_hoverEnded) {
            _hoverEnded();
        }
    });
}

void AbilityButton::SetAbilityState(const AbilityState& state) {
    // Stored first, because the fill below is measured against this ability's full cooldown.
    _ability = state.Ability;
    const bool ready = state.CurrentCooldown == 0 && !state.IsMuted && state.IsReady();
    SetButtonInteractability(ready);
    SetCooldownFill(state.CurrentCooldown, _ability ? _ability->Cooldown : 0);
    SetCooldownText(state.CurrentCooldown);
}

void AbilityButton::SetButtonInteractability(bool interactable) {
    auto* background = _background.Get();
    // While the background is missing or hidden nothing changes, not even the Interactable flag,
    // so the flag keeps its last value.
    if (background == nullptr || !background->GetGameObject().IsActiveSelf()) {
        return;
    }
    if (auto* button = _button.Get()) {
        button->Interactable = interactable;
    }
    if (auto* icon = _icon.Get()) {
        icon->GetGameObject().SetActive(interactable);
    }
}

void AbilityButton::SetCooldown(std::int32_t currentCooldown) {
    // Only the number and the fill change here; readiness is left as it was.
    SetCooldownText(currentCooldown);
    SetCooldownFill(currentCooldown, _ability ? _ability->Cooldown : 0);
}

void AbilityButton::SetCooldownFill(std::int32_t current, std::int32_t full) {
    if (auto* icon = _icon.Get()) {
        // The fill grows as the cooldown runs down: with a full cooldown of 4, 4 turns left give
        // 0, 1 left gives 0.75 and 0 left gives 1. No ability or a full cooldown of zero counts as
        // filled, which avoids a division by zero.
        icon->FillAmount = full > 0 ? 1.0f - static_cast<float>(current) / static_cast<float>(full) : 1.0f;
    }
}

void AbilityButton::SetCooldownText(std::int32_t current) {
    if (auto* text = _cooldownText.Get()) {
        text->GetGameObject().SetActive(current != 0);
        if (current != 0) {
            text->Text = std::to_string(current);
        }
    }
}

void AbilityButton::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* icon = _icon.Get()) {
        icon->Picture = sprite;
    }
    if (auto* background = _background.Get()) {
        background->Picture = std::move(sprite);
    }
}

void AbilityButton::Show(bool value) {
    GetGameObject().SetActive(value);
}

// The icon stands for "ready": shown graphics keep it hidden while the button takes no taps.
void AbilityButton::ShowGraphics(bool value) {
    const bool interactable = _button ? _button->Interactable : true;
    if (auto* background = _background.Get()) {
        background->GetGameObject().SetActive(value);
    }
    SetButtonInteractability(interactable);
    if (auto* icon = _icon.Get()) {
        // Hiding depends on this line: the call above returns early once the background is off and
        // would leave the icon active.
        icon->GetGameObject().SetActive(value && interactable);
    }
}

void AbilityButton::SetupWaitForClick(std::function<void()> onClick) {
    _waitForClick = std::move(onClick);
}

void AbilityButton::OnClicked() {
    if (_messengerService != nullptr) {
        _messengerService->Publish(AbilityButtonClickedMessage(_abilityIndex));
    }
    if (auto waiting = std::exchange(_waitForClick, {})) {
        waiting();
    }
}

}  // namespace Zentor::Tidereach::Game
