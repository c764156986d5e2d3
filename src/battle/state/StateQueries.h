// Side-effect-free questions about the battle state, shared by the turn engine, the enemy AI, the ability nodes and
// the combat screen. Only the random rows of GetTargets change anything: they draw from the battle's generator.
#pragma once

#include <boost/describe/enum.hpp>

#include "battle/state/CombatState.h"

namespace Zentor::Tidereach {

/// Whom a targeting input names.
enum class Target : int32_t {
    All = 0,
    Self = 1,
    SelectedEnemy = 2,
    SelectedAlly = 3,
    AllEnemies = 4,
    AllAllies = 5,
    RandomAliveEnemy = 6,
    RandomDeadAlly = 7,
    RandomAliveAlly = 8,
};
BOOST_DESCRIBE_ENUM(Target, All, Self, SelectedEnemy, SelectedAlly, AllEnemies, AllAllies, RandomAliveEnemy,
                    RandomDeadAlly, RandomAliveAlly)

/// The value of the TargetConstraint stat: taunting combatants must be targeted, stealthed ones must not.
enum class TargetConstraint : int32_t { None = 0, MustBeTargeted = 1, MustNotBeTargeted = -1 };
BOOST_DESCRIBE_ENUM(TargetConstraint, None, MustBeTargeted, MustNotBeTargeted)

/// The value of the Exhaustion stat: an exhausted combatant's turns are skipped.
enum class Exhaustion : int32_t { None = 0, Sleeping = 1, Stunned = 2 };
BOOST_DESCRIBE_ENUM(Exhaustion, None, Sleeping, Stunned)

/// The integer part of a stat value, rounded down, as the enumerations above store it.
inline int64_t IntegerPart(FixedPoint value) {
    return value.RawValue() >> 32;
}

inline TargetConstraint GetTargetConstraint(const StatsState& stats) {
    return static_cast<TargetConstraint>(IntegerPart(stats.Get(Stat::TargetConstraint)));
}
inline Exhaustion GetExhaustion(const StatsState& stats) {
    return static_cast<Exhaustion>(IntegerPart(stats.Get(Stat::Exhaustion)));
}
/// The current value over the starting value; one means unchanged.
FixedPoint GetAsPercentage(const StatsState& stats, Stat stat);

inline FixedPoint Health(const CombatantState& combatant) {
    return combatant.CurrentStats->Get(Stat::Health);
}
FixedPoint HealthAsPercentage(const CombatantState& combatant);
inline bool IsDead(const CombatantState& combatant) {
    return Health(combatant) <= FixedPoint::Zero;
}
inline bool IsAlive(const CombatantState& combatant) {
    return !IsDead(combatant);
}
inline bool IsStealthed(const CombatantState& c) {
    return GetTargetConstraint(*c.CurrentStats) == TargetConstraint::MustNotBeTargeted;
}
inline bool IsTaunted(const CombatantState& c) {
    return GetTargetConstraint(*c.CurrentStats) == TargetConstraint::MustBeTargeted;
}
inline bool IsExhausted(const CombatantState& c) {
    return GetExhaustion(*c.CurrentStats) != Exhaustion::None;
}
inline bool IsSleeping(const CombatantState& c) {
    return GetExhaustion(*c.CurrentStats) == Exhaustion::Sleeping;
}
inline bool IsStunned(const CombatantState& c) {
    return GetExhaustion(*c.CurrentStats) == Exhaustion::Stunned;
}
inline bool IsDeadOrExhausted(const CombatantState& c) {
    return IsDead(c) || IsExhausted(c);
}
inline bool IsNpc(const CombatantState& c) {
    return c.Type == CombatantType::Npc;
}
inline bool IsPlayer(const CombatantState& c) {
    return c.Type == CombatantType::Player;
}
bool IsRace(const CombatantState& c, CharacterRace race);
bool IsColor(const CombatantState& c, CharacterColor color);
bool IsHeroRole(const CombatantState& c, HeroRole role);
bool IsHeroRarity(const CombatantState& c, HeroRarity rarity);
bool IsNpcType(const CombatantState& c, NpcType type);

CombatantList GetAllDead(const CombatantList& combatants);
CombatantList GetAllAlive(const CombatantList& combatants);
/// Taunting combatants when any living one taunts; otherwise the living that are not stealthed, unless all are.
CombatantList GetTargetable(const CombatantList& combatants);

inline bool IsBuff(const AbilityState& a) {
    return a.Ability->Behaviour == AbilityBehaviour::Buff;
}
inline bool IsDebuff(const AbilityState& a) {
    return a.Ability->Behaviour == AbilityBehaviour::Debuff;
}
inline bool IsHealthAbility(const AbilityState& a) {
    return a.Ability->MainAffectedStat == Stat::Health;
}
inline bool IsBuff(const StatusEffectState& e) {
    return e.Behaviour == AbilityBehaviour::Buff;
}
inline bool IsDebuff(const StatusEffectState& e) {
    return e.Behaviour == AbilityBehaviour::Debuff;
}

/// Allies of the current combatant in turn order, itself and the dead included.
CombatantList GetAllies(const TurnOrderState& turnOrder);
CombatantList GetEnemies(const TurnOrderState& turnOrder);
/// All allies, then the targetable enemies.
CombatantList GetTargetable(const TurnOrderState& turnOrder);
CombatantState& GetSelectedAlly(const TurnOrderState& turnOrder);
CombatantState& GetSelectedEnemy(const TurnOrderState& turnOrder);
CombatantState* GetCombatant(const TurnOrderState& turnOrder, const Guid& id);
/// The combatant who acts `index` turns after the current one, skipping the dead.
CombatantState& GetCombatantByTurnOrder(const TurnOrderState& turnOrder, int32_t index);
/// Resolves a selector to combatants. A random row without a candidate gives an empty list.
CombatantList GetTargets(TurnOrderState& turnOrder, Target target, bool randomPerTurn);
/// The same into `targets`, reusing its storage.
void GetTargets(TurnOrderState& turnOrder, Target target, bool randomPerTurn, CombatantList& targets);

/// A player by id, or an enemy of the current wave; null otherwise.
CombatantState* GetCombatant(const CombatState& state, const Guid& id);

}  // namespace Zentor::Tidereach
