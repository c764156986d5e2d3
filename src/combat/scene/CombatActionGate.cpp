/*
 * Holds back work while one battle action executes: BeginExecution closes the gate, RunWhenIdle
 * and WhenIdle then queue into one list, and EndExecution opens the gate and drains that list from
 * the front. A separate static pointer lets code without a gate at hand reach the current one.
 */
#include "combat/scene/CombatActionGate.h"

#include "foundation/errors/Exceptions.h"

#include <utility>

namespace Zentor::Tidereach::Game {

namespace CombatActionGateFile {
CombatActionGate*& Current() {
    static CombatActionGate* current = nullptr;
    return current;
}
}  // namespace CombatActionGateFile

CombatActionGate* CombatActionGate::Current() {
    return CombatActionGateFile::Current();
}

void CombatActionGate::SetCurrent(CombatActionGate* gate) {
    CombatActionGateFile::Current() = gate;
}

void CombatActionGate::RunWhenBattleIdle(const Commons::Lifetime& owner, std::function<void()> action) {
    if (auto* gate = Current()) {
        gate->RunWhenIdle(owner, std::move(action));
    } else if (action) {
        action();
    }
}

void CombatActionGate::RunWhenIdle(const Commons::Lifetime& owner, std::function<void()> action) {
    if (!action) {
        throw Commons::ArgumentNullException("action");
    }
    if (!_executing) {
        action();
        return;
    }
    _deferred.push_back({owner.Ref(), true, std::move(action)});
}

Commons::Task<> CombatActionGate::WhenIdle() {
    if (!_executing) {
        return Commons::CompletedTask();
    }
    Commons::TaskSource<> source;
    // Queued without an owner, so the drain never skips it and the awaiting caller is released.
    _deferred.push_back({{}, false, [source]() mutable { source.TrySetResult(); }});
    return source.GetTask();
}

void CombatActionGate::BeginExecution() {
    if (_executing) {
        throw Commons::InvalidOperationException("An action is executing already.");
    }
    _executing = true;
    // Set before the caller starts the worker; set later, it could overwrite the worker's own
    // WorkerFinished and stay true.
    _workerBusy.store(true, std::memory_order_release);
}

void CombatActionGate::EndExecution() {
    _executing = false;
    // A deferred action may defer nothing more (the gate is open), but it may start the next action, which closes
    // the gate again: whatever is left then waits for that one.
    while (!_executing && !_deferred.empty()) {
        // Moved out and erased before it runs, because the action may close the gate and let new
        // entries grow the list.
        auto next = std::move(_deferred.front());
        _deferred.erase(_deferred.begin());
        if (!next.Owned || next.Owner.IsAlive()) {
            next.Action();
        }
    }
}

}  // namespace Zentor::Tidereach::Game
