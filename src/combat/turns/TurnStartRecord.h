// What the turn-started director shows of one turn start, taken from the battle when the engine names the combatant
// whose turn it is: the turn start's own changes, a snapshot of that combatant's effects, and whether the turn is
// shown at all.
#pragma once

#include "battle/state/CombatState.h"
#include "combat/abilities/AbilityResult.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class TurnStartCollector;

struct TurnStartRecord {
    CombatantState* CurrentCombatant = nullptr;
    CombatantList PlayerCombatants;
    CombatantList EnemyCombatants;
    std::shared_ptr<AbilityResult> Result = std::make_shared<AbilityResult>();
    /// The wave is won, or every hero is dead.
    bool IsWaveCompleted = false;
    /// The current combatant's effects as they were at the turn start.
    std::vector<CachedStatusEffect> StatusEffects;
    /// The combatant lived through its turn start and the wave goes on: the strip moves, the ability row and the
    /// turn markers follow. Decided now, so that the strip's bookkeeping advances exactly for the turns it shows.
    bool ShowsTurn = false;
    /// The current combatant lived through its turn start's ticks.
    bool IsCurrentCombatantAlive = true;

    /// A battle without a current combatant or wave is an InvalidOperationException.
    static TurnStartRecord Capture(const CombatState& state, const TurnStartCollector& collector);
};

}  // namespace Zentor::Tidereach::Game
