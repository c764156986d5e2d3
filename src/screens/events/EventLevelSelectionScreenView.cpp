/*
 * Runs the level selection of one event: it copies a template view for each level, opens levels
 * according to what was played before, and starts the battle. Building the screen resolves the
 * level states, selects the last open level and scrolls to it. A selection fills the header and
 * the hero requirement views, follows the wallet of the level's cost and then judges the battle
 * button. Changes in a hero view or in that wallet lead back to the same judgement, which keeps
 * its reason as a text where empty means free to fight. The frame update points the scroll arrows
 * at the last open level or at the start of the row.
 */
#include "screens/events/EventLevelSelectionScreenView.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "screens/carousel/CampaignPanelItemView.h"
#include "screens/events/EventLevelSelectionRequirementView.h"
#include "screens/events/EventLevelView.h"
#include "screens/toolkit/DefaultProgressBar.h"
#include "services/campaigns/CampaignService.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"
#include "shell/logging/Log.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Zentor::Tidereach::Game {

namespace EventLevelSelectionScreenViewFile {

constexpr std::string_view CombatSceneName = "Combat";

// A handle that no longer leads to an object is passed over, so optional parts of the layout can
// be absent.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (auto* live = object.Get()) {
        live->SetActive(active);
    }
}

bool Contains(const std::vector<Commons::Guid>& ids, const Commons::Guid& id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace EventLevelSelectionScreenViewFile

// ---------------------------------------------------------------------------------------------------------------
// The shared level states.

void LevelSelectBase::InitializeInternal(LevelSelectState& /*state*/) {
    // ResolveState reads what earlier levels stored here, so states left from a previous set-up
    // would open or lock levels wrongly. The service pointer set next is used unchecked by
    // GetDungeonState.
    _dungeonsStates.clear();
    _dungeonService = &Commons::ServiceLocator<DungeonService>::Service();
}

// Answers only whether the level was played. A level that is open but not yet played also comes
// out as Locked here; GetState turns it into Active.
LevelSelectItemState LevelSelectBase::GetDungeonState(const std::string& dungeonId) const {
    auto model = _dungeonService->CreateOrGet(dungeonId);
    return model && model->HasBeenPlayed() ? LevelSelectItemState::ActiveWithAutoComplete
                                           : LevelSelectItemState::Locked;
}

// A played level keeps its state whatever comes before it. An unplayed one opens when it has no
// known predecessor or when that predecessor was played. With A played, B after A and C after B,
// this gives ActiveWithAutoComplete, Active and Locked: B is merely Active, which does not open C.
LevelSelectItemState LevelSelectBase::GetState(LevelSelectItemState own, std::optional<LevelSelectItemState> previous) {
    if (own == LevelSelectItemState::ActiveWithAutoComplete) {
        return own;
    }
    if (!previous || *previous == LevelSelectItemState::ActiveWithAutoComplete) {
        return LevelSelectItemState::Active;
    }
    return LevelSelectItemState::Locked;
}

// Looks up the required level among the states resolved so far and stores its own result for the
// levels after it. A required level that is not stored yet counts as no requirement, so callers
// must resolve a level after the one it depends on.
LevelSelectItemState LevelSelectBase::ResolveState(const std::optional<DungeonRequirements>& requirements,
                                                   const std::string& dungeonId) {
    std::optional<LevelSelectItemState> previous;
    if (requirements && !requirements->DungeonPlayed.empty()) {
        auto stored = _dungeonsStates.find(requirements->DungeonPlayed);
        if (stored != _dungeonsStates.end()) {
            previous = stored->second;
        }
    }
    const auto state = GetState(GetDungeonState(dungeonId), previous);
    _dungeonsStates[dungeonId] = state;
    return state;
}

// ---------------------------------------------------------------------------------------------------------------
// The screen.

void EventLevelSelectionScreenView::Describe(Engine::Fields<EventLevelSelectionScreenView>& fields) {
    DescribeBase(fields);
    using View = EventLevelSelectionScreenView;
    fields.Add("_backButton", &View::_backButton)
        .Add("_dungeonShowerTemplate", &View::_dungeonShowerTemplate)
        .Add("_dungeonShowerParent", &View::_dungeonShowerParent)
        .Add("_scrollViewContentRectTransform", &View::_scrollViewContentRectTransform)
        .Add("_scrollRect", &View::_scrollRect)
        .Add("_headerNameText", &View::_headerNameText)
        .Add("_headerDescriptionText", &View::_headerDescriptionText)
        .Add("_remainingTimeText", &View::_remainingTimeText)
        .Add("_eventLevelRequirement", &View::_eventLevelRequirement)
        .Add("_eventLevelRequirementObject", &View::_eventLevelRequirementObject)
        .Add("_remainingTimeObject", &View::_remainingTimeObject)
        .Add("_battleButton", &View::_battleButton)
        .Add("_battleButtonBlockerObject", &View::_battleButtonBlockerObject)
        .Add("_battleButtonBlockerText", &View::_battleButtonBlockerText)
        .Add("_mainHeaderImage", &View::_mainHeaderImage)
        .Add("_descriptionHeaderImage", &View::_descriptionHeaderImage)
        .Add("_headerInfoButton", &View::_headerInfoButton)
        .Add("_headerBackButton", &View::_headerBackButton)
        .Add("_mainHeaderObject", &View::_mainHeaderObject)
        .Add("_descriptionHeaderObject", &View::_descriptionHeaderObject)
        .Add("_progressBarImage", &View::_progressBarImage)
        .Add("_progressBar", &View::_progressBar)
        .Add("_scrollIndicatorButtonRight", &View::_scrollIndicatorButtonRight)
        .Add("_scrollIndicatorButtonLeft", &View::_scrollIndicatorButtonLeft)
        .Add("_scrollIndicatorImageRight", &View::_scrollIndicatorImageRight)
        .Add("_scrollIndicatorImageLeft", &View::_scrollIndicatorImageLeft)
        .Add("_headerScrollIndicator", &View::_headerScrollIndicator)
        .Add("_targetScrollIndicator", &View::_targetScrollIndicator)
        .Add("_ropeIndicator", &View::_ropeIndicator);
}

void EventLevelSelectionScreenView::InitializeInternal(LevelSelectState& state) {
    try {
        Build(state);
    } catch (...) {
        // The service destroys a screen whose set-up failed: what it lent out goes back first.
        ReleaseAll();
        // The same exception goes on to the caller, so a failed set-up is still reported after the
        // clean-up.
        throw;
    }
}

// The order matters: the services and combatants come before the levels, the levels before the
// selection, and the selection before the layout is measured. An exception from here is caught by
// InitializeInternal, which releases the requirement views.
void EventLevelSelectionScreenView::Build(LevelSelectState& state) {
    // Sets the dungeon service, which SetAllDungeons and the selection below rely on.
    LevelSelectBase::InitializeInternal(state);
    auto subscribe = [this](const Engine::Handle<Engine::Button>& button, std::function<void()> handler) {
        if (auto* live = button.Get()) {
            live->Clicked.Subscribe(*this, std::move(handler));
        }
    };
    subscribe(_backButton, [this] { OnBackHandler(); });
    subscribe(_homeButton, [this] { OnHomeHandler(); });
    subscribe(_scrollIndicatorButtonRight, [this] { AnimateScrollRight(); });
    subscribe(_scrollIndicatorButtonLeft, [this] { AnimateScrollLeft(); });
    subscribe(_battleButton, [this] { GoToBattle(); });
    // The cover over the battle button may carry a button of its own. A tap on it explains the
    // block instead of starting a battle.
    if (auto* blocker = _battleButtonBlockerObject.Get()) {
        if (auto* button = blocker->GetComponent<Engine::Button>()) {
            button->Clicked.Subscribe(*this, [this] { ExplainBlock(); });
        }
    }
    subscribe(_headerInfoButton, [this] { SetHeaderDescription(true); });
    subscribe(_headerBackButton, [this] { SetHeaderDescription(false); });
    // These callbacks may already fire while the first selection fills the views.
    // ValidateBattleCondition ignores them as long as no level id is set.
    for (const auto& view : _eventLevelRequirement) {
        if (auto* live = view.Get()) {
            live->SetChangedCallback([this] { ValidateBattleCondition(); });
        }
    }
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    _characterService = &Commons::ServiceLocator<CharacterService>::Service();
    if (!state.CampaignId || state.CampaignId->empty()) {
        throw Commons::InvalidOperationException("The event level selection was opened without an event.");
    }
    _currentCampaign = Commons::ServiceLocator<CampaignService>::Service().CreateOrGet(*state.CampaignId);
    _currentCampaign->RequireBlueprint();
    // Read once for the life of the screen. The requirement views and BattleCrew share this list,
    // so it has to be filled before the first level is selected; heroes unlocked later are not in
    // it.
    _combatants = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerCombatantsClient->GetPlayerCombatants();
    SetBannersImage();
    UpdateRemainingTimeText();
    SetAllDungeons();
    // The screen has one progress bar for the whole event, and the first level in order with a
    // loot item decides what it counts.
    for (const auto& [id, view] : _dungeonViews) {
        if (view && view->CurrentLootTableItem) {
            SetProgressBar(*view->CurrentLootTableItem);
            break;
        }
    }
    // Null when all levels are locked, and also when no level view could be created, for example
    // without a template.
    auto* last = LastInteractableView();
    if (!last) {
        throw Commons::InvalidOperationException("The event '" + *state.CampaignId + "' has no level to play.");
    }
    // The search result is used without an end check because the pointer was just taken from this
    // same list.
    const auto lastId =
        std::ranges::find_if(_dungeonViews, [last](const auto& entry) { return entry.second.Get() == last; })->first;
    SetSelectedDungeon(lastId);
    SetHeaderDescription(false);
    // The rope and the scroll content are computed from positions of views cloned a moment ago, so
    // the layout has to be brought up to date before they are read.
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        ui->ForceUpdateCanvases();
    }
    SetRope();
    SetScrollContent(*last);
}

