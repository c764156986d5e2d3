/*
 * Sets up the team editor for one level and routes its clicks. Build resolves the services, gives
 * the child presenters callbacks into this class, and then picks a team and fits it to the level.
 * The selected slot lives in the screen state rather than in a member. An edit changes a copy of
 * the team's hero list and hands it to TeamService; the team's CharactersChanged event leads back
 * to checking the entry requirements. The landing ability does not follow that event, so the edit
 * methods refresh it themselves when the leader's place is involved.
 */
#include "screens/preparation/BattlePreparationScreen.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/preparation/BattlePreparationDungeonPresenter.h"
#include "screens/preparation/BattlePreparationLandingAbilityView.h"
#include "screens/preparation/BattlePreparationReadyButton.h"
#include "screens/preparation/DungeonEntryRequirementsPresenter.h"
#include "screens/preparation/HeroTeamPresenter.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/teams/TeamService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<BattlePreparationScreenState> BattlePreparationScreenStateFactory::CreateState() const {
    auto state = std::make_shared<BattlePreparationScreenState>();
    // Without a global state service both ids stay empty; Build then refuses the state because it
    // has no level.
    if (auto* global = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        state->CampaignId = global->CurrentCampaignId;
        state->DungeonId = global->CurrentDungeonId;
    }
    return state;
}

BattlePreparationScreen::BattlePreparationScreen() = default;
// Defined here and not in the header, where TeamCharactersValidator is only forward-declared and
// the unique_ptr member could not destroy it.
BattlePreparationScreen::~BattlePreparationScreen() = default;

void BattlePreparationScreen::Describe(Engine::Fields<BattlePreparationScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_backButton", &BattlePreparationScreen::_backButton)
        .Add("_teamPresenter", &BattlePreparationScreen::_teamPresenter)
        .Add("_collectionList", &BattlePreparationScreen::_collectionList)
        .Add("_background", &BattlePreparationScreen::_background)
        .Add("_missingHeroesText", &BattlePreparationScreen::_missingHeroesText)
        .Add("_landingAbilityView", &BattlePreparationScreen::_landingAbilityView)
        .Add("_readyButton", &BattlePreparationScreen::_readyButton)
        .Add("_dungeonPresenter", &BattlePreparationScreen::_dungeonPresenter)
        .Add("_entryRequirementsPresenter", &BattlePreparationScreen::_entryRequirementsPresenter);
}

void BattlePreparationScreen::InitializeInternal(BattlePreparationScreenState& state) {
    try {
        Build(state);
    } catch (...) {
        // The service destroys a screen whose set-up failed; what it lent out and subscribed to goes back now, so
        // that nothing of it is left behind over the screen below.
        ReleaseAll();
        // Rethrown so that the caller still learns that the set-up failed.
        throw;
    }
}

