#include "screens/preparation/BattlePreparationScreen.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/preparation/BattlePreparationDungeonPresenter.h"
#include "screens/preparation/BattlePreparationLandingAbilityView.h"
#include "screens/preparation/BattlePreparationReadyButton.h"
#include "screens/preparation/BattlePreparationTeamView.h"
#include "screens/preparation/DungeonEntryRequirementsPresenter.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/teams/TeamService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<BattlePreparationScreenState> BattlePreparationScreenStateFactory::CreateState() const {
    auto state = std::make_shared<BattlePreparationScreenState>();
    if (auto* global = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        state->CampaignId = global->CurrentCampaignId;
        state->DungeonId = global->CurrentDungeonId;
    }
    return state;
}

BattlePreparationScreen::BattlePreparationScreen() = default;
BattlePreparationScreen::~BattlePreparationScreen() = default;

void BattlePreparationScreen::Describe(Engine::Fields<BattlePreparationScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_backButton", &BattlePreparationScreen::_backButton)
        .Add("_teamView", &BattlePreparationScreen::_teamView)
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
        throw;
    }
}

void BattlePreparationScreen::Build(BattlePreparationScreenState& state) {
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
    if (auto* team = _teamView.Get()) {
        team->Initialize([this](bool loaded) { OnTeamIsFullyLoadedChanged(loaded); });
    }
    SetSelectedTeam(state.SelectedTeam);
    ValidateEntryRequirements();
    if (auto* requirements = _entryRequirementsPresenter.Get()) {
        requirements->Initialize(_dungeon->Requirements() ? _dungeon->Requirements()->Entries()
                                                          : std::vector<EntryRequirementPointer>{});
    }
    if (auto* back = _backButton.Get()) {
        RegisterCloseButton(*back);
    }
    if (auto* home = _homeButton.Get()) {
        RegisterHomeButton(*home);
    }
    state.SelectedSlot = -1;
    if (auto* presenter = _dungeonPresenter.Get()) {
        presenter->ClearSelection();
    }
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
    if (!team) {
        throw Commons::InvalidOperationException("The player has no team to take into the level.");
    }
    _teamCharactersChanged.Unsubscribe();
    _selectedTeam = team;
    _teamCharactersChanged = _selectedTeam->CharactersChanged.Subscribe(
        *this, [this](const CharacterModelList& /*previous*/, const CharacterModelList& current) {
            ValidateEntryRequirements();
            if (auto* view = _teamView.Get()) {
                view->SetTeam(current);
            }
        });
    ValidateTeam();
    if (auto* view = _teamView.Get()) {
        view->SetTeam(_selectedTeam->Characters());
    }
}

void BattlePreparationScreen::ValidateTeam() {
    const auto& current = _selectedTeam->Characters();
    EntryRequirementsModel noRequirements;
    const auto* requirements = _dungeon->Requirements();
    auto valid = _teamCharactersValidator->Validate(current, requirements ? *requirements : noRequirements);
    if (!valid.empty() && valid != current) {
        _teamService->SetCharactersInTeam(*_selectedTeam, valid);
    }
}

void BattlePreparationScreen::ValidateEntryRequirements() {
    if (_selectedTeam) {
        _dungeonService->EntryRequirementsValidator().ValidateRequirements(*_dungeon, _selectedTeam->Characters());
    }
}

void BattlePreparationScreen::UpdateLandingAbility() {
    const auto& heroes = _selectedTeam->Characters();
    const auto* leader = LEADER_INDEX < heroes.size() ? heroes[LEADER_INDEX].get() : nullptr;
    if (!leader || !leader->Blueprint()) {
        throw Commons::InvalidOperationException("The team has no leader to take into the level.");
    }
    if (auto* view = _landingAbilityView.Get()) {
        view->Set(leader->Blueprint()->LandingAbilityId);
    }
}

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
    ui.CreateAndShow(UiId::LoadingOverlay);
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string(CombatScene));
    ui.CloseAllExceptCurrent();
}

void BattlePreparationScreen::ReleaseAll() {
    if (auto* view = _teamView.Get()) {
        view->Terminate();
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

}  // namespace Zentor::Tidereach::Game