// Both headers share one banner. If none can be loaded, they keep the pictures they already have.
void EventLevelSelectionScreenView::SetBannersImage() {
    auto banner = CampaignPanelItemView::LoadBanner(_currentCampaign->Blueprint()->AssetsId,
                                                    CAMPAIGN_BANNER_BUNDLE_NAME, "EventLevelSelection");
    if (!banner) {
        return;
    }
    for (auto* image : {_mainHeaderImage.Get(), _descriptionHeaderImage.Get()}) {
        if (image) {
            image->Picture = banner;
        }
    }
}

void EventLevelSelectionScreenView::UpdateRemainingTimeText() {
    auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
    // The carousel also opens the next event before it starts: its time to the start is what the player waits for.
    const auto toStart = campaigns.GetStartEventRemainingTime(*_currentCampaign);
    // The two times exclude each other: while the event has yet to start, the time to its end is
    // not asked for. With neither, the whole time display is hidden and its text is left alone.
    const auto remaining = toStart ? std::nullopt : campaigns.GetEventRemainingTime(*_currentCampaign);
    EventLevelSelectionScreenViewFile::SetActive(_remainingTimeObject, toStart || remaining);
    if (auto* text = _remainingTimeText.Get()) {
        if (toStart) {
            text->Text = CampaignService::StartTimeInStringForm(*toStart);
        } else if (remaining) {
            text->Text = CampaignService::RemainingTimeInStringForm(*remaining);
        }
    }
}

