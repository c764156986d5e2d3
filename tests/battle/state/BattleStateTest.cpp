/*
 * Checks the state beneath a battle: action equality, turn order, random picks, target filtering,
 * how combatants are built from stored data, and the errors of an ability's graph walk. Most tests
 * build a small World, start it and then set stats such as health or constraint directly, which
 * reaches a situation without playing up to it. Speeds and scripted rolls keep the outcome fixed,
 * so exact combatants and messages can be compared.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "foundation/errors/Guards.h"

namespace Zentor::Tidereach::Testing {
namespace {

TEST(CombatActionTest, EqualityAndHashOfSelections) {
    const Guid ability = Commons::AsGuid("a");
    const Guid x = Commons::AsGuid("x");
    const Guid y = Commons::AsGuid("y");
    const CombatAction absent{ability, std::nullopt};
    const CombatAction empty{ability, std::vector<Guid>{}};
    const CombatAction xy{ability, std::vector<Guid>{x, y}};
    const CombatAction yx{ability, std::vector<Guid>{y, x}};
    EXPECT_EQ(absent, (CombatAction{ability, std::nullopt}));
    EXPECT_NE(absent, empty);
    EXPECT_NE(xy, yx);
    EXPECT_EQ(xy, (CombatAction{ability, std::vector<Guid>{x, y}}));
    // Unequal actions may share a hash: a missing and an empty selection both add nothing, leaving
    // 17 plus the hash of the ability. Only equality tells them apart.
    EXPECT_EQ(absent.GetHashCode(), empty.GetHashCode());
    EXPECT_EQ(absent.GetHashCode(), 17 + static_cast<int32_t>(Commons::GetHash(ability)));
}

class BattleStateTest : public ::testing::Test {
protected:
    World world;
    // Needs world to be constructed first, so it has to stay below it.
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
};

// Speeds are 10, 10 and 5 for the players and 10 and 8 for the enemies. The three tens alternate
// between the sides, starting with a player, which gives P10, N10, P10, N8, P5.
TEST_F(BattleStateTest, TurnOrderInterleavesEqualSpeedsAndSkipsTheDead) {
    for (int32_t speed : {10, 10, 5}) {
        world.AddHero(world.AddCharacter("P" + std::to_string(speed), MakeStats(50, 1, speed), {poke}));
    }
    world.AddWave({world.AddCharacter("N10", MakeStats(50, 1, 10), {poke}),
                   world.AddCharacter("N8", MakeStats(50, 1, 8), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    manager->StartTurn();
    std::vector<const CombatantState*> expected = {&Player(state, 0), &Enemy(state, 0), &Player(state, 1),
                                                   &Enemy(state, 1), &Player(state, 2)};
    // This form of std::equal reads five entries from Combatants without checking its size, so the
    // turn order must hold at least that many.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state.CurrentTurnOrder->Combatants.begin()));
    EXPECT_EQ(&GetCombatantByTurnOrder(*state.CurrentTurnOrder, 2), &Player(state, 1));
    // N10 dies during the first player's turn, before its own comes. The four left take one turn
    // each, and the fifth and sixth turns begin the next round with the two P10s.
    Enemy(state, 0).CurrentStats->SetStat(nullptr, Stat::Health, Fp(0));
    std::vector<std::string> turns;
    for (int32_t i = 0; i < 6; ++i) {
        turns.push_back(state.CurrentTurnOrder->CurrentCombatant->Character->Name);
        // The selection names one combatant of each side, so the same action serves whoever is on
        // turn. Poke deals 1 against 50 health, so nobody else dies within six turns.
        manager->Execute(CombatAction{poke, std::vector<Guid>{Player(state, 0).Id(), Enemy(state, 1).Id()}});
        manager->StartTurn();
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"P10", "P10", "N8", "P5", "P10", "P10"}));
}

TEST_F(BattleStateTest, RandomPicksDrawOnceAndNeverTakeTheLastOfSeveral) {
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 1, 30), {poke}));
    world.AddWave({world.AddCharacter("A", MakeStats(50), {poke}), world.AddCharacter("B", MakeStats(50), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    manager->StartTurn();
    TurnOrderState& order = *state.CurrentTurnOrder;
    ScriptedRandom& rolls = world.Rolls();
    // The count is reset because starting the battle may have drawn already.
    rolls.Draws = 0;
    rolls.Rolls = {5};
    // The upper bound is exclusive and is one less than the number of enemies, so with two alive
    // the second can't be picked. The scripted 5 doesn't change that.
    EXPECT_EQ(order.GetRandomAliveEnemy(false), &Enemy(state, 0));  // Next(0, 1) can only give 0
    // Still draws, because the pick before it was made with false and left nothing to reuse.
    // Together with the cached call below that makes two draws.
    EXPECT_EQ(order.GetRandomAliveEnemy(true), &Enemy(state, 0));
    EXPECT_EQ(order.GetRandomAliveEnemy(true), &Enemy(state, 0));  // cached for the turn
    EXPECT_EQ(rolls.Draws, 2);
    EXPECT_TRUE(GetTargets(order, Target::RandomDeadAlly, true).empty());  // nobody dead: one draw, nothing cached
    // An empty result isn't remembered even with true, so asking again costs another draw and the
    // count goes from 2 to 4. A change here would shift all later rolls of a seeded battle.
    EXPECT_TRUE(GetTargets(order, Target::RandomDeadAlly, true).empty());
    EXPECT_EQ(rolls.Draws, 4);
}

TEST_F(BattleStateTest, TargetableHonoursTauntThenStealth) {
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 1, 30), {poke}));
    world.AddWave({world.AddCharacter("A", MakeStats(50), {poke}), world.AddCharacter("B", MakeStats(50), {poke}),
                   world.AddCharacter("C", MakeStats(50), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    manager->StartTurn();
    CombatantState& a = Enemy(state, 0);
    CombatantState& b = Enemy(state, 1);
    CombatantState& c = Enemy(state, 2);
    // A constraint of 1 marks a taunting combatant and -1 a stealthed one; b keeps neither.
    auto constrain = [](CombatantState& who, int32_t value) {
        who.CurrentStats->SetStat(nullptr, Stat::TargetConstraint, Fp(value));
    };
    constrain(a, 1);
    constrain(c, -1);
    // While a taunts, it is the only target. Without it, stealthed c is passed over in favour of
    // b, but c alone is still returned, so stealth never leaves a living group without a target.
    // The dead b further down does give an empty list.
    EXPECT_EQ(GetTargetable(CombatantList{&a, &b, &c}), (CombatantList{&a}));
    EXPECT_EQ(GetTargetable(CombatantList{&b, &c}), (CombatantList{&b}));
    EXPECT_EQ(GetTargetable(CombatantList{&c}), (CombatantList{&c}));
    b.CurrentStats->SetStat(nullptr, Stat::Health, Fp(0));
    EXPECT_TRUE(GetTargetable(CombatantList{&b}).empty());
    state.CurrentTurnOrder->SelectCombatants(std::vector<Guid>{c.Id(), a.Id(), Player(state, 0).Id()});
    // The sides are filtered apart: a's taunt removes c but not the hero. The result also doesn't
    // follow the order of the ids passed in.
    EXPECT_EQ(state.CurrentTurnOrder->SelectedCombatants, (CombatantList{&Player(state, 0), &a}));
    state.CurrentTurnOrder->SelectCombatants(std::vector<Guid>{});
    // An empty selection is accepted as such; the error comes only when an ability asks for the
    // selected enemy.
    EXPECT_THROW(GetSelectedEnemy(*state.CurrentTurnOrder), Commons::InvalidOperationException);
}

TEST_F(BattleStateTest, StateCreationDerivesEnemiesFromTheirWave) {
    const Guid leveled = world.Add(AbilityBuilder::Strike("Leveled", "1"));
    const Guid missing = Commons::AsGuid("no such character");
    auto grunt = std::make_shared<Character>();
    grunt->Id = Commons::AsGuid("grunt");
    grunt->BaseStats = MakeStats(50, 5, 5);
    grunt->BaseColor = CharacterColor::Purple;
    grunt->ActiveAbilityIds = {poke};
    grunt->NpcAttributes = NpcAttributes{NpcType::Minion, MakeStats(10, 1, 0)};
    world.Characters->Put(grunt);
    const Guid hero = world.AddCharacter("Hero", MakeStats(50), {poke, leveled});
    world.AddHero(hero);
    // The stored team holds its combatants as const, so the cast is needed to give the hero
    // levels. emplace creates the map, and with a map present an ability without an entry, here
    // poke, is left out.
    auto& levels = const_cast<PlayerCombatant&>(*world.Teams->Combatants.back()).AbilityLevels.emplace();
    levels[leveled] = 3;
    // The wave is at level 3, and its middle id belongs to no stored character.
    world.AddWave({grunt->Id, missing, grunt->Id}, 3);
    auto manager = world.Start();
    CombatState& state = *manager->State();
    const WaveState& wave = *state.Dungeon->AllWaves.front();
    ASSERT_EQ(wave.Npcs->Combatants.size(), 2U);
    const std::string prefix = wave.Wave->Id.ToString() + ":";
    EXPECT_EQ(wave.Npcs->Combatants[0]->Id(), Commons::AsGuid(prefix + "0"));
    // The unknown id is dropped without using up a number: the second grunt, third in the wave,
    // gets suffix 1 and not 2. The ids derive from the wave id and this index, so they come out
    // the same each time the state is built.
    EXPECT_EQ(wave.Npcs->Combatants[1]->Id(), Commons::AsGuid(prefix + "1"));
    // 50 base health plus 10 for each level above the first: 50 + 2 * 10 = 70.
    EXPECT_EQ(wave.Npcs->Combatants[1]->CurrentStats->Get(Stat::Health), Fp(70));  // two levels of growth
    EXPECT_EQ(wave.Npcs->Combatants[1]->Combatant->Color, CharacterColor::Purple);
    const CombatantState& player = Player(state, 0);
    ASSERT_EQ(player.ActiveAbilities.size(), 1U);  // only the abilities it has levels for
    EXPECT_EQ(player.ActiveAbilities[0]->Level, 3);
    EXPECT_EQ(player.LandingAbility, nullptr);
}

TEST_F(BattleStateTest, LandingAbilityThatIsNotReadyIsSkipped) {
    // The first argument is the cooldown at the start of battle, so Opening is at 1 when the wave
    // begins. It is passed over without an error and the enemy keeps 50 health, where a strike
    // would leave 40.
    const Guid landing = world.Add(AbilityBuilder::Strike("Opening", "10", "AllEnemies").Cooldown(1, 1));
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 1, 30), {poke}, landing));
    world.AddWave({world.AddCharacter("A", MakeStats(50), {poke})});
    world.AddWave({world.AddCharacter("B", MakeStats(50), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    ASSERT_NO_THROW(manager->StartTurn());
    EXPECT_EQ(Health(Enemy(state, 0)), Fp(50));
    EXPECT_EQ(state.CurrentTurnOrder->CurrentCombatant, &Player(state, 0));
}

TEST_F(BattleStateTest, GraphWalkLimitsAndStartNode) {
    struct Case {
        int32_t Nodes;
        bool Loop;
        const char* Error;
    };
    // The limit lies between 99 nodes, which run through, and 100, which throw. A null Error means
    // that the case must succeed.
    for (const Case& c : {Case{99, false, nullptr}, Case{100, false, "Max number of recursions in ability execution."},
                          Case{3, true, "No starting node found for ability."}}) {
        // A world of its own for each case, since heroes and waves added to a shared one would
        // pile up.
        World fresh;
        AbilityBuilder chain("Chain");
        std::vector<Guid> ids;
        for (int32_t i = 0; i < c.Nodes; ++i) {
            ids.push_back(chain.Value("1"));
        }
        if (c.Loop) {
            // Linking the last node back to the first closes the ring, so no node is left for the
            // walk to start from.
            chain.Outputs(ids.back(), {ids.front()});
        }
        const Guid chained = fresh.Add(chain.Cooldown(0, 2));
        fresh.AddHero(fresh.AddCharacter("Hero", MakeStats(50, 1, 30), {chained}));
        fresh.AddWave({fresh.AddCharacter("A", MakeStats(50), {chained})});
        auto manager = fresh.Start();
        manager->StartTurn();
        CombatState& state = *manager->State();
        try {
            manager->Execute(CombatAction{chained, std::nullopt});
            // Reached only when nothing was thrown, so it fails the cases that expect an error.
            EXPECT_EQ(c.Error, nullptr);
        } catch (const Commons::Exception& error) {
            ASSERT_NE(c.Error, nullptr) << error.what();
            EXPECT_STREQ(error.what(), c.Error);
            // A runaway walk is told apart from a bad call by its kind.
            EXPECT_EQ(dynamic_cast<const Commons::StackOverflowException*>(&error) != nullptr, !c.Loop);
            // The ability goes on cooldown even though its walk failed, so a failed execution is
            // not free of effects on the state.
            EXPECT_EQ(Player(state, 0).ActiveAbilities[0]->CurrentCooldown, 2);
        }
    }
}

TEST_F(BattleStateTest, UnknownControllerIsNamed) {
    AbilityBuilder ability("Odd");
    ability.Node("damage");
    const Guid odd = world.Add(ability);
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 1, 30), {odd}));
    world.AddWave({world.AddCharacter("A", MakeStats(50), {odd})});
    auto manager = world.Start();
    manager->StartTurn();
    try {
        manager->Execute(CombatAction{odd, std::nullopt});
        // Fails the test if Execute returns normally. An exception of another type would pass the
        // handler below and be reported by gtest.
        FAIL();
    } catch (const Commons::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Controller damage does not exist in CompositeAbilityNodeController.");
        // The cause is kept as the inner exception, with the readable message wrapped around it.
        EXPECT_TRUE(error.Inner() != nullptr);
    }
}

TEST_F(BattleStateTest, EffectRoutedToAnotherKindIsNamedReadably) {
    world.AddHero(world.AddCharacter("Hero", MakeStats(50, 1, 30), {poke}));
    world.AddWave({world.AddCharacter("A", MakeStats(50), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    CompositeAbilityNodeController registry(state);
    DamageOverTimeEffect effect;
    // The object is a damage effect but carries the name of the heal controller. The registry
    // routes by that name, so the mismatch surfaces only when the controller receives the effect,
    // and the message gives both the actual and the expected type.
    effect.Initialize("HealOverTime", &Enemy(state, 0), &Player(state, 0), 1, std::nullopt);
    try {
        registry.EndOwnTurn(effect);
        FAIL();
    } catch (const Commons::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Effect Zentor::Tidereach::DamageOverTimeEffect is not of type HealOverTimeEffect.");
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
