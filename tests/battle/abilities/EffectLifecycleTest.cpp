// Lasting effects over several turns: waking on damage, triggers that fire or lapse, and which targets the
// filter and extreme nodes keep.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace Zentor::Tidereach::Testing {
namespace {

// Builds one ability as a graph of nodes, lets the hero use it as the battle's first action, and
// checks which targets and effects it leaves behind. Run creates the battle, starts the hero's
// turn, calls the optional hook and only then executes the ability, so the hook is the place to
// change stats or subscribe to events. The battle stays in the manager member, and a test that
// needs more turns drives it by hand with StartTurn and Execute. Poke takes 1 health, small enough
// to show who was hit without killing anyone.
class EffectLifecycleTest : public ::testing::Test {
protected:
    World world;
    // Must be declared after the world, because its initialiser registers the ability there and
    // members are initialised in declaration order.
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));

    /// Hero (speed 30) and Friend (speed 20, tags Guard and Mire) against Brute (10) and Imp (5); the hero uses
    /// `ability` naming the friend and the brute.
    CombatState& Run(const AbilityBuilder& ability, std::function<void(CombatState&)> before = {}) {
        Guid used = world.Add(ability);
        // The ability under test goes in slot 0, the slot that the Use call below names; poke is
        // slot 1.
        world.AddHero(world.AddCharacter("Hero", MakeStats(100, 40, 30), {used, poke}));
        world.AddHero(
            world.AddCharacter("Friend", MakeStats(100, 10, 20), {poke}, {}, CharacterColor::Green, {"Guard", "Mire"}));
        world.AddWave({world.AddCharacter("Brute", MakeStats(100, 10, 10), {poke}),
                       world.AddCharacter("Imp", MakeStats(100, 10, 5), {poke})});
        manager = world.Start();
        CombatState& state = *manager->State();
        manager->StartTurn();
        if (before) {
            before(state);
        }
        manager->Execute(Use(Player(state, 0), 0, &Player(state, 1), &Enemy(state, 0)));
        return state;
    }

    // Declared last so that the battle is destroyed before the world it was started from.
    std::unique_ptr<CombatManager> manager;
};

TEST_F(EffectLifecycleTest, DamageWakesTheSleeperAndTheShieldKeepsItAsleep) {
    AbilityBuilder ability("Lull");
    Guid targets = ability.Node("Targets", {ability.Value("AllEnemies")});
    ability.Node("ModifyExhaustionOverTime",
                 {targets, ability.Value("Sleeping"), ability.Value("3"), ability.Value("sleep")});
    // The imp's shield of 10 absorbs the later poke of 1, so that hit costs it no health.
    CombatState& state =
        Run(ability, [](CombatState& s) { Enemy(s, 1).CurrentStats->ModifyStat(nullptr, Stat::Shield, Fp(10)); });
    ASSERT_TRUE(IsSleeping(Enemy(state, 0)));
    manager->StartTurn();  // the friend's poke wakes the brute
    manager->Execute(CombatAction{poke, std::vector<Guid>{Enemy(state, 0).Id()}});
    EXPECT_FALSE(IsExhausted(Enemy(state, 0)));
    // A removed effect can still be found by type; only its IsRemoved flag tells that it is over.
    EXPECT_TRUE(Enemy(state, 0).GetStatusEffects<ModifyExhaustionOverTimeEffect>()->IsRemoved);
    manager->StartTurn();  // the brute is awake and acts
    EXPECT_TRUE(manager->Controller().TurnInProcess());
    manager->Execute(CombatAction{poke, std::vector<Guid>{Player(state, 0).Id()}});
    // No turn opens for a sleeper, so there is no action to execute before the next StartTurn.
    manager->StartTurn();  // the imp sleeps through its turn
    EXPECT_FALSE(manager->Controller().TurnInProcess());
    manager->StartTurn();  // the hero hits the imp's shield only: it stays asleep
    manager->Execute(CombatAction{poke, std::vector<Guid>{Enemy(state, 1).Id()}});
    EXPECT_TRUE(IsSleeping(Enemy(state, 1)));
}

