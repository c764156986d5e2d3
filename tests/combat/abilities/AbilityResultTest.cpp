// The result collector over the real battle engine: what an ability changed, whom it aimed at, and copies that later
// engine changes leave alone.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/abilities/StatusEffects.h"
#include "combat/abilities/AbilityResultFactory.h"

namespace Zentor::Tidereach::Game {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::Enemy;
using Tidereach::Testing::Fp;
using Tidereach::Testing::MakeStats;
using Tidereach::Testing::Player;
using Tidereach::Testing::Use;

// Tests call Start once to build the battle and then Act to play the hero's ability. Act relies on
// the turn that Start has already opened.
class AbilityResultTest : public ::testing::Test {
protected:
    Tidereach::Testing::World world;

    /// One hero (the fastest) with `ability` against three enemies; the battle's first turn is the hero's.
    CombatState& Start(const AbilityBuilder& ability) {
        Guid used = world.Add(ability);
        Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
        // Speed 30 against the grunts' 10 gives the hero the first turn, which Act depends on when
        // it executes for Player(state, 0).
        world.AddHero(world.AddCharacter("Hero", MakeStats(100, 40, 30), {used}));
        Guid grunt = world.AddCharacter("Grunt", MakeStats(100, 10, 10), {poke});
        world.AddWave({grunt, grunt, grunt});
        manager = world.Start();
        manager->StartTurn();
        return *manager->State();
    }

    /// Collects the hero's first action, as the ability director's factory does, and makes its result.
    std::shared_ptr<AbilityResult> Act(CombatState& state, const CombatantState& enemy) {
        std::shared_ptr<AbilityResult> result;
        // The slot is shared so that both handlers see the same collector: the first fills it when
        // the ability begins, the second reads it when the ability is done.
        auto collector = std::make_shared<std::unique_ptr<AbilityResultFactory>>();
        // Declared after the locals that the second handler captures by reference, so it is
        // destroyed before them.
        Commons::Lifetime lifetime;
        manager->AbilityExecuting.Subscribe(lifetime, [this, collector](CombatManager&, const CombatEventArgs&) {
            *collector = std::make_unique<AbilityResultFactory>(*manager);
        });
        manager->AbilityExecuted.Subscribe(lifetime, [&](CombatManager&, const CombatEventArgs& args) {
            // The result has to be made here, while CurrentTurnOrder is still the hero's. The last
            // test passes false instead and gets neither an attacker nor targets.
            result = (*collector)->Create(*args.Combat->CurrentTurnOrder, true);
        });
        // Both events are raised inside this call, so the result is filled in when it returns. The
        // ability used is the one in slot 0.
        manager->Execute(Use(Player(state, 0), 0, nullptr, &enemy));
        // Keeps the collector alive after the call, so a test can play further turns and check
        // that the result already returned does not change with them.
        lastCollector = std::move(*collector);
        return result;
    }

