/*
 * Shows a campaign's chapters on a fixed set of level cards and starts or quick-loots the level a
 * card asks for. SetChapter is the centre: it picks the chapter's levels and hands them to a
 * routine that calls SetLevels and then the cards' animations. A chapter asked for while something
 * plays waits in _updateLevelQueue, and _levelsRoutine is the handle that tells whether cards are
 * being changed. Card presses arrive as messages, and the chosen level and team reach the next
 * screen through the global state. ReleaseAll undoes the set-up, after a failure as well as at the
 * end.
 */
#include "screens/levelselect/LevelSelectScreen.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/widgets/LevelTab.h"
#include "screens/levelselect/LevelSelectItem.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/loot/LootTableService.h"
#include "services/resources/ResourceService.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Zentor::Tidereach::Game {

namespace LevelSelectScreenFile {

std::optional<std::string> GlobalOr(const std::string& global, const std::optional<std::string>& fallback) {
    return global.empty() ? fallback : std::optional<std::string>(global);
}

}  // namespace LevelSelectScreenFile

// Works on a copy, so the default state itself stays unchanged. Each id is decided on its own: a
// global campaign id with an empty global chapter id gives that campaign together with the default
// chapter.
std::shared_ptr<LevelSelectState> LevelSelectStateFactory::CreateState() const {
    using LevelSelectScreenFile::GlobalOr;
    auto state = std::make_shared<LevelSelectState>(_defaultState);
    if (auto* global = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        state->CampaignId = GlobalOr(global->CurrentCampaignId, _defaultState.CampaignId);
        state->ChapterId = GlobalOr(global->CurrentChapterId, _defaultState.ChapterId);
        state->CurrentDungeonId = GlobalOr(global->CurrentDungeonId, _defaultState.CurrentDungeonId);
    }
    return state;
}

void LevelSelectScreen::Describe(Engine::Fields<LevelSelectScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_levels", &LevelSelectScreen::_levels)
        .Add("_levelTabsGroup", &LevelSelectScreen::_levelTabsGroup)
        .Add("_levelTabs", &LevelSelectScreen::_levelTabs)
        .Add("_currentSelectedTransform", &LevelSelectScreen::_currentSelectedTransform)
        .Add("_backButton", &LevelSelectScreen::_backButton)
        .Add("_tabInAnimation", &LevelSelectScreen::_tabInAnimation)
        .Add("_tabOutAnimation", &LevelSelectScreen::_tabOutAnimation)
        .Add("_emptySpacerTransform", &LevelSelectScreen::_emptySpacerTransform)
        .Add("_horizontalLayoutGroup", &LevelSelectScreen::_horizontalLayoutGroup)
        .Add("_scrollRect", &LevelSelectScreen::_scrollRect)
        .Add("_titleText", &LevelSelectScreen::_titleText);
}

