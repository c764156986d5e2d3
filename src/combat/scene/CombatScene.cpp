/*
 * Builds one battle and takes it down again. PrepareScene sends the request for the signed context
 * and makes the engine and the screen; once the rooms have loaded and the context has arrived,
 * WireBattle creates the targets, markers and directors, initialises the engine and starts the
 * loop. A failed start, a missing context and the player's choice to quit all end in LeaveBattle,
 * which acts once. The flags _loadingSettingsOn, _levelStarted and _leaving tell the later steps
 * how far the battle got. Terminate stops the loop before the parts it works with.
 */
#include "combat/scene/CombatScene.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "battle/engine/CombatManager.h"
#include "battle/state/StateQueries.h"
#include "combat/abilities/AbilityExecutionDirector.h"
#include "combat/directors/CombatDirectorController.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/input/InputController.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/scene/CombatExecutionLoop.h"
#include "combat/scene/CombatInitializedDirector.h"
#include "combat/scene/MarkersSubDirector.h"
#include "combat/targets/CombatTargets.h"
#include "combat/turns/TurnStartedDirector.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatSpeed.h"
#include "combat/ui/CombatText.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "combat/validation/CombatValidation.h"
#include "combat/validation/CombatValidationDirector.h"
#include "combat/waves/CombatPresentationTeamsLoader.h"
#include "combat/waves/WaveStartedDirector.h"
#include "domain/campaigns/Dungeon.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/clocks/ClockRegistry.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

void CombatScene::Describe(Engine::Fields<CombatScene>& fields) {
    DescribeBattleScene(fields);
}

CombatScene::CombatScene() = default;

CombatScene::~CombatScene() {
    // A scene destroyed without its Terminate (a world that goes) still stops its loop before its parts go.
    if (_executionLoop) {
        _executionLoop->Terminate();
    }
    // The current gate is static and outlives the scene, while _actionGate is a member and goes
    // with it. It is cleared only when it is this scene's own, so a gate set by another scene
    // stays in place.
    if (CombatActionGate::Current() == &_actionGate) {
        CombatActionGate::SetCurrent(nullptr);
    }
}

