// A sample dungeon like the game's own: four heroes, three waves, abilities of 10 to 20 nodes that use every node
// kind. Battles in it are played by the AI on both sides; the replay tests, the fuzz targets and the benchmark share
// it.
#pragma once

#include "battle/BattleFixture.h"
#include "battle/ai/AiInputStrategy.h"

namespace Zentor::Tidereach::Testing {

/// Fills `world` with the sample heroes, enemies and waves. With `rounds` above one the three waves come round that
/// many times, and the heroes have that many times their health to last through them.
void MakeSampleWorld(World& world, int32_t rounds = 1);
/// Adds `count` more abilities of the sample's kinds, and a character for every four of them, that no battle uses.
void AddUnusedCatalogue(World& world, int32_t count);

struct AiBattle {
    CombatResult Result;
    bool Completed = false;
    bool PlayersDead = false;
};

/// Plays a battle with the AI on both sides (the heroes with `heroTemper`), at most `maxActions` actions.
AiBattle PlayWithAi(CombatManager& manager, AiBehaviour heroTemper, int32_t maxActions = 400);

/// Starts turns until one waits for an action; false when the battle has ended (or never gives a turn).
bool StartActionTurn(CombatManager& manager);
/// Plays a log without asking it to win, then starts turns as a replay does.
void PlayLogged(CombatManager& manager, const std::vector<CombatAction>& actions);

/// A digest of everything a replay must reproduce: every stat of every combatant, effects, cooldowns, the log.
uint64_t Digest(const CombatState& state);

}  // namespace Zentor::Tidereach::Testing