// The order counts: services first, because SetCampaign uses them, then cards and subscriptions,
// then the widths SetScrollPosition needs, and the campaign last. The three services taken with
// TryService may be null, and the methods that use them check for it.
void LevelSelectScreen::InitializeInternal(LevelSelectState& state) {
    try {
        _levelSelectState = &state;
        _uiService = &Commons::ServiceLocator<UiService>::Service();
        _campaignService = &Commons::ServiceLocator<CampaignService>::Service();
        _lootTableService = Commons::ServiceLocator<LootTableService>::TryService();
        _resourcesIconLoader = Commons::ServiceLocator<IGameResourcesIconLoader>::TryService();
        _dungeonService = &Commons::ServiceLocator<DungeonService>::Service();
        _resourceService = &Commons::ServiceLocator<IResourceService>::Service();
        _globalStateService = &Commons::ServiceLocator<GlobalStateService>::Service();
        _assetBundleService = Commons::ServiceLocator<IAssetBundleService>::TryService();
        _currentChapterDungeons.clear();
        for (const auto& card : _levels) {
            if (auto* live = card.Get()) {
                live->Initialize();
            }
        }
        if (auto* back = _backButton.Get()) {
            back->Clicked.Subscribe(*this, [this] { OnBackHandler(); });
        }
        if (auto* home = _homeButton.Get()) {
            home->Clicked.Subscribe(*this, [this] { OnHomeHandler(); });
        }
        _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
        _startLevelToken = _messengerService->Subscribe<LevelSelectEventMessage>(
            *this, [this](const LevelSelectEventMessage& message) { OnStartLevelClick(message); });
        _quickLootToken = _messengerService->Subscribe<ButtonEventMessage>(
            *this, [this](const ButtonEventMessage& message) { OnQuickLootReceived(message); });
        // Measured once, for SetScrollPosition to work out where a card starts. A missing spacer,
        // card or layout group counts as 0, but a first card that exists must have a
        // RectTransform.
        _emptySpacerWidth = _emptySpacerTransform ? _emptySpacerTransform->Size().x : 0.0f;
        auto* firstCard = _levels.empty() ? nullptr : _levels.front().Get();
        _levelCardWidth = firstCard ? firstCard->GetComponent<Engine::RectTransform>()->Size().x : 0.0f;
        _levelCardSpacing = _horizontalLayoutGroup ? _horizontalLayoutGroup->Spacing : 0.0f;
        for (std::size_t index = 0; index < _levelTabs.size(); ++index) {
            if (auto* tab = _levelTabs[index].Get()) {
                // A tab reports its place in the row, which SetChapter uses as an index into
                // OrderedChapters.
                tab->Set(static_cast<int>(index), [this](int chosen) { OnChapterSelected(chosen); });
            }
        }
        UpdateAutoButton();
        if (state.CampaignId) {
            SetCampaign(*state.CampaignId);
            // Relies on the opening routine having run SetLevels before its first wait, since the
            // scroll is worked out from _currentChapterDungeons.
            SetScrollPosition();
            // A campaign can have more chapters than the layout has tabs, so the index is checked
            // before it picks one.
            if (_indexChapter >= 0 && static_cast<std::size_t>(_indexChapter) < _levelTabs.size()) {
                if (auto* tab = _levelTabs[static_cast<std::size_t>(_indexChapter)].Get()) {
                    tab->SetDefault();
                }
            }
        }
    } catch (...) {
        // The service destroys a screen whose set-up failed: nothing may call into it meanwhile.
        ReleaseAll();
        throw;
    }
}

// A campaign without a blueprint throws, and InitializeInternal then releases what was set up and
// passes the exception on. Tabs beyond the number of chapters are hidden.
void LevelSelectScreen::SetCampaign(const std::string& campaignId) {
    _currentCampaign = _campaignService->CreateOrGet(campaignId);
    const auto* blueprint = _currentCampaign ? _currentCampaign->Blueprint().get() : nullptr;
    if (!blueprint) {
        throw Commons::ItemNotFoundException("Cannot find item with id '" + campaignId + "'.");
    }
    if (auto* title = _titleText.Get()) {
        title->Text = blueprint->Name;
    }
    const auto chapters = OrderedChapters(*blueprint);
    for (std::size_t index = 0; index < _levelTabs.size(); ++index) {
        if (auto* tab = _levelTabs[index].Get()) {
            tab->GetGameObject().SetActive(index < chapters.size());
        }
    }
    // With initial set, the 0 is replaced by the position GetLatestUnlockChapter finds.
    SetChapter(0, true);
}

// Ids are compared as text, so "10" comes before "9". The listed position breaks ties because
// std::sort does not promise to keep equal elements in order. The pointers lead into
// campaign.Chapters, so they are valid just as long as that list is alive and unchanged.
std::vector<const Chapter*> LevelSelectScreen::OrderedChapters(const Campaign& campaign) {
    // By id as text; equal ids keep their listed order.
    std::vector<std::pair<const Chapter*, std::size_t>> listed;
    listed.reserve(campaign.Chapters.size());
    for (std::size_t position = 0; position < campaign.Chapters.size(); ++position) {
        listed.emplace_back(&campaign.Chapters[position], position);
    }
    std::sort(listed.begin(), listed.end(), [](const auto& left, const auto& right) {
        return left.first->Id != right.first->Id ? left.first->Id < right.first->Id : left.second < right.second;
    });
    std::vector<const Chapter*> chapters;
    chapters.reserve(listed.size());
    for (const auto& [chapter, position] : listed) {
        chapters.push_back(chapter);
    }
    return chapters;
}

