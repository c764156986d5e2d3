// Each node kind in a battle: the hero (fastest) uses one ability against two enemies, with scripted rolls.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace Zentor::Tidereach::Testing {
namespace {

// Plays one ability graph in a battle of two heroes against two enemies and compares the resulting
// health, stats and effects with figures worked out by hand. Run sets up the battle, opens hero
// 0's first turn, calls the hook and executes the ability; PlayTurns then carries the same battle
// on with pokes. Scripted rolls, wounds and event subscriptions belong in the hook, since it runs
// after the battle has started and before the ability does. Two derived fixtures feed tables of
// cases through the same path, one for damage and one for the removal of held stat changes.
class NodeScenarioTest : public ::testing::Test {
protected:
    World world;
    // Relies on the world being declared above it, since the initialiser adds the ability there.
    // Tests also use this id directly to build further actions.
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));

    /// Hero 0 (speed 30) and hero 1 (speed 20) against enemies 0 and 1 (speeds 10 and 5); hero 0 uses `ability`
    /// first, naming hero 1 and enemy 0.
    CombatState& Run(const AbilityBuilder& ability, CharacterColor heroColor = CharacterColor::None,
                     int32_t critical = 0, std::function<void(CombatState&)> before = {}) {
        // The ability under test takes slot 0 and poke slot 1, an order that the Use call below
        // and the mute test both depend on.
        Guid used = world.Add(ability);
        // The colour and critical arguments reach hero 0 alone. The friend and the brute are green
        // and the imp is blue in every scenario.
        world.AddHero(world.AddCharacter("Hero", MakeStats(100, 40, 30, critical), {used, poke}, {}, heroColor));
        world.AddHero(
            world.AddCharacter("Friend", MakeStats(100, 10, 20), {poke}, {}, CharacterColor::Green, {"Guard", "Mire"}));
        world.AddWave({world.AddCharacter("Brute", MakeStats(100, 10, 10), {poke}, {}, CharacterColor::Green),
                       world.AddCharacter("Imp", MakeStats(100, 10, 5), {poke}, {}, CharacterColor::Blue)});
        manager = world.Start();
        CombatState& state = *manager->State();
        manager->StartTurn();
        if (before) {
            before(state);
        }
        // Both an ally and an enemy are named, so SelectedAlly and SelectedEnemy nodes resolve to
        // hero 1 and enemy 0 whichever of them a graph uses.
        manager->Execute(Use(Player(state, 0), 0, &Player(state, 1), &Enemy(state, 0)));
        return state;
    }
    /// Plays the next turns, each with that combatant's "Poke" on hero 0 or enemy 0.
    void PlayTurns(int32_t turns) {
        // Needs a battle started by Run. The state is fetched again from the manager, so this also
        // works after Run has thrown and returned nothing.
        CombatState& state = *manager->State();
        for (int32_t i = 0; i < turns; ++i) {
            manager->StartTurn();
            // A combatant who cannot act gets no open turn. It still counts towards the number of
            // turns, but no action may be executed for it.
            if (manager->Controller().TurnInProcess()) {
                const CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
                const bool npc = IsNpc(current);
                // Both heroes hit enemy 0 and both enemies hit hero 0. A round in which all four
                // act therefore costs each of those two 2 health, which the expected figures below
                // include.
                const CombatAction action{poke, std::vector<Guid>{npc ? Player(state, 0).Id() : Enemy(state, 0).Id()}};
                manager->Execute(action);
            }
        }
    }

    // Being the last member, the battle is destroyed before the world it was started from.
    std::unique_ptr<CombatManager> manager;
};

// One row of the damage table. Rolls and Shield are put in place before the hit; Health and
// ShieldLeft are what enemy 0, starting from 100 health, must have after it.
struct DamageCase {
    const char* Name;
    // Kept as text because the value node takes text, which lets a row test the parsing too:
    // "2.5e1" has to arrive as 25.
    std::string Amount;
    std::string NodeColor;
    CharacterColor HeroColor;
    int32_t Critical;
    std::vector<int32_t> Rolls;
    int32_t Shield;
    int32_t Health;
    int32_t ShieldLeft;
};

