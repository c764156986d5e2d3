/*
 * Captures one turn start as a record that a director can play later; flags and effects are fixed
 * here, while the combatants stay pointers into the live battle.
 */
#include "combat/turns/TurnStartRecord.h"

#include "battle/state/StateQueries.h"
#include "combat/abilities/AbilityExecutionRecord.h"
#include "combat/turns/TurnStartCollector.h"

namespace Zentor::Tidereach::Game {

TurnStartRecord TurnStartRecord::Capture(const CombatState& state, const TurnStartCollector& collector) {
    CombatantState* current = state.CurrentTurnOrder->CurrentCombatant;
    const WaveState* wave = state.Dungeon->CurrentWave;
    if (current == nullptr || wave == nullptr) {
        throw Commons::InvalidOperationException("A turn started without a current combatant or wave.");
    }
    TurnStartRecord record;
    record.CurrentCombatant = current;
    record.PlayerCombatants = CombatantsOf(*state.Players);
    record.EnemyCombatants = CombatantsOf(*wave->Npcs);
    // A lost battle counts too: with every hero dead and enemies still standing this is true, so
    // ShowsTurn becomes false.
    record.IsWaveCompleted = wave->IsCompleted() || state.Players->AllDead();
    for (const auto& effect : current->StatusEffects()) {
        record.StatusEffects.push_back(CachedStatusEffectFactory::Create(*effect));
    }
    record.Result = collector.Create(*state.CurrentTurnOrder);
    record.IsCurrentCombatantAlive = IsAlive(*current);
    // A combatant killed by its own tick is not shown a turn, yet Result can still hold that tick
    // for playback.
    record.ShowsTurn = record.IsCurrentCombatantAlive && !record.IsWaveCompleted;
    return record;
}

}  // namespace Zentor::Tidereach::Game