// Decides which levels to show and how they reach the cards. On opening, the chapter is found from
// play progress; a tab's index is checked against the chapter list, and one outside it changes
// nothing. A tab's choice is also written to the screen state, the opening one is not.
void LevelSelectScreen::SetChapter(int index, bool initial) {
    if (!_currentCampaign || !_currentCampaign->Blueprint()) {
        return;
    }
    const auto chapters = OrderedChapters(*_currentCampaign->Blueprint());
    const Chapter* chapter = nullptr;
    if (initial) {
        chapter = GetLatestUnlockChapter(index);
    } else if (index >= 0 && static_cast<std::size_t>(index) < chapters.size()) {
        chapter = chapters[static_cast<std::size_t>(index)];
        _levelSelectState->ChapterId = chapter->Id;
    }
    if (!chapter) {
        return;
    }
    auto dungeons = _dungeonService->GetRange(chapter->DungeonIds);
    if (dungeons.size() > _levels.size()) {
        dungeons.resize(_levels.size());  // more levels than cards: the layout shows what it can
    }
    // Set when the chapter is asked for, not when its cards appear: with chapter 1 sliding in and
    // chapter 2 waiting, this is already 2.
    _indexChapter = index;
    if (initial) {
        _levelsRoutine = StartRoutine(PlayOpenAnimation(std::move(dungeons)));
    } else if (IsTransitionPlaying()) {
        // Only the last chapter asked for while something plays is shown after it.
        _updateLevelQueue.clear();
        _updateLevelQueue.push_back(std::move(dungeons));
        if (!_levelsRoutine.IsRunning()) {
            // Only the screen's own show plays (it is shown again when the screen above it closes): nothing else
            // would take the chapter from the queue.
            _levelsRoutine = StartRoutine(DrainAfterShow());
        }
    } else {
        _levelsRoutine = StartRoutine(PlayTabAnimation(std::move(dungeons)));
    }
    // The selector sets off without waiting for the cards, even when the chapter is still in the
    // queue.
    StartRoutine(MoveCurrentSelector(index));
}

// Finds the first chapter with a level not yet played, or the last chapter when there is none.
// position is written along with the result: if chapter 0 is played through and chapter 1 has an
// unplayed level, it becomes 1. A campaign without chapters gives null and leaves position alone.
// The campaign's blueprint must have been checked by the caller.
const Chapter* LevelSelectScreen::GetLatestUnlockChapter(int& position) const {
    const auto chapters = OrderedChapters(*_currentCampaign->Blueprint());
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        for (const auto& id : chapters[index]->DungeonIds) {
            auto model = _dungeonService->CreateOrGet(id);
            if (model && !model->HasBeenPlayed()) {
                position = static_cast<int>(index);
                return chapters[index];
            }
        }
    }
    if (chapters.empty()) {
        return nullptr;
    }
    position = static_cast<int>(chapters.size()) - 1;
    return chapters.back();
}

// A finished level stays open whatever its requirement says; a rating of MAX_STAR_AMOUNT adds
// auto-complete, and one below it gives plain Active. An unfinished level is locked as long as the
// level it requires has not been played; the rating reached there does not matter.
LevelSelectItemState LevelSelectScreen::ResolveState(const std::optional<DungeonRequirements>& requirements,
                                                     const std::string& dungeonId) const {
    auto model = _dungeonService->CreateOrGet(dungeonId);
    const auto& finished = model->DungeonFinished();
    if (finished) {
        return finished->Rating >= MAX_STAR_AMOUNT ? LevelSelectItemState::ActiveWithAutoComplete
                                                   : LevelSelectItemState::Active;
    }
    if (!requirements || requirements->DungeonPlayed.empty()) {
        return LevelSelectItemState::Active;
    }
    auto required = _dungeonService->CreateOrGet(requirements->DungeonPlayed);
    return required->HasBeenPlayed() ? LevelSelectItemState::Active : LevelSelectItemState::Locked;
}