// The number runs on across chapters and also counts locked levels: chapters of three and two
// levels give 1 to 5. The walk in chapter order is also what lets ResolveState find the state of
// an earlier level.
void EventLevelSelectionScreenView::SetAllDungeons() {
    std::int32_t number = 1;
    for (const auto* chapter : ChaptersInOrder(*_currentCampaign->Blueprint())) {
        for (const auto& dungeonId : chapter->DungeonIds) {
            auto model = _dungeonService->CreateOrGet(dungeonId);
            SetDungeon(*model, number);
            ++number;
        }
    }
}

void EventLevelSelectionScreenView::SetDungeon(const DungeonModel& model, std::int32_t number) {
    const auto& blueprint = model.RequireBlueprint();
    // Resolved before the template check, so the state is stored for later levels even when no
    // view can be made.
    const auto state = ResolveState(blueprint.Requirements, blueprint.Id);
    auto* original = _dungeonShowerTemplate.Get();
    auto* parent = _dungeonShowerParent.Get();
    if (!original || !parent) {
        return;
    }
    auto& world = GetGameObject().GetWorld();
    auto& source = original->GetGameObject();
    // The template is switched on just for the cloning, so that the copy starts active, and hidden
    // again right after.
    source.SetActive(true);
    auto& copy = world.Clone(source, &parent->GetGameObject());
    source.SetActive(false);
    copy.GetTransform().LocalScale = glm::vec3(1.0f);
    auto* view = copy.GetComponent<EventLevelView>();
    // A copy without the level view cannot be shown or selected, so it is removed again rather
    // than left in the row.
    if (!view) {
        world.Destroy(copy);
        return;
    }
    const bool open = state != LevelSelectItemState::Locked;
    // A locked level gets no number, though its place in the count stays used: the level after
    // number 3 is 4 whether open or not.
    view->SetIndicator(open ? std::optional<std::int32_t>(number) : std::nullopt);
    view->InitializeServices();
    const auto& rewards = blueprint.Rewards;
    view->SetReward(rewards && rewards->LootTable ? rewards->LootTable->LootTableId : std::string());
    view->SelectDungeon(false);
    // LastInteractableView goes by this flag, so it decides which level is selected at opening and
    // where the scroll arrow leads.
    view->IsInteractable = open;
    if (auto* button = view->DungeonButton()) {
        // The id is captured by value, so the handler does not depend on the blueprint reference
        // after this method returns.
        button->Clicked.Subscribe(*this, [this, id = blueprint.Id] { SetSelectedDungeon(id); });
    }
    _dungeonViews.emplace_back(blueprint.Id, Engine::Handle<EventLevelView>(view));
}

