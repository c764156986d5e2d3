/*
 * Fills an event banner from a campaign and decides where a tap on it leads. Setup writes the
 * texts and timers, loads the picture through LoadBanner and connects the button anew on each
 * call. A tap runs OnButtonClick, which fetches the campaign again by its id, counts its dungeons
 * and searches their loot tables. The ids behind that choice go into GlobalStateService before
 * UiService creates the next screen.
 */
#include "screens/carousel/CampaignPanelItemView.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/loot/LootTableService.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Zentor::Tidereach::Game {

namespace CampaignPanelItemViewFile {

/// Whether the dungeon's loot table holds a hero token.
bool RewardsHeroTokens(const std::string& dungeonId) {
    auto dungeon = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId);
    const auto& blueprint = dungeon ? dungeon->Blueprint() : nullptr;
    // A gap anywhere on the way to the loot table counts as no token and is not an error, so such
    // a dungeon simply does not speak for the level list.
    if (!blueprint || !blueprint->Rewards || !blueprint->Rewards->LootTable) {
        return false;
    }
    auto table = Commons::ServiceLocator<LootTableService>::Service().Get(blueprint->Rewards->LootTable->LootTableId);
    if (!table) {
        return false;
    }
    const auto filters = CampaignService::LootTableItemFilter();
    // The filters match as substrings anywhere in the resource id, and the first hit ends the
    // search. An empty filter string would match each item, because find returns 0 for it.
    return std::ranges::any_of(table->Items, [&](const LootTableItem& item) {
        return std::ranges::any_of(
            filters, [&](const std::string& filter) { return item.ResourceId.find(filter) != std::string::npos; });
    });
}

}  // namespace CampaignPanelItemViewFile

void CampaignPanelItemView::Describe(Engine::Fields<CampaignPanelItemView>& fields) {
    fields.Add("_eventImage", &CampaignPanelItemView::_eventImage)
        .Add("_eventNameText", &CampaignPanelItemView::_eventNameText)
        .Add("_eventDescriptionText", &CampaignPanelItemView::_eventDescriptionText)
        .Add("_eventMissingTimeText", &CampaignPanelItemView::_eventMissingTimeText)
        .Add("_eventMissingObject", &CampaignPanelItemView::_eventMissingObject)
        .Add("_eventButton", &CampaignPanelItemView::_eventButton)
        .Add("_availableTimerIcon", &CampaignPanelItemView::_availableTimerIcon)
        .Add("_lockedTimerIcon", &CampaignPanelItemView::_lockedTimerIcon);
}

Engine::RectTransform& CampaignPanelItemView::GetRectTransform() const {
    return Engine::RectOf(GetGameObject());
}

void CampaignPanelItemView::Setup(const CampaignModel& model, bool useButton) {
    const auto& blueprint = model.Blueprint();
    // Without a blueprint the banner keeps whatever it showed before, its identifier included.
    if (!blueprint) {
        return;
    }
    auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
    _identifier = blueprint->Id;
    SetBanner(blueprint->AssetsId);
    if (auto* name = _eventNameText.Get()) {
        name->Text = blueprint->Name;
    }
    if (auto* description = _eventDescriptionText.Get()) {
        description->Text = blueprint->Description;
    }
    const auto toStart = campaigns.GetStartEventRemainingTime(model);
    const auto toEnd = campaigns.GetEventRemainingTime(model);
    if (auto* missing = _eventMissingObject.Get()) {
        missing->SetActive(toStart.has_value() || toEnd.has_value());
    }
    if (auto* icon = _availableTimerIcon.Get()) {
        icon->SetActive(toEnd.has_value());
    }
    if (auto* icon = _lockedTimerIcon.Get()) {
        icon->SetActive(toStart.has_value());
    }
    if (auto* timer = _eventMissingTimeText.Get()) {
        // The start time wins when both are present. With neither, the text keeps its old value
        // and _eventMissingObject has already been switched off above.
        if (toStart) {
            timer->Text = CampaignService::StartTimeInStringForm(*toStart);
        } else if (toEnd) {
            timer->Text = CampaignService::RemainingTimeInStringForm(*toEnd);
        }
    }
    const bool available = useButton && model.IsEventAvailable();
    // Done before the check below, so that a banner set up again with its button off does not keep
    // the handler of its former campaign.
    _buttonClicked.Unsubscribe();
    if (auto* button = _eventButton.Get()) {
        button->Interactable = available;
        if (auto* graphic = button->GetComponent<Engine::UiImage>()) {
            // The image takes pointer hits only while the button works; otherwise they are left to
            // whatever holds the banner, such as a carousel that wants drags and taps for itself.
            graphic->RaycastTarget = available;
        }
        if (available) {
            // The id is captured by value because the handler runs long after this call, when the
            // blueprint reference is no longer valid.
            _buttonClicked = button->Clicked.Subscribe(*this, [this, id = blueprint->Id] { OnButtonClick(id); });
        }
    }
}

