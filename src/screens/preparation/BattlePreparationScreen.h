// Battle preparation: the last stop before a campaign battle. The level about to be fought (its name, boss colour,
// advantage chart, enemies, rewards and entry requirements), the team that goes in with its leader's landing
// ability, and Ready with the level's cost. Ready shows the loading overlay, loads the combat scene and closes every
// other element; the combat scene takes the level and team from the global state.
//
// Before the team is shown it is fitted to the level: heroes that break its entry requirements leave, free places are
// filled, and a changed team is saved at once. A screen that cannot be built (no level, no team, no leader, a failed
// save) lets go of everything it took and is not opened; the screen below it stays as it was.
#pragma once

#include "engine/core/Fields.h"
#include "foundation/identity/Guid.h"
#include "screens/preparation/HeroTeamSlotView.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class BattlePreparationDungeonPresenter;
class BattlePreparationLandingAbilityView;
class BattlePreparationReadyButton;
class CharacterService;
class HeroCollectionList;
class HeroTeamPresenter;
class DungeonEntryRequirementsPresenter;
class DungeonModel;
class DungeonService;
class TeamCharactersValidator;
class TeamModel;
class TeamService;

struct BattlePreparationScreenState : UiState {
    /// -1: no slot selected.
    std::int32_t SelectedSlot = -1;
    /// The team to show; none: the player's first team.
    std::optional<Commons::Guid> SelectedTeam;
    std::string CampaignId;
    std::string DungeonId;
};

/// The campaign and level of the global state, no slot and the first team.
class BattlePreparationScreenStateFactory final : public UiStateFactoryOf<BattlePreparationScreenState> {
public:
    static constexpr std::string_view Name = "BattlePreparationScreenStateFactory";

protected:
    std::shared_ptr<BattlePreparationScreenState> CreateState() const override;
};

class BattlePreparationScreen final : public UiBaseOf<BattlePreparationScreenState> {
public:
    static constexpr std::size_t LEADER_INDEX = 0;
    static constexpr std::string_view READY_BUTTON_LOCK_KEY = "TeamCharactersLoading";
    static constexpr std::string_view CombatScene = "Combat";
    static constexpr std::string_view MissingHeroesText = "Not enough heroes";
    static constexpr double CollectionShowSeconds = 0.17;
    static constexpr double CollectionHideSeconds = 0.35;

    BattlePreparationScreen();
    ~BattlePreparationScreen() override;
    BattlePreparationScreen(const BattlePreparationScreen&) = delete;
    BattlePreparationScreen& operator=(const BattlePreparationScreen&) = delete;

    /// Those of every element and "_backButton", "_teamPresenter", "_collectionList", "_landingAbilityView",
    /// "_readyButton", "_dungeonPresenter", "_entryRequirementsPresenter", "_background" (a button behind everything:
    /// a tap on it clears the selection), "_missingHeroesText".
    static void Describe(Engine::Fields<BattlePreparationScreen>& fields);

    void Terminate() override;
    void OnReadyButtonClicked();
    void OnTeamIsFullyLoadedChanged(bool value);
    void UpdateLandingAbility();

    /// Picks the team, fits it to the level (saving a changed team) and shows it.
    void SetSelectedTeam(const std::optional<Commons::Guid>& selectedTeam);
    void ValidateTeam();
    /// The unlocked heroes that may go into this level on their own.
    CharacterModelList GetValidCharacters() const;

    // Team editing: select a place, then another place (swap) or a hero of the collection (replace). Every edit is
    // saved at once; a failed save leaves the team and the selection as they were.
    void OnTeamSlotClicked(int slot);
    void SetSelectedSlot(int slot);
    bool HasSelection() const;
    bool HasTeamSlotGotHero(int slot) const;
    CharacterModelPointer GetCharacter(int slot) const;
    BattleSelectionType GetSelectionType(int slot) const;
    void ShowSelection(int slot, BattleSelectionType type, bool animate);
    void ShowMissingHeroesText(int slot);
    bool CanSwapSlots(int slot) const;
    void SwapSlots(int slot);
    void HandleCharacterSwap(int slot);
    void OnCollectionItemClicked(const CharacterModelPointer& hero);
    void SetCharacter(const CharacterModelPointer& hero, int slot);
    void ClearSelection();
    void ShowCollection(bool animate);
    void AnimateCollectionShow();
    void AnimateCollectionHide();

    const std::shared_ptr<TeamModel>& SelectedTeam() const { return _selectedTeam; }
    int SelectedSlot() const;
    HeroTeamPresenter* TeamPresenter() const { return _teamPresenter.Get(); }
    HeroCollectionList* CollectionList() const { return _collectionList.Get(); }
    const std::shared_ptr<DungeonModel>& Dungeon() const { return _dungeon; }

protected:
    void InitializeInternal(BattlePreparationScreenState& state) override;

private:
    void Build(BattlePreparationScreenState& state);
    void ValidateEntryRequirements();
    void OnTeamCharactersChanged();
    void ReleaseAll();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<HeroTeamPresenter> _teamPresenter;
    Engine::Handle<HeroCollectionList> _collectionList;
    Engine::Handle<Engine::Button> _background;
    std::string _missingHeroesText = std::string(MissingHeroesText);
    Engine::Handle<BattlePreparationLandingAbilityView> _landingAbilityView;
    Engine::Handle<BattlePreparationReadyButton> _readyButton;
    Engine::Handle<BattlePreparationDungeonPresenter> _dungeonPresenter;
    Engine::Handle<DungeonEntryRequirementsPresenter> _entryRequirementsPresenter;

    std::unique_ptr<TeamCharactersValidator> _teamCharactersValidator;
    std::shared_ptr<CharacterService> _characterService;
    DungeonService* _dungeonService = nullptr;
    TeamService* _teamService = nullptr;
    std::shared_ptr<TeamModel> _selectedTeam;
    std::shared_ptr<DungeonModel> _dungeon;
    BattlePreparationScreenState* _screenState = nullptr;
    Commons::Subscription _teamCharactersChanged;
};

}  // namespace Zentor::Tidereach::Game