// Finds the hero whose token is the given resource and shows how many tokens the player holds
// towards the next step. The icon is set even when no hero matches; the bar is then left as it
// was.
void EventLevelSelectionScreenView::SetProgressBar(const LootTableItem& item) {
    CharacterModelPointer hero;
    for (const auto& model : _characterService->GetHeroes()) {
        const auto& blueprint = model ? model->Blueprint() : nullptr;
        if (blueprint && blueprint->HeroAttributes && blueprint->HeroAttributes->TokenResourceId == item.ResourceId) {
            hero = model;
            break;
        }
    }
    auto& resources = Commons::ServiceLocator<IResourceService>::Service();
    auto wallet = resources.CreateOrGet(item.ResourceId);
    auto* icons = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
    if (auto* image = _progressBarImage.Get(); image && icons && wallet->Blueprint()) {
        if (auto icon = icons->Load(wallet->Blueprint()->IconAssetPath)) {
            image->Picture = std::move(icon);
        }
    }
    auto* bar = _progressBar.Get();
    if (!bar || !hero) {
        return;  // tokens of no hero the design data knows: nothing to count towards
    }
    // A hero at maximum stars has no next step, so the needed amount is not asked for and is
    // passed as 0 together with the maxed flag.
    const bool maxed = _characterService->Promotion().IsAtMaxStars(*hero);
    const std::int64_t needed = maxed ? 0 : _characterService->GetTokensNeededToProgress(*hero);
    SetTokensPresentation(*bar, maxed, wallet->Amount(), needed);
}

void EventLevelSelectionScreenView::SetSelectedDungeon(const std::string& dungeonId) {
    auto dungeon = _dungeonService->CreateOrGet(dungeonId);
    // The header goes first: a level whose design data asks too much fails before anything shows it as chosen.
    SetHeader(*_currentCampaign, *dungeon);
    for (const auto& [id, view] : _dungeonViews) {
        if (auto* live = view.Get()) {
            live->SelectDungeon(id == dungeonId);
        }
    }
    // Set before the cost and the button are handled, because BlockingReason judges the level
    // stored here. Callbacks that fired during SetHeader still judged the former level; the
    // validation at the end replaces their result.
    _currentDungeonId = dungeonId;
    FollowCost(dungeonId);
    ValidateBattleCondition();
}

