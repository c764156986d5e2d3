// Keeps the main thread's callers away from the battle state while an action executes on a worker. Taps on figures,
// the details dialog, mode switches and leaving the battle ask the gate; what arrives while an action runs waits, in
// arrival order, until the action has returned to the main thread.
//
// Main thread only, but for IsWorkerBusy and WorkerFinished: the execution loop opens and closes the gate around each
// action, and every caller runs there.
#pragma once

#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

#include <atomic>
#include <functional>
#include <vector>

namespace Zentor::Tidereach::Game {

class CombatActionGate {
public:
    /// An action is executing on a worker: the battle state must not be read or changed.
    bool IsExecuting() const { return _executing; }

    /// Runs action at once when no action executes, otherwise right after the running one has returned. A deferred
    /// action is skipped when owner has ended by then.
    void RunWhenIdle(const Commons::Lifetime& owner, std::function<void()> action);
    /// Completes at once when no action executes, otherwise once the running one has returned.
    Commons::Task<> WhenIdle();

    /// Called by the execution loop before it hands an action to a worker; InvalidOperationException when one is
    /// executing already.
    void BeginExecution();
    /// Called once the action is back on the main thread: runs what waited, including what those add meanwhile.
    void EndExecution();
    /// The worker is still working the action out: it has not handed it back to the main thread's queue yet. Any
    /// thread; a driver that plays frames waits on this instead of letting game time run while the worker computes.
    bool IsWorkerBusy() const { return _workerBusy.load(std::memory_order_acquire); }
    /// Called by the worker once it is done with the action, whether the action succeeded or not.
    void WorkerFinished() { _workerBusy.store(false, std::memory_order_release); }

    /// The gate of the battle being fought, for callers that the battle does not build (a held figure opens its
    /// details); null outside a battle. The combat scene sets and clears it.
    static CombatActionGate* Current();
    static void SetCurrent(CombatActionGate* gate);
    /// RunWhenIdle on the current gate; at once when there is none.
    static void RunWhenBattleIdle(const Commons::Lifetime& owner, std::function<void()> action);

private:
    struct Deferred {
        Commons::LifetimeRef Owner;
        bool Owned = false;
        std::function<void()> Action;
    };

    bool _executing = false;
    std::atomic<bool> _workerBusy{false};
    std::vector<Deferred> _deferred;
};

}  // namespace Zentor::Tidereach::Game