// The order of steps matters. The level and the validator come first because the collection list
// and the team are both filtered through them, and the presenters get their callbacks before a
// team is handed over.
void BattlePreparationScreen::Build(BattlePreparationScreenState& state) {
    // A plain pointer to the caller's state: slot changes are written straight into it, so it has
    // to live as long as the screen uses it.
    _screenState = &state;
    _dungeonService = &Commons::ServiceLocator<DungeonService>::Service();
    _characterService = Commons::ServiceLocator<CharacterService>::SharedService();
    _teamService = &Commons::ServiceLocator<TeamService>::Service();
    if (state.DungeonId.empty()) {
        throw Commons::InvalidOperationException("Battle preparation was opened without a level.");
    }
    _dungeon = _dungeonService->CreateOrGet(state.DungeonId);
    _dungeon->RequireBlueprint();
    _teamCharactersValidator =
        std::make_unique<TeamCharactersValidator>(_characterService, _dungeonService, CurrentPlayerProfile());
    if (auto* presenter = _dungeonPresenter.Get()) {
        presenter->Initialize();
        presenter->Set(*_dungeon);
    }
    if (auto* ready = _readyButton.Get()) {
        ready->Initialize([this] { OnReadyButtonClicked(); });
        ready->Set(_dungeon);
    }
    if (auto* collection = _collectionList.Get()) {
        collection->Initialize([this](const CharacterModelPointer& hero) { OnCollectionItemClicked(hero); });
        collection->UpdateAndShowHeroes(GetValidCharacters());
        collection->Show(false);
    }
    // Comes before SetSelectedTeam so that the loading reports caused by setting the team already
    // have a listener, and after the Ready button's set-up because those reports lock and unlock
    // it.
    if (auto* presenter = _teamPresenter.Get()) {
        presenter->Initialize([this](int slot) { OnTeamSlotClicked(slot); },
                              [this](bool loaded) { OnTeamIsFullyLoadedChanged(loaded); });
    }
    SetSelectedTeam(state.SelectedTeam);
    // A team that already fitted the level was not saved again, so no change event can be relied
    // on to check the requirements. Checking here also gives the rows created next a current state
    // to read.
    ValidateEntryRequirements();
    if (auto* requirements = _entryRequirementsPresenter.Get()) {
        // A level without requirements passes an empty list, which hides the whole block of rows.
        requirements->Initialize(_dungeon->Requirements() ? _dungeon->Requirements()->Entries()
                                                          : std::vector<EntryRequirementPointer>{});
    }
    if (auto* back = _backButton.Get()) {
        RegisterCloseButton(*back);
    }
    if (auto* home = _homeButton.Get()) {
        RegisterHomeButton(*home);
    }
    if (auto* background = _background.Get()) {
        background->Clicked.Subscribe(*this, [this] { ClearSelection(); });
    }
    // Restores the selection stored in the state. The default of -1 ends up in ClearSelection, so
    // the screen opens with nothing selected.
    SetSelectedSlot(state.SelectedSlot);
    UpdateLandingAbility();
}

void BattlePreparationScreen::SetSelectedTeam(const std::optional<Commons::Guid>& selectedTeam) {
    std::shared_ptr<TeamModel> team;
    if (selectedTeam) {
        team = _teamService->Get(*selectedTeam);
    } else {
        auto teams = _teamService->GetAll();
        team = teams.empty() ? nullptr : teams.front();
    }
    // Thrown before the old subscription is dropped, so a failed pick leaves the previous team and
    // its subscription in place.
    if (!team) {
        throw Commons::InvalidOperationException("The player has no team to take into the level.");
    }
    _teamCharactersChanged.Unsubscribe();
    _selectedTeam = team;
    // Subscribed before ValidateTeam, so that heroes changed by the fitting are reported like a
    // later edit. The presenter gets the team only afterwards and so starts from the fitted
    // line-up.
    _teamCharactersChanged = _selectedTeam->CharactersChanged.Subscribe(
        *this, [this](const CharacterModelList& /*previous*/, const CharacterModelList& /*current*/) {
            OnTeamCharactersChanged();
        });
    ValidateTeam();
    if (auto* presenter = _teamPresenter.Get()) {
        presenter->SetTeam(_selectedTeam);
    }
}

void BattlePreparationScreen::ValidateTeam() {
    const auto& current = _selectedTeam->Characters();
    EntryRequirementsModel noRequirements;
    const auto* requirements = _dungeon->Requirements();
    auto valid = _teamCharactersValidator->Validate(current, requirements ? *requirements : noRequirements);
    // An empty result is not saved: a team for which the validator finds nobody keeps its heroes.
    // An identical list is skipped too, which avoids a needless save each time the screen opens.
    if (!valid.empty() && valid != current) {
        _teamService->SetCharactersInTeam(*_selectedTeam, valid);
    }
}

