// The level select screen of one campaign: a tab per chapter and, for the chosen chapter, a card per level. A card's
// play button starts the level through battle preparation, or resolves it at once by quick loot when it was won with
// three stars and its auto-complete switch is on.
//
// Nothing passes from here to the battle but the global state: the dungeon and the team to fight with.
#pragma once

#include "domain/campaigns/Campaign.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/tasks/Task.h"
#include "screens/levelselect/LevelSelectEventMessage.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"
#include "shell/ui/UiMessages.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class CampaignModel;
class CampaignService;
class DungeonModel;
class DungeonService;
class IGameResourcesIconLoader;
class AssetBundleService;
class IResourceService;
class LevelSelectItem;
class LevelTab;
class LootTableService;
class UiService;
class AutoCombatModel;
struct GlobalStateService;

struct LevelSelectState : UiState {
    std::optional<std::string> CampaignId;
    std::optional<std::string> ChapterId;
    std::optional<std::string> CurrentDungeonId;
};

/// The screen's first state: the campaign, chapter and dungeon of the global state, each falling back on the
/// factory's default where the global state has none.
class LevelSelectStateFactory final : public UiStateFactoryOf<LevelSelectState> {
public:
    static constexpr std::string_view Name = "LevelSelectStateFactory";

    explicit LevelSelectStateFactory(LevelSelectState defaultState = {}) : _defaultState(std::move(defaultState)) {}

protected:
    std::shared_ptr<LevelSelectState> CreateState() const override;

private:
    LevelSelectState _defaultState;
};

class LevelSelectScreen final : public UiBaseOf<LevelSelectState> {
public:
    static constexpr std::int32_t MAX_STAR_AMOUNT = 3;
    static constexpr std::string_view BACKGROUND_IMAGE_ASSET_BUNDLE_NAME = "Level_Select_Background";
    static constexpr std::string_view QUICK_LOOT_CONFIRM = "LevelSelect_QuickLoot";
    static constexpr std::string_view QuickLootLineFormat = "Received {0} = {1}\n";
    static constexpr std::string_view QuickLootButtonText = "Ok";
    static constexpr double SelectorMoveSeconds = 0.1;

    /// Those of every element ("_homeButton" among them) and "_levels" (the cards in display order), "_levelTabsGroup",
    /// "_levelTabs",
    /// "_currentSelectedTransform", "_backButton", "_tabInAnimation" and "_tabOutAnimation" (names in the animation
    /// library), "_emptySpacerTransform", "_horizontalLayoutGroup", "_scrollRect", "_titleText" (the campaign's name).
    static void Describe(Engine::Fields<LevelSelectScreen>& fields);

    void Terminate() override;

    void OnStartLevelClick(const LevelSelectEventMessage& message);
    void OnQuickLootReceived(const ButtonEventMessage& message);
    void OnChapterSelected(int index);
    void OnBackHandler();
    void OnHomeHandler();
    void UpdateAutoButton();
    bool CheckPlayerResources(const std::optional<DungeonResourceCost>& cost) const;

    /// The campaign's chapters by id compared as text.
    static std::vector<const Chapter*> OrderedChapters(const Campaign& campaign);
    /// A level's state from its own record and, while it has none, from whether the level it asks for first has
    /// been finished (whichever chapter that lies in).
    /// What a level can give, as the cards show it: the soft currency and the player's experience when it gives
    /// them, then every resource of its loot table, in the table's order. A table the design data lacks adds none.
    static std::vector<Commons::ItemPtr<Resource>> PossibleRewards(const std::optional<DungeonRewards>& rewards,
                                                                   IResourceService& resources,
                                                                   LootTableService* lootTables);
    /// A finished level by its stars; an unfinished one is Active when it asks for no level or for one that has been
    /// finished, else Locked. The level asked for is looked up in the player's records wherever it lies, not only
    /// among the chapters this screen has shown: a chapter's first level never opens before the one it asks for.
    LevelSelectItemState ResolveState(const std::optional<DungeonRequirements>& requirements,
                                      const std::string& dungeonId) const;