    // The member order matters: destruction runs backwards, so the collector goes before the
    // manager it was built on, and the manager before the world whose rolls it draws from.
    std::unique_ptr<CombatManager> manager;
    std::unique_ptr<AbilityResultFactory> lastCollector;
};

TEST_F(AbilityResultTest, ASingleTargetAttackSelectsTheDamagedEnemyWhateverThePlayerChose) {
    AbilityBuilder strike("Strike");
    Guid targets = strike.Node("Targets", {strike.Value("RandomAliveEnemy")});
    strike.Node("Damage", {targets, strike.Value("30"), strike.Value("None"), strike.Value("0")});
    CombatState& state = Start(strike);
    world.Rolls().Rolls = {1};  // the second enemy is drawn, while the player named the third

    auto result = Act(state, Enemy(state, 2));

    ASSERT_EQ(result->HealthModifications.size(), 1U);
    const HealthModified& change = *result->HealthModifications.front();
    EXPECT_EQ(change.Target, &Enemy(state, 1));
    EXPECT_EQ(change.AmountModified, Fp(-30));
    EXPECT_EQ(change.CurrentValue, Fp(70));
    // The value before the blow follows from the other two: 70 left after losing 30 means 100.
    EXPECT_EQ(change.PreviousValue(), Fp(100));
    EXPECT_EQ(change.EffectController, "Damage");
    EXPECT_EQ(result->Attacker, &Player(state, 0));
    EXPECT_EQ(result->SelectedTarget, &Enemy(state, 1));
    // Targets lists all three enemies although only the second was hit; who was really changed is
    // told by SelectedTarget and the health changes.
    EXPECT_EQ(result->Targets, (CombatantList{&Enemy(state, 0), &Enemy(state, 1), &Enemy(state, 2)}));
    EXPECT_TRUE(result->AbilityDidAnything());
}

TEST_F(AbilityResultTest, AnAreaAttackListsEveryAffectedCombatantOnceAndFallsBackToTheSelection) {
    AbilityBuilder sweep("Sweep");
    Guid all = sweep.Node("Targets", {sweep.Value("AllEnemies")});
    sweep.Node("Damage", {all, sweep.Value("10"), sweep.Value("None"), sweep.Value("0")});
    // A second, separate target node, so the damage over time goes to the named enemy alone while
    // the damage above hits all three.
    Guid one = sweep.Node("Targets", {sweep.Value("SelectedEnemy")});
    sweep.Node("DamageOverTime",
               {one, sweep.Value("5"), sweep.Value("None"), sweep.Value("0"), sweep.Value("2"), sweep.Value("venom")});
    CombatState& state = Start(sweep);

    auto result = Act(state, Enemy(state, 2));

    EXPECT_EQ(result->HealthModifications.size(), 3U);
    ASSERT_EQ(result->StatusEffectsModified.size(), 1U);
    const CachedStatusEffect& venom = result->StatusEffectsModified.front();
    EXPECT_EQ(venom.Target, &Enemy(state, 2));
    EXPECT_EQ(venom.AssetsId, "venom");
    EXPECT_EQ(venom.RemainingTurns(), 2);
    // The third enemy was both damaged and poisoned, yet appears once, in its place in the enemy
    // row.
    EXPECT_EQ(result->AffectedCombatants(), (CombatantList{&Enemy(state, 0), &Enemy(state, 1), &Enemy(state, 2)}));
    EXPECT_EQ(result->TargetsViews().size(), 3U);
    // Three changed: no one affected target, so the player's selection names the selected target.
    EXPECT_EQ(result->SelectedTarget, &Enemy(state, 2));
}

TEST_F(AbilityResultTest, AResultKeepsTheValuesOfItsMomentAndCollectsOnlyHealthAndShield) {
    AbilityBuilder hex("Hex");
    Guid one = hex.Node("Targets", {hex.Value("SelectedEnemy")});
    hex.Node("ModifyStat", {one, hex.Value("-5"), hex.Value("Speed")});
    // A duration of one turn lets the effect run out soon, which is what ends the loop below.
    hex.Node("DamageOverTime",
             {one, hex.Value("5"), hex.Value("None"), hex.Value("0"), hex.Value("1"), hex.Value("venom")});
    CombatState& state = Start(hex);

    auto result = Act(state, Enemy(state, 0));
    // Counted now rather than fixed at a number, because the test only needs the count to stay the
    // same while the battle goes on.
    const size_t effectsAtFirst = result->StatusEffectsModified.size();
    // Plays whole turns until the engine marks the live effect as removed. Nothing else ends this
    // loop, so an effect that never ran out would hang the test.
    while (!Enemy(state, 0).GetStatusEffects<DamageOverTimeEffect>()->IsRemoved) {
        manager->StartTurn();
        CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
        // Whoever's turn it is uses slot 0 on the other side: the hero casts the hex on the first
        // enemy again, the grunts poke the hero.
        manager->Execute(Use(current, 0, nullptr, IsPlayer(current) ? &Enemy(state, 0) : &Player(state, 0)));
    }

    EXPECT_TRUE(result->HealthModifications.empty());  // the speed change is no health or shield change
    ASSERT_GE(effectsAtFirst, 1U);
    EXPECT_EQ(result->StatusEffectsModified.size(), effectsAtFirst);
    // The live effect is removed by now, but the copy still shows the state it had when the
    // ability ended: present, with no turn counted.
    EXPECT_FALSE(result->StatusEffectsModified.back().IsRemoved);
    EXPECT_EQ(result->StatusEffectsModified.back().CurrentDuration, 0);
}

TEST_F(AbilityResultTest, ConsumingASelectionLeavesTheOthersInOrder) {
    AbilityBuilder sweep("Sweep");
    Guid all = sweep.Node("Targets", {sweep.Value("AllEnemies")});
    sweep.Node("Damage", {all, sweep.Value("10"), sweep.Value("None"), sweep.Value("0")});
    CombatState& state = Start(sweep);
    auto result = Act(state, Enemy(state, 0));
    // Copied before anything is consumed. The entries are shared pointers, so the comparison below
    // checks that the very same changes remain, in the same order.
    HealthChanges all3 = result->HealthModifications;
    ASSERT_EQ(all3.size(), 3U);

    HealthChanges middle;
    std::ranges::copy_if(result->HealthModifications, std::back_inserter(middle),
                         [&](const auto& change) { return change->Target == &Enemy(state, 1); });
    result->ConsumeHealthModifications(middle);

    EXPECT_EQ(result->HealthModifications, (HealthChanges{all3[0], all3[2]}));
    // Positions of the affected combatants stay as the ability began.
    EXPECT_EQ(result->AffectedCombatants().size(), 3U);
}

TEST_F(AbilityResultTest, WithoutCombatantsOrAbilityTheResultNamesNobody) {
    CombatState& state = Start(AbilityBuilder::Strike("Strike", "5"));
    // Built by hand with no ability running, so nothing but the direct stat change below can reach
    // it.
    AbilityResultFactory collector(*manager);
    Enemy(state, 0).CurrentStats->ModifyStat(nullptr, Stat::Health, Fp(-5));  // no effect: nobody to show it on

    auto result = collector.Create(*state.CurrentTurnOrder, false);

    EXPECT_FALSE(result->AbilityDidAnything());
    EXPECT_EQ(result->Attacker, nullptr);
    EXPECT_TRUE(result->Targets.empty());
    collector.Terminate();
    // This strike does change health, but the collector was terminated first, so the result made
    // afterwards is still empty.
    manager->Execute(Use(Player(state, 0), 0, nullptr, &Enemy(state, 0)));
    EXPECT_FALSE(collector.Create(*state.CurrentTurnOrder, false)->AbilityDidAnything());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
