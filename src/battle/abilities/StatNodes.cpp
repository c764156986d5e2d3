// Nodes that change or read stats: instant changes, bonuses held for some turns, sleep and stun, taunt and stealth.
#include "battle/abilities/AbilityNodeController.h"
#include "battle/engine/CombatManager.h"

namespace Zentor::Tidereach {

namespace StatNodesDetail {

FixedPoint AsNumber(int64_t value) {
    return FixedPoint(static_cast<int32_t>(value));
}

class ModifyStatController final : public AbilityNodeController {
public:
    explicit ModifyStatController(CombatState& state)
        : AbilityNodeController(state, "ModifyStat", "ModifyStatInputs") {}

protected:
    ExecutionResult Run(const NodeInputs& inputs) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<InputList<FixedPoint>> amount;
        auto canAct = [&](const CombatantState& target) { return inputs.Optional<bool>(4, false) || IsAlive(target); };
        ForEachTarget(targets, canAct, [&](CombatantState& target, size_t index) {
            _effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(), 1, std::nullopt);
            if (!amount) {
                amount = inputs.List<FixedPoint>(1);
            }
            _effect.Amount = amount->ElementAtOrLast(index);
            _effect.Stat = inputs.Required<Stat>(2);
            _effect.Difference = inputs.Optional<Difference>(3, Difference::Relative);
            StatsState& stats = *target.CurrentStats;
            if (_effect.Difference == Difference::Relative) {
                stats.ModifyStat(&_effect, _effect.Stat, _effect.Amount);
            } else {
                stats.SetStat(&_effect, _effect.Stat, _effect.Amount);
            }
        });
        return {};
    }

private:
    ModifyStatEffect _effect;
    CombatantList _scratch;
};

/// Holds a change of one stat until the end of the target's n-th own turn after it was applied.
template <typename Effect>
class ModifyStatOverTimeController final : public StatusEffectNodeController {
public:
    ModifyStatOverTimeController(CombatState& state, std::string id)
        : StatusEffectNodeController(state, std::move(id), "ModifyStatOverTimeInputs") {}

    void StartOwnTurn(StatusEffectState& effect) override { GetEffect<Effect>(effect).CurrentDuration += 1; }

    void EndOwnTurn(StatusEffectState& effect) override {
        auto& typed = GetEffect<Effect>(effect);
        if (!typed.IsActive() && !typed.IsRemoved) {
            ModifyStat(typed, FixedPoint::Zero);
        }
        RemoveIfInactive(effect);
    }

protected:
    ExecutionResult Run(const NodeInputs& inputs) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<InputList<int32_t>> duration;
        std::optional<AbilityBehaviour> behaviour;
        std::optional<InputList<FixedPoint>> amount;
        const std::string* assetsId = nullptr;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            auto& effect = target.GetOrCreateStatusEffects<Effect>();
            if (!duration) {
                duration = inputs.List<int32_t>(2);
                behaviour = inputs.Optional<AbilityBehaviour>(4, AbilityBehaviour::Debuff);
            }
            effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(),
                              duration->ElementAtOrLast(index), behaviour);
            if (!amount) {
                amount = inputs.List<FixedPoint>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Amount = amount->ElementAtOrLast(index);
            effect.AssetsId = *assetsId;
            ModifyStat(effect, effect.Amount);
            target.OnEffectAction(effect);
        });
        return {};
    }

private:
    /// Moves the effect's standing contribution to `amount`, as far as the stat's bounds allow.
    static void ModifyStat(Effect& effect, FixedPoint amount) {
        StatsState& stats = *effect.Target->CurrentStats;
        const Stat stat = effect.GetStat();
        const FixedPoint before = stats.Get(stat);
        const FixedPoint after = stats.ModifyStat(&effect, stat, amount - effect.Delta);
        effect.Delta = effect.Delta + (after - before);
    }

    CombatantList _scratch;
};

