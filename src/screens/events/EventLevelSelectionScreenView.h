// One event campaign: a banner header with its name, description and remaining time, its levels as a path of
// numbered markers joined by a rope, the hero tokens each level gives, the tokens gathered towards the event hero,
// and the heroes the chosen level asks for. Unlike a campaign level, an event level goes to battle from here: the
// owned heroes it asks for become the player's team, and the battle loads at once.
//
// The battle button stays blocked while the chosen level can't be fought: a hero it asks for is missing or lacking,
// the event is not open (the carousel also shows the next event before it starts), the wallet can't pay the level,
// or the crew would not meet the level's entry requirements.
#pragma once

#include "domain/campaigns/Campaign.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/combatants/Combatant.h"
#include "domain/loot/LootTable.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "foundation/identity/Guid.h"
#include "screens/levelselect/LevelSelectEventMessage.h"
#include "screens/levelselect/LevelSelectScreen.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

class CampaignModel;
class CharacterService;
class DefaultProgressBar;
class DungeonModel;
class DungeonService;
class EventLevelSelectionRequirementView;
class EventLevelView;
class UiService;

/// What event levels share: each level's state, from its own record and from the level it asks for first.
class LevelSelectBase : public UiBaseOf<LevelSelectState> {
public:
    /// Finished (with any rating) opens the next level; unfinished is locked until the table says otherwise.
    LevelSelectItemState GetDungeonState(const std::string& dungeonId) const;
    /// The previous state is the stored state of the level asked for first, when it was resolved before.
    static LevelSelectItemState GetState(LevelSelectItemState own, std::optional<LevelSelectItemState> previous);
    /// Resolves and stores the level's state.
    virtual LevelSelectItemState ResolveState(const std::optional<DungeonRequirements>& requirements,
                                              const std::string& dungeonId);

protected:
    void InitializeInternal(LevelSelectState& state) override;

    DungeonService* _dungeonService = nullptr;
    std::map<std::string, LevelSelectItemState> _dungeonsStates;
};

class EventLevelSelectionScreenView final : public LevelSelectBase {
public:
    static constexpr std::string_view CAMPAIGN_BANNER_BUNDLE_NAME = "Level_Select_Banner";
    static constexpr double SCROLL_ANIMATION_TIME = 0.2;
    static constexpr std::size_t MaxRequiredHeroes = 4;
    static constexpr std::string_view TooManyHeroesMessage = "More than 4 characters found!";

    /// Why the battle button is blocked, as its cover says it.
    static constexpr std::string_view HeroesMissingText = "Heroes required";
    static constexpr std::string_view NotOpenText = "Not open yet";
    static constexpr std::string_view NotEnoughResourcesText = "Not enough resources!";
    static constexpr std::string_view RequirementsText = "Crew does not qualify";

    /// Those of every element and "_backButton", "_homeButton", "_dungeonShowerTemplate" (an inactive level view of
    /// the layout), "_dungeonShowerParent", "_scrollViewContentRectTransform", "_scrollRect", "_headerNameText",
    /// "_headerDescriptionText", "_remainingTimeText", "_eventLevelRequirement" (at least four),
    /// "_eventLevelRequirementObject", "_remainingTimeObject", "_battleButton", "_battleButtonBlockerObject",
    /// "_battleButtonBlockerText", "_mainHeaderImage", "_descriptionHeaderImage", "_headerInfoButton",
    /// "_headerBackButton", "_mainHeaderObject", "_descriptionHeaderObject", "_progressBarImage", "_progressBar",
    /// "_scrollIndicatorButtonRight", "_scrollIndicatorButtonLeft", "_scrollIndicatorImageRight",
    /// "_scrollIndicatorImageLeft", "_headerScrollIndicator", "_targetScrollIndicator", "_ropeIndicator".
    static void Describe(Engine::Fields<EventLevelSelectionScreenView>& fields);

    void SetSelectedDungeon(const std::string& dungeonId);
    void SetHeaderDescription(bool show);
    /// Judges the battle button again: shown blocked exactly when CheckBattleCondition fails.
    void ValidateBattleCondition();
    /// Every requirement view filled, the event open, the cost payable and the crew admitted.
    bool CheckBattleCondition();
    /// Saves the owned required heroes as the team and loads the battle; does nothing while the button is blocked.
    void GoToBattle();
    /// A tap on the blocked button: a crew the level's rules turn away is told those rules.
    void ExplainBlock();
    void AnimateScrollRight();
    void AnimateScrollLeft();
    void AnimateScroll(float position);
    void OnBackHandler();
    void OnHomeHandler();
    void Terminate() override;

