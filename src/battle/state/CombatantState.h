// One fighter in a battle: its stats, its abilities and the status effects it carries.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/state/Domain.h"
#include "battle/state/ExecutionResult.h"
#include "foundation/collections/TypeDictionary.h"

namespace Zentor::Tidereach {

class AbilityGraph;
class StatusEffectState;

/// Common base of every piece of battle state: a bag of extra data kept per object, one value a type.
class StateBase {
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    virtual ~StateBase() = default;

    Commons::TypeDictionary Metadata;
};

/// A change of one stat; made anew for every change, so a listener may keep it.
struct StatsModifiedEventArgs {
    StatusEffectState* Effect = nullptr;  // what caused the change, or null
    Tidereach::Stat Stat{};
    FixedPoint CurrentValue;
    FixedPoint AmountModified;  // what was asked for
    FixedPoint Delta;           // what really changed, after the bounds
};

/// A status effect was applied, changed or removed.
struct StatusEffectEventArgs {
    StatusEffectState* Effect = nullptr;
};

/// The stats of one combatant during a battle, with the changes made since its last turn started.
class StatsState : public StateBase {
public:
    using StatsModifiedAction = std::function<void(const StatsModifiedEventArgs&)>;

    explicit StatsState(const Stats& initialStats, StatsModifiedAction hook = {});

    const Stats InitialStats;

    FixedPoint Get(Stat stat) const { return _stats.Get(stat); }
    FixedPoint GetDelta(Stat stat) const { return _stats.GetDelta(stat); }
    bool IsDirty() const { return _stats.IsDirty(); }
    bool IsDirty(Stat stat) const { return _stats.IsDirty(stat); }
    void ResetDeltas() { _stats.ResetDeltas(); }

    /// Adds `amount` within [min, max], reports the change and returns the new value.
    FixedPoint ModifyStat(StatusEffectState* origin, Stat stat, FixedPoint amount, FixedPoint min, FixedPoint max) {
        FixedPoint delta;
        const FixedPoint value = _stats.Modify(stat, amount, min, max, delta);
        if (_statsModifiedAction) {
            _statsModifiedAction(StatsModifiedEventArgs{origin, stat, value, amount, delta});
        }
        return value;
    }
    FixedPoint ModifyStat(StatusEffectState* origin, Stat stat, FixedPoint amount) {
        return ModifyStat(origin, stat, amount, StatExtensions::GetMinValue(stat), StatExtensions::GetMaxValue(stat));
    }
    FixedPoint ModifyStat(StatusEffectState* origin, Stat stat, FixedPoint amount, FixedPoint max) {
        return ModifyStat(origin, stat, amount, StatExtensions::GetMinValue(stat), max);
    }
    /// Moves the stat to `value` (within its bounds), reported like any other change.
    FixedPoint SetStat(StatusEffectState* origin, Stat stat, FixedPoint value) {
        return ModifyStat(origin, stat, value - Get(stat));
    }

    void SetStatsModifiedAction(StatsModifiedAction hook) { _statsModifiedAction = std::move(hook); }

private:
    StatsModifiedAction _statsModifiedAction;
    StatsDictionary _stats;
};

/// One ability of one combatant: its level, cooldown and the results of its last execution.
class AbilityState : public StateBase {
public:
    AbilityState(std::shared_ptr<const Ability> ability, int32_t level);
    /// Hands the result storage on to the abilities of this thread's next battles.
    ~AbilityState() override;
    AbilityState(const AbilityState&) = delete;
    AbilityState& operator=(const AbilityState&) = delete;

    const std::shared_ptr<const Ability> Ability;
    const int32_t Level;
    bool IsMuted = false;
    int32_t CurrentCooldown = 0;

    bool IsReady() const { return CurrentCooldown == 0 && !IsMuted; }
    void TriggerCooldown();
    void StepCooldown();

    /// The stored result of the node with that id; fails when the node has not run in this execution or yielded
    /// nothing.
    const ExecutionResult& GetExecutionResult(const Guid& nodeId) const;
    /// The results of the last execution, one a distinct node id of the graph (empty before the first one).
    std::vector<ExecutionResult> CurrentExecutionResults;
    /// The graph that the results belong to, once the ability has been executed.
    std::shared_ptr<const AbilityGraph> Graph;

    /// Empties every result for a new execution with `slotCount` slots.
    void ResetExecutionResults(size_t slotCount);
    /// An empty value for a node to fill before CommitResult stores it in `slot`: the stored value stays readable
    /// meanwhile, for a node that reads its own earlier result, and stays as it was when the node fails.
    ExecutionResult& PendingResult(size_t slot);
    /// Stores the pending value; the replaced one's storage is kept for the next.
    void CommitResult(size_t slot) { swap(CurrentExecutionResults[slot], _pendingResults[slot]); }

