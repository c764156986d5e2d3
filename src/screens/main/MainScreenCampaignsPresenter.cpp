/*
 * Ties the hub's campaign buttons to the campaign services. Initialize on the presenter hands each
 * live view a callback and then calls Refresh, which asks ShouldCampaignBeActive about each view's
 * CampaignId and passes the answer to SetActive. A press travels the other way: from the button
 * through the view's callback to OnCampaignClicked, which stores the choice in the global state
 * and opens level select. Nothing here watches for changes, so Refresh has to be called again when
 * a level has been played.
 */
#include "screens/main/MainScreenCampaignsPresenter.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/toolkit/UiActiveHandler.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void MainScreenCampaignView::Describe(Engine::Fields<MainScreenCampaignView>& fields) {
    fields.Add("CampaignId", &MainScreenCampaignView::CampaignId)
        .Add("_button", &MainScreenCampaignView::_button)
        .Add("_activeHandler", &MainScreenCampaignView::_activeHandler);
}

void MainScreenCampaignView::Initialize(std::function<void(const std::string&)> onClicked) {
    // Dropping the earlier subscription first keeps a second Initialize from leaving two callbacks
    // on one button.
    _clicked.Unsubscribe();
    if (auto* button = _button.Get()) {
        // CampaignId is read when the button is pressed, not when the callback is made.
        _clicked = button->Clicked.Subscribe(*this, [this, onClicked = std::move(onClicked)] {
            if (onClicked) {
                onClicked(CampaignId);
            }
        });
    }
}

void MainScreenCampaignView::SetActive(bool active) {
    if (auto* button = _button.Get()) {
        button->Interactable = active;
    }
    if (auto* handler = _activeHandler.Get()) {
        handler->SetActive(active);
    }
}

void MainScreenCampaignsPresenter::Describe(Engine::Fields<MainScreenCampaignsPresenter>& fields) {
    fields.Add("_campaigns", &MainScreenCampaignsPresenter::_campaigns);
}

void MainScreenCampaignsPresenter::Initialize() {
    for (const auto& view : _campaigns) {
        if (auto* live = view.Get()) {
            live->Initialize([this](const std::string& id) { OnCampaignClicked(id); });
        }
    }
    Refresh();
}

void MainScreenCampaignsPresenter::Refresh() {
    for (const auto& view : _campaigns) {
        if (auto* live = view.Get()) {
            live->SetActive(ShouldCampaignBeActive(live->CampaignId));
        }
    }
}

bool MainScreenCampaignsPresenter::ShouldCampaignBeActive(const std::string& campaignId) {
    auto campaign = Commons::ServiceLocator<CampaignService>::Service().CreateOrGet(campaignId);
    const auto& blueprint = campaign ? campaign->Blueprint() : nullptr;
    // A campaign without a blueprint, a requirement or a named dungeon counts as open; only a
    // named dungeon can close it.
    if (!blueprint || !blueprint->Requirement || blueprint->Requirement->DungeonPlayed.empty()) {
        return true;
    }
    auto dungeon =
        Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(blueprint->Requirement->DungeonPlayed);
    return dungeon && dungeon->HasBeenPlayed();
}

void MainScreenCampaignsPresenter::OnCampaignClicked(const std::string& campaignId) {
    // The id is stored before the screen is created, so that it is already in place when level
    // select starts.
    Commons::ServiceLocator<GlobalStateService>::Service().CurrentCampaignId = campaignId;
    Commons::ServiceLocator<UiService>::Service().CreateAndShow(UiId::LevelSelectScreen);
}

}  // namespace Zentor::Tidereach::Game
