/*
 * Answers the battle's questions about combatants: what they are, who is alive, who stands on
 * which side, and whom an ability's target setting means. Sides are relative, judged by comparing
 * Type with that of the turn order's CurrentCombatant, which therefore must be set before the
 * ally, enemy and target queries run. The returned lists hold plain pointers in the order of the
 * source list and own nothing. Random picks are left to TurnOrderState.
 */
#include "battle/state/StateQueries.h"

#include <algorithm>

namespace Zentor::Tidereach {

// The result is a fraction, not a number up to 100: 50 left of an initial 200 gives a quarter, and
// a stat raised above its start gives more than 1. The initial value is the divisor, so the stat
// must not have started at zero.
FixedPoint GetAsPercentage(const StatsState& stats, Stat stat) {
    return stats.Get(stat) / StatExtensions::Get(stats.InitialStats, stat);
}

FixedPoint HealthAsPercentage(const CombatantState& combatant) {
    return GetAsPercentage(*combatant.CurrentStats, Stat::Health);
}

bool IsRace(const CombatantState& c, CharacterRace race) {
    return c.Character->Race == race;
}

bool IsColor(const CombatantState& c, CharacterColor color) {
    return c.Combatant->Color == color;
}

// A character without hero attributes matches no role; the presence check has to come before the
// attributes are read.
bool IsHeroRole(const CombatantState& c, HeroRole role) {
    return c.Character->HeroAttributes && c.Character->HeroAttributes->Role == role;
}

bool IsHeroRarity(const CombatantState& c, HeroRarity rarity) {
    return c.Character->HeroAttributes && c.Character->HeroAttributes->Rarity == rarity;
}

bool IsNpcType(const CombatantState& c, NpcType type) {
    return c.Character->NpcAttributes && c.Character->NpcAttributes->Type == type;
}

CombatantList GetAllDead(const CombatantList& combatants) {
    CombatantList result;
    std::copy_if(combatants.begin(), combatants.end(), std::back_inserter(result), [](auto* c) { return IsDead(*c); });
    return result;
}

CombatantList GetAllAlive(const CombatantList& combatants) {
    CombatantList result;
    std::copy_if(combatants.begin(), combatants.end(), std::back_inserter(result), [](auto* c) { return IsAlive(*c); });
    return result;
}

// Narrows a list to those who may be chosen: the living, and among them only the ones whose
// constraint fits. With three alive, of whom one is taunting and alone has MustBeTargeted, the
// result is that one.
CombatantList GetTargetable(const CombatantList& combatants) {
    CombatantList alive = GetAllAlive(combatants);
    // Looks at the living only, so a dead taunter does not restrict the choice.
    const bool anyTaunting = std::any_of(alive.begin(), alive.end(), [](auto* c) { return IsTaunted(*c); });
    const TargetConstraint constraint = anyTaunting ? TargetConstraint::MustBeTargeted : TargetConstraint::None;
    CombatantList filtered;
    std::copy_if(alive.begin(), alive.end(), std::back_inserter(filtered),
                 [&](auto* c) { return GetTargetConstraint(*c->CurrentStats) == constraint; });
    // When nobody has the wanted constraint, all the living stay targetable; the result is empty
    // only if nobody is alive.
    return filtered.empty() ? alive : filtered;
}

// Includes the current combatant itself and the dead; callers that want the living must filter.
CombatantList GetAllies(const TurnOrderState& turnOrder) {
    CombatantList result;
    const CombatantType type = turnOrder.CurrentCombatant->Type;
    std::copy_if(turnOrder.Combatants.begin(), turnOrder.Combatants.end(), std::back_inserter(result),
                 [&](auto* c) { return c->Type == type; });
    return result;
}

CombatantList GetEnemies(const TurnOrderState& turnOrder) {
    CombatantList result;
    const CombatantType type = turnOrder.CurrentCombatant->Type;
    std::copy_if(turnOrder.Combatants.begin(), turnOrder.Combatants.end(), std::back_inserter(result),
                 [&](auto* c) { return c->Type != type; });
    return result;
}

// Allies come first and unfiltered, dead ones included; life and taunt rules apply to the enemies
// alone.
CombatantList GetTargetable(const TurnOrderState& turnOrder) {
    CombatantList result = GetAllies(turnOrder);
    CombatantList enemies = GetTargetable(GetEnemies(turnOrder));
    result.insert(result.end(), enemies.begin(), enemies.end());
    return result;
}

namespace StateQueriesDetail {
// Expects exactly one selected combatant on the wanted side and throws for none or several. One
// ally and one enemy selected together is fine, since the other side is skipped.
CombatantState& SingleSelected(const TurnOrderState& turnOrder, bool ally) {
    const CombatantType type = turnOrder.CurrentCombatant->Type;
    CombatantState* found = nullptr;
    for (CombatantState* c : turnOrder.SelectedCombatants) {
        if ((c->Type == type) == ally) {
            if (found != nullptr) {
                throw Commons::InvalidOperationException("Sequence contains more than one matching element");
            }
            found = c;
        }
    }
    if (found == nullptr) {
        throw Commons::InvalidOperationException("Sequence contains no matching element");
    }
    return *found;
}
}  // namespace StateQueriesDetail

CombatantState& GetSelectedAlly(const TurnOrderState& turnOrder) {
    return StateQueriesDetail::SingleSelected(turnOrder, true);
}

CombatantState& GetSelectedEnemy(const TurnOrderState& turnOrder) {
    return StateQueriesDetail::SingleSelected(turnOrder, false);
}

CombatantState* GetCombatant(const TurnOrderState& turnOrder, const Guid& id) {
    for (CombatantState* c : turnOrder.Combatants) {
        if (c->Id() == id) {
            return c;
        }
    }
    return nullptr;
}

// Counts `index` places on from the current combatant, wrapping round. With A, B, C, D alive and C
// current (position 2), index 3 gives 5 % 4 = 1, so B; index 0 gives C. A negative index steps
// back but does not wrap: -2 gives A, -3 throws.
CombatantState& GetCombatantByTurnOrder(const TurnOrderState& turnOrder, int32_t index) {
    CombatantList list;
    for (CombatantState* c : turnOrder.Combatants) {
        // The current combatant counts even when dead, as the position is measured from it.
        if (IsAlive(*c) || c == turnOrder.CurrentCombatant) {
            list.push_back(c);
        }
    }
    auto found = std::find(list.begin(), list.end(), turnOrder.CurrentCombatant);
    // If the current combatant is not in the list, -1 makes index 1 mean the first entry, while
    // index 0 throws.
    const int64_t position = found == list.end() ? -1 : found - list.begin();
    const auto count = static_cast<int64_t>(list.size());
    // Added in 64 bits, so a large index cannot overflow.
    const int64_t sum = static_cast<int64_t>(index) + position;
    if (count == 0 || sum < 0) {
        throw Commons::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return *list[sum % count];
}

CombatantList GetTargets(TurnOrderState& turnOrder, Target target, bool randomPerTurn) {
    CombatantList targets;
    GetTargets(turnOrder, target, randomPerTurn, targets);
    return targets;
}

// `targets` is emptied before anything is read, so it must not be the turn order's own Combatants
// or SelectedCombatants list. If a selected target is missing or ambiguous, the exception leaves
// it empty.
void GetTargets(TurnOrderState& turnOrder, Target target, bool randomPerTurn, CombatantList& targets) {
    targets.clear();
    // A random pick that returns null adds nothing, so the caller gets an empty list and not a
    // null entry.
    auto addOne = [&](CombatantState* combatant) {
        if (combatant != nullptr) {
            targets.push_back(combatant);
        }
    };
    const CombatantType type = turnOrder.CurrentCombatant->Type;
    switch (target) {
        case Target::Self:
            targets.push_back(turnOrder.CurrentCombatant);
            return;
        case Target::SelectedEnemy:
            targets.push_back(&GetSelectedEnemy(turnOrder));
            return;
        case Target::SelectedAlly:
            targets.push_back(&GetSelectedAlly(turnOrder));
            return;
        case Target::AllEnemies:
        case Target::AllAllies:
            // A fresh result list then grows once, not once a doubling.
            targets.reserve(turnOrder.Combatants.size());
            for (CombatantState* c : turnOrder.Combatants) {
                // One loop serves both sides: same type must equal "allies wanted". The dead are
                // not filtered out.
                if ((c->Type == type) == (target == Target::AllAllies)) {
                    targets.push_back(c);
                }
            }
            return;
        case Target::RandomAliveEnemy:
            addOne(turnOrder.GetRandomAliveEnemy(randomPerTurn));
            return;
        case Target::RandomDeadAlly:
            addOne(turnOrder.GetRandomDeadAlly(randomPerTurn));
            return;
        case Target::RandomAliveAlly:
            addOne(turnOrder.GetRandomAliveAlly(randomPerTurn));
            return;
        default:
            // Any other target means everyone in the turn order, both sides, dead or alive.
            targets = turnOrder.Combatants;
            return;
    }
}

// Searches the players first, then the current wave only; a combatant of another wave is not
// found. With no current wave just the players are searched. The state keeps ownership of the
// result.
CombatantState* GetCombatant(const CombatState& state, const Guid& id) {
    for (const auto& c : state.Players->Combatants) {
        if (c->Id() == id) {
            return c.get();
        }
    }
    if (WaveState* wave = state.Dungeon->CurrentWave) {
        for (const auto& c : wave->Npcs->Combatants) {
            if (c->Id() == id) {
                return c.get();
            }
        }
    }
    return nullptr;
}

}  // namespace Zentor::Tidereach