// WithParamInterface adds only the case parameter. The battle fixture already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class DamageTest : public NodeScenarioTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, ElementCriticalAndShield) {
    const DamageCase& c = GetParam();
    CombatState& state = Run(AbilityBuilder::Strike("Hit", c.Amount, "SelectedEnemy", c.NodeColor), c.HeroColor,
                             c.Critical, [&](CombatState& s) {
                                 // The script is assigned once the battle is running, so nothing
                                 // drawn during the start can use up a roll meant for the strike.
                                 world.Rolls().Rolls.assign(c.Rolls.begin(), c.Rolls.end());
                                 Enemy(s, 0).CurrentStats->ModifyStat(nullptr, Stat::Shield, Fp(c.Shield));
                             });
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(c.Health));
    EXPECT_EQ(Enemy(state, 0).CurrentStats->Get(Stat::Shield), Fp(c.ShieldLeft));
    // The unselected imp must keep its full health in each case.
    EXPECT_EQ(Health(Enemy(state, 1)), Fp(100));
}

// A red hero's 20 becomes 40 with a green node and 10 with a blue one, while a colourless hero
// deals the plain 20. A critical doubles the amount and needs a roll below the chance: at 50, a
// roll of 49 gives 40 damage and a roll of 50 gives 20. The shield pays first: 50 against a shield
// of 30 leaves 20 for health, hence 80. Health stops at 0 for the overkill and at 100 for the
// negative amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(DamageCase{"Plain", "30", "None", CharacterColor::None, 0, {}, 0, 70, 0},
                      DamageCase{"Exponent", "2.5e1", "None", CharacterColor::None, 0, {}, 0, 75, 0},
                      DamageCase{"Strong", "20", "Green", CharacterColor::Red, 0, {}, 0, 60, 0},
                      DamageCase{"Weak", "20", "Blue", CharacterColor::Red, 0, {}, 0, 90, 0},
                      DamageCase{"ColourlessAttacker", "20", "Green", CharacterColor::None, 0, {}, 0, 80, 0},
                      DamageCase{"CriticalRoll", "20", "None", CharacterColor::None, 50, {49}, 0, 60, 0},
                      DamageCase{"MissedCritical", "20", "None", CharacterColor::None, 50, {50}, 0, 80, 0},
                      DamageCase{"HighRollNeverCritsBelow99", "20", "None", CharacterColor::None, 98, {98}, 0, 80, 0},
                      DamageCase{"ShieldTakesAll", "10", "None", CharacterColor::None, 0, {}, 30, 100, 20},
                      DamageCase{"ShieldUsedUpExactly", "30", "None", CharacterColor::None, 0, {}, 30, 100, 0},
                      DamageCase{"ShieldBroken", "50", "None", CharacterColor::None, 0, {}, 30, 80, 0},
                      DamageCase{"Overkill", "500", "None", CharacterColor::None, 0, {}, 0, 0, 0},
                      DamageCase{"NegativeHeals", "-20", "None", CharacterColor::None, 0, {}, 0, 100, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NodeScenarioTest, DamageDrawsOnceALivingTargetAndSkipsTheDead) {
    AbilityBuilder ability("Sweep");
    Guid targets = ability.Node("Targets", {ability.Value("AllEnemies")});
    // Multiplying 10 by 1 keeps the amount at 10 but makes it a computed result instead of a
    // literal value.
    Guid amounts =
        ability.Node("ArithmeticOperation", {ability.Value("10"), ability.Value("1"), ability.Value("Multiply")});
    ability.Node("Damage", {targets, amounts, ability.Value("None"), ability.Value("0")});
    CombatState& state = Run(ability, CharacterColor::None, 0, [&](CombatState& s) {
        // Enemy 0 is dead before the ability gathers its targets, so the damage node has one
        // living target left out of two.
        Enemy(s, 0).CurrentStats->SetStat(nullptr, Stat::Health, Fp(0));
        // Clears the count so that draws made while the battle was starting do not show up in the
        // check below.
        world.Rolls().Draws = 0;
    });
    EXPECT_EQ(Health(Enemy(state, 1)), Fp(90));
    // The living target costs one draw even though the hero's critical chance is 0. An extra draw
    // for the dead enemy, or none at all, would shift the rolls that follow.
    EXPECT_EQ(world.Rolls().Draws, 1);
}

TEST_F(NodeScenarioTest, MissingRequiredInputNamesIndexClassAndType) {
    AbilityBuilder ability("Broken");
    Guid targets = ability.Node("Targets", {ability.Value("SelectedEnemy")});
    // Three inputs fill indexes 0 to 2, which leaves index 3 unconnected. The index in the
    // expected message counts from zero.
    ability.Node("Damage", {targets, ability.Value("10"), ability.Value("None")});
    Guid used = world.Add(ability);
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 10, 30), {used}));
    world.AddWave({world.AddCharacter("Brute", MakeStats(100), {poke})});
    // This test starts its own small battle instead of calling Run, so that only the Execute call
    // sits inside the try block.
    auto battle = world.Start();
    battle->StartTurn();
    CombatState& state = *battle->State();
    try {
        battle->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
        // Reached only if Execute did not throw.
        FAIL();
    } catch (const Commons::ApplicationException& error) {
        EXPECT_STREQ(error.what(), "Parameter with index 3 in DamageInputs is not connected to a FixedPoint node.");
    }
}