std::shared_ptr<Engine::Sprite> CampaignPanelItemView::LoadBanner(const std::string& bundleName,
                                                                  std::string_view spriteName,
                                                                  std::string_view logSource) {
    // TryService lets a missing bundle service end in a null sprite, like an empty bundle name.
    // Only ItemNotFoundException is turned into null below; other exceptions reach the caller.
    auto* bundles = Commons::ServiceLocator<IAssetBundleService>::TryService();
    if (!bundles || bundleName.empty()) {
        return nullptr;
    }
    try {
        return bundles->GetAssetFromBundle<Engine::Sprite>(bundleName, std::string(spriteName));
    } catch (const Commons::ItemNotFoundException& error) {
        // A bundle that is not on the device costs the banner its picture, not the player the event.
        Log::Instance().Warning(error.what(), std::string(logSource));
        return nullptr;
    }
}

void CampaignPanelItemView::SetBanner(const std::string& bundleName) {
    // Checked first, so that a layout without the image loads no bundle.
    auto* image = _eventImage.Get();
    if (!image) {
        return;
    }
    if (auto banner = LoadBanner(bundleName, PANEL_SPRITE_ASSET_BUNDLE_NAME, "CampaignPanelItemView")) {
        image->Picture = std::move(banner);
    }
}

void CampaignPanelItemView::OnButtonClick(const std::string& identifier) {
    auto campaign = Commons::ServiceLocator<CampaignService>::Service().CreateOrGet(identifier);
    const auto& blueprint = campaign ? campaign->Blueprint() : nullptr;
    // The campaign is looked up at the time of the tap, and one without a blueprint leaves the
    // screen and the global state untouched.
    if (!blueprint) {
        return;
    }
    const auto chapters = ChaptersInOrder(*blueprint);
    int dungeons = 0;
    bool rewardsTokens = false;
    for (const auto* chapter : chapters) {
        for (const auto& dungeonId : chapter->DungeonIds) {
            ++dungeons;
            // The call stands left of the ||, so it runs for each dungeon, and the flag stays true
            // once a token has been found.
            rewardsTokens = CampaignPanelItemViewFile::RewardsHeroTokens(dungeonId) || rewardsTokens;
        }
    }
    auto& state = Commons::ServiceLocator<GlobalStateService>::Service();
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    // Two dungeons with a token open the level list. One dungeon with a token, or five without
    // any, go to battle preparation, as does a campaign with no dungeons.
    if (dungeons >= 2 && rewardsTokens) {
        state.CurrentCampaignId = identifier;
        ui.CreateAndShow(UiId::EventLevelSelectionScreen);
        return;
    }
    // A single level, or nothing to collect: straight into battle with the player's first team.
    state.CurrentCampaignId = blueprint->Id;
    // Cleared first, so that a campaign whose first chapter is absent or empty does not inherit
    // the dungeon of an earlier choice.
    state.CurrentDungeonId.clear();
    if (!chapters.empty() && !chapters.front()->DungeonIds.empty()) {
        state.CurrentDungeonId = chapters.front()->DungeonIds.front();
    }
    const auto teams = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient->Get();
    // The campaign and dungeon ids are already stored when this throws, but no screen has been
    // opened.
    if (teams.empty()) {
        throw Commons::InvalidOperationException("The player has no team to go into battle with.");
    }
    // Has to be written before the screen is created, like the campaign and dungeon ids above.
    state.PlayerTeamId = teams.front().Id;
    ui.CreateAndShow(UiId::BattlePreparation);
}

}  // namespace Zentor::Tidereach::Game