// Tests each hero as a team of one, so a requirement is judged on that hero alone and not together
// with the heroes already chosen. Null entries and locked heroes are left out, and a level without
// requirements is checked against an empty model.
CharacterModelList BattlePreparationScreen::GetValidCharacters() const {
    CharacterModelList valid;
    EntryRequirementsModel noRequirements;
    const auto* requirements = _dungeon->Requirements();
    for (const auto& hero : _characterService->GetHeroes()) {
        if (!hero || !hero->IsUnlocked()) {
            continue;
        }
        if (_teamCharactersValidator->RequirementsValidator.FulfillsRequirements(
                requirements ? *requirements : noRequirements, CharacterModelList{hero})) {
            valid.push_back(hero);
        }
    }
    return valid;
}

void BattlePreparationScreen::OnTeamCharactersChanged() {
    ValidateEntryRequirements();
}

void BattlePreparationScreen::ValidateEntryRequirements() {
    if (_selectedTeam) {
        _dungeonService->EntryRequirementsValidator().ValidateRequirements(*_dungeon, _selectedTeam->Characters());
    }
}

void BattlePreparationScreen::UpdateLandingAbility() {
    const auto& heroes = _selectedTeam->Characters();
    const auto* leader = LEADER_INDEX < heroes.size() ? heroes[LEADER_INDEX].get() : nullptr;
    // The check stands outside the view test, so a team without a leader stops the set-up even
    // when the layout has no landing ability view.
    if (!leader || !leader->Blueprint()) {
        throw Commons::InvalidOperationException("The team has no leader to take into the level.");
    }
    if (auto* view = _landingAbilityView.Get()) {
        view->Set(leader->Blueprint()->LandingAbilityId);
    }
}

// Holds Ready back under one fixed key while the team's heroes load. Lock and Unlock must use the
// same key, or the button would stay locked; locks held under other keys are not affected.
void BattlePreparationScreen::OnTeamIsFullyLoadedChanged(bool value) {
    auto* ready = _readyButton.Get();
    if (!ready) {
        return;
    }
    if (value) {
        ready->Unlock(std::string(READY_BUTTON_LOCK_KEY));
    } else {
        ready->Lock(std::string(READY_BUTTON_LOCK_KEY));
    }
}

void BattlePreparationScreen::OnReadyButtonClicked() {
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    // The overlay goes up first because the closing call below spares the current element, which
    // by then has to be the overlay.
    ui.CreateAndShow(UiId::LoadingOverlay);
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string(CombatScene));
    // This screen is among the elements being closed, so nothing here touches a member after this
    // call.
    ui.CloseAllExceptCurrent();
}

// Also runs after a Build that threw halfway, so a child may be terminated here without ever
// having been initialized. That is also why it relies on no member that Build sets, such as the
// team or the level.
void BattlePreparationScreen::ReleaseAll() {
    if (auto* presenter = _teamPresenter.Get()) {
        presenter->Terminate();
    }
    if (auto* collection = _collectionList.Get()) {
        collection->Terminate();
    }
    if (auto* ready = _readyButton.Get()) {
        ready->Terminate();
    }
    if (auto* requirements = _entryRequirementsPresenter.Get()) {
        requirements->Terminate();
    }
    if (auto* presenter = _dungeonPresenter.Get()) {
        presenter->Terminate();
    }
    _teamCharactersChanged.Unsubscribe();
}

void BattlePreparationScreen::Terminate() {
    ReleaseAll();
    UiBaseOf::Terminate();
}

int BattlePreparationScreen::SelectedSlot() const {
    return _screenState ? _screenState->SelectedSlot : -1;
}

bool BattlePreparationScreen::HasSelection() const {
    return SelectedSlot() >= 0;
}

// Gives null for a negative slot, for a slot past the heroes and before a team is picked. With
// three heroes, slot 2 gives the third hero while slots 3 and -1 give null.
CharacterModelPointer BattlePreparationScreen::GetCharacter(int slot) const {
    if (!_selectedTeam || slot < 0) {
        return nullptr;
    }
    const auto& heroes = _selectedTeam->Characters();
    return static_cast<std::size_t>(slot) < heroes.size() ? heroes[static_cast<std::size_t>(slot)] : nullptr;
}

bool BattlePreparationScreen::HasTeamSlotGotHero(int slot) const {
    return GetCharacter(slot) != nullptr;
}