    [[noreturn]] void ThrowMissingResult(const Guid& nodeId) const;

private:
    std::vector<ExecutionResult> _pendingResults;
};

/// What every status effect has. An effect object stays in its target's list for the whole battle once created and
/// is re-initialised in place when the same kind is applied again.
class StatusEffectState : public StateBase {
public:
    int32_t Duration = 0;
    int32_t CurrentDuration = 0;
    std::string Controller;  // id of the node controller that owns the effect
    std::string AssetsId;
    CombatantState* Target = nullptr;
    CombatantState* Origin = nullptr;
    std::optional<AbilityBehaviour> Behaviour;
    bool IsRemoved = false;

    void Initialize(const std::string& controller, CombatantState* target, CombatantState* origin, int32_t duration,
                    std::optional<AbilityBehaviour> behaviour);
    virtual bool IsActive() const { return CurrentDuration < Duration && !IsRemoved; }
    void StepDuration() { CurrentDuration += 1; }
    /// Marks the effect removed and tells its target, the first time only.
    void Remove();

    StatusEffectEventArgs PooledStatusEffectEventArgs{this};

    /// The controller that `Controller` names, as a registry (by its serial number) last found it; kept until the
    /// effect is re-initialised.
    uint64_t ControllerOwner = 0;
    void* ControllerCache = nullptr;
};

/// A hero or an enemy in a battle.
class CombatantState : public StateBase {
public:
    using StatusEffectAction = std::function<void(const StatusEffectEventArgs&)>;

    CombatantState(std::unique_ptr<StatsState> stats, std::shared_ptr<const Combatant> combatant,
                   std::shared_ptr<const Character> character, std::unique_ptr<AbilityState> landingAbility,
                   std::vector<std::unique_ptr<AbilityState>> activeAbilities,
                   std::vector<std::unique_ptr<AbilityState>> passiveAbilities, CombatantType type);

    const std::shared_ptr<const Combatant> Combatant;
    const std::shared_ptr<const Character> Character;
    const std::unique_ptr<StatsState> CurrentStats;
    const CombatantType Type;
    const std::unique_ptr<AbilityState> LandingAbility;
    const std::vector<std::unique_ptr<AbilityState>> ActiveAbilities;
    const std::vector<std::unique_ptr<AbilityState>> PassiveAbilities;
    AbilityState* CurrentAbility = nullptr;

    const Guid& Id() const { return Combatant->Id; }

    /// Every effect ever applied, in order of first application; removed ones stay.
    const std::vector<std::unique_ptr<StatusEffectState>>& StatusEffects() const { return _statusEffects; }
    /// The effect of exactly that class, removed or not, or null.
    template <typename T>
    T* GetStatusEffects() const {
        const size_t kind = StatusEffectKind<T>();
        return kind < _effectsByKind.size() ? static_cast<T*>(_effectsByKind[kind]) : nullptr;
    }
    template <typename T>
    T& GetOrCreateStatusEffects() {
        if (T* existing = GetStatusEffects<T>()) {
            return *existing;
        }
        auto created = std::make_unique<T>();
        T& effect = *created;
        if (_statusEffects.empty()) {
            // A combatant that gets one effect mostly gets several: room for them all at once.
            _statusEffects.reserve(FirstEffectCapacity);
        }
        _statusEffects.push_back(std::move(created));
        const size_t kind = StatusEffectKind<T>();
        if (kind >= _effectsByKind.size()) {
            _effectsByKind.resize(std::max(kind + 1, FirstEffectCapacity), nullptr);
        }
        _effectsByKind[kind] = &effect;
        return effect;
    }

    AbilityState& GetAbility(const Guid& abilityId) const;
    void SetCurrentAbility(const Guid& abilityId);

    void SetStatusEffectAction(StatusEffectAction hook) { _statusEffectAction = std::move(hook); }
    void OnEffectAction(StatusEffectState& effect) const;

private:
    /// A small number for each class of effect, given out on first use; it places the class in _effectsByKind.
    static size_t NextStatusEffectKind();
    template <typename T>
    static size_t StatusEffectKind() {
        static const size_t kind = NextStatusEffectKind();
        return kind;
    }

    /// More than the battle's classes of effect.
    static constexpr size_t FirstEffectCapacity = 24;

    StatusEffectAction _statusEffectAction;
    std::vector<std::unique_ptr<StatusEffectState>> _statusEffects;
    // The one effect of each class by its kind, or null: asked for at every node and turn, so found without a search.
    std::vector<StatusEffectState*> _effectsByKind;
};

}  // namespace Zentor::Tidereach