class ModifyExhaustionOverTimeController final : public StatusEffectNodeController {
public:
    explicit ModifyExhaustionOverTimeController(CombatState& state)
        : StatusEffectNodeController(state, "ModifyExhaustionOverTime", "ModifyExhaustionOverTimeInputs") {
        if (state.Manager != nullptr) {
            _subscription = state.Manager->StatsModified.Subscribe(
                [this](CombatManager& /*sender*/, const StatsModifiedEventArgs& args) { OnStatsModified(args); });
        }
    }
    ~ModifyExhaustionOverTimeController() override { _subscription.Unsubscribe(); }
    ModifyExhaustionOverTimeController(const ModifyExhaustionOverTimeController&) = delete;
    ModifyExhaustionOverTimeController& operator=(const ModifyExhaustionOverTimeController&) = delete;

    void StartOwnTurn(StatusEffectState& effect) override {
        GetEffect<ModifyExhaustionOverTimeEffect>(effect).CurrentDuration += 1;
    }
    void EndOwnTurn(StatusEffectState& effect) override {
        GetEffect<ModifyExhaustionOverTimeEffect>(effect);
        if (!effect.IsActive() && !effect.IsRemoved) {
            Remove(effect);
        }
        RemoveIfInactive(effect);
    }
    /// Wakes or frees the target; made at every removal, so a spent effect resets the stat at each turn end.
    void Remove(StatusEffectState& effect) override {
        auto& typed = GetEffect<ModifyExhaustionOverTimeEffect>(effect);
        typed.Target->CurrentStats->SetStat(&typed, Stat::Exhaustion, FixedPoint::Zero);
        StatusEffectNodeController::Remove(effect);
    }

protected:
    ExecutionResult Run(const NodeInputs& inputs) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<InputList<int32_t>> duration;
        std::optional<AbilityBehaviour> behaviour;
        std::optional<InputList<Exhaustion>> exhaustion;
        const std::string* assetsId = nullptr;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            auto& effect = target.GetOrCreateStatusEffects<ModifyExhaustionOverTimeEffect>();
            if (!duration) {
                duration = inputs.List<int32_t>(2);
                behaviour = inputs.Optional<AbilityBehaviour>(4, AbilityBehaviour::Debuff);
            }
            effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(),
                              duration->ElementAtOrLast(index), behaviour);
            if (!exhaustion) {
                exhaustion = inputs.List<Exhaustion>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Exhaustion = exhaustion->ElementAtOrLast(index);
            effect.AssetsId = *assetsId;
            target.CurrentStats->SetStat(&effect, Stat::Exhaustion, AsNumber(static_cast<int64_t>(effect.Exhaustion)));
            target.OnEffectAction(effect);
        });
        return {};
    }

private:
    /// Damage wakes a sleeping combatant; a stun holds, and so does a hit the shield took whole.
    void OnStatsModified(const StatsModifiedEventArgs& args) {
        if (args.Stat != Stat::Health || args.AmountModified >= FixedPoint::Zero || args.Effect == nullptr) {
            return;
        }
        CombatantState* target = args.Effect->Target;
        if (target == nullptr || !IsSleeping(*target)) {
            return;
        }
        if (auto* effect = target->GetStatusEffects<ModifyExhaustionOverTimeEffect>()) {
            Remove(*effect);
        }
    }

    Commons::Subscription _subscription;
    CombatantList _scratch;
};

class ModifyTargetConstraintOverTimeController final : public StatusEffectNodeController {
public:
    explicit ModifyTargetConstraintOverTimeController(CombatState& state)
        : StatusEffectNodeController(state, "ModifyTargetConstraintOverTime", "ModifyTargetConstraintOverTimeInputs") {}

