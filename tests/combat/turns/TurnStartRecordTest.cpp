// What the turn-started director captures of each turn start, fed by the real battle engine.
#include <gtest/gtest.h>

#include "combat/DirectorWorld.h"
#include "combat/turns/TurnStartCollector.h"
#include "combat/turns/TurnStartRecord.h"

namespace Zentor::Tidereach::Game {
namespace {

using namespace Testing;

// Poison of 30 a turn meets 50 health, so the first tick leaves grunt 0 at 20 and the second takes
// it to 0 during its own turn start. The second grunt never catches the poison in this plan; it is
// there so that the wave is still open when the first one dies.
TEST(TurnStartRecordTest, AnActorKilledByItsTicksShowsNoTurn) {
    Tidereach::Testing::World world;
    AbilityBuilder venom("Venom");
    Guid one = venom.Node("Targets", {venom.Value("SelectedEnemy")});
    venom.Node("DamageOverTime",
               {one, venom.Value("30"), venom.Value("None"), venom.Value("0"), venom.Value("3"), venom.Value("venom")});
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30), {world.Add(venom)}));
    Guid grunt = world.AddCharacter("Grunt", MakeStats(50, 10, 10), {poke});
    world.AddWave({grunt, grunt});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    TurnStartCollector collector(*manager);
    std::vector<TurnStartRecord> records;
    // The capture happens inside the event, while the turn start is still current. By the time
    // StartTurn returns to the loop, its record is already in the list.
    manager->TurnStarted.Subscribe(collector, [&](CombatManager&, const CombatEventArgs& args) {
        records.push_back(TurnStartRecord::Capture(*args.Combat, collector));
    });

    manager->StartTurn();
    ActOnFirstFoe(*manager);  // grunt 0 is poisoned for 30 a turn
    // The bound of 5 ends the loop even if the poison never kills. Stopping at the death makes the
    // fatal turn start the last record.
    for (int turn = 0; turn < 5 && IsAlive(Enemy(state, 0)); ++turn) {
        manager->StartTurn();
        if (!state.CurrentTurnOrder->CurrentCombatant || IsAlive(*state.CurrentTurnOrder->CurrentCombatant)) {
            ActOnFirstFoe(*manager);
        }
    }

    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(records[0].ShowsTurn);
    EXPECT_EQ(records[0].CurrentCombatant, &Player(state, 0));
    EXPECT_TRUE(records[0].StatusEffects.empty());
    const TurnStartRecord& fatal = records.back();
    EXPECT_EQ(fatal.CurrentCombatant, &Enemy(state, 0));
    EXPECT_FALSE(fatal.ShowsTurn);
    EXPECT_FALSE(fatal.IsWaveCompleted);
    ASSERT_EQ(fatal.Result->HealthModifications.size(), 1U);
    EXPECT_EQ(fatal.Result->HealthModifications.front()->CurrentValue, Fp(0));
    ASSERT_EQ(fatal.StatusEffects.size(), 1U);
    EXPECT_EQ(fatal.StatusEffects.front().AssetsId, "venom");
    EXPECT_EQ(fatal.PlayerCombatants, (CombatantList{&Player(state, 0)}));
    // The dead grunt is still listed, so a reader of the record must not take the enemy list for a
    // list of the living.
    EXPECT_EQ(fatal.EnemyCombatants.size(), 2U);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