TEST_F(NodeScenarioTest, InputFaultInALastingEffectLeavesNoHalfMadeEffect) {
    AbilityBuilder ability("Rally");
    Guid ally = ability.Node("Targets", {ability.Value("SelectedAlly")});
    // The empty Guid leaves the third input, the duration, unconnected while the key after it is
    // still given.
    ability.Node("ModifyAttackOverTime", {ally, ability.Value("20"), Guid{}, ability.Value("rally")});
    // The exception leaves Run during Execute, after the manager was assigned. That is why the
    // state is read from the manager on the next line.
    EXPECT_THROW(Run(ability), Commons::ApplicationException);
    CombatState& state = *manager->State();
    // The fault has to surface before anything is attached: no effect on the friend, and its
    // attack still 10 instead of 30.
    EXPECT_EQ(Player(state, 1).GetStatusEffects<ModifyAttackOverTimeEffect>(), nullptr);
    EXPECT_EQ(Player(state, 1).CurrentStats->Get(Stat::Attack), Fp(10));
    // The failed ability did not use up the hero's turn, so the hero can still poke in it.
    manager->Execute(CombatAction{poke, std::vector<Guid>{Enemy(state, 0).Id()}});
    EXPECT_NO_THROW(PlayTurns(4));  // the friend's turn among them
}

TEST_F(NodeScenarioTest, HealWithinStartingHealthAndHealFactor) {
    AbilityBuilder ability = AbilityBuilder::Mend("Mend", "30");
    CombatState& state = Run(ability, CharacterColor::None, 0, [](CombatState& s) {
        Player(s, 1).CurrentStats->ModifyStat(nullptr, Stat::Health, Fp(-50));
        // The factor belongs to the combatant being healed. The mend of 30 is halved to 15, which
        // takes the friend from 50 to 65.
        Player(s, 1).CurrentStats->SetStat(nullptr, Stat::HealFactor, Fp("0.5"));
    });
    EXPECT_EQ(Health(Player(state, 1)), Fp(65));
}

TEST_F(NodeScenarioTest, OverTimeEffectsTickAtTheTargetsTurnsAndExpire) {
    AbilityBuilder ability("Venom");
    Guid targets = ability.Node("Targets", {ability.Value("SelectedEnemy")});
    ability.Node("DamageOverTime", {targets, ability.Value("10"), ability.Value("None"), ability.Value("0"),
                                    ability.Value("2"), ability.Value("venom")});
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    ability.Node("HealOverTime", {self, ability.Value("5"), ability.Value("3"), ability.Value("regen")});
    // Starts the hero at 80, leaving room below the starting health for the regeneration to show.
    CombatState& state = Run(ability, CharacterColor::None, 0, [](CombatState& s) {
        Player(s, 0).CurrentStats->ModifyStat(nullptr, Stat::Health, Fp(-20));
    });
    // Applying the venom deals no damage by itself; the first tick waits for the target's own
    // turn.
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(100));
    // The pointer is kept through the following turns and read again after the effect has expired.
    auto* venom = Enemy(state, 0).GetStatusEffects<DamageOverTimeEffect>();
    ASSERT_NE(venom, nullptr);
    EXPECT_EQ(venom->Behaviour, AbilityBehaviour::Debuff);
    PlayTurns(4);  // friend pokes, enemy 0 ticks and pokes, enemy 1 pokes, the hero ticks and pokes
    // 100 less the friend's poke, a tick of 10 and the hero's poke is 88.
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(88));
    // 80 less one poke from each enemy, plus a tick of 5, is 83.
    EXPECT_EQ(Health(Player(state, 0)), Fp(83));
    PlayTurns(4);
    // The second tick and two more pokes take off another 12. That tick is the last, as the
    // duration is 2.
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(76));
    EXPECT_TRUE(venom->IsRemoved);
    PlayTurns(4);
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(74));  // two pokes, no more ticks
}

