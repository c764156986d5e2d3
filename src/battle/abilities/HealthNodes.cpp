// Nodes that change health: instant damage and healing, and the effects that repeat them at the target's turns.
#include "battle/abilities/LastingEffectController.h"

namespace Zentor::Tidereach {

namespace HealthNodesDetail {

/// Doubles the amount (or applies the node's multiplier) on a critical roll: one draw, always made, in 0 to 98.
FixedPoint ApplyCriticalValue(IRandom& random, FixedPoint amount, FixedPoint factor, FixedPoint multiplier) {
    const int64_t chance = IntegerPart(factor);
    const int32_t roll = random.Next(0, 99);
    if (roll >= chance) {
        return amount;
    }
    return multiplier == FixedPoint::Zero ? amount * FixedPoint::Two : amount * multiplier;
}

/// The colour wheel, read once for the colours of the enumeration; any other colour is still asked of the wheel, and
/// fails there.
class ElementalTable {
public:
    /// The one table of the process: the wheel is fixed, and every battle's damage controllers read it.
    static const ElementalTable& Shared() {
        static const ElementalTable table;
        return table;
    }

    ElementalTable() {
        for (size_t i = 0; i < _byColor.size(); ++i) {
            _byColor[i] = _wheel.Get(static_cast<CharacterColor>(i));
        }
    }

    const ElementalAffinity& Get(CharacterColor color) const {
        const auto index = static_cast<size_t>(color);
        return index < _byColor.size() ? _byColor[index] : _wheel.Get(color);
    }

private:
    ElementalAffinities _wheel;
    std::array<ElementalAffinity, static_cast<size_t>(CharacterColor::Yellow) + 1> _byColor;
};

/// Two against the colour the attacker's colour is strong against, a half against the one it is weak against.
FixedPoint ElementalMultiplier(const ElementalTable& affinities, CharacterColor origin, CharacterColor target) {
    const ElementalAffinity& affinity = affinities.Get(origin);
    if (affinity.StrongTo != CharacterColor::None && affinity.StrongTo == target) {
        return FixedPoint::Two;
    }
    if (affinity.WeakTo != CharacterColor::None && affinity.WeakTo == target) {
        return FixedPoint::Half;
    }
    return FixedPoint::One;
}

/// The shield takes the whole damage first; health gets only what a used-up shield could not absorb.
FixedPoint ApplyShield(HealthEffect& effect, FixedPoint amount) {
    StatsState& stats = *effect.Target->CurrentStats;
    const FixedPoint shield = stats.Get(Stat::Shield);
    if (shield <= FixedPoint::Zero) {
        return amount;
    }
    const FixedPoint left = stats.ModifyStat(&effect, Stat::Shield, amount);
    return left == FixedPoint::Zero ? amount + shield : FixedPoint::Zero;
}

FixedPoint DamageAmount(IRandom& random, const ElementalTable& affinities, DamageEffect& effect) {
    const FixedPoint multiplier = ElementalMultiplier(affinities, effect.Origin->Combatant->Color, effect.Color);
    FixedPoint amount = effect.Amount * multiplier;
    amount = ApplyCriticalValue(random, amount, effect.CriticalFactor, effect.CriticalMultiplier);
    return ApplyShield(effect, -amount);
}

FixedPoint HealAmount(IRandom& random, HealthEffect& effect) {
    const FixedPoint amount = effect.Amount * effect.Target->CurrentStats->Get(Stat::HealFactor);
    return ApplyCriticalValue(random, amount, effect.CriticalFactor, effect.CriticalMultiplier);
}

/// One health change described by an active effect, within 0 and the target's starting health.
template <typename Calculate>
void ExecuteHealth(HealthEffect& effect, Calculate calculate) {
    if (!effect.IsActive()) {
        return;
    }
    const FixedPoint amount = calculate();
    StatsState& stats = *effect.Target->CurrentStats;
    stats.ModifyStat(&effect, Stat::Health, amount, stats.InitialStats.Health);
    effect.CurrentDuration += 1;
}

/// The per-target inputs of a health node, read once at its first target.
struct HealthInputs {
    InputList<FixedPoint> Amount;
    InputList<FixedPoint> CriticalMultiplier;
    InputList<CharacterColor> Color;
    InputList<FixedPoint> PiercingFactor;
};

void InitializeHealth(HealthEffect& effect, const HealthInputs& inputs, size_t index) {
    effect.Amount = inputs.Amount.ElementAtOrLast(index);
    effect.CriticalFactor = effect.Origin->CurrentStats->Get(Stat::Critical);
    effect.CriticalMultiplier = inputs.CriticalMultiplier.ElementAtOrLast(index);
}

void InitializeDamage(DamageEffect& effect, const HealthInputs& inputs, size_t index) {
    InitializeHealth(effect, inputs, index);
    effect.Color = inputs.Color.ElementAtOrLast(index);
    effect.PiercingFactor = inputs.PiercingFactor.ElementAtOrLast(index);
}

class DamageController final : public AbilityNodeController {
public:
    explicit DamageController(CombatState& state) : AbilityNodeController(state, "Damage", "DamageInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<HealthInputs> read;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            _effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(), 1, std::nullopt);
            if (!read) {
                read = HealthInputs{inputs.List<FixedPoint>(1), inputs.List<FixedPoint>(4, FixedPoint::Two),
                                    inputs.List<CharacterColor>(2), inputs.List<FixedPoint>(3)};
            }
            InitializeDamage(_effect, *read, index);
            ExecuteHealth(_effect, [&] { return DamageAmount(Random(), _affinities, _effect); });
        });
    }

private:
    DamageEffect _effect;
    const ElementalTable& _affinities = ElementalTable::Shared();
    CombatantList _scratch;
};

