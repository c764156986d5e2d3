// What the ability director captures of each executed ability, fed by the real battle engine.
#include <gtest/gtest.h>

#include "combat/DirectorWorld.h"
#include "combat/abilities/AbilityExecutionRecord.h"

namespace Zentor::Tidereach::Game {
namespace {

using namespace Testing;

TEST(AbilityExecutionRecordTest, LandingAbilitiesCarryWhoLandsAndActiveOnesDoNot) {
    Tidereach::Testing::World world;
    Guid landing = AddLanding(world, AbilityBuilder::Strike("Opening", "5", "AllEnemies"));
    Guid strike = world.Add(AbilityBuilder::Strike("Strike", "50"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30), {strike}, landing));
    world.AddHero(world.AddCharacter("Squire", MakeStats(100, 10, 20), {strike}));
    // With 40 health a grunt falls to a single Strike of 50, so one action is enough to end the
    // first wave.
    Guid grunt = world.AddCharacter("Grunt", MakeStats(40, 10, 10), {strike});
    world.AddWave({grunt});
    world.AddWave({grunt, grunt});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    // Held outside both handlers because each ability needs it twice: the executing handler builds
    // it and the executed handler reads it to make the record.
    std::unique_ptr<AbilityResultFactory> collector;
    std::vector<AbilityExecutionRecord> records;
    manager->AbilityExecuting.Subscribe([&](CombatManager& battle, const CombatEventArgs&) {
        // A new collector replaces the last one for each ability, so a record holds only the
        // changes made since its own ability began.
        collector = std::make_unique<AbilityResultFactory>(battle);
    });
    manager->AbilityExecuted.Subscribe([&](CombatManager&, const CombatEventArgs& args) {
        records.push_back(AbilityExecutionRecord::Capture(*args.Combat, *collector));
    });

    manager->StartTurn();
    ActOnFirstFoe(*manager);  // the hero wins wave 1 at once
    manager->StartTurn();

    // Three abilities ran: the landing into the first wave, the hero's strike and the landing into
    // the second wave. This is an ASSERT because the lines below index the list.
    ASSERT_EQ(records.size(), 3U);
    const AbilityExecutionRecord& first = records[0];
    EXPECT_EQ(first.Ability->Ability->Type, AbilityType::Landing);
    EXPECT_EQ(first.WaveIndex, 0);
    ASSERT_TRUE(first.Landing.has_value());
    EXPECT_EQ(first.Landing->Combatant, &Player(state, 0));
    // The squire has no landing ability and is still listed: the record names the whole team, not
    // just the one whose ability ran.
    EXPECT_EQ(first.Landing->PlayerCombatants, (CombatantList{&Player(state, 0), &Player(state, 1)}));
    // By now Enemy(state, 0) is a grunt of the second wave, so the first wave's lone enemy is
    // checked by count.
    EXPECT_EQ(first.Landing->EnemyCombatants.size(), 1U);
    EXPECT_EQ(first.Result->HealthModifications.size(), 1U);
    EXPECT_EQ(first.Result->Attacker, &Player(state, 0));

    EXPECT_EQ(records[1].Ability->Ability->Type, AbilityType::Active);
    EXPECT_FALSE(records[1].Landing.has_value());
    EXPECT_EQ(records[1].Result->HealthModifications.size(), 1U);  // the landing's blow is not counted again

    EXPECT_EQ(records[2].WaveIndex, 1);
    ASSERT_TRUE(records[2].Landing.has_value());
    EXPECT_EQ(records[2].Landing->EnemyCombatants,
              (CombatantList{&Enemy(state, 0), &Enemy(state, 1)}));  // the second wave's
    EXPECT_EQ(GetAlivePlayerHeroes(records[2].Landing->PlayerCombatants).size(), 2U);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
