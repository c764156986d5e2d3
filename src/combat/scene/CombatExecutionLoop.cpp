/*
 * Drives the battle as one coroutine that alternates between the engine and the presentation. Each
 * cycle starts a turn, plays the queued directors, and may wait for input and run the chosen
 * action on a worker with the gate closed. Errors travel up from the worker through RunCycles to
 * ExecutionLoop, which logs them. Stop sets a flag that is looked at between these steps, while
 * Terminate ends the lifetime and waits for a running action.
 */
#include "combat/scene/CombatExecutionLoop.h"

#include "battle/state/StateQueries.h"
#include "combat/directors/CombatDirectorController.h"
#include "combat/input/InputController.h"
#include "combat/scene/CombatActionGate.h"
#include "combat/scene/EndTurnListener.h"
#include "combat/scene/MarkersSubDirectorBase.h"
#include "shell/logging/Log.h"

#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace CombatExecutionLoopFile {

/// Tells the gate that the worker is done with the action, however the action ended.
class WorkerFinishedOnExit {
public:
    explicit WorkerFinishedOnExit(CombatActionGate& gate) : _gate(gate) {}
    WorkerFinishedOnExit(const WorkerFinishedOnExit&) = delete;
    WorkerFinishedOnExit& operator=(const WorkerFinishedOnExit&) = delete;
    ~WorkerFinishedOnExit() { _gate.WorkerFinished(); }

private:
    CombatActionGate& _gate;
};

}  // namespace CombatExecutionLoopFile

CombatExecutionLoop::CombatExecutionLoop(CombatManager& combatManager, CombatDirectorController& directorController,
                                         InputController& inputController, MarkersSubDirectorBase& markers,
                                         CombatActionGate& gate)
    : _combatManager(combatManager),
      _directorController(directorController),
      _inputController(inputController),
      _markers(markers),
      _gate(gate) {}

CombatExecutionLoop::~CombatExecutionLoop() {
    Terminate();
}

// Takes the state by value, so the coroutine shares its ownership across every suspension.
Commons::Task<> CombatExecutionLoop::ExecutionLoop(std::shared_ptr<CombatState> combatState) {
    try {
        co_await RunCycles(std::move(combatState));
    } catch (...) {
        Log::Instance().Error(std::current_exception());
    }
}

Commons::Task<> CombatExecutionLoop::RunCycles(std::shared_ptr<CombatState> combatState) {
    while (!_stopped && ShouldRunCombat(*combatState)) {
        const bool turnEnded = StartNextTurn();
        // Plays what the previous cycle's action queued together with what StartTurn just added.
        co_await _directorController.ExecuteAsync();
        const CombatantState* current = combatState->CurrentTurnOrder->CurrentCombatant;
        // The stop flag is checked again because the player may have left while the directors
        // played. A turn that ended inside StartTurn asks for no input and goes straight to the
        // markers.
        if (!_stopped && !turnEnded && ShouldWaitForInput(*combatState, current)) {
            auto action = co_await _inputController.WaitForInputAsync();
            // On auto-play the answer is there at once: a player who has just chosen to leave plays no more.
            if (_stopped) {
                co_return;
            }
            co_await ExecuteAbility(std::move(action));
        }
        _markers.EndTurn();
    }
    if (_stopped) {
        co_return;
    }
    // The last action's directors, then the end of the battle: validation and victory, or defeat.
    co_await _directorController.ExecuteAsync();
}

bool CombatExecutionLoop::ShouldRunCombat(const CombatState& combatState) {
    return !combatState.Dungeon->IsCompleted() && !combatState.Players->AllDead();
}

// A missing combatant or wave counts as nothing to wait for, so the cycle moves on without input.
bool CombatExecutionLoop::ShouldWaitForInput(const CombatState& combatState, const CombatantState* current) {
    const WaveState* wave = combatState.Dungeon->CurrentWave;
    return current && !IsDeadOrExhausted(*current) && wave && !wave->IsCompleted();
}

bool CombatExecutionLoop::StartNextTurn() {
    // Listens only for the length of this call, so a turn end raised later by an action is not
    // counted here.
    EndTurnListener listener(_combatManager);
    _combatManager.StartTurn();
    return listener.TurnEnded;
}

Commons::Task<> CombatExecutionLoop::ExecuteAbility(CombatAction action) {
    // The gate closes before the worker starts, so no main-thread caller can slip in between and
    // touch the state.
    _gate.BeginExecution();
    _executing = Commons::RunOnWorker([manager = &_combatManager, gate = &_gate, action = std::move(action)] {
        const CombatExecutionLoopFile::WorkerFinishedOnExit finished(*gate);
        manager->Execute(action);
    });
    // The failure is held back so that the gate opens and the waiting actions run on both paths;
    // only then does it reach the loop and end it.
    std::exception_ptr failure;
    try {
        co_await _executing;
    } catch (...) {
        failure = std::current_exception();
    }
    _gate.EndExecution();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void CombatExecutionLoop::Terminate() {
    _lifetime.End();
    // An invalid task means that no action has been executed yet, and there is nothing to wait
    // for.
    if (_executing.IsValid() && !_executing.IsCompleted()) {
        _executing.Wait();
    }
}

}  // namespace Zentor::Tidereach::Game