Commons::Task<> CombatScene::InitializeScene(std::shared_ptr<CombatSceneContext> /*context*/) {
    _phase = Phase::Loading;
    std::exception_ptr failure;
    std::optional<CombatContext> signedContext;
    try {
        // PrepareScene comes back with the request already under way, so the backend's answer and
        // the loading of the rooms overlap. The context is awaited only after the rooms.
        Commons::Task<CombatContext> request = PrepareScene();
        if (co_await InitializeEnvironment(GetDungeonEnvironments())) {
            signedContext = co_await AwaitSignedContext(std::move(request));
        }
        if (signedContext) {
            WireBattle(*signedContext);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // An exception from the preparation, the rooms, the request or the wiring arrives here. An
        // empty context without an exception takes the other branch, which logs no error.
        FailStart(failure);
    } else if (!signedContext) {
        ReportStartFailedToTheTutorial();
        LeaveBattle();
    }
}

// A plain function, not a coroutine: everything in it has run when it returns, and only the
// request it hands back may still be pending.
Commons::Task<CombatContext> CombatScene::PrepareScene() {
    auto* analytics = Commons::ServiceLocator<ILevelStateAnalytics>::TryService();
    // The recorder is made even when no analytics service is registered, so the wiring and the
    // outcome code can use _levelAnalytics without a null check.
    _levelAnalytics = std::make_shared<LevelOutcomeRecorder>(analytics);
    _qualitySettingsService = Commons::ServiceLocator<QualitySettingsService>::TryService();
    if (_qualitySettingsService) {
        // The screen must not sleep during a battle.
        _qualitySettingsService->DisableSleepTimeout();
    }
    SetLoadingSettings(true);
    _ftueService = Commons::ServiceLocator<FtueService>::TryService();
    TakeBattleServices();
    // The request goes out first: it runs on a worker while the rest of the scene is prepared.
    auto request = GetSignedCombatContextAsync();
    ClearRewards();
    InitializeClockRegistry();
    InitializePoolService();
    _autoCombatModel = InitializeAutoCombatModel();
    _combatSpeedModel = InitializeCombatSpeedModel();
    _combatSpeedController = std::make_unique<CombatSpeedController>(_combatSpeedModel);
    SubscribeButtonMessages([this](const ButtonEventMessage& message) { GoToMainListener(message); });
    CreateCombatManager();
    CreateCombatScreen();
    return request;
}

void CombatScene::ClearRewards() {
    // From now on only this battle's validation shows its rewards; one of a battle left earlier may still run.
    CombatRewardsClaim::Claim();
    _globalState->CurrentDungeonRewards.reset();
}

void CombatScene::SetLoadingSettings(bool enabled) {
    // The flag is set before the service is looked at, so it follows the last call even without a
    // quality service. LeaveBattle and Terminate read it to avoid turning the profile off twice.
    _loadingSettingsOn = enabled;
    if (!_qualitySettingsService) {
        return;
    }
    if (enabled) {
        _qualitySettingsService->EnableLoadSettings();
    } else {
        _qualitySettingsService->DisableLoadSettings();
    }
}

void CombatScene::HandleEndTurn() {
    // The markers exist only once WireBattle has begun; an earlier call does nothing.
    if (_markersSubDirector) {
        _markersSubDirector->EndTurn();
    }
}

std::shared_ptr<AutoCombatModel> CombatScene::InitializeAutoCombatModel() {
    // The model lives in the global state, so Manual and Normal apply only when none is there yet.
    // A later battle that finds the model keeps the mode the player left it in.
    if (!_globalState->AutoCombatModel) {
        _globalState->AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
    }
    return _globalState->AutoCombatModel;
}

std::shared_ptr<CombatSpeedModel> CombatScene::InitializeCombatSpeedModel() {
    // Shared through the global state like the auto-play model: NORMAL is the speed only when no
    // earlier model is found.
    if (!_globalState->CombatSpeedModel) {
        _globalState->CombatSpeedModel = std::make_shared<CombatSpeedModel>(CombatSpeed::NORMAL);
    }
    return _globalState->CombatSpeedModel;
}

// The list is taken by value and moved on, so it does not depend on the caller's vector while the
// coroutine is suspended. A loading failure passes through the co_await as an exception and never
// becomes false.
Commons::Task<bool> CombatScene::InitializeEnvironment(std::vector<std::string> environmentIds) {
    co_await LoadEnvironments(std::move(environmentIds));
    co_return true;
}

void CombatScene::WireBattle(const CombatContext& signedContext) {
    _combatTargets = std::make_shared<CombatTargets>(_autoCombatModel);
    _combatTargets->SetActionGate(&_actionGate);
    // From here on, code that asks for the current gate gets this scene's. The destructor and
    // Terminate take it back, because the pointer must not outlive the scene.
    CombatActionGate::SetCurrent(&_actionGate);
    _markersSubDirector =
        std::make_unique<MarkersSubDirector>(_autoCombatModel, _combatTargets, _presentationContext->Markers);
    auto* settings = _environment->GetDungeonSettings();
    // The loader's callback holds the targets weakly, so the loader does not keep them alive. Once
    // they are gone, the callback does nothing.
    std::weak_ptr<CombatTargets> targets = _combatTargets;
    auto teamsLoader = std::make_shared<CombatPresentationTeamsLoader>(
        TeamSpawnPoints{settings->PlayerSpawnPoints.SpawnPoints, settings->EnemySpawnPoints.SpawnPoints},
        [targets](CombatantState& combatant) {
            if (auto current = targets.lock()) {
                current->TrySet(combatant);
            }
        });
    CreateTurnOrderMovementController();
    // The factories subscribe to the engine's events, so they must exist before Initialize:
    // StateInitialized is raised inside that call, and a director factory made later would miss
    // it.
    _combatDirectorController = std::make_unique<CombatDirectorController>(MakeFactories(signedContext, teamsLoader));
    _combatState = _combatManager->Initialize(signedContext);
    // The targets and the input need the state, which exists only once Initialize has returned.
    _combatTargets->Initialize(_combatState);
    _inputController = std::make_unique<InputController>(_autoCombatModel, _combatState, _combatTargets);
    SetLoadingSettings(false);
    if (auto* screen = Screen()) {
        screen->Show(UiTransitionMode::Skip);
    }
    StartExecutionLoop();
    if (_ftueService) {
        _ftueService->TryExecuteBehaviour("", false);
    }
    _levelAnalytics->LogLevelStarted(false);
    // Set after the start is logged; without it LogOutcomeOnLeaving logs nothing, so a battle that
    // never started gets no outcome.
    _levelStarted = true;
    LogAnalyticsTutorialFunnelFirstLevelStarted();
}

std::vector<std::shared_ptr<CombatDirectorFactoryBase>> CombatScene::MakeFactories(
    const CombatContext& signedContext, const std::shared_ptr<CombatPresentationTeamsLoaderBase>& teamsLoader) {
    auto environment = _environment;
    // The callbacks below keep this plain pointer, so the sub-director must be made before the
    // factories and must live as long as the callbacks can be called.
    MarkersSubDirector* markers = _markersSubDirector.get();
    WaveScene waveScene{
        .SetRoom = [environment](const std::string& environmentId) { environment->SetRoom(environmentId); },
        .RunPlayerSpawnPoints = [environment] { environment->RunPlayerSpawnPoints(); },
        .HideAllMarkers = [markers] { markers->HideAllMarkers(); },
    };
    TurnMarkers turnMarkers{
        .SetActiveCharacterMarker = [markers](CombatantState& current) { markers->SetActiveCharacterMarker(current); },
        .TurnStarted = [markers](CombatantState& current) { markers->TurnStarted(current); },
    };
    auto* settings = environment->GetDungeonSettings();
    LandingLocators locators;
    // Both lists must have an entry, since a landing needs a start and an end. With two start
    // locators and no end locator, neither is set; with several of each, the first ones are used.
    if (!settings->StartLandingSkillLocators.Locators.empty() && !settings->EndLandingSkillLocators.Locators.empty()) {
        locators.Start = settings->StartLandingSkillLocators.Locators.front();
        locators.End = settings->EndLandingSkillLocators.Locators.front();
    }
    auto endServices = MakeCombatEndServices(_ftueService, _levelAnalytics.get());
    auto& manager = *_combatManager;
    return {
        std::make_shared<CombatInitializedDirectorFactory>(manager, teamsLoader),
        std::make_shared<WaveStartedDirectorFactory>(manager, _presentationContext, teamsLoader, std::move(waveScene)),
        std::make_shared<TurnStartedDirectorFactory>(manager, _presentationContext, std::move(turnMarkers),
                                                     *_turnOrderMovementController),
        std::make_shared<AbilityExecutionDirectorFactory>(manager, _presentationContext, std::move(locators)),
        std::make_shared<CombatValidationDirectorFactory>(manager, signedContext.Signature),
        std::make_shared<CombatEndedDirectorFactory>(manager, std::move(endServices)),
    };
}

void CombatScene::StartExecutionLoop() {
    // The controllers are passed dereferenced, so the engine, directors, input and markers must
    // all have been created by now.
    _executionLoop = std::make_unique<CombatExecutionLoop>(*_combatManager, *_combatDirectorController,
                                                           *_inputController, *_markersSubDirector, _actionGate);
    // The phase changes before the loop is called, so whatever the loop runs straight away already
    // sees Running.
    _phase = Phase::Running;
    _loop = _executionLoop->ExecutionLoop(_combatState);
}

void CombatScene::LogAnalyticsTutorialFunnelFirstLevelStarted() {
    if (!_ftueService) {
        return;
    }
    const auto* behaviour = _ftueService->GetCurrentStepBehaviour();
    // Runs the tutorial behaviour only when the current step is the one for starting a dungeon;
    // without a tutorial service or a current step, nothing happens.
    if (behaviour && behaviour->Type == FtueStepBehaviourType::PlayerStartDungeon) {
        _ftueService->TryExecuteBehaviour("", false);
    }
}

void CombatScene::FailStart(const std::exception_ptr& error) {
    // Failed is set before leaving, so whoever watches the phase can tell a failed start from a
    // quit.
    _phase = Phase::Failed;
    Log::Instance().Error(error);
    ReportStartFailedToTheTutorial();
    LeaveBattle();
}

void CombatScene::GoToMainListener(const ButtonEventMessage& message) {
    if (message.Id == OpenQuitGameDialogSignalMessage) {
        OpenQuitDialog();
    } else if (message.Id == CloseExitCombatDialogSignalMessage) {
        if (_uiService && _quitDialog) {
            _uiService->Close(_quitDialog.Get());
        }
    } else if (message.Id == GoToMainSignalMessage) {
        // Nothing of the battle may change under an action that executes: leaving waits for it.
        _actionGate.RunWhenIdle(GetLifetime(), [this] {
            // The player can leave while the scene is still loading, when there is no loop yet.
            // Where there is one, it is stopped first, so the battle does not move on while its
            // outcome is logged.
            if (_executionLoop) {
                _executionLoop->Stop();
            }
            LogOutcomeOnLeaving();
            LeaveBattle();
        });
    }
}

void CombatScene::LogOutcomeOnLeaving() {
    // _levelStarted is tested first: it is true only after PrepareScene has made the recorder, so
    // the recorder is never read while null.
    if (!_levelStarted || _levelAnalytics->OutcomeLogged()) {
        return;
    }
    // A battle already decided when the player leaves keeps its outcome: a won one is validated and paid all the
    // same, so it is no forfeit.
    if (_combatState && _combatState->Players->AllDead()) {
        // Defeat is tested before completion: if all heroes are dead in a completed dungeon, the
        // battle counts as lost, with 0 survivors.
        _levelAnalytics->LogLevelFinished(false, LevelStateEventOutCome::Lose, 0);
    } else if (_combatState && _combatState->Dungeon->IsCompleted()) {
        // Counts the heroes still alive; an empty entry adds 0. Four heroes with one dead give 3.
        std::int32_t survivors = 0;
        for (const auto& combatant : _combatState->Players->Combatants) {
            survivors += combatant && IsAlive(*combatant) ? 1 : 0;
        }
        _levelAnalytics->LogLevelFinished(false, LevelStateEventOutCome::Win, survivors);
    } else {
        _levelAnalytics->LogLevelFinished(false, LevelStateEventOutCome::Forfeit, std::nullopt);
    }
}

void CombatScene::OpenQuitDialog() {
    if (!_uiService) {
        return;
    }
    auto* dialog = dynamic_cast<GenericDialog*>(&_uiService->CreateAndShow(UiId::GenericDialog));
    // If the created screen is not a GenericDialog, the handle is left empty and no buttons are
    // set, so a later close request finds nothing to close.
    _quitDialog = dialog ? Engine::Handle<GenericDialog>(*dialog) : Engine::Handle<GenericDialog>();
    if (dialog) {
        // The buttons carry message ids that come back through GoToMainListener: "Yes" leaves the
        // battle, "No" closes this dialog.
        dialog->Initialize(
            std::string(ExitCombatConfirmationDialogTitle),
            {{std::string(ExitCombatConfirmationDialogAccept), std::string(GoToMainSignalMessage)},
             {std::string(ExitCombatConfirmationDialogDenied), std::string(CloseExitCombatDialogSignalMessage)}});
    }
}

void CombatScene::LeaveBattle() {
    // A failed start and the quit button can both get here; the second call must not begin another
    // way out.
    if (_leaving) {
        return;
    }
    _leaving = true;
    // A start that failed or was given up never reached the wiring, which turns the loading profile off.
    if (_loadingSettingsOn) {
        SetLoadingSettings(false);
    }
    LeaveBehindLoadingOverlay();
}

void CombatScene::ReleaseFigures() {
    if (!_combatState) {
        return;
    }
    auto release = [](const std::vector<std::shared_ptr<CombatantState>>& combatants) {
        for (const auto& combatant : combatants) {
            if (combatant) {
                combatant->Metadata.Remove<CharacterPresentation>();
            }
        }
    };
    release(_combatState->Players->Combatants);
    // Goes through all waves, not only the current one, so figures of earlier waves are let go as
    // well.
    for (const auto& wave : _combatState->Dungeon->AllWaves) {
        release(wave->Npcs->Combatants);
    }
}

void CombatScene::Terminate() {
    if (_phase == Phase::Terminated) {
        return;
    }
    // Set before any part is ended, so a repeated or nested call returns at once.
    _phase = Phase::Terminated;
    if (_qualitySettingsService) {
        _qualitySettingsService->EnableSleepTimeout();
    }
    if (_loadingSettingsOn) {
        SetLoadingSettings(false);
    }
    // The loop first: a wait of it that ended later would step into controllers already gone.
    if (_executionLoop) {
        _executionLoop->Terminate();
    }
    if (_inputController) {
        _inputController->Terminate();
    }
    if (_markersSubDirector) {
        _markersSubDirector->Terminate();
    }
    TerminateBattleParts();
    if (_combatTargets) {
        _combatTargets->Terminate();
        // The targets are shared and may outlive the scene, whereas the gate is a member of it, so
        // the link is cut here.
        _combatTargets->SetActionGate(nullptr);
    }
    if (_combatSpeedController) {
        _combatSpeedController->Terminate();
    }
    ReleaseSceneServices();
    if (CombatActionGate::Current() == &_actionGate) {
        CombatActionGate::SetCurrent(nullptr);
    }
    ReleaseFigures();
    BattleSceneBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