// Levels and cards are paired by index. The list is stored because SetScrollPosition and
// UpdateAutoButton read it afterwards.
void LevelSelectScreen::SetLevels(const std::vector<std::shared_ptr<DungeonModel>>& dungeons) {
    _currentChapterDungeons = dungeons;
    const auto images = LevelImages();
    for (std::size_t index = 0; index < _levels.size(); ++index) {
        auto* card = _levels[index].Get();
        if (!card) {
            continue;
        }
        const auto* dungeon = index < dungeons.size() ? dungeons[index].get() : nullptr;
        const auto& blueprint = dungeon ? dungeon->Blueprint() : nullptr;
        if (!blueprint) {
            // A short chapter: its spare cards neither show nor play a level of another chapter.
            card->Terminate();
            card->GetGameObject().SetActive(false);
            continue;
        }
        card->GetGameObject().SetActive(true);
        const auto state = ResolveState(blueprint->Requirements, blueprint->Id);
        const auto& finished = dungeon->DungeonFinished();
        const std::int32_t stars = finished ? finished->Rating : 0;
        // With fewer pictures than levels the later cards get null, and SetCommonInfo then keeps
        // the picture they have.
        auto image = index < images.size() ? images[index] : nullptr;
        // Both flags come from the rating alone. A rating of 2 gives newStar true and wasLocked
        // false, so the stars play; 0 stars give the reverse, so a card in state Active plays its
        // unlock. This repeats each time the chapter is shown.
        card->SetLevel(state, dungeons[index], image, CostIcon(blueprint->Cost),
                       GetPossibleResources(blueprint->Rewards), stars, stars > 0, stars == 0);
        // Must follow SetLevel, which makes the button usable without looking at the wallet.
        card->SetAutoButton(CheckPlayerResources(blueprint->Cost));
    }
}

// An empty result is a normal answer: the cards then keep the pictures they have.
std::vector<std::shared_ptr<Engine::Sprite>> LevelSelectScreen::LevelImages() const {
    const auto* campaign = _currentCampaign ? _currentCampaign->Blueprint().get() : nullptr;
    if (!_assetBundleService || !campaign || campaign->AssetsId.empty()) {
        return {};
    }
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    try {
        sprites = _assetBundleService->GetAssetFromBundleWithSubAssets<Engine::Sprite>(
            campaign->AssetsId, std::string(BACKGROUND_IMAGE_ASSET_BUNDLE_NAME));
    } catch (const std::exception& missing) {
        // A campaign whose pictures are not on the device (no such bundle, no path to it, no sheet in it) keeps the
        // cards' own; its levels still play.
        Log::Instance().Warning(missing.what(), "LevelSelectScreen");
        return {};
    }
    // The sheet itself comes first; the cards take its parts.
    if (sprites.size() > 1) {
        sprites.erase(sprites.begin());
    }
    return sprites;
}

// For a level with a cost, null makes the card's SetCost leave the icon it has.
std::shared_ptr<Engine::Sprite> LevelSelectScreen::CostIcon(const std::optional<DungeonResourceCost>& cost) const {
    if (!cost || !_resourcesIconLoader) {
        return nullptr;
    }
    const auto& blueprint = _resourceService->CreateOrGet(cost->ResourceId)->Blueprint();
    return blueprint ? _resourcesIconLoader->Load(blueprint->IconAssetPath) : nullptr;
}

std::vector<Commons::ItemPtr<Resource>> LevelSelectScreen::GetPossibleResources(
    const std::optional<DungeonRewards>& rewards) const {
    return PossibleRewards(rewards, *_resourceService, _lootTableService);
}

// Works from its parameters alone, without a screen. The order is soft currency, player
// experience, then the loot table's resources; duplicates are not removed, and null entries are
// left out.
std::vector<Commons::ItemPtr<Resource>> LevelSelectScreen::PossibleRewards(const std::optional<DungeonRewards>& rewards,
                                                                           IResourceService& resources,
                                                                           LootTableService* lootTables) {
    std::vector<Commons::ItemPtr<Resource>> possible;
    if (!rewards) {
        return possible;
    }
    auto add = [&possible](const Commons::ItemPtr<Resource>& resource) {
        if (resource) {
            possible.push_back(resource);
        }
    };
    if (rewards->SoftCurrencyAmount > 0) {
        add(resources.SoftCurrencyResource()->Blueprint());
    }
    if (rewards->PlayerExperience > 0) {
        add(resources.PlayerExperienceResource()->Blueprint());
    }
    // The table is looked up before its loot is asked for, so an id without a table adds nothing.
    if (rewards->LootTable && lootTables && lootTables->Get(rewards->LootTable->LootTableId)) {
        for (const auto& resource : lootTables->GetPossibleLoot(rewards->LootTable->LootTableId)) {
            add(resource);
        }
    }
    return possible;
}