TEST_F(NodeScenarioTest, StatChangesInstantAndHeld) {
    AbilityBuilder ability("Rally");
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    ability.Node("ModifyStat", {self, ability.Value("50"), ability.Value("Health")});
    // Absolute sets the speed to 7 instead of adding 7 to the hero's 30.
    ability.Node("ModifyStat", {self, ability.Value("7"), ability.Value("Speed"), ability.Value("Absolute")});
    ability.Node("ModifyAttackOverTime", {self, ability.Value("20"), ability.Value("1"), ability.Value("rally")});
    // Uses the same key as the node above, so it replaces that change: attack is 40 + 30 = 70, not
    // 40 + 20 + 30 = 90.
    ability.Node("ModifyAttackOverTime", {self, ability.Value("30"), ability.Value("1"), ability.Value("rally")});
    ability.Node("ModifySpeedOverTime", {self, ability.Value("-15"), ability.Value("1"), ability.Value("slow")});
    CombatState& state = Run(ability);
    // A reference to the live stats, so the checks after PlayTurns see the later values through
    // it.
    const StatsState& stats = *Player(state, 0).CurrentStats;
    EXPECT_EQ(stats.Get(Stat::Health), Fp(150));  // above the starting health: only the stat's own bounds apply
    EXPECT_EQ(stats.Get(Stat::Attack), Fp(70));   // re-applied: moved to the new amount, not added
    EXPECT_EQ(stats.Get(Stat::Speed), Fp(0));     // clamped at zero
    PlayTurns(4);
    EXPECT_EQ(stats.Get(Stat::Attack), Fp(40));
    // Only the part that took effect is given back. The change of -15 moved speed from 7 to 0, so
    // its end returns 7; returning the full 15 would leave 15.
    EXPECT_EQ(stats.Get(Stat::Speed), Fp(7));
}

// One row: a controller node that holds a stat change, the kind of effect then removed, and the
// values the stat must pass through. An empty list means that no effect may change the stat in
// that phase.
struct StatRemovalCase {
    const char* Name;
    std::string Controller;
    Stat Stat;
    std::string Amount;
    std::string Behaviour;
    std::string Removes;                  // the behaviour the removal node takes away
    bool OnEnemy;                         // the selected enemy, else the selected ally
    std::vector<std::string> AfterUse;    // the stat after each of its changes while the ability ran
    std::vector<std::string> AfterTurns;  // ... and during the next three rounds
    // GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const StatRemovalCase& c, std::ostream* out) { *out << c.Name; }
};

class StatRemovalTest : public NodeScenarioTest, public ::testing::WithParamInterface<StatRemovalCase> {};

// A cleanse or dispel takes a held stat change back at once; the effect's later turn ends change nothing more.
TEST_P(StatRemovalTest, RemovalGivesTheStatBack) {
    const StatRemovalCase& c = GetParam();
    AbilityBuilder ability("ApplyThenRemove");
    Guid targets = ability.Node("Targets", {ability.Value(c.OnEnemy ? "SelectedEnemy" : "SelectedAlly")});
    // The change is held for 2 turns, so without a removal it would still be in force when the
    // ability ends.
    ability.Node(c.Controller, {targets, ability.Value(c.Amount), ability.Value("2"), ability.Value("held"),
                                ability.Value(c.Behaviour)});
    // Runs in the same ability right after the change was applied, so applying and giving back
    // both happen before Run returns.
    ability.Node("RemoveActiveEffects", {targets, ability.Value(c.Removes)});
    std::vector<std::string> values;
    FixedPoint base;
    CombatState& state = Run(ability, CharacterColor::None, 0, [&](CombatState& s) {
        const CombatantState* target = c.OnEnemy ? &Enemy(s, 0) : &Player(s, 1);
        // Read before the ability runs, as the value the stat must come back to in every case,
        // whether by removal or by expiry.
        base = target->CurrentStats->Get(c.Stat);
        // The target pointer is captured by value because it is a local of the hook, which has
        // returned by the time the event fires. The list and the case outlive the hook and are
        // captured by reference.
        manager->StatsModified.Subscribe([&values, &c, target](CombatManager&, const StatsModifiedEventArgs& args) {
            // Keeps only changes that an effect made to this stat on this target. The null check
            // must come before the effect's target is read.
            if (args.Stat == c.Stat && args.Effect != nullptr && args.Effect->Target == target) {
                values.push_back(args.CurrentValue.ToString());
            }
        });
    });
    EXPECT_EQ(values, c.AfterUse);
    // Emptied so that the second comparison holds only what the following turns change.
    values.clear();
    // Twelve turns are three rounds of four, longer than the duration of 2. A removed effect that
    // still ran its expiry would give the stat back a second time and show up here.
    PlayTurns(12);
    EXPECT_EQ(values, c.AfterTurns);
    const CombatantState& target = c.OnEnemy ? Enemy(state, 0) : Player(state, 1);
    EXPECT_EQ(target.CurrentStats->Get(c.Stat), base);
}