    void StartOwnTurn(StatusEffectState& effect) override {
        GetEffect<ModifyTargetConstraintOverTimeEffect>(effect).CurrentDuration += 1;
    }
    void EndOwnTurn(StatusEffectState& effect) override {
        GetEffect<ModifyTargetConstraintOverTimeEffect>(effect);
        if (!effect.IsActive() && !effect.IsRemoved) {
            Remove(effect);
        }
        RemoveIfInactive(effect);
    }
    void AbilityExecuted(StatusEffectState& effect, AbilityState& ability) override {
        GetEffect<ModifyTargetConstraintOverTimeEffect>(effect);
        if (ability.Ability->ShouldBreakStealth && IsStealthed(*effect.Target)) {
            Remove(effect);
        }
    }
    void Remove(StatusEffectState& effect) override {
        auto& typed = GetEffect<ModifyTargetConstraintOverTimeEffect>(effect);
        typed.Target->CurrentStats->SetStat(&typed, Stat::TargetConstraint, FixedPoint::Zero);
        StatusEffectNodeController::Remove(effect);
    }

protected:
    ExecutionResult Run(const NodeInputs& inputs) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<InputList<int32_t>> duration;
        std::optional<AbilityBehaviour> behaviour;
        std::optional<TargetConstraint> constraint;
        const std::string* assetsId = nullptr;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            auto& effect = target.GetOrCreateStatusEffects<ModifyTargetConstraintOverTimeEffect>();
            if (!duration) {
                duration = inputs.List<int32_t>(2);
                behaviour = inputs.Optional<AbilityBehaviour>(4, AbilityBehaviour::Debuff);
            }
            effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(),
                              duration->ElementAtOrLast(index), behaviour);
            if (!constraint) {
                constraint = inputs.Required<TargetConstraint>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Constraint = *constraint;
            effect.AssetsId = *assetsId;
            target.CurrentStats->SetStat(&effect, Stat::TargetConstraint,
                                         AsNumber(static_cast<int64_t>(effect.Constraint)));
            target.OnEffectAction(effect);
        });
        return {};
    }

private:
    CombatantList _scratch;
};

class GetStatController final : public AbilityNodeController {
public:
    explicit GetStatController(CombatState& state) : AbilityNodeController(state, "CombatantStat", "GetStatInputs") {}

protected:
    ExecutionResult Run(const NodeInputs& inputs) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        if (targets.empty()) {
            return {};
        }
        ExecutionResult::Numbers values;
        ForEachTarget(targets, Everyone, [&](CombatantState& target, size_t /*index*/) {
            const auto condition = inputs.Optional<ValueCondition>(2, ValueCondition::Absolute);
            const Stat stat = inputs.Required<Stat>(1);
            const StatsState& stats = *target.CurrentStats;
            switch (condition) {
                case ValueCondition::Initial:
                    values.push_back(StatExtensions::Get(stats.InitialStats, stat));
                    break;
                case ValueCondition::Percentage:
                    values.push_back(GetAsPercentage(stats, stat));
                    break;
                default:
                    values.push_back(stats.Get(stat));
                    break;
            }
        });
        return ExecutionResult{std::move(values)};
    }

private:
    CombatantList _scratch;
};

}  // namespace StatNodesDetail

void AddStatNodeControllers(CompositeAbilityNodeController& registry, CombatState& state) {
    using namespace StatNodesDetail;
    registry.Add(std::make_unique<ModifyStatController>(state));
    registry.Add(
        std::make_unique<ModifyStatOverTimeController<ModifyAttackOverTimeEffect>>(state, "ModifyAttackOverTime"));
    registry.Add(
        std::make_unique<ModifyStatOverTimeController<ModifyCriticalOverTimeEffect>>(state, "ModifyCriticalOverTime"));
    registry.Add(std::make_unique<ModifyStatOverTimeController<ModifyHealFactorOverTimeEffect>>(
        state, "ModifyHealFactorOverTime"));
    registry.Add(
        std::make_unique<ModifyStatOverTimeController<ModifySpeedOverTimeEffect>>(state, "ModifySpeedOverTime"));
    registry.Add(
        std::make_unique<ModifyStatOverTimeController<ModifySpiritOverTimeEffect>>(state, "ModifySpiritOverTime"));
    registry.Add(std::make_unique<ModifyExhaustionOverTimeController>(state));
    registry.Add(std::make_unique<ModifyTargetConstraintOverTimeController>(state));
    registry.Add(std::make_unique<GetStatController>(state));
}

}  // namespace Zentor::Tidereach