// Scrolls to the first level not yet played, or to the last one when all have been played. The
// empty list is caught first, because size() - 1 on an unsigned zero would wrap to a huge index.
void LevelSelectScreen::SetScrollPosition() {
    auto* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content) {
        return;
    }
    std::size_t target = _currentChapterDungeons.empty() ? 0 : _currentChapterDungeons.size() - 1;
    for (std::size_t index = 0; index < _currentChapterDungeons.size(); ++index) {
        if (!_currentChapterDungeons[index]->HasBeenPlayed()) {
            target = index;
            break;
        }
    }
    // The cards of a shorter or longer chapter have just been hidden or shown: measure the content as laid out now.
    Engine::RebuildLayoutNow(*scroll->Content);
    const float contentWidth = scroll->Content->Size().x;
    float x = contentWidth;
    // The spacer, plus one card and one gap for each level before the target. With a spacer of
    // 100, cards of 300, a spacing of 20 and target 2, x is 100 + 320 * 2 = 740, which in a
    // content 2000 wide gives 0.37. A target on the last card goes to the far end instead.
    if (target + 1 < _levels.size()) {
        x = _emptySpacerWidth + (_levelCardWidth + _levelCardSpacing) * static_cast<float>(target);
    }
    // A content without width gives 0, which avoids dividing by zero.
    scroll->SetHorizontalNormalizedPosition(contentWidth > 0.0f ? std::clamp(x / contentWidth, 0.0f, 1.0f) : 0.0f);
}

bool LevelSelectScreen::CheckPlayerResources(const std::optional<DungeonResourceCost>& cost) const {
    return !cost || _resourceService->CanWithdraw(cost->ResourceId, cost->ResourceAmount);
}

void LevelSelectScreen::UpdateAutoButton() {
    // Stops at the shorter of the two lists, as levels and cards are paired by index.
    for (std::size_t index = 0; index < _currentChapterDungeons.size() && index < _levels.size(); ++index) {
        const auto& blueprint = _currentChapterDungeons[index]->Blueprint();
        if (auto* card = _levels[index].Get(); card && blueprint) {
            card->SetAutoButton(CheckPlayerResources(blueprint->Cost));
        }
    }
}

// The screen's own show counts as well as a change of cards, so SetChapter queues a tab pressed
// during either.
bool LevelSelectScreen::IsTransitionPlaying() const {
    return IsShowing() || _levelsRoutine.IsRunning();
}

void LevelSelectScreen::PlayLevelsAnimations() {
    for (const auto& card : _levels) {
        // Spare cards were switched off by SetLevels and have nothing to play.
        if (auto* live = card.Get(); live && live->GetGameObject().IsActiveSelf()) {
            live->CheckAndPlayAnimation();
        }
    }
}

// Takes the list by value, because a routine can outlive the call that started it. SetLevels comes
// before the first wait, so the cards are filled before the show has to be waited for.
Commons::Task<> LevelSelectScreen::PlayOpenAnimation(std::vector<std::shared_ptr<DungeonModel>> dungeons) {
    SetLevels(dungeons);
    // The show starts once the screen is set up: wait for it to be under way, then for its end.
    co_await Engine::NextFrame();
    while (IsShowing()) {
        co_await Engine::NextFrame();
    }
    PlayLevelsAnimations();
    // A tab pressed during the opening was kept for now.
    co_await DrainLevelQueue();
}

