/*
 * Fills a row of ability buttons by slot index and turns a button's hover into a tooltip plus an
 * event for outside listeners. Initialize must run first: it supplies the model that Show
 * consults, a default icon loader for SetAbilityIcons and the hover callbacks the buttons hold.
 * After that SetAbilities can be repeated for each new character, since it overwrites the states
 * and icons.
 */
#include "combat/ui/AbilitiesPresenter.h"

#include "battle/state/CombatantState.h"
#include "combat/ui/CombatPortraits.h"
#include "engine/assets/AssetLoader.h"
#include "foundation/errors/Exceptions.h"
#include "services/globalstate/CombatSettingsModels.h"

#include <fmt/format.h>

#include <string>

namespace Zentor::Tidereach::Game {

void AbilitiesPresenter::Describe(Engine::Fields<AbilitiesPresenter>& fields) {
    fields.Add("_abilityButtons", &AbilitiesPresenter::_abilityButtons)
        .Add("_abilityTooltip", &AbilitiesPresenter::_abilityTooltip);
}

void AbilitiesPresenter::Initialize(std::shared_ptr<AutoCombatModel> autoCombatModel) {
    if (!autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    _autoCombatModel = std::move(autoCombatModel);
    // A loader assigned before Initialize is kept. One must be set by the end, since calling an
    // empty std::function in SetAbilityIcons would throw.
    if (!LoadActiveAbilityIcons) {
        LoadActiveAbilityIcons = &CombatPortraits::LoadActiveAbilityIcons;
    }
    if (auto* tooltip = _abilityTooltip.Get()) {
        tooltip->Initialize();
        tooltip->Hide();
    }
    for (std::size_t index = 0; index < _abilityButtons.size(); ++index) {
        auto* button = _abilityButtons[index].Get();
        // Empty slots are skipped without renumbering, so the button at index 2 still reports 2
        // when slot 1 is empty.
        if (button == nullptr) {
            continue;
        }
        button->Initialize(
            static_cast<std::int32_t>(index),
            [this](Engine::Transform& buttonTransform, const Ability* ability) {
                OnAbilityHoverStarted(buttonTransform, ability);
            },
            [this] { OnAbilityHoverEnded(); });
    }
}

void AbilitiesPresenter::OnAbilityHoverStarted(Engine::Transform& buttonTransform, const Ability* ability) {
    auto* tooltip = _abilityTooltip.Get();
    // Without an ability the tooltip is left alone, yet the event below is still raised, so
    // listeners must accept a null ability.
    if (tooltip != nullptr && ability != nullptr) {
        tooltip->Set(*ability, buttonTransform.Position());
        tooltip->Show();
    }
    AbilityHoverStarted.Raise(buttonTransform, ability);
}

void AbilitiesPresenter::OnAbilityHoverEnded() {
    if (auto* tooltip = _abilityTooltip.Get()) {
        tooltip->Hide();
    }
    AbilityHoverEnded.Raise();
}

void AbilitiesPresenter::Show(bool value) {
    // Without a model the row counts as not manual and is hidden. The mode is read only during
    // this call, so a later mode change needs another Show.
    const bool manual = _autoCombatModel && _autoCombatModel->InputMode() == PlayerInputMode::Manual;
    GetGameObject().SetActive(value && manual);
}

void AbilitiesPresenter::SetAbilities(const Character& character,
                                      std::span<const std::unique_ptr<AbilityState>> abilityStates) {
    SetAbilityStates(abilityStates);
    SetAbilityIcons(character);
}

void AbilitiesPresenter::SetAbilityStates(std::span<const std::unique_ptr<AbilityState>> abilityStates) {
    for (std::size_t index = 0; index < _abilityButtons.size(); ++index) {
        auto* button = _abilityButtons[index].Get();
        if (button == nullptr) {
            continue;
        }
        // With five buttons and three states, buttons 3 and 4 are hidden; a null state inside the
        // list hides its button too.
        const bool shown = index < abilityStates.size() && abilityStates[index] != nullptr;
        button->Show(shown);
        if (shown) {
            button->SetAbilityState(*abilityStates[index]);
        }
    }
}

void AbilitiesPresenter::SetAbilityIcons(const Character& character) {
    auto icons = LoadActiveAbilityIcons(character);
    for (std::size_t index = 0; index < _abilityButtons.size() && index < icons.size(); ++index) {
        if (auto* button = _abilityButtons[index].Get()) {
            button->SetIcon(icons[ValidateIconIndex(icons, index)]);
        }
    }
}

std::size_t AbilitiesPresenter::ValidateIconIndex(std::span<const std::shared_ptr<Engine::Sprite>> icons,
                                                  std::size_t index) {
    // Names count from one while slots count from zero, so index 0 looks for the prefix followed
    // by 1. Looking by name lets the loader return the icons out of slot order.
    const auto wanted = fmt::format("{0}{1}", ABILITY_ICON_NAME_PREFIX, index + 1);
    for (std::size_t candidate = 0; candidate < icons.size(); ++candidate) {
        if (icons[candidate] && icons[candidate]->Name.starts_with(wanted)) {
            return candidate;
        }
    }
    return index;
}

}  // namespace Zentor::Tidereach::Game
