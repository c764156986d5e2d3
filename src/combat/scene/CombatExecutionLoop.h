// The battle's heartbeat, on the main thread: start a turn, play what the engine's events made, ask for the action
// of a combatant who can act, execute it on a worker, and again, until the battle is decided; then play the rest.
//
// The directors of an action therefore play at the start of the next cycle, after the engine has begun the next
// turn: the factories copy what they show at the moment of the event. The director queue has no lock of its own
// beyond handing over; the loop never plays it while an action executes.
#pragma once

#include "battle/engine/CombatManager.h"
#include "battle/state/CombatAction.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CombatActionGate;
class CombatDirectorController;
class InputController;
class MarkersSubDirectorBase;

class CombatExecutionLoop {
public:
    /// Everything given must outlive the loop or its Terminate.
    CombatExecutionLoop(CombatManager& combatManager, CombatDirectorController& directorController,
                        InputController& inputController, MarkersSubDirectorBase& markers, CombatActionGate& gate);
    ~CombatExecutionLoop();
    CombatExecutionLoop(const CombatExecutionLoop&) = delete;
    CombatExecutionLoop& operator=(const CombatExecutionLoop&) = delete;

    /// Runs the battle to its end. Nobody needs to await it: a failure is logged and ends the loop, and nothing
    /// retries.
    Commons::Task<> ExecutionLoop(std::shared_ptr<CombatState> combatState);
    /// Stops the loop for good: no wait of it completes and no turn starts afterwards. An action executing on a
    /// worker is waited for, so that nothing of the battle changes once this returns.
    void Terminate();
    /// The player has chosen to leave: no further action is executed and no turn is started, while what is
    /// playing may finish (a won battle's validation goes on by itself). Main thread.
    void Stop() { _stopped = true; }

    /// Neither the dungeon is completed nor the player's team dead.
    static bool ShouldRunCombat(const CombatState& combatState);
    /// The current combatant can act (alive, not exhausted) in a wave that is not over.
    static bool ShouldWaitForInput(const CombatState& combatState, const CombatantState* current);

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Task<> RunCycles(std::shared_ptr<CombatState> combatState);
    /// StartTurn, and whether that call already ended the turn.
    bool StartNextTurn();
    Commons::Task<> ExecuteAbility(CombatAction action);

    CombatManager& _combatManager;
    CombatDirectorController& _directorController;
    InputController& _inputController;
    MarkersSubDirectorBase& _markers;
    CombatActionGate& _gate;
    Commons::Task<> _executing;
    bool _stopped = false;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
