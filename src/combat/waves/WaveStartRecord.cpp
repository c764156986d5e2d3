/*
 * Copies the wave's numbers, room and combatant lists out of the running battle, so that the
 * director does not depend on which wave the dungeon has reached by the time it plays.
 */
#include "combat/waves/WaveStartRecord.h"

#include "combat/abilities/AbilityExecutionRecord.h"

namespace Zentor::Tidereach::Game {

WaveStartRecord WaveStartRecord::Capture(const CombatState& state) {
    const DungeonState& dungeon = *state.Dungeon;
    if (dungeon.CurrentWave == nullptr) {
        throw Commons::InvalidOperationException("A wave started without a current wave.");
    }
    WaveStartRecord record;
    record.CurrentWaveIndex = dungeon.CurrentWaveIndex;
    record.NumWaves = static_cast<int32_t>(dungeon.AllWaves.size());
    record.PlayerCombatants = CombatantsOf(*state.Players);
    record.EnemyCombatants = CombatantsOf(*dungeon.CurrentWave->Npcs);
    const int32_t previous = dungeon.CurrentWaveIndex - 1;
    // At wave index 0 previous is -1 and the list stays empty; at index 2 it holds wave 1's
    // enemies.
    if (previous >= 0 && previous < record.NumWaves) {
        record.PreviousEnemyCombatants = CombatantsOf(*dungeon.AllWaves[static_cast<size_t>(previous)]->Npcs);
    }
    record.EnvironmentId = dungeon.CurrentWave->Wave->AssetId;
    return record;
}

}  // namespace Zentor::Tidereach::Game
