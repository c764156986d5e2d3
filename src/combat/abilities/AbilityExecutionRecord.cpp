/*
 * Takes the facts about an executed ability out of the live battle state at one moment. The
 * ability's capture checks the turn order first, then asks the collector for a result, and fills
 * in the landing part for a landing ability alone. Combatants are kept as raw pointers, so a
 * record owns none of them.
 */
#include "combat/abilities/AbilityExecutionRecord.h"

#include "battle/state/StateQueries.h"

namespace Zentor::Tidereach::Game {

LandingRecord LandingRecord::Capture(const CombatState& state) {
    // A battle may have no current wave here; the landing then has an empty enemy list.
    const WaveState* wave = state.Dungeon->CurrentWave;
    return LandingRecord{CombatantsOf(*state.Players), wave != nullptr ? CombatantsOf(*wave->Npcs) : CombatantList{},
                         state.CurrentTurnOrder->CurrentCombatant};
}

AbilityExecutionRecord AbilityExecutionRecord::Capture(const CombatState& state,
                                                       const AbilityResultFactory& collector) {
    const TurnOrderState& turnOrder = *state.CurrentTurnOrder;
    if (turnOrder.CurrentCombatant == nullptr || turnOrder.CurrentCombatant->CurrentAbility == nullptr) {
        throw Commons::InvalidOperationException("An ability was executed without a current combatant and ability.");
    }
    AbilityExecutionRecord record;
    record.Ability = turnOrder.CurrentCombatant->CurrentAbility;
    // The check above means the collector does not take its early return, so this result names its
    // attacker and targets.
    record.Result = collector.Create(turnOrder, true);
    record.WaveIndex = state.Dungeon->CurrentWaveIndex;
    if (record.Ability->Ability->Type == AbilityType::Landing) {
        record.Landing = LandingRecord::Capture(state);
    }
    return record;
}

CombatantList CombatantsOf(const TeamState& team) {
    CombatantList combatants;
    combatants.reserve(team.Combatants.size());
    for (const auto& combatant : team.Combatants) {
        combatants.push_back(combatant.get());
    }
    return combatants;
}

CombatantList GetAlivePlayerHeroes(const CombatantList& combatants) {
    return GetAllAlive(combatants);
}

}  // namespace Zentor::Tidereach::Game
