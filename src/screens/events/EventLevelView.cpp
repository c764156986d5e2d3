/*
 * Fills one level's marker from values its caller passes in: a number or a lock, a ring, and the
 * event item of a loot table. The service pointers must be fetched by InitializeServices before
 * SetReward, which otherwise finds no table and hides the reward. SetIndicator stores the lock
 * that SelectDungeon reads later, so the marker has to be set before the ring. The item found by
 * SetReward stays in CurrentLootTableItem, where other code can read it without another search.
 */
#include "screens/events/EventLevelView.h"

#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "services/campaigns/CampaignService.h"
#include "services/loot/LootTableService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace EventLevelViewFile {

// Matches a filter anywhere in the resource id, not just at its start, and one matching filter is
// enough.
bool IsEventItem(const LootTableItem& item) {
    const auto filters = CampaignService::LootTableItemFilter();
    return std::ranges::any_of(
        filters, [&](const std::string& filter) { return item.ResourceId.find(filter) != std::string::npos; });
}

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (auto* live = object.Get()) {
        live->SetActive(active);
    }
}

}  // namespace EventLevelViewFile

void EventLevelView::Describe(Engine::Fields<EventLevelView>& fields) {
    fields.Add("_dungeonIndicatorImage", &EventLevelView::_dungeonIndicatorImage)
        .Add("_dungeonIndicatorLocked", &EventLevelView::_dungeonIndicatorLocked)
        .Add("_dungeonIndicatorUnlocked", &EventLevelView::_dungeonIndicatorUnlocked)
        .Add("_dungeonIndicatorText", &EventLevelView::_dungeonIndicatorText)
        .Add("_dungeonSelectedIndicator", &EventLevelView::_dungeonSelectedIndicator)
        .Add("_dungeonRewardImage", &EventLevelView::_dungeonRewardImage)
        .Add("_dungeonRewardText", &EventLevelView::_dungeonRewardText)
        .Add("_dungeonRewardObject", &EventLevelView::_dungeonRewardObject)
        .Add("_dungeonIndicatorButton", &EventLevelView::_dungeonIndicatorButton);
}

Engine::RectTransform* EventLevelView::DungeonIndicatorRectTransform() const {
    auto* image = _dungeonIndicatorImage.Get();
    return image ? image->GetComponent<Engine::RectTransform>() : nullptr;
}

// The number doubles as the lock: 3 gives the unlocked sprite, a button that reacts and the text
// "3", while no value gives the locked sprite, a dead button and an empty text that wipes an
// earlier number.
void EventLevelView::SetIndicator(std::optional<std::int32_t> level) {
    _locked = !level.has_value();
    if (auto* image = _dungeonIndicatorImage.Get()) {
        const auto& sprite = _locked ? _dungeonIndicatorLocked : _dungeonIndicatorUnlocked;
        // A sprite the layout leaves out keeps the picture already there.
        if (sprite) {
            image->Picture = sprite.Shared();
        }
    }
    if (auto* button = _dungeonIndicatorButton.Get()) {
        button->Interactable = !_locked;
    }
    if (auto* text = _dungeonIndicatorText.Get()) {
        text->Text = level ? std::to_string(*level) : std::string();
    }
}

void EventLevelView::InitializeServices() {
    _lootTableService = Commons::ServiceLocator<LootTableService>::TryService();
    _gameResourcesIconLoader = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
}

// The old item is dropped first, so a view used again for another level can't keep the reward of
// the last one.
void EventLevelView::SetReward(const std::string& lootTableId) {
    CurrentLootTableItem.reset();
    EventLevelViewFile::SetActive(_dungeonRewardObject, !lootTableId.empty());
    if (lootTableId.empty()) {
        return;
    }
    // A table the design data lacks gives nothing to show.
    auto table = _lootTableService ? _lootTableService->Get(lootTableId) : nullptr;
    if (table) {
        auto found = std::ranges::find_if(table->Items, EventLevelViewFile::IsEventItem);
        if (found != table->Items.end()) {
            CurrentLootTableItem = *found;
        }
    }
    // Decides the visibility a second time, since a named table may be unknown or hold no event
    // item.
    EventLevelViewFile::SetActive(_dungeonRewardObject, CurrentLootTableItem.has_value());
    if (!CurrentLootTableItem) {
        return;
    }
    if (auto* image = _dungeonRewardImage.Get(); image && _gameResourcesIconLoader) {
        // The service needs no test here: an item can only have been found through it. The loot
        // list is searched because the icon path is on the resource, not on the table's item.
        for (const auto& resource : _lootTableService->GetPossibleLoot(lootTableId)) {
            if (resource && resource->Id == CurrentLootTableItem->ResourceId) {
                if (auto icon = _gameResourcesIconLoader->Load(resource->IconAssetPath)) {
                    image->Picture = std::move(icon);
                }
                break;
            }
        }
    }
    if (auto* text = _dungeonRewardText.Get()) {
        // The most the level can give, as the shrines count it.
        text->Text = "x" + std::to_string(CurrentLootTableItem->LargestAmount());
    }
}

void EventLevelView::SelectDungeon(bool selected) {
    // The ring isn't refreshed when the lock changes later; SelectDungeon has to be called again
    // after SetIndicator.
    EventLevelViewFile::SetActive(_dungeonSelectedIndicator, selected && !_locked);
}

}  // namespace Zentor::Tidereach::Game