// The cards change between the out and the in timeline. The scroll follows SetLevels because it
// measures the new chapter, and the stars and unlocks wait until the in timeline has had its time.
Commons::Task<> LevelSelectScreen::PlayTabAnimation(std::vector<std::shared_ptr<DungeonModel>> dungeons) {
    co_await PlayTimelineAnimation(_tabOutAnimation);
    SetLevels(dungeons);
    SetScrollPosition();
    co_await PlayTimelineAnimation(_tabInAnimation);
    PlayLevelsAnimations();
    co_await DrainLevelQueue();
}

Commons::Task<> LevelSelectScreen::DrainAfterShow() {
    while (IsShowing()) {
        co_await Engine::NextFrame();
    }
    co_await DrainLevelQueue();
}

Commons::Task<> LevelSelectScreen::DrainLevelQueue() {
    while (!_updateLevelQueue.empty()) {
        // Taken out before the first wait: SetChapter may clear and refill the queue during the
        // animations, and the loop finds the new chapter on its next turn.
        auto next = std::move(_updateLevelQueue.front());
        _updateLevelQueue.pop_front();
        co_await PlayTimelineAnimation(_tabOutAnimation);
        SetLevels(next);
        SetScrollPosition();
        co_await PlayTimelineAnimation(_tabInAnimation);
        PlayLevelsAnimations();
    }
}

// Waits for the timeline's length instead of asking the director whether it still plays. Without a
// director or a timeline of that name it returns at once, so the chapter still changes, just
// without the animation.
Commons::Task<> LevelSelectScreen::PlayTimelineAnimation(std::string timeline) {
    auto* director = _transitionDirector.Get();
    auto asset = timeline.empty() ? nullptr : Engine::AnimationLibrary::Shared().FindTimeline(timeline);
    if (!director || !asset) {
        co_return;
    }
    director->Play(asset);
    co_await Engine::Seconds(director->Duration());
}

Commons::Task<> LevelSelectScreen::MoveCurrentSelector(int index) {
    // The tab's position is read a frame later, as SetCampaign may have just shown or hidden tabs.
    co_await Engine::NextFrame();
    auto* selector = _currentSelectedTransform.Get();
    auto* tab = index >= 0 && static_cast<std::size_t>(index) < _levelTabs.size()
                    ? _levelTabs[static_cast<std::size_t>(index)].Get()
                    : nullptr;
    if (!selector || !tab) {
        co_return;
    }
    auto* tabRect = tab->GetComponent<Engine::RectTransform>();
    if (!tabRect) {
        co_return;
    }
    const float targetX = tabRect->WorldPosition().x;
    // The tween goes on after this routine has ended, so it holds a handle and not the pointer:
    // once the selector is gone, reading gives 0 and writing does nothing.
    Engine::Handle<Engine::RectTransform> handle(*selector);
    Engine::Tweens::To([handle]() -> float { return handle ? handle->WorldPosition().x : 0.0f; },
                       [handle](float x) {
                           if (auto* live = handle.Get()) {
                               // Read anew at each step, so just x is driven and the other
                               // coordinates keep their present values.
                               auto position = live->WorldPosition();
                               position.x = x;
                               live->SetWorldPosition(position);
                           }
                       },
                       targetX, SelectorMoveSeconds)
        .SetLink(*this);
}

// While something plays, even the present index goes on to SetChapter, where it replaces the
// chapter that waits.
void LevelSelectScreen::OnChapterSelected(int index) {
    if (index == _indexChapter && !IsTransitionPlaying()) {
        return;  // the chapter shown already
    }
    SetChapter(index, false);
}

// Created on first use and kept in the global state, so later calls change the same model.
AutoCombatModel& LevelSelectScreen::GetAutoCombatModel() {
    if (!_globalStateService->AutoCombatModel) {
        _globalStateService->AutoCombatModel =
            std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
    }
    return *_globalStateService->AutoCombatModel;
}

// With the switch on, a level in ActiveWithAutoComplete is quick-looted and no battle starts,
// while a level in another state goes to battle with automatic input. With the switch off, the
// input mode stays as it was last set.
void LevelSelectScreen::OnStartLevelClick(const LevelSelectEventMessage& message) {
    if (!message.Dungeon) {
        return;
    }
    if (message.IsAutoComplete) {
        if (message.State == LevelSelectItemState::ActiveWithAutoComplete) {
            QuickLoot(*message.Dungeon);
            return;
        }
        GetAutoCombatModel().SetInputMode(PlayerInputMode::Auto);
    }
    GoToCombat(*message.Dungeon);
}

