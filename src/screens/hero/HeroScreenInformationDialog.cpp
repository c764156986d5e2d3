/*
 * Fills a dialog with a hero's name, description and stat amounts. Initialize must come first,
 * since it builds the factory that SetStats needs; Set then writes the two labels and hands the
 * player's combatant to SetStats. The factory turns that combatant into a battle state, whose
 * current stats go to the stats presenter, and each stat view formats its own number. Widgets that
 * the layout leaves unset are skipped.
 */
#include "screens/hero/HeroScreenInformationDialog.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/formatting/ValuePresentation.h"

namespace Zentor::Tidereach::Game {

void HeroScreenStatView::Describe(Engine::Fields<HeroScreenStatView>& fields) {
    fields.Add("_stat", &HeroScreenStatView::_stat).Add("_amountText", &HeroScreenStatView::_amountText);
}

std::string HeroScreenStatView::ConvertAmountToText(Tidereach::Stat stat, Commons::FixedPoint amount) {
    auto text = ValuePresentationExtensions::ToPresentation(amount);
    // The number itself is not scaled: a critical amount that presents as 25 becomes 25%, while
    // another stat stays 25.
    if (stat == Tidereach::Stat::Critical) {
        text += "%";
    }
    return text;
}

void HeroScreenStatView::SetAmount(const std::string& text) {
    if (auto* label = _amountText.Get()) {
        label->Text = text;
    }
}

void HeroScreenStatView::Set(Commons::FixedPoint amount) {
    SetAmount(ConvertAmountToText(_stat, amount));
}

void HeroScreenStatsPresenter::Describe(Engine::Fields<HeroScreenStatsPresenter>& fields) {
    fields.Add("_stats", &HeroScreenStatsPresenter::_stats);
}

void HeroScreenStatsPresenter::Set(const StatsState& stats) {
    for (const auto& handle : _stats) {
        if (auto* view = handle.Get()) {
            // The view names its own stat, so the order of the list does not matter and two views
            // may show the same one.
            view->Set(stats.Get(view->Stat()));
        }
    }
}

void HeroScreenInformationDialog::Describe(Engine::Fields<HeroScreenInformationDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_heroNameText", &HeroScreenInformationDialog::_heroNameText)
        .Add("_descriptionText", &HeroScreenInformationDialog::_descriptionText)
        .Add("_stats", &HeroScreenInformationDialog::_stats);
}

void HeroScreenInformationDialog::Initialize(std::shared_ptr<UiState> state) {
    if (auto* close = _closeButton.Get()) {
        RegisterCloseButton(*close);
    }
    auto* gateway = Commons::ServiceLocator<ApiGatewayClient>::TryService();
    // Without a gateway or its blueprints the factory stays null and initialization still goes on;
    // the lack shows up as an exception in SetStats.
    if (gateway && gateway->Blueprints) {
        _combatantStateFactory = std::make_unique<CombatantStateFactory>(gateway->Blueprints->CharacterRepository,
                                                                         gateway->Blueprints->AbilityRepository);
    }
    UiBase::Initialize(std::move(state));
}

void HeroScreenInformationDialog::Set(const CharacterModel& model) {
    const auto& blueprint = model.RequireBlueprint();
    if (auto* name = _heroNameText.Get()) {
        name->Text = blueprint.Name;
    }
    if (auto* description = _descriptionText.Get()) {
        description->Text = blueprint.Description;
    }
    // A locked hero has no combatant, so its exception comes from here, after both labels are
    // written.
    SetStats(model.PlayerCombatant());
}

void HeroScreenInformationDialog::SetStats(const std::shared_ptr<const PlayerCombatant>& combatant) {
    if (!combatant) {
        throw Commons::InvalidOperationException("A locked hero has no stats to show.");
    }
    if (!_combatantStateFactory) {
        throw Commons::InvalidOperationException("The hero information dialog has no design data to read stats from.");
    }
    auto state = _combatantStateFactory->Create(combatant, CombatantType::Player);
    // A state without current stats leaves the previous amounts in place.
    if (auto* stats = _stats.Get(); stats && state && state->CurrentStats) {
        stats->Set(*state->CurrentStats);
    }
}

}  // namespace Zentor::Tidereach::Game