    const std::string& CurrentDungeonId() const { return _currentDungeonId; }
    const std::vector<Commons::Guid>& CurrentCharacters() const { return _currentCharacters; }
    /// The level views in path order.
    const std::vector<std::pair<std::string, Engine::Handle<EventLevelView>>>& DungeonViews() const {
        return _dungeonViews;
    }
    const std::vector<Engine::Handle<EventLevelSelectionRequirementView>>& RequirementViews() const {
        return _eventLevelRequirement;
    }
    /// What the battle button's cover says; empty while it is not blocked.
    const std::string& BlockReason() const { return _blockReason; }

protected:
    void InitializeInternal(LevelSelectState& state) override;
    void Update() override;

private:
    void Build(LevelSelectState& state);
    void SetBannersImage();
    void UpdateRemainingTimeText();
    void SetAllDungeons();
    void SetDungeon(const DungeonModel& model, std::int32_t number);
    void SetProgressBar(const LootTableItem& item);
    void SetHeader(const CampaignModel& campaign, const DungeonModel& dungeon);
    void SetHeroes(const std::vector<Commons::Guid>& ids, std::int32_t minHeroLevel, std::int32_t minHeroStars);
    void ClearHeroes();
    void SetRope();
    void SetScrollContent(const EventLevelView& last);
    void SetIndicator(const std::shared_ptr<Engine::Sprite>& right, const std::shared_ptr<Engine::Sprite>& left);
    void AnimateScrollFrom(const Engine::UiImage* image);
    void FollowCost(const std::string& dungeonId);
    std::string BlockingReason();
    /// Who would fight: the owned heroes the level asks for, or the team as it stands when it asks for none.
    CharacterModelList BattleCrew() const;
    EventLevelView* LastInteractableView() const;
    void ReleaseAll();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<EventLevelView> _dungeonShowerTemplate;
    Engine::Handle<Engine::RectTransform> _dungeonShowerParent;
    Engine::Handle<Engine::RectTransform> _scrollViewContentRectTransform;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::Label> _headerNameText;
    Engine::Handle<Engine::Label> _headerDescriptionText;
    Engine::Handle<Engine::Label> _remainingTimeText;
    std::vector<Engine::Handle<EventLevelSelectionRequirementView>> _eventLevelRequirement;
    Engine::Handle<Engine::GameObject> _eventLevelRequirementObject;
    Engine::Handle<Engine::GameObject> _remainingTimeObject;
    Engine::Handle<Engine::Button> _battleButton;
    Engine::Handle<Engine::GameObject> _battleButtonBlockerObject;
    Engine::Handle<Engine::Label> _battleButtonBlockerText;
    Engine::Handle<Engine::UiImage> _mainHeaderImage;
    Engine::Handle<Engine::UiImage> _descriptionHeaderImage;
    Engine::Handle<Engine::Button> _headerInfoButton;
    Engine::Handle<Engine::Button> _headerBackButton;
    Engine::Handle<Engine::GameObject> _mainHeaderObject;
    Engine::Handle<Engine::GameObject> _descriptionHeaderObject;
    Engine::Handle<Engine::UiImage> _progressBarImage;
    Engine::Handle<DefaultProgressBar> _progressBar;
    Engine::Handle<Engine::Button> _scrollIndicatorButtonRight;
    Engine::Handle<Engine::Button> _scrollIndicatorButtonLeft;
    Engine::Handle<Engine::UiImage> _scrollIndicatorImageRight;
    Engine::Handle<Engine::UiImage> _scrollIndicatorImageLeft;
    Engine::AssetRef<Engine::Sprite> _headerScrollIndicator;
    Engine::AssetRef<Engine::Sprite> _targetScrollIndicator;
    Engine::Handle<Engine::RectTransform> _ropeIndicator;

    UiService* _uiService = nullptr;
    CharacterService* _characterService = nullptr;
    std::vector<Tidereach::PlayerCombatant> _combatants;
    std::shared_ptr<CampaignModel> _currentCampaign;
    std::vector<std::pair<std::string, Engine::Handle<EventLevelView>>> _dungeonViews;
    std::vector<Commons::Guid> _currentCharacters;
    std::string _currentDungeonId;
    std::string _blockReason;
    float _initialScrollPosition = 0.0f;
    Commons::Subscription _costChanged;
};

}  // namespace Zentor::Tidereach::Game
