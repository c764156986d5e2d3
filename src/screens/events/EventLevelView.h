// One level on an event's path: a numbered marker (a locked one without a number), a ring while it is the chosen
// level, and the hero tokens it gives.
#pragma once

#include "domain/loot/LootTable.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class CampaignService;
class IGameResourcesIconLoader;
class LootTableService;

class EventLevelView : public Engine::Component {
public:
    /// "_dungeonIndicatorImage", "_dungeonIndicatorLocked", "_dungeonIndicatorUnlocked" (sprites),
    /// "_dungeonIndicatorText", "_dungeonSelectedIndicator", "_dungeonRewardImage", "_dungeonRewardText",
    /// "_dungeonRewardObject", "_dungeonIndicatorButton".
    static void Describe(Engine::Fields<EventLevelView>& fields);

    /// With a number, an open marker that can be tapped; without, a locked one that can't.
    void SetIndicator(std::optional<std::int32_t> level);
    void InitializeServices();
    /// Shows the first hero token of the loot table, and how many of it a win can give at most; hides the reward
    /// when the table gives none or the level names no table.
    void SetReward(const std::string& lootTableId);
    /// The ring shows on a chosen open marker only.
    void SelectDungeon(bool selected);

    Engine::RectTransform* DungeonIndicatorRectTransform() const;
    Engine::Button* DungeonButton() const { return _dungeonIndicatorButton.Get(); }
    bool IsLocked() const { return _locked; }

    bool IsInteractable = false;
    std::optional<LootTableItem> CurrentLootTableItem;

private:
    Engine::Handle<Engine::UiImage> _dungeonIndicatorImage;
    Engine::AssetRef<Engine::Sprite> _dungeonIndicatorLocked;
    Engine::AssetRef<Engine::Sprite> _dungeonIndicatorUnlocked;
    Engine::Handle<Engine::Label> _dungeonIndicatorText;
    Engine::Handle<Engine::GameObject> _dungeonSelectedIndicator;
    Engine::Handle<Engine::UiImage> _dungeonRewardImage;
    Engine::Handle<Engine::Label> _dungeonRewardText;
    Engine::Handle<Engine::GameObject> _dungeonRewardObject;
    Engine::Handle<Engine::Button> _dungeonIndicatorButton;

    const IGameResourcesIconLoader* _gameResourcesIconLoader = nullptr;
    LootTableService* _lootTableService = nullptr;
    bool _locked = true;
};

}  // namespace Zentor::Tidereach::Game
