// What the ability director shows of one executed ability, taken from the battle at the moment the engine reports
// it: the ability, what it changed, the wave it happened in and, for a landing ability, who lands.
#pragma once

#include "combat/abilities/AbilityResultFactory.h"

#include <memory>
#include <optional>

namespace Zentor::Tidereach::Game {

/// Who a landing ability brings into the room, and against whom.
struct LandingRecord {
    CombatantList PlayerCombatants;
    CombatantList EnemyCombatants;
    /// The wave leader performing the landing ability.
    CombatantState* Combatant = nullptr;

    static LandingRecord Capture(const CombatState& state);
};

struct AbilityExecutionRecord {
    AbilityState* Ability = nullptr;
    std::shared_ptr<AbilityResult> Result;
    int32_t WaveIndex = -1;
    /// Only for a landing ability.
    std::optional<LandingRecord> Landing;

    /// The current combatant's current ability with what collector gathered since it began (attacker and targets
    /// named). A battle without a current combatant or ability is an InvalidOperationException.
    static AbilityExecutionRecord Capture(const CombatState& state, const AbilityResultFactory& collector);
};

/// The combatants of a team, in team order.
CombatantList CombatantsOf(const TeamState& team);

/// The living combatants, in order: the heroes a landing brings in.
CombatantList GetAlivePlayerHeroes(const CombatantList& combatants);

}  // namespace Zentor::Tidereach::Game
