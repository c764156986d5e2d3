// A turn start's result holds that turn start's changes only, over the real battle engine.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "combat/turns/TurnStartCollector.h"

namespace Zentor::Tidereach::Game {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::Enemy;
using Tidereach::Testing::Fp;
using Tidereach::Testing::MakeStats;
using Tidereach::Testing::Player;
using Tidereach::Testing::Use;

TEST(TurnStartCollectorTest, EachTurnStartShowsOnlyItsOwnTicks) {
    Tidereach::Testing::World world;
    AbilityBuilder venom("Venom");
    Guid one = venom.Node("Targets", {venom.Value("SelectedEnemy")});
    venom.Node("Damage", {one, venom.Value("15"), venom.Value("None"), venom.Value("0")});
    venom.Node("DamageOverTime",
               {one, venom.Value("10"), venom.Value("None"), venom.Value("0"), venom.Value("2"), venom.Value("venom")});
    Guid landing = world.Add(AbilityBuilder::Strike("Opening", "5", "AllEnemies"));
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30), {world.Add(venom)}, landing));
    world.AddWave({world.AddCharacter("Grunt", MakeStats(45, 10, 10), {poke})});
    world.AddWave({world.AddCharacter("Brute", MakeStats(100, 10, 10), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    TurnStartCollector collector(*manager);
    std::vector<std::shared_ptr<AbilityResult>> turnStarts;
    manager->TurnStarted.Subscribe(collector, [&](CombatManager&, const CombatEventArgs& args) {
        turnStarts.push_back(collector.Create(*args.Combat->CurrentTurnOrder));
    });
    auto act = [&](CombatantState& target) {
        manager->Execute(Use(*state.CurrentTurnOrder->CurrentCombatant, 0, nullptr, &target));
    };

    manager->StartTurn();  // wave 1: the landing ability hits the grunt (45 -> 40), then the hero's turn
    act(Enemy(state, 0));  // 40 -> 25, poisoned
    manager->StartTurn();  // the grunt's turn: the poison ticks (25 -> 15)
    act(Player(state, 0));
    manager->StartTurn();
    act(Enemy(state, 0));  // 15 -> 0: the wave is won
    manager->StartTurn();  // wave 2: the landing ability hits the brute, then the hero's turn

    ASSERT_EQ(turnStarts.size(), 4U);
    EXPECT_FALSE(turnStarts[0]->AbilityDidAnything());  // the landing ability is no tick
    ASSERT_EQ(turnStarts[1]->HealthModifications.size(), 1U);
    const HealthModified& tick = *turnStarts[1]->HealthModifications.front();
    EXPECT_EQ(tick.Target, &state.Dungeon->AllWaves[0]->Npcs->Combatants[0].operator*());
    EXPECT_EQ(tick.AmountModified, Fp(-10));
    EXPECT_EQ(tick.CurrentValue, Fp(15));
    EXPECT_EQ(turnStarts[1]->Attacker, nullptr);
    EXPECT_TRUE(turnStarts[2]->HealthModifications.empty());
    // Neither the blow that won wave 1 nor the landing ability of wave 2 comes back as ticks.
    EXPECT_TRUE(turnStarts[3]->HealthModifications.empty());
    EXPECT_EQ(state.Dungeon->CurrentWaveIndex, 1);

    collector.Terminate();
    EXPECT_FALSE(collector.Create(*state.CurrentTurnOrder)->AbilityDidAnything());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