BattleSelectionType BattlePreparationScreen::GetSelectionType(int slot) const {
    return HasTeamSlotGotHero(slot) ? BattleSelectionType::Swap : BattleSelectionType::Empty;
}

// Both places need a hero because HandleCharacterSwap indexes the list without checking. The
// selected slot itself also passes: tapping it again goes through SwapSlots, which changes no hero
// and just clears the selection.
bool BattlePreparationScreen::CanSwapSlots(int slot) const {
    return HasSelection() && HasTeamSlotGotHero(SelectedSlot()) && HasTeamSlotGotHero(slot);
}

void BattlePreparationScreen::OnTeamSlotClicked(int slot) {
    if (!HasSelection()) {
        if (HasTeamSlotGotHero(slot)) {
            SetSelectedSlot(slot);
        } else {
            ShowMissingHeroesText(slot);
        }
        return;
    }
    if (CanSwapSlots(slot)) {
        SwapSlots(slot);
        return;
    }
    // A tap on an empty place while another is selected, or on a hero while an empty place is
    // selected, cancels the selection and moves nobody.
    ClearSelection();
}

void BattlePreparationScreen::SetSelectedSlot(int slot) {
    // The slot just past the last hero is accepted as the place for an additional one: with three
    // heroes, 3 passes and 4 is ignored. The cast to int matters, since against an unsigned size
    // -1 would turn into a huge number and never reach ClearSelection below.
    if (!_screenState || !_selectedTeam || slot > static_cast<int>(_selectedTeam->Characters().size())) {
        return;
    }
    _screenState->SelectedSlot = slot;
    if (slot < 0) {
        ClearSelection();
        return;
    }
    ShowSelection(slot, GetSelectionType(slot), _screenState->InTransition == UiTransitionMode::Animate);
}

void BattlePreparationScreen::ShowSelection(int slot, BattleSelectionType type, bool animate) {
    if (auto* presenter = _teamPresenter.Get()) {
        presenter->SetSelectedSlot(slot, type);
    }
    // An empty place has no hero to compare with the level, so the dungeon presenter is left as it
    // is.
    if (auto hero = GetCharacter(slot)) {
        if (auto* dungeon = _dungeonPresenter.Get()) {
            dungeon->SetSelectedHero(*hero);
        }
    }
    ShowCollection(animate);
}

void BattlePreparationScreen::ShowMissingHeroesText(int slot) {
    auto* presenter = _teamPresenter.Get();
    UiBaseExtensions::ShowTextMessage(*this, _missingHeroesText,
                                      presenter ? std::optional(presenter->GetItemPosition(slot)) : std::nullopt);
}

void BattlePreparationScreen::SwapSlots(int slot) {
    // Read before ClearSelection resets it to -1; otherwise moving the leader away from the
    // selected place would go unnoticed. Swapping 0 and 2 refreshes the landing ability, swapping
    // 1 and 2 does not.
    const int selected = SelectedSlot();
    HandleCharacterSwap(slot);
    ClearSelection();
    if (slot == static_cast<int>(LEADER_INDEX) || selected == static_cast<int>(LEADER_INDEX)) {
        UpdateLandingAbility();
    }
}

void BattlePreparationScreen::HandleCharacterSwap(int slot) {
    const int selected = SelectedSlot();
    if (slot == selected) {
        return;
    }
    // Works on a copy, so the team changes only through the service and a save that throws leaves
    // its list untouched.
    auto heroes = _selectedTeam->Characters();
    std::swap(heroes[static_cast<std::size_t>(slot)], heroes[static_cast<std::size_t>(selected)]);
    _teamService->SetCharactersInTeam(*_selectedTeam, heroes);
}

void BattlePreparationScreen::OnCollectionItemClicked(const CharacterModelPointer& hero) {
    if (!HasSelection() || !hero) {
        return;  // the collection is on its way out
    }
    const int slot = SelectedSlot();
    SetCharacter(hero, slot);
    // Reached only after the save went through; an exception from SetCharacter leaves the place
    // selected for another try.
    ClearSelection();
    if (slot == static_cast<int>(LEADER_INDEX)) {
        UpdateLandingAbility();
    }
}