// Collects the heroes that carry the level's required tags, in tag order and within a tag in the
// order of the character service, and hands them to the requirement views.
void EventLevelSelectionScreenView::SetHeader(const CampaignModel& campaign, const DungeonModel& dungeon) {
    const auto& blueprint = campaign.RequireBlueprint();
    std::vector<Commons::Guid> heroes;
    const auto* requirements = dungeon.Requirements();
    const auto* record = requirements && requirements->Blueprint() ? &*requirements->Blueprint() : nullptr;
    if (record && record->AllRequiredTagsForAllHeroes) {
        for (const auto& tag : *record->AllRequiredTagsForAllHeroes) {
            for (const auto& model : _characterService->GetHeroes()) {
                const auto& character = model ? model->Blueprint() : nullptr;
                if (character && character->Tags &&
                    std::ranges::find(*character->Tags, tag) != character->Tags->end()) {
                    heroes.push_back(character->Id);
                }
            }
        }
    }
    // Checked before any text or view is touched, so the header still shows the previous level
    // when this throws.
    if (heroes.size() > MaxRequiredHeroes) {
        throw Commons::ApplicationException(std::string(TooManyHeroesMessage));
    }
    if (auto* name = _headerNameText.Get()) {
        name->Text = blueprint.Name;
    }
    if (auto* description = _headerDescriptionText.Get()) {
        description->Text = blueprint.Description;
    }
    EventLevelSelectionScreenViewFile::SetActive(_eventLevelRequirementObject, !heroes.empty());
    if (heroes.empty()) {
        // A level that names no heroes is fought by the team as it stands: nothing of another level's heroes stays.
        ClearHeroes();
        return;
    }
    // The record cannot be null here: heroes are only collected from an existing one, and an empty
    // list has already returned.
    SetHeroes(heroes, record->MinimumHeroLevel, record->MinimumHeroStars);
}

// Setting up a view without a hero hides it, and a hidden view counts as fulfilled, so cleared
// slots do not block the battle.
void EventLevelSelectionScreenView::ClearHeroes() {
    for (const auto& view : _eventLevelRequirement) {
        if (auto* live = view.Get()) {
            live->Setup(std::nullopt, std::nullopt, std::nullopt, _combatants);
        }
    }
    _currentCharacters.clear();
}

// The ids must not be a reference to _currentCharacters, since ClearHeroes empties that list
// before they are read.
void EventLevelSelectionScreenView::SetHeroes(const std::vector<Commons::Guid>& ids, std::int32_t minHeroLevel,
                                              std::int32_t minHeroStars) {
    ClearHeroes();
    // Views beyond the number of heroes stay hidden from the clearing above: two heroes in three
    // slots leave the third hidden. Heroes beyond the number of views get no view but still join
    // the crew list below.
    for (std::size_t index = 0; index < ids.size() && index < _eventLevelRequirement.size(); ++index) {
        if (auto* view = _eventLevelRequirement[index].Get()) {
            view->Setup(ids[index], minHeroLevel, minHeroStars, _combatants);
        }
    }
    _currentCharacters = ids;
}

// The two headers take turns, so showing one always hides the other.
void EventLevelSelectionScreenView::SetHeaderDescription(bool show) {
    EventLevelSelectionScreenViewFile::SetActive(_descriptionHeaderObject, show);
    EventLevelSelectionScreenViewFile::SetActive(_mainHeaderObject, !show);
}

void EventLevelSelectionScreenView::FollowCost(const std::string& dungeonId) {
    // Dropped before the early return, so a level without a cost does not keep reacting to the
    // wallet of the level chosen before it.
    _costChanged.Unsubscribe();
    const auto& blueprint = _dungeonService->CreateOrGet(dungeonId)->Blueprint();
    if (!blueprint || !blueprint->Cost || blueprint->Cost->ResourceId.empty()) {
        return;
    }
    auto wallet = Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(blueprint->Cost->ResourceId);
    _costChanged = wallet->AmountChanged.Subscribe(
        *this, [this](std::int64_t /*previous*/, std::int64_t /*current*/) { ValidateBattleCondition(); });
}

// The checks run from heroes to event, cost and entry rules, and the first that fails supplies the
// text. A player who lacks both a hero and the resource therefore reads about the heroes first. An
// empty result means the battle may start.
std::string EventLevelSelectionScreenView::BlockingReason() {
    const bool heroesReady = std::ranges::all_of(_eventLevelRequirement, [](const auto& view) {
        auto* live = view.Get();
        // A slot whose view is gone asks for nothing and does not block.
        return !live || live->IsRequirementFilled();
    });
    if (!heroesReady) {
        return std::string(HeroesMissingText);
    }
    // The carousel offers the next event before it opens, and an open event may close while its screen is up.
    auto& campaigns = Commons::ServiceLocator<CampaignService>::Service();
    campaigns.VerifyCampaignEventAvailability(*_currentCampaign);
    if (!_currentCampaign->IsEventAvailable()) {
        return std::string(NotOpenText);
    }
    auto dungeon = _dungeonService->CreateOrGet(_currentDungeonId);
    const auto& blueprint = dungeon->Blueprint();
    if (blueprint && blueprint->Cost && !blueprint->Cost->ResourceId.empty() &&
        !Commons::ServiceLocator<IResourceService>::Service().CanWithdraw(blueprint->Cost->ResourceId,
                                                                          blueprint->Cost->ResourceAmount)) {
        return std::string(NotEnoughResourcesText);
    }
    // The backend refuses a battle whose crew breaks the level's rules, after the loading cover is up.
    if (dungeon->Requirements()) {
        // The verdict is read back from the level through CanEnter, so the validation with the
        // current crew has to come first.
        _dungeonService->EntryRequirementsValidator().ValidateRequirements(*dungeon, BattleCrew());
        if (!dungeon->CanEnter()) {
            return std::string(RequirementsText);
        }
    }
    return {};
}

