// The battle's scene controller: one battle a scene. Its set-up asks the backend for the signed battle context while
// it prepares the pools, the auto-play and speed models, the combat screen and the rooms; then it builds the battle
// engine, the directors, the targets, the markers and the input, initialises the engine and starts the execution
// loop. It also owns the quit question and the way back to the hub.
//
// A start that fails (the request, or the rooms) is logged: a failed request offers "Connection to server lost" and
// tries again on "Reconnect", anything else goes back to the hub. Terminate accepts a scene in any state of its
// set-up: it stops the loop and every wait of it first, then what the loop used.
#pragma once

#include "battle/state/CombatAction.h"
#include "combat/directors/ICombatDirector.h"
#include "combat/scene/BattleSceneBase.h"
#include "combat/scene/CombatActionGate.h"
#include "combat/scene/CombatEndedDirector.h"
#include "domain/combat/CombatContext.h"
#include "engine/core/Fields.h"
#include "foundation/tasks/Task.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/ui/UiMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {
class CombatManager;
class CombatState;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class CombatExecutionLoop;
class CombatPresentationTeamsLoaderBase;
class CombatSpeedController;
class CombatTargets;
class FtueService;
class InputController;
class MarkersSubDirector;

class CombatScene : public BattleSceneBase {
public:
    static constexpr std::string_view ExitCombatConfirmationDialogTitle =
        "Are you sure that you want to exit the combat? \n Your progress will not be saved.";
    static constexpr std::string_view ExitCombatConfirmationDialogAccept = "Yes";
    static constexpr std::string_view ExitCombatConfirmationDialogDenied = "No";
    static constexpr std::string_view OpenQuitGameDialogSignalMessage = "OpenQuitGameConfirmationDialog";
    static constexpr std::string_view CloseExitCombatDialogSignalMessage = "CloseExitCombatConfirmationDialog";

    /// Where the scene is in its life, for whoever watches it (tools, tests).
    enum class Phase : std::uint8_t { Idle, Loading, Running, Ended, Failed, Terminated };

    /// "DungeonSettings" (the battle rig), "_characterBarTemplate", "_combatTextTemplate", "_buffTemplate",
    /// "_activeCharacterMarker" (the ground ring), "_clockRegistry".
    static void Describe(Engine::Fields<CombatScene>& fields);

    CombatScene();
    ~CombatScene() override;
    CombatScene(const CombatScene&) = delete;
    CombatScene& operator=(const CombatScene&) = delete;

    /// Stops the loop and every wait of it, then ends the input, markers, directors, strip, targets and speed, and
    /// empties the whole message hub. Safe whatever the set-up got to.
    void Terminate() override;

    /// The loading profile of texture uploads on (true) or off.
    void SetLoadingSettings(bool enabled);
    void HandleEndTurn();

    /// The quit question's buttons, the back key's request for it, and the end screens' way back to the hub.
    void GoToMainListener(const ButtonEventMessage& message);

    Phase CurrentPhase() const { return _phase; }
    /// The battle's parts; null before the set-up has built them and after Terminate.
    CombatManager* Manager() const { return _combatManager.get(); }
    const std::shared_ptr<CombatState>& State() const { return _combatState; }
    CombatTargets* Targets() const { return _combatTargets.get(); }
    /// Callers that touch the battle state from the main thread wait here while an action executes.
    CombatActionGate& ActionGate() { return _actionGate; }
    /// Whether the level's outcome (won, lost, forfeit) was logged.
    bool OutcomeLogged() const { return _levelAnalytics && _levelAnalytics->OutcomeLogged(); }
    std::optional<LevelStateEventOutCome> LoggedOutcome() const {
        return _levelAnalytics ? _levelAnalytics->Outcome() : std::nullopt;
    }

protected:
    Commons::Task<> InitializeScene(std::shared_ptr<CombatSceneContext> context) override;

private:
    void ClearRewards();
    std::shared_ptr<AutoCombatModel> InitializeAutoCombatModel();
    std::shared_ptr<CombatSpeedModel> InitializeCombatSpeedModel();
    /// The first step: services, the request sent, pools, models, engine and screen; gives the request.
    Commons::Task<CombatContext> PrepareScene();
    /// True when every environment has loaded; a failure reaches the caller.
    Commons::Task<bool> InitializeEnvironment(std::vector<std::string> environmentIds);
    void WireBattle(const CombatContext& signedContext);
    std::vector<std::shared_ptr<CombatDirectorFactoryBase>> MakeFactories(
        const CombatContext& signedContext, const std::shared_ptr<CombatPresentationTeamsLoaderBase>& teamsLoader);
    void StartExecutionLoop();
    void LogAnalyticsTutorialFunnelFirstLevelStarted();
    /// Logs why the battle cannot start and goes back to the hub.
    void FailStart(const std::exception_ptr& error);
    void OpenQuitDialog();
    /// The outcome the battle has reached when the player leaves it: won or lost when decided, else a forfeit;
    /// nothing when the end of the battle has logged it already.
    void LogOutcomeOnLeaving();
    void LeaveBattle();
    /// Lets go of the figures kept in the combatants' metadata, so that nothing that outlives the battle holds them.
    void ReleaseFigures();

    // Set by the set-up.
    Phase _phase = Phase::Idle;
    FtueService* _ftueService = nullptr;
    std::shared_ptr<LevelOutcomeRecorder> _levelAnalytics;
    bool _levelStarted = false;
    bool _loadingSettingsOn = false;
    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    std::shared_ptr<CombatSpeedModel> _combatSpeedModel;
    std::unique_ptr<CombatSpeedController> _combatSpeedController;
    std::shared_ptr<CombatTargets> _combatTargets;
    std::unique_ptr<MarkersSubDirector> _markersSubDirector;
    std::shared_ptr<CombatState> _combatState;
    std::unique_ptr<InputController> _inputController;
    std::unique_ptr<CombatExecutionLoop> _executionLoop;
    Commons::Task<> _loop;
    CombatActionGate _actionGate;
    Engine::Handle<GenericDialog> _quitDialog;
};

}  // namespace Zentor::Tidereach::Game
