/*
 * Steers one battle from outside: it binds a CombatState, lets a CombatController do the work and
 * turns the outcome into events. Initialize has to succeed before waves, turns or actions are
 * asked for. StartTurn begins a wave when none is in process, Execute runs the action, and
 * OnEndAction reports how a turn ended. Stat and effect changes take a separate way, through hooks
 * that SetStateEvents puts on the combatants.
 */
#include "battle/engine/CombatManager.h"

#include "battle/state/CombatStateFactory.h"

namespace Zentor::Tidereach {

CombatManager::CombatManager(std::shared_ptr<CombatStateFactory> stateFactory, ControllerFactory controllerFactory)
    : _stateFactory(std::move(stateFactory)), _controllerFactory(std::move(controllerFactory)) {
    if (!_controllerFactory) {
        _controllerFactory = &CreateCombatController;
    }
}

CombatManager::~CombatManager() = default;

std::shared_ptr<CombatState> CombatManager::Initialize(const CombatContext& context) {
    // The factory may be null for a manager that is given a finished state; only this overload
    // needs it.
    if (!_stateFactory) {
        throw Commons::ArgumentNullException("stateFactory");
    }
    auto state = _stateFactory->Create(context);
    Initialize(state);
    return state;
}

Commons::Task<std::shared_ptr<CombatState>> CombatManager::InitializeAsync(CombatContext context) {
    // The context is moved into the task, and the lifetime is checked before the captured manager
    // is touched, as it may be gone when the task runs.
    return Commons::RunFromCurrent([this, alive = _lifetime.Ref(), context = std::move(context)] {
        if (!alive.IsAlive()) {
            throw Commons::OperationCanceledException();
        }
        return Initialize(context);
    });
}

void CombatManager::Initialize(std::shared_ptr<CombatState> state) {
    if (_isInitialized) {
        throw Commons::InvalidOperationException("Combat can only be initialized once.");
    }
    if (!state) {
        throw Commons::ArgumentNullException("state");
    }
    state->Manager = this;
    SetStateEvents(*state);
    InitializeCombatActions(*state);
    _controller = _controllerFactory(*state);
    _state = std::move(state);
    // Set before the event goes out, so that a listener may start the first turn at once. A throw
    // further up leaves the manager uninitialised.
    _isInitialized = true;
    OnStateInitialized(CombatEventArgs{_state.get()});
}

CombatController& CombatManager::Controller() const {
    RequireInitialized();
    return *_controller;
}

void CombatManager::RequireInitialized() const {
    if (!_isInitialized) {
        throw Commons::InvalidOperationException("Can not execute actions before combat is initialized.");
    }
}

void CombatManager::StartWave() {
    RequireInitialized();
    const CombatEventArgs& args = _controller->StartWave();
    OnWaveStarted(args);
    _controller->OnWaveStarted();
}

const CombatEventArgs& CombatManager::StartTurn() {
    RequireInitialized();
    if (!_controller->WaveInProcess()) {
        StartWave();
    }
    const CombatEventArgs& args = _controller->StartTurn();
    OnTurnStarted(args);
    const CombatantState& current = *args.Combat->CurrentTurnOrder->CurrentCombatant;
    // Effects at the start of the turn can kill the combatant or finish the wave. The returned
    // args do not show that the turn is over; the controller's TurnInProcess does.
    if (IsDeadOrExhausted(current) || args.Combat->Dungeon->CurrentWave->IsCompleted()) {
        OnEndAction(_controller->EndTurn(), true);
    }
    return args;
}

void CombatManager::Execute(const CombatAction& action) {
    RequireInitialized();
    if (!_controller->TurnInProcess()) {
        StartTurn();
    }
    _controller->Execute(action);
    OnEndAction(_controller->EndTurn(), true);
}

// The order of the checks decides: when both sides have fallen, the players' death is reported,
// and a completed dungeon hides the completion of its last wave.
void CombatManager::OnEndAction(const CombatEventArgs& result, bool turnCompleted) {
    const CombatState& state = *result.Combat;
    if (state.Players->AllDead()) {
        OnPlayerTeamDead(result);
    } else if (state.Dungeon->IsCompleted()) {
        OnCombatCompleted(result);
    } else if (state.Dungeon->CurrentWave != nullptr && state.Dungeon->CurrentWave->IsCompleted()) {
        OnWaveCompleted(result);
    } else if (turnCompleted) {
        OnTurnCompleted(result);
    }
}

namespace CombatManagerDetail {
void Connect(CombatManager& manager, CombatantState* combatant) {
    if (combatant == nullptr) {
        throw Commons::ArgumentNullException("combatant");
    }
    if (!combatant->CurrentStats) {
        throw Commons::ArgumentNullException("CurrentStats");
    }
    // The hooks hold the manager by reference, so they must not fire after it is gone.
    combatant->SetStatusEffectAction(
        [&manager](const StatusEffectEventArgs& args) { manager.OnStatusEffectModified(args); });
    combatant->CurrentStats->SetStatsModifiedAction(
        [&manager](const StatsModifiedEventArgs& args) { manager.OnStatsModified(args); });
}
}  // namespace CombatManagerDetail

void SetStateEvents(CombatState& state) {
    if (state.Manager == nullptr) {
        throw Commons::ArgumentNullException("Manager");
    }
    if (!state.Players) {
        throw Commons::ArgumentNullException("Players");
    }
    if (!state.Dungeon) {
        throw Commons::ArgumentNullException("Dungeon");
    }
    for (const auto& player : state.Players->Combatants) {
        CombatManagerDetail::Connect(*state.Manager, player.get());
    }
    // All waves are connected up front, so nothing has to be hooked up when the dungeon moves on
    // to the next one.
    for (const auto& wave : state.Dungeon->AllWaves) {
        for (const auto& npc : wave->Npcs->Combatants) {
            CombatManagerDetail::Connect(*state.Manager, npc.get());
        }
    }
}

}  // namespace Zentor::Tidereach
