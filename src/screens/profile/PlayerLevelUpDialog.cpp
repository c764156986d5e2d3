/*
 * Fills a level-up dialog from the player's profile model when the dialog is initialised.
 * InitializeInternal fetches the services, sends the analytics event, lets the tutorial react and
 * then passes level and rewards to the setters. The reward views form one list whose first entry
 * is the layout's own view, used as the template for the rest, so SetRewards can run again with
 * another list.
 */
#include "screens/profile/PlayerLevelUpDialog.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AppEventFactories.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/tutorial/FtueService.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/formatting/ValuePresentation.h"

#include <string>

namespace Zentor::Tidereach::Game {

void PlayerLevelUpDialog::Describe(Engine::Fields<PlayerLevelUpDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_energyText", &PlayerLevelUpDialog::_energyText)
        .Add("_levelText", &PlayerLevelUpDialog::_levelText)
        .Add("_rewardView", &PlayerLevelUpDialog::_rewardView);
}

void PlayerLevelUpDialog::InitializeInternal(UiState& /*state*/) {
    _playerProfileModel = Commons::ServiceLocator<IPlayerProfileService>::Service().Model();
    const auto& profile = _playerProfileModel->GetPlayerProfile();
    // Checked before the event and the tutorial step, so a dialog that cannot be shown leaves
    // neither behind.
    if (!profile) {
        throw Commons::InvalidOperationException("The level-up dialog needs the player's profile.");
    }
    // Analytics and the tutorial are optional company: a build or test without them still shows the dialog.
    _analyticsAdapter = Commons::ServiceLocator<IAnalyticsAdapter>::TryService();
    _ftueService = Commons::ServiceLocator<FtueService>::TryService();
    if (_analyticsAdapter != nullptr) {
        _analyticsAdapter->LogEvent(
            PlayerStateChangedFactory::Create(profile->Level, AnalyticsEventSource::PlayerLevelUp));
    }
    LogTutorialStepAnalytics();
    SetLevel(profile->Level);
    // The number has no effect: SetEnergy writes the fixed EnergyText whatever it is given.
    SetEnergy(0);
    SetRewards(_playerProfileModel->GetLevelUpRewards());
    if (auto* button = _closeButton.Get()) {
        RegisterCloseButton(*button);
    }
}

void PlayerLevelUpDialog::LogTutorialStepAnalytics() {
    if (_ftueService == nullptr) {
        return;
    }
    const auto* behaviour = _ftueService->GetCurrentStepBehaviour();
    // Despite its name the method runs the tutorial behaviour and logs nothing itself. With no
    // current behaviour, or one of another type, the tutorial stays where it is.
    if (behaviour != nullptr && behaviour->Type == FtueStepBehaviourType::PlayerLevelUp) {
        _ftueService->TryExecuteBehaviour("", false);
    }
}

void PlayerLevelUpDialog::SetLevel(std::int32_t level) {
    if (_levelText) {
        _levelText->Text = ValuePresentationExtensions::ToPresentation(level);
    }
}

void PlayerLevelUpDialog::SetEnergy(std::int64_t /*energy*/) {
    if (_energyText) {
        _energyText->Text = std::string(EnergyText);
    }
}

void PlayerLevelUpDialog::SetRewards(const std::vector<ResourceQuantity>& rewards) {
    auto* first = _rewardView.Get();
    if (first == nullptr) {
        return;
    }
    // Starts at 1 because entry 0 is the layout's view, which must survive as the template. After
    // three rewards, entries 1 and 2 are destroyed here.
    for (std::size_t index = 1; index < _rewardViews.size(); ++index) {
        if (auto* copy = _rewardViews[index].Get()) {
            GetGameObject().GetWorld().Destroy(copy->GetGameObject());
        }
    }
    _rewardViews.clear();
    auto& templateObject = first->GetGameObject();
    // Set before the loop, so the template is already active when copies are taken from it.
    templateObject.SetActive(!rewards.empty());
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        RewardView* view = first;
        if (index > 0) {
            auto& copy = GetGameObject().GetWorld().Clone(templateObject, templateObject.Parent());
            view = copy.GetComponent<RewardView>();
        }
        // Copies are taken after the template has received the first reward, so each one is
        // initialised and given its own reward here.
        view->Initialize();
        view->Set(rewards[index]);
        _rewardViews.emplace_back(view);
    }
}

}  // namespace Zentor::Tidereach::Game