TEST_F(EffectLifecycleTest, TriggersFireInTurnOrderUnlessTheirTargetDied) {
    AbilityBuilder ability("Rouse");
    Guid everyone = ability.Node("Targets", {ability.Value("All")});
    // The third input inverts the filter: everyone except the hero is kept.
    Guid others = ability.Node("TargetsFilter", {everyone, ability.Value("Self"), ability.Value("true")});
    // The triggers are handed out before the damage node runs, so the brute still receives one and
    // then dies with it pending.
    ability.Node("TriggerAbility", {others, ability.Value("order")});
    Guid brute = ability.Node("Targets", {ability.Value("SelectedEnemy")});
    ability.Node("Damage", {brute, ability.Value("500"), ability.Value("None"), ability.Value("0")});
    std::vector<std::string> executed;
    CombatState& state = Run(ability, [&](CombatState&) {
        // Subscribing in the hook works because the manager exists by then and the hero's own
        // action has not run yet, which puts "Hero" first in the list.
        manager->AbilityExecuting.Subscribe([&](CombatManager&, const CombatEventArgs& args) {
            executed.push_back(args.Combat->CurrentTurnOrder->CurrentCombatant->Character->Name);
        });
    });
    // The dead brute's trigger is not active; the imp pokes the friend, the one selected enemy from its side.
    EXPECT_EQ(executed, (std::vector<std::string>{"Hero", "Friend", "Imp"}));
    EXPECT_EQ(Health(Player(state, 1)), Fp(99));
    EXPECT_EQ(state.CurrentTurnOrder->CurrentCombatant, &Player(state, 0));
    const auto* dead = Enemy(state, 0).GetStatusEffects<TriggerAbilityEffect>();
    ASSERT_NE(dead, nullptr);
    // A trigger that never fired stays unremoved on the dead brute, while the imp's is marked
    // removed once it has fired.
    EXPECT_FALSE(dead->IsRemoved);
    EXPECT_TRUE(Enemy(state, 1).GetStatusEffects<TriggerAbilityEffect>()->IsRemoved);
}

TEST_F(EffectLifecycleTest, FilterTagsAndExtremeTies) {
    AbilityBuilder ability("Sort");
    Guid all = ability.Node("Targets", {ability.Value("All")});
    // The trailing comma makes the tag list match nobody, not even the friend with its Guard tag:
    // its attack stays 10 instead of rising to 11.
    Guid trailing = ability.Node("TargetsFilter", {all, ability.Value("Any"), {}, ability.Value("guard,")});
    Guid nobody = ability.Node("TargetsFilter", {all, ability.Value("Any"), ability.Value("true")});
    Guid enemies = ability.Node("Targets", {ability.Value("AllEnemies")});
    // The brute at 100 percent is kept alone; the imp at 50 of 100 is not, even with 3 as the last
    // input. The brute's spirit rises once, from 10 to 15.
    Guid tied = ability.Node(
        "TargetExtreme", {enemies, ability.Value("Health"), ability.Value("HighestPercentage"), ability.Value("3")});
    ability.Node("ModifyStat", {trailing, ability.Value("1"), ability.Value("Attack")});
    ability.Node("ModifyStat", {nobody, ability.Value("1"), ability.Value("Attack")});
    ability.Node("ModifyStat", {tied, ability.Value("5"), ability.Value("Spirit")});
    CombatState& state =
        Run(ability, [](CombatState& s) { Enemy(s, 1).CurrentStats->ModifyStat(nullptr, Stat::Health, Fp(-50)); });
    EXPECT_EQ(Player(state, 1).CurrentStats->Get(Stat::Attack), Fp(10));
    EXPECT_EQ(Player(state, 0).CurrentStats->Get(Stat::Attack), Fp(40));
    EXPECT_EQ(Enemy(state, 0).CurrentStats->Get(Stat::Spirit), Fp(15));
    EXPECT_EQ(Enemy(state, 1).CurrentStats->Get(Stat::Spirit), Fp(10));
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