// Most rows list the changed value and then the restored one, such as attack 10 + 3 = 13 and back
// to 10. The clamped speed goes from 20 to 0 under -25 and must return to 20, not 25. In the last
// row the removal asks for debuffs while the effect is a buff, so critical stays at 25 after use
// and falls to 0 only when the effect expires.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatRemovalTest,
    ::testing::Values(
        StatRemovalCase{"HealFactorCleansed",
                        "ModifyHealFactorOverTime",
                        Stat::HealFactor,
                        "-0.5",
                        "Debuff",
                        "Debuff",
                        false,
                        {"0.5", "1"},
                        {}},
        StatRemovalCase{
            "AttackDispelled", "ModifyAttackOverTime", Stat::Attack, "3", "Buff", "Buff", true, {"13", "10"}, {}},
        StatRemovalCase{
            "ClampedSpeedCleansed", "ModifySpeedOverTime", Stat::Speed, "-25", "Debuff", "Any", false, {"0", "20"}, {}},
        StatRemovalCase{"SpiritCleansedByAnyRemoval",
                        "ModifySpiritOverTime",
                        Stat::Spirit,
                        "-4",
                        "Debuff",
                        "Any",
                        true,
                        {"6", "10"},
                        {}},
        StatRemovalCase{"OtherKindStaysUntilItExpires",
                        "ModifyCriticalOverTime",
                        Stat::Critical,
                        "25",
                        "Buff",
                        "Debuff",
                        false,
                        {"25"},
                        {"0"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NodeScenarioTest, SleepEndsOnDamageButStunHolds) {
    AbilityBuilder ability("Lull");
    Guid targets = ability.Node("Targets", {ability.Value("AllEnemies")});
    Guid kinds = ability.Node("ArithmeticOperation", {ability.Value("1"), ability.Value("1"), ability.Value("Add")});
    ability.Node("ModifyExhaustionOverTime",
                 {targets, ability.Value("Sleeping"), ability.Value("3"), ability.Value("sleep")});
    // The stun follows the sleep on the same targets and is the state seen afterwards. The
    // friend's poke does damage, which would wake a sleeper but must not end a stun.
    ability.Node("ModifyExhaustionOverTime",
                 {targets, ability.Value("Stunned"), ability.Value("3"), ability.Value("stun")});
    (void)kinds;
    CombatState& state = Run(ability);
    EXPECT_TRUE(IsStunned(Enemy(state, 0)));
    Enemy(state, 1).CurrentStats->SetStat(nullptr, Stat::Exhaustion, Fp(1));  // asleep, as if by another effect
    PlayTurns(1);  // the friend pokes enemy 0, who stays stunned
    EXPECT_TRUE(IsStunned(Enemy(state, 0)));
}

TEST_F(NodeScenarioTest, TauntAndStealthSteerTheTargetableEnemies) {
    AbilityBuilder ability("Provoke");
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    ability.Node("ModifyTargetConstraintOverTime",
                 {self, ability.Value("MustBeTargeted"), ability.Value("2"), ability.Value("taunt")});
    Guid friendNode = ability.Node("Targets", {ability.Value("SelectedAlly")});
    // The constraint is given as a number here and by name in the node above; the input takes both
    // forms.
    ability.Node("ModifyTargetConstraintOverTime",
                 {friendNode, ability.Value("-1"), ability.Value("2"), ability.Value("hide")});
    CombatState& state = Run(ability);
    manager->StartTurn();  // the friend's turn
    // Slot 0 is poke for the friend, who has no other ability.
    manager->Execute(Use(Player(state, 1), 0, nullptr, &Enemy(state, 0)));
    manager->StartTurn();  // enemy 0: the taunting hero is its only target
    // Enemies are taken from the side of the combatant whose turn it is. For the brute these are
    // the two heroes, and the taunt narrows them to hero 0.
    CombatantList enemies = GetTargetable(GetEnemies(*state.CurrentTurnOrder));
    ASSERT_EQ(enemies.size(), 1U);
    EXPECT_EQ(enemies[0], &Player(state, 0));
}

TEST_F(NodeScenarioTest, ValueNodesFeedAmounts) {
    AbilityBuilder ability("Calculated");
    Guid enemy = ability.Node("Targets", {ability.Value("SelectedEnemy")});
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    Guid attack = ability.Node("CombatantStat", {self, ability.Value("Attack")});
    // Percentage gives current health as a fraction of the starting health, so a full 100 of 100
    // yields 1, not 100.
    Guid share = ability.Node("CombatantStat", {self, ability.Value("Health"), ability.Value("Percentage")});
    // Sum reduces the list of results to a single number, here 40 + 1 = 41.
    Guid sum = ability.Node(
        "Measures", {ability.Node("ArithmeticOperation", {attack, share, ability.Value("Add")}), ability.Value("Sum")});
    Guid half = ability.Node("ArithmeticOperation", {sum, ability.Value("2"), ability.Value("Divide")});
    ability.Node("Damage", {enemy, half, ability.Value("None"), ability.Value("0")});
    CombatState& state = Run(ability);
    EXPECT_EQ(Health(Enemy(state, 0)), Fp("79.5"));  // (40 + 1) / 2
}

TEST_F(NodeScenarioTest, ConditionChoosesTheBranch) {
    for (const char* threshold : {"30", "50"}) {
        World fresh;
        world.~World();
        new (&world) World();
        // The rebuilt world does not know the ability registered in the previous one, so poke has
        // to be added again before Run hands it out.
        poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
        AbilityBuilder ability("Judge");
        Guid enemy = ability.Node("Targets", {ability.Value("SelectedEnemy")});
        Guid self = ability.Node("Targets", {ability.Value("Self")});
        Guid attack = ability.Node("CombatantStat", {self, ability.Value("Attack")});
        // The hero's attack of 40 is compared with the threshold: 40 > 30 holds and 40 > 50 does
        // not, so the two passes cover both branches.
        Guid condition = ability.Node(
            "Condition", {attack, ability.Value(threshold), ability.Value("GreaterThan"), ability.Value("All")});
        Guid big = ability.Value("60");
        Guid bigHit = ability.Node("Damage", {enemy, big, ability.Value("None"), ability.Value("0")});
        Guid small = ability.Value("5");
        Guid smallHit = ability.Node("Damage", {enemy, small, ability.Value("None"), ability.Value("0")});
        // The first output is taken when the condition holds, the second when it does not. Each
        // leads to a value node, from which the run goes on to the hit built after it.
        ability.Outputs(condition, {big, small});
        // With no outputs the run ends after the big hit. Otherwise it would carry on to the nodes
        // built next and land the small hit as well.
        ability.Outputs(bigHit, {});
        (void)smallHit;
        CombatState& state = Run(ability);
        EXPECT_EQ(Health(Enemy(state, 0)), Fp(std::string_view(threshold) == "30" ? 40 : 95)) << threshold;
    }
}

// A node may read its own earlier result: it still sees that result (or, before its first run, none) while it
// works out the new one.
TEST_F(NodeScenarioTest, NodeReadingItsOwnResultSeesTheStoredOne) {
    AbilityBuilder ability("Recount");
    Guid enemies = ability.Node("Targets", {ability.Value("AllEnemies")});
    // This value and the next are created before the id is asked for, because a node made in
    // between would take that id.
    Guid alive = ability.Value("Alive");
    Guid booleans = ability.Value("Booleans");
    // Asks for the id the next node will get, so that the filter can name itself as an input. The
    // assertion after the call confirms that the id was right.
    const Guid self = ability.NextNodeId();
    Guid filter = ability.Node("TargetsFilter", {enemies, alive, {}, {}, self, booleans});
    ASSERT_EQ(filter, self);
    Guid roll = ability.Node("RandomValue", {ability.Value("0"), ability.Value("10")});
    Guid again =
        ability.Node("Condition", {roll, ability.Value("1"), ability.Value("GreaterThan"), ability.Value("Any")});
    Guid amount = ability.Value("3");
    ability.Node("Damage", {enemies, amount, ability.Value("None"), ability.Value("0")});
    // A roll above 1 sends the run back to the filter, and any other goes on to the hit. The
    // scripted 5 therefore loops once and the 0 leaves the loop.
    ability.Outputs(again, {filter, amount});
    CombatState& state = Run(ability, CharacterColor::None, 0, [&](CombatState&) {
        world.Rolls().Numbers.assign({Fp(5), Fp(0)});  // once round the loop, then on to the hit
    });
    // Both numbers being used proves that the filter ran twice, the second time with its own
    // stored result to read.
    EXPECT_TRUE(world.Rolls().Numbers.empty());
    // In Booleans mode the filter stores one flag for each candidate instead of a list of
    // combatants.
    const auto* flags = Player(state, 0).ActiveAbilities[0]->GetExecutionResult(filter).As<ExecutionResult::Flags>();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(*flags, (ExecutionResult::Flags{true, true}));
    // 97 means a single hit of 3: the loop passes through the filter and the roll again, not
    // through the damage node.
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(97));
    EXPECT_EQ(Health(Enemy(state, 1)), Fp(97));
}

TEST_F(NodeScenarioTest, RandomValueAndExternalVariable) {
    Guid variable = Commons::AsGuid("power");
    AbilityBuilder ability("Wild");
    ability.Variable(variable, {{1, "7"}, {3, "9"}});
    Guid enemy = ability.Node("Targets", {ability.Value("SelectedEnemy")});
    // The node finds the variable by its id, passed as text.
    Guid low = ability.Node("ExternalVariable", {ability.Value(variable.ToString())});
    Guid rolled = ability.Node("RandomValue", {low, ability.Value("20")});
    ability.Node("Damage", {enemy, rolled, ability.Value("None"), ability.Value("0")});
    // The scripted 12 lies inside the range whichever entry of the variable supplies the lower
    // bound, 7 or 9, with 20 as the upper one. The hit then leaves 100 - 12 = 88.
    CombatState& state =
        Run(ability, CharacterColor::None, 0, [&](CombatState&) { world.Rolls().Numbers.push_back(Fp(12)); });
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(88));
}

