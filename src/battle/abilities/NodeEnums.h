// The choices that ability nodes read from their inputs. Design data names them by member name or number.
#pragma once

#include <boost/describe/enum.hpp>

#include "battle/abilities/NodeInputs.h"

namespace Zentor::Tidereach {

/// What "TargetsFilter" yields: the passing combatants, or one truth value a combatant.
enum class TargetOutput : int32_t { Combatants = 0, Booleans = 1 };
BOOST_DESCRIBE_ENUM(TargetOutput, Combatants, Booleans)

enum class ExtremeCondition : int32_t {
    LowestPercentage = 0,
    LowestValue = 1,
    HighestValue = 2,
    HighestPercentage = 3
};
BOOST_DESCRIBE_ENUM(ExtremeCondition, LowestPercentage, LowestValue, HighestValue, HighestPercentage)

enum class LogicalOperator : int32_t { Or = 0, And = 1, Not = 2 };
BOOST_DESCRIBE_ENUM(LogicalOperator, Or, And, Not)

/// A state that "TargetsFilter" tests a combatant for (note that the race, colour, role, rarity and enemy-kind rows
/// are not numbered as those enumerations are).
enum class TargetState : int32_t {
    Any,
    Alive,
    Dead,
    Ally,
    Enemy,
    Self,
    Npc,
    Player,
    Stealthed,
    Taunted,
    Exhausted,
    Sleeping,
    Stunned,
    RaceVale,
    RaceHuman,
    RaceMire,
    ColorBlue,
    ColorGreen,
    ColorRed,
    ColorPurple,
    ColorYellow,
    HeroRoleDamage,
    HeroRoleSupport,
    HeroRoleTank,
    HeroRarityRare,
    HeroRarityLegendary,
    HeroRarityEpic,
    NpcTypeMiniboss,
    NpcTypeMinion,
    NpcTypeNormal,
    NpcTypeRaidBoss,
};
BOOST_DESCRIBE_ENUM(TargetState, Any, Alive, Dead, Ally, Enemy, Self, Npc, Player, Stealthed, Taunted, Exhausted,
                    Sleeping, Stunned, RaceVale, RaceHuman, RaceMire, ColorBlue, ColorGreen, ColorRed, ColorPurple,
                    ColorYellow, HeroRoleDamage, HeroRoleSupport, HeroRoleTank, HeroRarityRare, HeroRarityLegendary,
                    HeroRarityEpic, NpcTypeMiniboss, NpcTypeMinion, NpcTypeNormal, NpcTypeRaidBoss)

/// Whether "ModifyStat" adds its amount or sets the stat to it.
enum class Difference : int32_t { Relative = 0, Absolute = 1 };
BOOST_DESCRIBE_ENUM(Difference, Relative, Absolute)

/// What "CombatantStat" reads: the current value, the share of the starting value, or the starting value.
enum class ValueCondition : int32_t { Absolute = 0, Percentage = 1, Initial = 2 };
BOOST_DESCRIBE_ENUM(ValueCondition, Absolute, Percentage, Initial)

enum class ArithmeticOperation : int32_t { Multiply = 0, Divide = 1, Add = 2, Subtract = 3 };
BOOST_DESCRIBE_ENUM(ArithmeticOperation, Multiply, Divide, Add, Subtract)

enum class RelationalOperator : int32_t {
    Equal = 0,
    NotEqual = 1,
    GreaterThan = 2,
    GreaterThanOrEqual = 3,
    LessThan = 4,
    LessThanOrEqual = 5,
};
BOOST_DESCRIBE_ENUM(RelationalOperator, Equal, NotEqual, GreaterThan, GreaterThanOrEqual, LessThan, LessThanOrEqual)

/// Whether a "Condition" holds when any comparison does or only when all do.
enum class Scope : int32_t { Any = 0, All = 1 };
BOOST_DESCRIBE_ENUM(Scope, Any, All)

enum class Measure : int32_t { Average = 0, Median = 1, Mode = 2, Sum = 3, Highest = 4, Lowest = 5, Span = 6 };
BOOST_DESCRIBE_ENUM(Measure, Average, Median, Mode, Sum, Highest, Lowest, Span)

/// Which effects the effect-handling nodes see (numbered differently from AbilityBehaviour).
enum class StatusEffectBehaviour : int32_t { Any = 0, Buff = 1, Debuff = 2 };
BOOST_DESCRIBE_ENUM(StatusEffectBehaviour, Any, Buff, Debuff)

enum class RemoveCondition : int32_t { All = 0, Random = 1 };
BOOST_DESCRIBE_ENUM(RemoveCondition, All, Random)

TIDEREACH_INPUT_TYPE_NAME(TargetOutput, "TargetOutput");
TIDEREACH_INPUT_TYPE_NAME(ExtremeCondition, "ExtremeCondition");
TIDEREACH_INPUT_TYPE_NAME(LogicalOperator, "LogicalOperator");
TIDEREACH_INPUT_TYPE_NAME(TargetState, "TargetState");
TIDEREACH_INPUT_TYPE_NAME(Difference, "Difference");
TIDEREACH_INPUT_TYPE_NAME(ValueCondition, "ValueCondition");
TIDEREACH_INPUT_TYPE_NAME(ArithmeticOperation, "ArithmeticOperation");
TIDEREACH_INPUT_TYPE_NAME(RelationalOperator, "RelationalOperator");
TIDEREACH_INPUT_TYPE_NAME(Scope, "Scope");
TIDEREACH_INPUT_TYPE_NAME(Measure, "Measure");
TIDEREACH_INPUT_TYPE_NAME(StatusEffectBehaviour, "StatusEffectBehaviour");
TIDEREACH_INPUT_TYPE_NAME(RemoveCondition, "RemoveCondition");

}  // namespace Zentor::Tidereach