// Uses the reason kept by the last ValidateBattleCondition. Only broken entry rules have more to
// tell, namely the description from the level's requirements; an empty description shows no
// message.
void EventLevelSelectionScreenView::ExplainBlock() {
    if (_blockReason != RequirementsText || _currentDungeonId.empty()) {
        return;  // the cover's own words say all there is
    }
    const auto* requirements = _dungeonService->CreateOrGet(_currentDungeonId)->Requirements();
    const auto* record = requirements && requirements->Blueprint() ? &*requirements->Blueprint() : nullptr;
    if (record && !record->Description.empty()) {
        UiBaseExtensions::ShowTextMessage(*this, record->Description);
    }
}

// The heroes that would fight now. Without named heroes this is the player's current team, or an
// empty list if there is no team. Both the entry rules and GoToBattle take the crew from here, so
// what was judged is also what fights.
CharacterModelList EventLevelSelectionScreenView::BattleCrew() const {
    CharacterModelList crew;
    if (_currentCharacters.empty()) {
        auto* teams = Commons::ServiceLocator<TeamService>::TryService();
        auto team = teams ? teams->GetPlayerTeam() : nullptr;
        return team ? ResolvedHeroes(team->Characters()) : crew;
    }
    // The heroes the player owned at opening, in the order the backend listed them, then those unlocked since.
    for (const auto& combatant : _combatants) {
        if (EventLevelSelectionScreenViewFile::Contains(_currentCharacters, combatant.CharacterId)) {
            crew.push_back(_characterService->CreateOrGet(combatant.CharacterId));
        }
    }
    // Adds named heroes that are unlocked but not yet in the crew. With A, B and C named, C and A
    // listed at opening and B unlocked since, the crew is C, A, B. A hero that is still locked is
    // left out.
    for (const auto& id : _currentCharacters) {
        auto model = _characterService->CreateOrGet(id);
        if (model->IsUnlocked() && std::ranges::find(crew, model) == crew.end()) {
            crew.push_back(model);
        }
    }
    return crew;
}

// Judges afresh without touching the button, its cover or the stored reason.
bool EventLevelSelectionScreenView::CheckBattleCondition() {
    return BlockingReason().empty();
}

void EventLevelSelectionScreenView::ValidateBattleCondition() {
    if (_currentDungeonId.empty()) {
        return;  // still being built: the first selection judges it
    }
    // Stored because ExplainBlock and GoToBattle decide by it later. The cover, its text and the
    // button are all set from this one value, so they cannot disagree.
    _blockReason = BlockingReason();
    const bool blocked = !_blockReason.empty();
    EventLevelSelectionScreenViewFile::SetActive(_battleButtonBlockerObject, blocked);
    if (auto* text = _battleButtonBlockerText.Get()) {
        text->Text = _blockReason;
    }
    if (auto* button = _battleButton.Get()) {
        button->Interactable = !blocked;
    }
}