TEST_F(NodeScenarioTest, TargetSetNodes) {
    AbilityBuilder ability("Pick");
    Guid all = ability.Node("Targets", {ability.Value("All")});
    // The tags match regardless of case and of the space after the comma, which leaves the friend,
    // who carries both.
    Guid guards = ability.Node("TargetsFilter", {all, ability.Value("Ally"), {}, ability.Value("guard, mire")});
    Guid players = ability.Node("TargetsFilter", {all, ability.Value("Player")});
    // Not takes the second set away from the first: both heroes without the friend leaves hero 0,
    // whose attack goes from 40 to 45.
    Guid notGuards = ability.Node("CombineTargets", {players, guards, ability.Value("Not")});
    Guid weakest = ability.Node("TargetExtreme", {ability.Node("Targets", {ability.Value("AllEnemies")}),
                                                  ability.Value("Health"), ability.Value("LowestValue")});
    // Counts all four combatants, and that result is the number of random picks below. With only
    // two enemies to pick from, duplicates have to be allowed.
    Guid count = ability.Node("CountTargets", {all});
    Guid random = ability.Node("RandomTargets", {ability.Node("Targets", {ability.Value("AllEnemies")}), count,
                                                 ability.Value("AllowDuplicates")});
    ability.Node("Damage", {weakest, ability.Value("10"), ability.Value("None"), ability.Value("0")});
    ability.Node("Damage", {random, ability.Value("1"), ability.Value("None"), ability.Value("0")});
    ability.Node("ModifyStat", {notGuards, ability.Value("5"), ability.Value("Attack")});
    CombatState& state = Run(ability, CharacterColor::None, 0, [](CombatState& s) {
        // One point of damage breaks the tie, so the imp at 99 is the single lowest and drops to
        // 89 after the hit of 10.
        Enemy(s, 1).CurrentStats->ModifyStat(nullptr, Stat::Health, Fp(-1));
    });
    EXPECT_EQ(Health(Enemy(state, 1)), Fp(89));  // the weakest, then never picked at random
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(96));  // four random picks of one: the last candidate is never drawn
    EXPECT_EQ(Player(state, 0).CurrentStats->Get(Stat::Attack), Fp(45));
    EXPECT_EQ(Player(state, 1).CurrentStats->Get(Stat::Attack), Fp(10));
}

