// The status effects that ability nodes attach to combatants, and the instant effects they use to describe one
// change. Each class is its own kind: a combatant holds at most one effect object of each.
#pragma once

#include "battle/abilities/NodeEnums.h"

namespace Zentor::Tidereach {

/// An effect that carries an amount.
class StatEffectBase : public StatusEffectState {
public:
    FixedPoint Amount;
};

/// A change of health: the critical chance of the origin is taken when the effect is applied.
class HealthEffect : public StatEffectBase {
public:
    FixedPoint CriticalFactor;
    FixedPoint CriticalMultiplier;
};

class DamageEffect : public HealthEffect {
public:
    CharacterColor Color = CharacterColor::None;
    /// Carried with the damage but not used in the calculation.
    FixedPoint PiercingFactor;
};
class DamageOverTimeEffect final : public DamageEffect {};
class HealEffect final : public HealthEffect {};
class HealOverTimeEffect final : public HealthEffect {};

class ModifyStatEffect final : public StatEffectBase {
public:
    Tidereach::Stat Stat = Tidereach::Stat::Health;
    Tidereach::Difference Difference = Tidereach::Difference::Relative;
};

/// A stat bonus or malus held for some of the target's turns.
class ModifyStatOverTimeEffectBase : public StatEffectBase {
public:
    /// The change this effect has made to its stat and not yet taken back.
    FixedPoint Delta;
    virtual Tidereach::Stat GetStat() const = 0;
};
#define TIDEREACH_STAT_OVER_TIME_EFFECT(Name, StatName)      \
    class Name final : public ModifyStatOverTimeEffectBase { \
    public:                                                  \
        Tidereach::Stat GetStat() const override {           \
            return Stat::StatName;                           \
        }                                                    \
    }
TIDEREACH_STAT_OVER_TIME_EFFECT(ModifyAttackOverTimeEffect, Attack);
TIDEREACH_STAT_OVER_TIME_EFFECT(ModifyCriticalOverTimeEffect, Critical);
TIDEREACH_STAT_OVER_TIME_EFFECT(ModifyHealFactorOverTimeEffect, HealFactor);
TIDEREACH_STAT_OVER_TIME_EFFECT(ModifySpeedOverTimeEffect, Speed);
TIDEREACH_STAT_OVER_TIME_EFFECT(ModifySpiritOverTimeEffect, Spirit);
#undef TIDEREACH_STAT_OVER_TIME_EFFECT

class ModifyExhaustionOverTimeEffect final : public StatusEffectState {
public:
    Tidereach::Exhaustion Exhaustion = Tidereach::Exhaustion::None;
};

class ModifyTargetConstraintOverTimeEffect final : public StatusEffectState {
public:
    TargetConstraint Constraint = TargetConstraint::None;
};

/// Makes the target's second, third or fourth active ability unusable.
class MuteAbilitiesOverTimeEffect final : public StatusEffectState {
public:
    bool AffectAbility2 = false;
    bool AffectAbility3 = false;
    bool AffectAbility4 = false;
};

/// Makes the target use its first active ability right after the current action.
class TriggerAbilityEffect final : public StatusEffectState {
public:
    AbilityState* TriggeredAbility = nullptr;
    /// Also needs a living target and a ready ability.
    bool IsActive() const override;
};

}  // namespace Zentor::Tidereach