// The level and the first team listed are in the global state before the battle preparation screen
// is created. The team list is asked from the gateway at each start; a missing client or an empty
// list throws, and the screen is not opened.
void LevelSelectScreen::GoToCombat(const Tidereach::Dungeon& dungeon) {
    _globalStateService->CurrentDungeonId = dungeon.Id;
    auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    if (!gateway.PlayerTeamClient) {
        throw Commons::InvalidOperationException("The gateway client has no team client.");
    }
    auto teams = gateway.PlayerTeamClient->Get();
    if (teams.empty()) {
        throw Commons::InvalidOperationException("The player has no team to start a level with.");
    }
    _globalStateService->PlayerTeamId = teams.front().Id;
    _uiService->CreateAndShow(UiId::BattlePreparation);
}

// The price is checked against the wallet at this moment, whatever the card's button showed.
// Without results nothing is added and no dialog opens; results without rewards update the
// resources but open no dialog either.
void LevelSelectScreen::QuickLoot(const Tidereach::Dungeon& dungeon) {
    if (!CheckPlayerResources(dungeon.Cost)) {
        return;
    }
    _globalStateService->CurrentDungeonId = dungeon.Id;
    auto results = _dungeonService->QuickLoot(dungeon.Id);
    if (!results) {
        return;
    }
    _resourceService->UpdateWithResults(results->AffectedResources.value_or(std::vector<PlayerResource>{}),
                                        AnalyticsEventSource::LevelComplete);
    if (results->Rewards && !results->Rewards->empty()) {
        TemporaryQuickLootDialog(*results->Rewards);
    }
}

void LevelSelectScreen::TemporaryQuickLootDialog(const std::vector<ResourceQuantity>& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        const auto& blueprint = _resourceService->CreateOrGet(reward.ResourceId)->Blueprint();
        // A resource without a blueprint is listed by its id.
        const std::string& name = blueprint ? blueprint->Name : reward.ResourceId;
        // fmt::runtime moves the check of the format to run time: a placeholder that does not fit
        // throws here instead of failing the build.
        text += fmt::format(fmt::runtime(QuickLootLineFormat), name, reward.Quantity);
    }
    // Throws std::bad_cast if the dialog created is of another type. Its button carries
    // QUICK_LOOT_CONFIRM, the id OnQuickLootReceived waits for.
    auto& dialog = dynamic_cast<GenericDialog&>(_uiService->CreateAndShow(UiId::GenericDialog));
    dialog.Initialize(text, {GenericDialogButton{std::string(QuickLootButtonText), std::string(QUICK_LOOT_CONFIRM)}});
}

// The subscription is by message type, so the id has to tell this dialog's button from others. Pop
// counts on the dialog being on top.
void LevelSelectScreen::OnQuickLootReceived(const ButtonEventMessage& message) {
    if (message.Id == QUICK_LOOT_CONFIRM) {
        _uiService->Pop();
    }
}

void LevelSelectScreen::OnBackHandler() {
    _uiService->Close(this);
}

void LevelSelectScreen::OnHomeHandler() {
    _uiService->CloseUntilRoot();
}

// Has to work on a half set-up screen, because InitializeInternal calls it on failure; hence the
// check of the messenger. The cards let go of their wallets, the routine stops so that no further
// chapter is shown, and both message subscriptions end.
void LevelSelectScreen::ReleaseAll() {
    for (const auto& card : _levels) {
        if (auto* live = card.Get()) {
            live->Terminate();
        }
    }
    for (const auto& tab : _levelTabs) {
        if (auto* live = tab.Get()) {
            live->Terminate();
        }
    }
    _levelsRoutine.Stop();
    _updateLevelQueue.clear();
    if (_messengerService) {
        _messengerService->Unsubscribe(_startLevelToken);
        _messengerService->Unsubscribe(_quickLootToken);
    }
}

// The screen lets go of its cards, tabs and messages before the base class does its part.
void LevelSelectScreen::Terminate() {
    ReleaseAll();
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