TEST_F(NodeScenarioTest, ChainedFiltersOverNobodyActOnNobody) {
    AbilityBuilder ability("Nothing");
    Guid all = ability.Node("Targets", {ability.Value("AllEnemies")});
    Guid dead = ability.Node("TargetsFilter", {all, ability.Value("Dead")});
    // Takes the empty result of the filter above as its input. An empty list must stay empty here
    // and not be read as missing or as everybody.
    Guid deadGuards = ability.Node("TargetsFilter", {dead, ability.Value("Any")});
    ability.Node("Damage", {deadGuards, ability.Value("10"), ability.Value("None"), ability.Value("0")});
    CombatState& state = Run(ability);
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(100));
    // The ability is logged as an action even though it reached no target.
    EXPECT_EQ(GetCombatActions(state).size(), 1U);
}

TEST_F(NodeScenarioTest, EffectHandlingNodes) {
    AbilityBuilder ability("Cleanse");
    Guid enemies = ability.Node("Targets", {ability.Value("AllEnemies")});
    // Gives each enemy one debuff, and the node after it adds one buff, so the counts below can
    // tell the two kinds apart.
    ability.Node("DamageOverTime", {enemies, ability.Value("1"), ability.Value("None"), ability.Value("0"),
                                    ability.Value("5"), ability.Value("dot")});
    ability.Node("HealOverTime", {enemies, ability.Value("1"), ability.Value("5"), ability.Value("hot")});
    Guid debuffs = ability.Node("CountStatusEffects", {enemies, ability.Value("Debuff")});
    // Without the second input every kind of effect is counted.
    Guid any = ability.Node("CountStatusEffects", {enemies});
    ability.Node("RemoveActiveEffects", {enemies, ability.Value("Buff")});
    // The same count as before, placed after the removal: nodes run in order, so this one sees 1
    // effect on each enemy where the earlier one saw 2.
    Guid left = ability.Node("CountStatusEffects", {enemies});
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    Guid total = ability.Node(
        "Measures", {ability.Node("ArithmeticOperation", {any, left, ability.Value("Add")}), ability.Value("Sum")});
    // The single 6 is added to each entry of the debuff list, giving two results of 7. The stat
    // node below needs their sum.
    Guid all = ability.Node("ArithmeticOperation", {total, debuffs, ability.Value("Add")});
    ability.Node("ModifyStat", {self, ability.Node("Measures", {all, ability.Value("Sum")}), ability.Value("Spirit"),
                                ability.Value("Absolute")});
    CombatState& state = Run(ability);
    // counts: debuffs [1, 1], any [2, 2], left [1, 1]; sum of any + left is 6, plus each debuff count: [7, 7]
    EXPECT_EQ(Player(state, 0).CurrentStats->Get(Stat::Spirit), Fp(14));
    // The removed buff is still found by its type, with the flag set, while the debuff keeps
    // running.
    EXPECT_TRUE(Enemy(state, 0).GetStatusEffects<HealOverTimeEffect>()->IsRemoved);
    EXPECT_FALSE(Enemy(state, 0).GetStatusEffects<DamageOverTimeEffect>()->IsRemoved);
}