    int ChapterIndex() const { return _indexChapter; }
    const std::vector<Engine::Handle<LevelSelectItem>>& Levels() const { return _levels; }
    const std::vector<Engine::Handle<LevelTab>>& Tabs() const { return _levelTabs; }
    /// Whether a chapter change is still being animated in.
    bool IsAnimatingLevels() const { return _levelsRoutine.IsRunning(); }

protected:
    void InitializeInternal(LevelSelectState& state) override;

private:
    void SetCampaign(const std::string& campaignId);
    void SetChapter(int index, bool initial);
    const Chapter* GetLatestUnlockChapter(int& position) const;
    void SetLevels(const std::vector<std::shared_ptr<DungeonModel>>& dungeons);
    void SetScrollPosition();
    std::vector<Commons::ItemPtr<Resource>> GetPossibleResources(const std::optional<DungeonRewards>& rewards) const;
    std::vector<std::shared_ptr<Engine::Sprite>> LevelImages() const;
    std::shared_ptr<Engine::Sprite> CostIcon(const std::optional<DungeonResourceCost>& cost) const;
    bool IsTransitionPlaying() const;
    void PlayLevelsAnimations();
    AutoCombatModel& GetAutoCombatModel();
    void GoToCombat(const Tidereach::Dungeon& dungeon);
    void QuickLoot(const Tidereach::Dungeon& dungeon);
    void TemporaryQuickLootDialog(const std::vector<ResourceQuantity>& rewards);
    void ReleaseAll();

    Commons::Task<> PlayOpenAnimation(std::vector<std::shared_ptr<DungeonModel>> dungeons);
    Commons::Task<> PlayTabAnimation(std::vector<std::shared_ptr<DungeonModel>> dungeons);
    Commons::Task<> DrainLevelQueue();
    Commons::Task<> DrainAfterShow();
    Commons::Task<> MoveCurrentSelector(int index);
    Commons::Task<> PlayTimelineAnimation(std::string timeline);

    std::vector<Engine::Handle<LevelSelectItem>> _levels;
    Engine::Handle<Engine::ToggleGroup> _levelTabsGroup;
    std::vector<Engine::Handle<LevelTab>> _levelTabs;
    Engine::Handle<Engine::RectTransform> _currentSelectedTransform;
    Engine::Handle<Engine::Button> _backButton;
    std::string _tabInAnimation;
    std::string _tabOutAnimation;
    Engine::Handle<Engine::RectTransform> _emptySpacerTransform;
    Engine::Handle<Engine::RowLayout> _horizontalLayoutGroup;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::Label> _titleText;

    UiService* _uiService = nullptr;
    CampaignService* _campaignService = nullptr;
    LootTableService* _lootTableService = nullptr;
    const IGameResourcesIconLoader* _resourcesIconLoader = nullptr;
    MessengerService* _messengerService = nullptr;
    DungeonService* _dungeonService = nullptr;
    IResourceService* _resourceService = nullptr;
    GlobalStateService* _globalStateService = nullptr;
    AssetBundleService* _assetBundleService = nullptr;

    std::shared_ptr<CampaignModel> _currentCampaign;
    int _indexChapter = 0;
    std::vector<std::shared_ptr<DungeonModel>> _currentChapterDungeons;
    LevelSelectState* _levelSelectState = nullptr;
    float _emptySpacerWidth = 0.0f;
    float _levelCardWidth = 0.0f;
    float _levelCardSpacing = 0.0f;
    std::deque<std::vector<std::shared_ptr<DungeonModel>>> _updateLevelQueue;
    Engine::RoutineHandle _levelsRoutine;
    MessageSubscriptionToken _startLevelToken;
    MessageSubscriptionToken _quickLootToken;
};

}  // namespace Zentor::Tidereach::Game