void BattlePreparationScreen::SetCharacter(const CharacterModelPointer& hero, int slot) {
    auto heroes = _selectedTeam->Characters();
    if (slot >= 0 && static_cast<std::size_t>(slot) < heroes.size()) {
        heroes[static_cast<std::size_t>(slot)] = hero;
    } else {
        // A slot past the end adds the hero at the back: with three heroes, slot 3 makes a team of
        // four. No gap can arise, whatever the slot number.
        heroes.push_back(hero);
    }
    _teamService->SetCharactersInTeam(*_selectedTeam, heroes);
}

void BattlePreparationScreen::ClearSelection() {
    if (_screenState) {
        // Reset before the collection slides out, so a tap on a hero during the animation finds no
        // selection and is ignored.
        _screenState->SelectedSlot = -1;
    }
    if (auto* presenter = _teamPresenter.Get()) {
        presenter->ClearSelection();
    }
    if (auto* dungeon = _dungeonPresenter.Get()) {
        dungeon->ClearSelection();
    }
    AnimateCollectionHide();
}

void BattlePreparationScreen::ShowCollection(bool animate) {
    auto* collection = _collectionList.Get();
    if (!collection) {
        return;
    }
    // All heroes are shown again before the current team is hidden, so that a hero who has left
    // the team since the last opening can be picked again. Hiding the team keeps a hero from being
    // chosen twice.
    collection->ShowAllHeroes();
    if (_selectedTeam) {
        collection->HideHeroes(_selectedTeam->Characters());
    }
    if (animate) {
        AnimateCollectionShow();
    } else {
        collection->Show(true);
    }
}

void BattlePreparationScreen::AnimateCollectionShow() {
    auto* collection = _collectionList.Get();
    auto* rect = collection ? collection->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    collection->Show(true);
    // Stops a hide that is still running, which would otherwise pull the list back down and switch
    // it off at its end. The new tween starts from the position reached so far, so there is no
    // jump.
    Engine::Tweens::Kill(rect);
    // The tween callbacks hold a handle and not the raw pointer, since the transform may be
    // destroyed before the tween ends.
    Engine::Handle<Engine::RectTransform> handle(*rect);
    Engine::Tweens::To([handle] { return handle ? handle->AnchoredPosition.y : 0.0f; },
                       [handle](float y) {
                           if (auto* live = handle.Get()) {
                               live->AnchoredPosition.y = y;
                           }
                       },
                       0.0f, CollectionShowSeconds)
        .SetEase(Engine::Ease::InCubic)
        .SetTarget(rect)
        .SetLink(*this);
}

void BattlePreparationScreen::AnimateCollectionHide() {
    auto* collection = _collectionList.Get();
    auto* rect = collection ? collection->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // Done before the check for an inactive list, so a running show animation is stopped in either
    // case.
    Engine::Tweens::Kill(rect);
    if (!collection->GetGameObject().IsActiveSelf()) {
        return;
    }
    // Slides the list down by its own height and switches it off only on completion, so it stays
    // visible on the way. For a height of 600, y goes to -600, and the show animation later brings
    // it back to 0.
    Engine::Handle<Engine::RectTransform> handle(*rect);
    Engine::Handle<HeroCollectionList> list(*collection);
    Engine::Tweens::To([handle] { return handle ? handle->AnchoredPosition.y : 0.0f; },
                       [handle](float y) {
                           if (auto* live = handle.Get()) {
                               live->AnchoredPosition.y = y;
                           }
                       },
                       -rect->Size().y, CollectionHideSeconds)
        .SetEase(Engine::Ease::OutCubic)
        .SetTarget(rect)
        .OnComplete([list] {
            if (auto* live = list.Get()) {
                live->Show(false);
            }
        })
        .SetLink(*this);
}

}  // namespace Zentor::Tidereach::Game
