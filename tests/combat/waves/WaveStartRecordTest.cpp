// What the wave-started director captures of each wave start, fed by the real battle engine.
#include <gtest/gtest.h>

#include "combat/DirectorWorld.h"
#include "combat/waves/WaveStartRecord.h"

namespace Zentor::Tidereach::Game {
namespace {

using namespace Testing;

TEST(WaveStartRecordTest, EachWaveNamesItsRoomItsEnemiesAndTheWaveBefore) {
    Tidereach::Testing::World world;
    Guid strike = world.Add(AbilityBuilder::Strike("Strike", "50"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30), {strike}));
    Guid grunt = world.AddCharacter("Grunt", MakeStats(40, 10, 10), {strike});
    world.AddWave({grunt});
    world.AddWave({grunt, grunt});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    std::vector<WaveStartRecord> records;
    // Captured inside the event, because the battle's state moves on afterwards; the records must
    // keep what was true at each start.
    manager->WaveStarted.Subscribe([&](CombatManager&, const CombatEventArgs& args) {
        records.push_back(WaveStartRecord::Capture(*args.Combat));
    });

    manager->StartTurn();
    ActOnFirstFoe(*manager);
    // The hero's one action has to finish the first wave, since this turn is expected to open the
    // second.
    manager->StartTurn();

    // Stops the test when a start is missing, as the lines below index both records.
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].CurrentWaveIndex, 0);
    EXPECT_EQ(records[0].NumWaves, 2);
    EXPECT_TRUE(records[0].PreviousEnemyCombatants.empty());
    EXPECT_TRUE(records[0].HideHeroes);
    EXPECT_EQ(records[0].PlayerCombatants, (CombatantList{&Player(state, 0)}));
    EXPECT_EQ(records[1].CurrentWaveIndex, 1);
    // The state now shows the second wave, so its enemies can only be compared with the second
    // record. The first wave's are checked through the two records themselves.
    EXPECT_EQ(records[1].EnemyCombatants, (CombatantList{&Enemy(state, 0), &Enemy(state, 1)}));
    EXPECT_EQ(records[1].PreviousEnemyCombatants, records[0].EnemyCombatants);
    EXPECT_EQ(records[1].EnvironmentId, state.Dungeon->AllWaves[1]->Wave->AssetId);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