void EventLevelSelectionScreenView::GoToBattle() {
    // Judged again at the tap: an event can close by the passing of time alone, which triggers
    // none of the callbacks that refresh the button.
    ValidateBattleCondition();
    if (!_blockReason.empty() || _currentDungeonId.empty()) {
        return;
    }
    auto& global = Commons::ServiceLocator<GlobalStateService>::Service();
    // The campaign, level and team ids are handed over through the global state, so they have to
    // be written before the combat scene is loaded.
    global.CurrentCampaignId = _currentCampaign->Id();
    global.CurrentDungeonId = _currentDungeonId;
    auto& teams = Commons::ServiceLocator<TeamService>::Service();
    auto team = teams.GetPlayerTeam();
    if (!team) {
        throw Commons::InvalidOperationException("The player has no team to go into battle with.");
    }
    global.PlayerTeamId = team->Team().Id;
    // Only a level that names heroes changes the team's members. Otherwise the player's team goes
    // into battle unchanged.
    if (!_currentCharacters.empty()) {
        // Through the team service, so that the cached team (which battle preparation shows) is the one fought.
        teams.SetCharactersInTeam(*team, BattleCrew());
    }
    _uiService->CreateAndShow(UiId::LoadingOverlay);
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(
        std::string(EventLevelSelectionScreenViewFile::CombatSceneName));
    // Stands last because this screen may be among those closed; nothing after it should rely on
    // the screen's members.
    _uiService->CloseAllExceptCurrent();
}

// Stretches the rope from the first to the last level, locked ones included. It starts at the
// first level's marker and keeps its own depth.
void EventLevelSelectionScreenView::SetRope() {
    auto* rope = _ropeIndicator.Get();
    if (!rope || _dungeonViews.empty()) {
        return;
    }
    auto* first = _dungeonViews.front().second.Get();
    auto* last = _dungeonViews.back().second.Get();
    auto* marker = first ? first->DungeonIndicatorRectTransform() : nullptr;
    if (!marker || !last) {
        return;
    }
    const auto at = marker->WorldPosition();
    rope->SetWorldPosition({at.x, at.y, rope->WorldPosition().z});
    // Both views are copies of one template under one parent, so their anchored positions can be
    // compared directly. Positions 100 and 700 give a rope 600 wide; a single level gives 0.
    const float from = first->GetComponent<Engine::RectTransform>()->AnchoredPosition.x;
    const float to = last->GetComponent<Engine::RectTransform>()->AnchoredPosition.x;
    rope->SizeDelta.x = std::abs(to - from);
}

void EventLevelSelectionScreenView::SetScrollContent(const EventLevelView& last) {
    auto* content = _scrollViewContentRectTransform.Get();
    auto* parent = _dungeonShowerParent.Get();
    auto* original = _dungeonShowerTemplate.Get();
    if (!content || !parent || !original) {
        return;
    }
    // The content has to reach from its own start over the parent's offset to the end of the row,
    // or the last levels could not be scrolled to.
    content->SizeDelta.x = parent->AnchoredPosition.x + Engine::MeasureLayout(*parent).Preferred.x;
    // The width is the divisor below, so an empty or unmeasured row keeps its scroll position.
    if (content->SizeDelta.x <= 0.0f) {
        return;
    }
    const float x = last.GetGameObject().GetTransform().LocalPosition.x;
    const float width = original->GetComponent<Engine::RectTransform>()->Size().x;
    // The centre of the level as a share of the content width. With the parent at 50, the level at
    // 650, a width of 200 and content of 1400, this is (600 + 100) / 1400 = 0.5. The value is kept
    // because the scroll arrow returns to it.
    _initialScrollPosition =
        std::clamp((x - parent->AnchoredPosition.x + 0.5f * width) / content->SizeDelta.x, 0.0f, 1.0f);
    if (auto* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(_initialScrollPosition);
    }
}

// Searches from the end, so with levels 1 to 3 open and 4 locked it returns level 3.
EventLevelView* EventLevelSelectionScreenView::LastInteractableView() const {
    for (auto entry = _dungeonViews.rbegin(); entry != _dungeonViews.rend(); ++entry) {
        auto* view = entry->second.Get();
        if (view && view->IsInteractable) {
            return view;
        }
    }
    return nullptr;
}

// Compares the levels with the two arrow positions, which serve as the edges of the visible part.
// The last open level goes before the first level: with edges 0 and 1000, the last at 1300 and the
// first at -200, the right arrow shows the target picture and the first level is ignored. A level
// exactly on an edge counts as visible.
void EventLevelSelectionScreenView::Update() {
    auto* right = _scrollIndicatorButtonRight.Get();
    auto* left = _scrollIndicatorButtonLeft.Get();
    auto* last = LastInteractableView();
    auto* first = _dungeonViews.empty() ? nullptr : _dungeonViews.front().second.Get();
    if (!right || !left || !last || !first) {
        return;
    }
    auto worldX = [](Engine::Component& component) {
        return component.GetComponent<Engine::RectTransform>()->WorldPosition().x;
    };
    const float lastX = worldX(*last);
    const float firstX = worldX(*first);
    const float leftX = worldX(*left);
    const float rightX = worldX(*right);
    const auto& target = _targetScrollIndicator.Shared();
    const auto& header = _headerScrollIndicator.Shared();
    if (lastX < leftX) {
        SetIndicator(nullptr, target);
    } else if (lastX > rightX) {
        SetIndicator(target, nullptr);
    } else if (firstX < leftX) {
        SetIndicator(nullptr, header);
    } else if (firstX > rightX) {
        SetIndicator(header, nullptr);
    } else {
        SetIndicator(nullptr, nullptr);
    }
}