class HealController final : public AbilityNodeController {
public:
    explicit HealController(CombatState& state) : AbilityNodeController(state, "Heal", "HealInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        std::optional<HealthInputs> read;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            _effect.Initialize(inputs.Node().Blueprint->Controller, &target, &CurrentCombatant(), 1, std::nullopt);
            if (!read) {
                read = HealthInputs{inputs.List<FixedPoint>(1), inputs.List<FixedPoint>(2, FixedPoint::Two), {}, {}};
            }
            InitializeHealth(_effect, *read, index);
            ExecuteHealth(_effect, [&] { return HealAmount(Random(), _effect); });
        });
    }

private:
    HealEffect _effect;
    CombatantList _scratch;
};

/// Damage at each of the target's turn starts while the effect lasts; the amounts are fixed when it is applied.
class DamageOverTimeController final : public LastingEffectController<DamageOverTimeEffect> {
public:
    explicit DamageOverTimeController(CombatState& state)
        : LastingEffectController(state, "DamageOverTime", "DamageOverTimeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        std::optional<HealthInputs> read;
        const std::string* assetsId = nullptr;
        auto lasting = [&] { return ReadLasting(inputs, 4, 7, AbilityBehaviour::Debuff); };
        ApplyToTargets(inputs, lasting, [&](DamageOverTimeEffect& effect, size_t index) {
            if (!read) {
                read = HealthInputs{inputs.List<FixedPoint>(1), inputs.List<FixedPoint>(6, FixedPoint::Two),
                                    inputs.List<CharacterColor>(2), inputs.List<FixedPoint>(3)};
                assetsId = inputs.Required<const std::string*>(5);
            }
            InitializeDamage(effect, *read, index);
            SetAssetsId(effect, *assetsId);
        });
    }

    /// The health command steps the effect's time itself, and only while it is active.
    void OnOwnTurnStart(DamageOverTimeEffect& effect) override {
        ExecuteHealth(effect, [&] { return DamageAmount(Random(), _affinities, effect); });
    }

private:
    const ElementalTable& _affinities = ElementalTable::Shared();
};

class HealOverTimeController final : public LastingEffectController<HealOverTimeEffect> {
public:
    explicit HealOverTimeController(CombatState& state)
        : LastingEffectController(state, "HealOverTime", "HealOverTimeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        std::optional<HealthInputs> read;
        const std::string* assetsId = nullptr;
        auto lasting = [&] { return ReadLasting(inputs, 2, 7, AbilityBehaviour::Buff); };
        ApplyToTargets(inputs, lasting, [&](HealOverTimeEffect& effect, size_t index) {
            if (!read) {
                read = HealthInputs{inputs.List<FixedPoint>(1), inputs.List<FixedPoint>(4, FixedPoint::Two), {}, {}};
                assetsId = inputs.Required<const std::string*>(3);
            }
            InitializeHealth(effect, *read, index);
            SetAssetsId(effect, *assetsId);
        });
    }

    void OnOwnTurnStart(HealOverTimeEffect& effect) override {
        ExecuteHealth(effect, [&] { return HealAmount(Random(), effect); });
    }
};

}  // namespace HealthNodesDetail

void AddHealthNodeControllers(CompositeAbilityNodeController& registry, CombatState& state) {
    using namespace HealthNodesDetail;
    registry.Add(std::make_unique<DamageController>(state));
    registry.Add(std::make_unique<DamageOverTimeController>(state));
    registry.Add(std::make_unique<HealController>(state));
    registry.Add(std::make_unique<HealOverTimeController>(state));
}

}  // namespace Zentor::Tidereach
