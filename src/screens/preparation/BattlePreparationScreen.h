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
#include "foundation/common/Guid.h"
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
class BattlePreparationTeamView;
class CharacterService;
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

    BattlePreparationScreen();
    ~BattlePreparationScreen() override;
    BattlePreparationScreen(const BattlePreparationScreen&) = delete;
    BattlePreparationScreen& operator=(const BattlePreparationScreen&) = delete;

    /// Those of every element and "_backButton", "_teamView", "_landingAbilityView", "_readyButton",
    /// "_dungeonPresenter", "_entryRequirementsPresenter".
    static void Describe(Engine::Fields<BattlePreparationScreen>& fields);

    void Terminate() override;
    void OnReadyButtonClicked();
    void OnTeamIsFullyLoadedChanged(bool value);
    void UpdateLandingAbility();

    /// Picks the team, fits it to the level (saving a changed team) and shows it.
    void SetSelectedTeam(const std::optional<Commons::Guid>& selectedTeam);
    void ValidateTeam();

    const std::shared_ptr<TeamModel>& SelectedTeam() const { return _selectedTeam; }
    const std::shared_ptr<DungeonModel>& Dungeon() const { return _dungeon; }

protected:
    void InitializeInternal(BattlePreparationScreenState& state) override;

private:
    void Build(BattlePreparationScreenState& state);
    void ValidateEntryRequirements();
    void ReleaseAll();

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<BattlePreparationTeamView> _teamView;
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
    Commons::Subscription _teamCharactersChanged;
};

}  // namespace Zentor::Tidereach::Game
