// What the wave-started director shows of one wave start, taken from the battle when the engine starts the wave.
// The combatant states are the engine's own, so their health and life are read again when the director plays.
#pragma once

#include "battle/state/CombatState.h"

#include <string>

namespace Zentor::Tidereach::Game {

struct WaveStartRecord {
    /// Zero-based.
    int32_t CurrentWaveIndex = 0;
    int32_t NumWaves = 0;
    CombatantList PlayerCombatants;
    CombatantList EnemyCombatants;
    /// The enemies of the wave before; empty at the first wave.
    CombatantList PreviousEnemyCombatants;
    /// The room of the wave.
    std::string EnvironmentId;
    /// The heroes wait out of sight until the landing ability brings them in.
    bool HideHeroes = true;

    /// A battle without a current wave is an InvalidOperationException.
    static WaveStartRecord Capture(const CombatState& state);
};

}  // namespace Zentor::Tidereach::Game
