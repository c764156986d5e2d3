// Nodes that change or read stats: instant changes, bonuses held for some turns, sleep and stun, taunt and stealth.
#include "battle/abilities/LastingEffectController.h"
#include "battle/engine/CombatManager.h"

namespace Zentor::Tidereach {

namespace StatNodesDetail {

/// Moves one of the effect's target's stats to a whole value, reported as the effect's change.
void SetStatTo(StatusEffectState& effect, Stat stat, int64_t value) {
    effect.Target->CurrentStats->SetStat(&effect, stat, FixedPoint(static_cast<int32_t>(value)));
}

class ModifyStatController final : public AbilityNodeController {
public:
    explicit ModifyStatController(CombatState& state)
        : AbilityNodeController(state, "ModifyStat", "ModifyStatInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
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
    }

private:
    ModifyStatEffect _effect;
    CombatantList _scratch;
};

/// Holds a change of one stat until the end of the target's n-th own turn after it was applied.
template <typename Effect>
class ModifyStatOverTimeController final : public LastingEffectController<Effect> {
    using Base = LastingEffectController<Effect>;

public:
    ModifyStatOverTimeController(CombatState& state, std::string id)
        : Base(state, std::move(id), "ModifyStatOverTimeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        std::optional<InputList<FixedPoint>> amount;
        const std::string* assetsId = nullptr;
        auto lasting = [&] { return Base::ReadLasting(inputs, 2, 4, AbilityBehaviour::Debuff); };
        this->ApplyToTargets(inputs, lasting, [&](Effect& effect, size_t index) {
            if (!amount) {
                amount = inputs.List<FixedPoint>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Amount = amount->ElementAtOrLast(index);
            Base::SetAssetsId(effect, *assetsId);
            ModifyStat(effect, effect.Amount);
        });
    }

    /// At expiry the contribution is taken back and the stat reset even when nothing is left on it.
    void Expire(Effect& effect) override {
        ModifyStat(effect, FixedPoint::Zero);
        effect.Remove();
    }

    /// A cleanse or dispel takes the contribution back as well. Only the first removal does: a spent effect is
    /// removed again at each later turn end of its target, and a contribution a bound held on the stat is not
    /// pushed at again.
    void Undo(Effect& effect) override {
        if (!effect.IsRemoved && effect.Delta != FixedPoint::Zero) {
            ModifyStat(effect, FixedPoint::Zero);
        }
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
};

/// Sleep or stun: the turn engine skips an exhausted combatant's actions.
class ModifyExhaustionOverTimeController final : public LastingEffectController<ModifyExhaustionOverTimeEffect> {
public:
    explicit ModifyExhaustionOverTimeController(CombatState& state)
        : LastingEffectController(state, "ModifyExhaustionOverTime", "ModifyExhaustionOverTimeInputs") {
        if (state.Manager != nullptr) {
            _subscription = state.Manager->StatsModified.Subscribe(
                [this](CombatManager& /*sender*/, const StatsModifiedEventArgs& args) { OnStatsModified(args); });
        }
    }
    ~ModifyExhaustionOverTimeController() override { _subscription.Unsubscribe(); }
    ModifyExhaustionOverTimeController(const ModifyExhaustionOverTimeController&) = delete;
    ModifyExhaustionOverTimeController& operator=(const ModifyExhaustionOverTimeController&) = delete;

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        std::optional<InputList<Exhaustion>> exhaustion;
        const std::string* assetsId = nullptr;
        auto lasting = [&] { return ReadLasting(inputs, 2, 4, AbilityBehaviour::Debuff); };
        ApplyToTargets(inputs, lasting, [&](ModifyExhaustionOverTimeEffect& effect, size_t index) {
            if (!exhaustion) {
                exhaustion = inputs.List<Exhaustion>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Exhaustion = exhaustion->ElementAtOrLast(index);
            SetAssetsId(effect, *assetsId);
            SetStatTo(effect, Stat::Exhaustion, static_cast<int64_t>(effect.Exhaustion));
        });
    }

    /// Wakes or frees the target; made at every removal, so a spent effect resets the stat at each turn end.
    void Undo(ModifyExhaustionOverTimeEffect& effect) override { SetStatTo(effect, Stat::Exhaustion, 0); }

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
};

/// Taunt or stealth; using an ability that breaks stealth ends a stealth effect.
class ModifyTargetConstraintOverTimeController final
    : public LastingEffectController<ModifyTargetConstraintOverTimeEffect> {
public:
    explicit ModifyTargetConstraintOverTimeController(CombatState& state)
        : LastingEffectController(state, "ModifyTargetConstraintOverTime", "ModifyTargetConstraintOverTimeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        std::optional<TargetConstraint> constraint;
        const std::string* assetsId = nullptr;
        auto lasting = [&] { return ReadLasting(inputs, 2, 4, AbilityBehaviour::Debuff); };
        ApplyToTargets(inputs, lasting, [&](ModifyTargetConstraintOverTimeEffect& effect, size_t /*index*/) {
            if (!constraint) {
                constraint = inputs.Required<TargetConstraint>(1);
                assetsId = inputs.Required<const std::string*>(3);
            }
            effect.Constraint = *constraint;
            SetAssetsId(effect, *assetsId);
            SetStatTo(effect, Stat::TargetConstraint, static_cast<int64_t>(effect.Constraint));
        });
    }

    void Undo(ModifyTargetConstraintOverTimeEffect& effect) override { SetStatTo(effect, Stat::TargetConstraint, 0); }

    void OnAbilityExecuted(ModifyTargetConstraintOverTimeEffect& effect, AbilityState& ability) override {
        if (ability.Ability->ShouldBreakStealth && IsStealthed(*effect.Target)) {
            Remove(effect);
        }
    }
};

class GetStatController final : public AbilityNodeController {
public:
    explicit GetStatController(CombatState& state) : AbilityNodeController(state, "CombatantStat", "GetStatInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        if (targets.empty()) {
            return;
        }
        ExecutionResult::Numbers& values = result.SetNumbers();
        values.reserve(targets.size());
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
