// The facade of one battle: the combat screen initialises it, starts turns and executes actions, and listens to its
// events, which are raised synchronously on the calling thread.
#pragma once

#include <functional>
#include <memory>

#include "battle/engine/CombatControllers.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach {

class CombatStateFactory;

class CombatManager {
public:
    using ControllerFactory = std::function<std::unique_ptr<CombatController>(CombatState&)>;
    template <typename Args>
    using CombatEvent = Commons::Event<CombatManager&, const Args&>;

    explicit CombatManager(std::shared_ptr<CombatStateFactory> stateFactory, ControllerFactory controllerFactory = {});
    CombatManager(const CombatManager&) = delete;
    CombatManager& operator=(const CombatManager&) = delete;
    virtual ~CombatManager();

    // Declared before the engine, so that the engine's subscriptions end while the events still exist.
    CombatEvent<CombatEventArgs> WaveStarted;
    CombatEvent<CombatEventArgs> TurnStarted;
    CombatEvent<CombatEventArgs> TurnCompleted;
    CombatEvent<CombatEventArgs> WaveCompleted;
    CombatEvent<CombatEventArgs> CombatCompleted;
    CombatEvent<CombatEventArgs> PlayerTeamDead;
    CombatEvent<CombatEventArgs> StateInitialized;
    CombatEvent<CombatEventArgs> AbilityExecuting;
    CombatEvent<CombatEventArgs> AbilityExecuted;
    CombatEvent<StatsModifiedEventArgs> StatsModified;
    CombatEvent<StatusEffectEventArgs> StatusEffectModified;

    /// Builds the battle from the signed context and initialises it.
    std::shared_ptr<CombatState> Initialize(const CombatContext& context);
    /// Binds the state to this manager, connects its change hooks and builds the engine; once only.
    void Initialize(std::shared_ptr<CombatState> state);
    /// Initialize(context) queued on the calling thread's scheduler; canceled when the manager is gone by then.
    Commons::Task<std::shared_ptr<CombatState>> InitializeAsync(CombatContext context);

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Starts the next turn (and the next wave first, when none is in process). A turn whose combatant is dead or
    /// exhausted ends at once, with its end event.
    virtual const CombatEventArgs& StartTurn();
    virtual void StartWave();
    /// Executes the action for the current combatant and ends the turn with exactly one end event. Starts a turn
    /// itself when none is in process, and does not look again: callers start turns first.
    void Execute(const CombatAction& action);

    const std::shared_ptr<CombatState>& State() const { return _state; }
    CombatController& Controller() const;

    virtual void OnWaveStarted(const CombatEventArgs& args) { WaveStarted.Raise(*this, args); }
    virtual void OnTurnStarted(const CombatEventArgs& args) { TurnStarted.Raise(*this, args); }
    virtual void OnTurnCompleted(const CombatEventArgs& args) { TurnCompleted.Raise(*this, args); }
    virtual void OnWaveCompleted(const CombatEventArgs& args) { WaveCompleted.Raise(*this, args); }
    virtual void OnCombatCompleted(const CombatEventArgs& args) { CombatCompleted.Raise(*this, args); }
    virtual void OnPlayerTeamDead(const CombatEventArgs& args) { PlayerTeamDead.Raise(*this, args); }
    virtual void OnStatsModified(const StatsModifiedEventArgs& args) { StatsModified.Raise(*this, args); }
    virtual void OnStatusEffectModified(const StatusEffectEventArgs& args) { StatusEffectModified.Raise(*this, args); }
    virtual void OnAbilityExecuting(const CombatEventArgs& args) { AbilityExecuting.Raise(*this, args); }
    virtual void OnAbilityExecuted(const CombatEventArgs& args) { AbilityExecuted.Raise(*this, args); }
    virtual void OnStateInitialized(const CombatEventArgs& args) { StateInitialized.Raise(*this, args); }

private:
    void RequireInitialized() const;
    /// Raises the one end event that applies: team dead, dungeon completed, wave completed, or turn completed.
    void OnEndAction(const CombatEventArgs& result, bool turnCompleted);

    Commons::Lifetime _lifetime;
    std::shared_ptr<CombatStateFactory> _stateFactory;
    ControllerFactory _controllerFactory;
    bool _isInitialized = false;
    std::shared_ptr<CombatState> _state;
    std::unique_ptr<CombatController> _controller;
};

/// Connects every combatant's stat and effect hooks to the state's manager.
void SetStateEvents(CombatState& state);

}  // namespace Zentor::Tidereach
