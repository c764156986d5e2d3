#include "screens/preparation/BattlePreparationLandingAbilityView.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

void BattlePreparationLandingAbilityView::Describe(Engine::Fields<BattlePreparationLandingAbilityView>& fields) {
    fields.Add("_titleText", &BattlePreparationLandingAbilityView::_titleText)
        .Add("_descriptionText", &BattlePreparationLandingAbilityView::_descriptionText)
        .Add("_skillNameColor", &BattlePreparationLandingAbilityView::_skillNameColor);
}

void BattlePreparationLandingAbilityView::Set(const Commons::Guid& landingAbilityId) {
    SetTitle();
    Commons::ItemPtr<Ability> ability;
    if (!landingAbilityId.IsEmpty()) {
        auto* gateway = Commons::ServiceLocator<ApiGatewayClient>::TryService();
        if (gateway && gateway->Blueprints && gateway->Blueprints->AbilityRepository) {
            ability = gateway->Blueprints->AbilityRepository->Get(landingAbilityId);
        }
    }
    if (!ability) {
        // A leader without a landing ability shows none, rather than failing the screen.
        if (auto* description = _descriptionText.Get()) {
            description->Text.clear();
        }
        return;
    }
    SetDescription(ability->Name, ability->Description);
}

void BattlePreparationLandingAbilityView::SetTitle() {
    if (auto* title = _titleText.Get()) {
        title->Text = std::string(LEADER_SKILL_TITLE);
    }
}

void BattlePreparationLandingAbilityView::SetDescription(const std::string& skillName, const std::string& description) {
    if (auto* label = _descriptionText.Get()) {
        // One blank between them, as ever; the name in a colour of its own so that the two do not read as one.
        label->Text = "<color=" + _skillNameColor + ">" + skillName + "</color> " + description;
    }
}

}  // namespace Zentor::Tidereach::Game