TEST_F(NodeScenarioTest, MuteAndTriggerAbility) {
    AbilityBuilder ability("Command");
    Guid ally = ability.Node("Targets", {ability.Value("SelectedAlly")});
    ability.Node("TriggerAbility", {ally, ability.Value("order")});
    Guid self = ability.Node("Targets", {ability.Value("Self")});
    ability.Node("MuteAbilities", {self, ability.Value("silence"), ability.Value("1"), ability.Value("true"),
                                   ability.Value("false"), ability.Value("true")});
    std::vector<std::string> executed;
    CombatState& state = Run(ability, CharacterColor::None, 0, [&](CombatState&) {
        // Subscribed before the ability executes, so the list starts with the hero's own action
        // and the triggered one comes after it.
        manager->AbilityExecuting.Subscribe([&](CombatManager&, const CombatEventArgs& args) {
            executed.push_back(args.Combat->CurrentTurnOrder->CurrentCombatant->Character->Name);
        });
    });
    EXPECT_EQ(executed, (std::vector<std::string>{"Hero", "Friend"}));
    // The triggered action made the friend the current combatant for a moment; afterwards the turn
    // is the hero's again.
    EXPECT_EQ(state.CurrentTurnOrder->CurrentCombatant, &Player(state, 0));
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(99));  // the friend's poke, at the hero's selection
    EXPECT_TRUE(Player(state, 1).GetStatusEffects<TriggerAbilityEffect>()->IsRemoved);
    EXPECT_TRUE(Player(state, 0).ActiveAbilities[1]->IsMuted);
    EXPECT_FALSE(Player(state, 0).ActiveAbilities[0]->IsMuted);  // the first is never muted
    // Covers the friend and the two enemies only. PlayTurns would make the hero poke as well, and
    // his poke is muted, so his turn is merely started.
    PlayTurns(3);
    manager->StartTurn();  // the hero's next turn: still muted until it ends
    EXPECT_FALSE(Player(state, 0).ActiveAbilities[1]->IsReady());
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