// A null sprite hides the arrow on that side. If both are given, the right one wins, so two arrows
// never show together.
void EventLevelSelectionScreenView::SetIndicator(const std::shared_ptr<Engine::Sprite>& right,
                                                 const std::shared_ptr<Engine::Sprite>& left) {
    auto show = [](const Engine::Handle<Engine::Button>& button, const Engine::Handle<Engine::UiImage>& image,
                   const std::shared_ptr<Engine::Sprite>& sprite) {
        if (auto* live = button.Get()) {
            live->GetGameObject().SetActive(sprite != nullptr);
        }
        if (auto* picture = image.Get(); picture && sprite) {
            picture->Picture = sprite;
        }
    };
    show(_scrollIndicatorButtonRight, _scrollIndicatorImageRight, right);
    show(_scrollIndicatorButtonLeft, _scrollIndicatorImageLeft, right ? nullptr : left);
}

void EventLevelSelectionScreenView::AnimateScrollRight() {
    AnimateScrollFrom(_scrollIndicatorImageRight.Get());
}

void EventLevelSelectionScreenView::AnimateScrollLeft() {
    AnimateScrollFrom(_scrollIndicatorImageLeft.Get());
}

void EventLevelSelectionScreenView::AnimateScrollFrom(const Engine::UiImage* image) {
    auto* scroll = _scrollRect.Get();
    if (!scroll) {
        return;
    }
    // The picture on the tapped arrow tells where to go: the target picture leads to the last open
    // level, anything else to the start of the row at 0. Changing how Update assigns the pictures
    // also changes where a tap scrolls.
    const bool towardsLevel = image && _targetScrollIndicator && image->Picture == _targetScrollIndicator.Shared();
    const float end = towardsLevel ? _initialScrollPosition : 0.0f;
    Engine::Handle<Engine::ScrollView> handle(*scroll);
    // Ends a scroll that is still running, so that two animations do not pull the same view to
    // different places after quick taps.
    Engine::Tweens::Kill(scroll);
    // The getter holds a handle, not the raw pointer, since the scroll view may be gone while the
    // animation runs. The setter uses the screen itself, which is why the animation is also linked
    // to it.
    Engine::Tweens::To([handle] { return handle ? handle->HorizontalNormalizedPosition() : 0.0f; },
                       [this](float position) { AnimateScroll(position); }, end, SCROLL_ANIMATION_TIME)
        .SetTarget(scroll)
        .SetLink(*this);
}

void EventLevelSelectionScreenView::AnimateScroll(float position) {
    if (auto* scroll = _scrollRect.Get()) {
        // Leftover momentum from a drag would otherwise move the content on against the position
        // set here.
        scroll->StopMovement();
        scroll->SetHorizontalNormalizedPosition(position);
    }
}

void EventLevelSelectionScreenView::OnBackHandler() {
    _uiService->Close(this);
}

void EventLevelSelectionScreenView::OnHomeHandler() {
    _uiService->CloseUntilRoot();
}

// Also runs after a set-up that broke off halfway, so it relies on nothing Build creates except
// through checked handles.
void EventLevelSelectionScreenView::ReleaseAll() {
    _costChanged.Unsubscribe();
    for (const auto& view : _eventLevelRequirement) {
        if (auto* live = view.Get()) {
            // Removed before the view is terminated, so that no change reported while it shuts
            // down reaches a screen that is being taken apart.
            live->SetChangedCallback({});
            live->Terminate();
        }
    }
}

void EventLevelSelectionScreenView::Terminate() {
    // The screen lets go of its wallet subscription and hero views first, while the base part is
    // still in place.
    ReleaseAll();
    LevelSelectBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
