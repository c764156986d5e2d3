// The classic turn engine: who acts when, and what happens at a turn's start and end and when an action executes.
#pragma once

#include <memory>
#include <vector>

#include "battle/abilities/AbilityNodeController.h"
#include "battle/state/CombatAction.h"

namespace Zentor::Tidereach {

/// The data of the manager's battle events: the battle they happen in.
struct CombatEventArgs {
    CombatState* Combat = nullptr;
};

/// Executes abilities for the current combatant by walking their node graphs.
class AbilityController {
public:
    static constexpr int32_t MaxRecursiveCalls = 100;

    AbilityController(CombatState& state, std::unique_ptr<CompositeAbilityNodeController> registry)
        : NodeController(std::move(registry)), _state(state), _pooledCombatEventArgs{&state} {}

    const std::unique_ptr<CompositeAbilityNodeController> NodeController;

    void Execute(const CombatAction& action);
    void EndOwnTurn(AbilityState& ability) { ability.StepCooldown(); }

private:
    void Walk(AbilityState& ability, const AbilityGraph& graph);
    /// One node, run by its controller, its result stored under its id; returns the position of the next, or -1.
    int32_t RunNode(AbilityState& ability, const AbilityGraph::Node& node, AbilityNodeController& controller);

    CombatState& _state;
    CombatEventArgs _pooledCombatEventArgs;
};

/// Lets a combatant with a trigger effect use its ability out of turn, after the action that caused the pass.
class ReactiveAbilityController {
public:
    ReactiveAbilityController(CombatState& state, AbilityController& abilityController)
        : _state(state), _abilityController(abilityController) {}

    void Execute(CombatantState& combatant);

private:
    CombatState& _state;
    AbilityController& _abilityController;
};

/// What happens to combatants at the start and end of a turn, and the execution of the action.
class CombatantController {
public:
    CombatantController(CombatState& state, std::unique_ptr<AbilityController> abilityController,
                        std::unique_ptr<ReactiveAbilityController> reactiveController)
        : _state(state),
          _abilityController(std::move(abilityController)),
          _reactiveAbilityController(std::move(reactiveController)) {}

    /// The ability, then every trigger effect of the turn order in turn order.
    void Execute(const CombatAction& action);
    /// The wave leader's landing ability; one that is not ready is skipped.
    void ExecuteLandingAbility();
    void StartTurn();
    void EndTurn();

    AbilityController& Abilities() { return *_abilityController; }

private:
    CombatState& _state;
    std::unique_ptr<AbilityController> _abilityController;
    std::unique_ptr<ReactiveAbilityController> _reactiveAbilityController;
};

/// Orders a wave: by speed, fastest first, with players and enemies of equal speed interleaved.
class TurnOrderStrategy {
public:
    CombatantList Execute(const CombatState& state) const;
    CombatantList Execute(CombatantList combatants) const;
};

/// The first living player with a landing ability, or null.
class LeaderStrategy {
public:
    CombatantState* Get(const CombatState& state) const;
};

class TurnController {
public:
    explicit TurnController(CombatState& state) : _state(state) {}

    bool InProcess = false;

    void StartWave();
    void StartTurn();
    void EndTurn() { InProcess = false; }

private:
    void Reset();
    CombatantState* GetCurrent();
    CombatantState* GetNextAlive();

    CombatState& _state;
    TurnOrderStrategy _turnOrderStrategy;
    LeaderStrategy _leaderStrategy;
};

class WaveController {
public:
    explicit WaveController(CombatState& state) : _state(state) {}

    bool InProcess() const;
    void StartWave();

private:
    CombatState& _state;
};

/// The engine behind the manager for one battle state.
class CombatController {
public:
    CombatController(CombatState& state, std::unique_ptr<CombatantController> combatantController,
                     std::unique_ptr<TurnController> turnController, std::unique_ptr<WaveController> waveController);

    bool TurnInProcess() const { return _turnController->InProcess; }
    bool WaveInProcess() const { return _waveController->InProcess(); }
    const CombatEventArgs& StartWave();
    void OnWaveStarted();
    const CombatEventArgs& StartTurn();
    /// Executes and logs the action; the turn is then to be ended by the caller.
    void Execute(const CombatAction& action);
    const CombatEventArgs& EndTurn();

    CombatantController& Combatants() { return *_combatantController; }

private:
    CombatState& _state;
    std::unique_ptr<CombatantController> _combatantController;
    std::unique_ptr<TurnController> _turnController;
    std::unique_ptr<WaveController> _waveController;
    CombatEventArgs _pooledCombatEventArgs;
};

/// Builds the classic engine for one state.
std::unique_ptr<CombatController> CreateCombatController(CombatState& state);

/// The battle's action log, kept in the state's metadata.
void InitializeCombatActions(CombatState& state);
void AddCombatAction(CombatState& state, const CombatAction& action);
/// Makes room in the log for `count` actions in all, so that a replay of a known length grows it once; a battle
/// without a log is left as it is (adding to it fails as before).
void ReserveCombatActions(CombatState& state, size_t count);
const std::vector<CombatAction>& GetCombatActions(CombatState& state);

}  // namespace Zentor::Tidereach
