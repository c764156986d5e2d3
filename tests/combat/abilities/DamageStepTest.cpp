// What the damage cues select and what each hit shows: positions in the affected list, a kill only on the blow
// that kills, and a bar that a damage step never raises and a healing step never lowers.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "combat/abilities/DamageStep.h"
#include "presentation/cues/CueMessages.h"

namespace Zentor::Tidereach::Game {
namespace {

using Tidereach::Testing::Fp;

// The enemies come from a real battle so that changes have true combatants to point at, but the
// changes themselves are written by hand and never touch the enemies' health.
class DamageStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        Guid poke = world.Add(Tidereach::Testing::AbilityBuilder::Strike("Poke", "1"));
        world.AddHero(world.AddCharacter("Hero", Tidereach::Testing::MakeStats(100), {poke}));
        Guid grunt = world.AddCharacter("Grunt", Tidereach::Testing::MakeStats(100), {poke});
        world.AddWave({grunt, grunt, grunt});
        manager = world.Start();
        manager->StartTurn();
        CombatState& state = *manager->State();
        a = &Tidereach::Testing::Enemy(state, 0);
        b = &Tidereach::Testing::Enemy(state, 1);
        c = &Tidereach::Testing::Enemy(state, 2);
    }

    // The amount is the full strength of the blow, current is the health after it, and delta is
    // what the health really moved. They differ when a blow exceeds the health left: -1000 on 100
    // health gives current 0 and delta -100.
    static std::shared_ptr<const HealthModified> Hit(CombatantState* target, int32_t amount, int32_t current,
                                                     int32_t delta) {
        return std::make_shared<const HealthModified>(Fp(amount), Fp(current), target, "Damage", false, Fp(delta));
    }
    static std::shared_ptr<const ShieldModified> Guard(CombatantState* target, int32_t current) {
        return std::make_shared<const ShieldModified>(Fp(-5), Fp(current), target, "Damage", false, Fp(-5));
    }

    Tidereach::Testing::World world;
    std::unique_ptr<CombatManager> manager;
    CombatantState* a = nullptr;
    CombatantState* b = nullptr;
    CombatantState* c = nullptr;
};

TEST_F(DamageStepTest, ACueIndexCountsInTheAffectedListAsTheAbilityBegan) {
    AbilityResult result;
    result.HealthModifications = {Hit(a, -10, 90, -10), Hit(b, -10, 90, -10), Hit(c, -10, 90, -10)};
    // A copy to compare against, since the loop empties the result's own list.
    const HealthChanges all = result.HealthModifications;

    // Cues 0, 1, 2 hit A, B, C even though each hit removes a change from the pending list.
    for (int32_t index = 0; index < 3; ++index) {
        HealthChanges selected = SelectHealthChanges(result, index);
        ASSERT_EQ(selected.size(), 1U) << index;
        EXPECT_EQ(selected.front(), all[static_cast<size_t>(index)]) << index;
        // Selecting does not remove anything; this call does. If cues counted in the shrinking
        // list, cue 1 would find C after A was gone, instead of B.
        result.ConsumeHealthModifications(selected);
    }
    EXPECT_TRUE(SelectHealthChanges(result, 1).empty());  // B was hit already
    EXPECT_TRUE(SelectHealthChanges(result, 3).empty());  // past the end
}

TEST_F(DamageStepTest, SelectionEdges) {
    AbilityResult result;
    // A and B are the affected combatants here, so the valid positions are 0 and 1.
    result.HealthModifications = {Hit(a, -10, 90, -10), Hit(b, -10, 90, -10)};
    result.ShieldModifications = {Guard(b, 5)};

    EXPECT_EQ(SelectHealthChanges(result, TriggerDamageOnTargetMessage::AllTargets).size(), 2U);
    // The position counts in the list of everyone affected, not in the shield list, where B's
    // change would be at 0.
    EXPECT_EQ(SelectShieldChanges(result, 1), result.ShieldModifications);  // B is position 1
    EXPECT_EQ(SelectShieldChanges(result, 0), result.ShieldModifications);  // A has none: the first pending one
    // Position 2 lies past the two affected combatants, and then there is no falling back to a
    // pending change as there is for A.
    EXPECT_TRUE(SelectShieldChanges(result, 2).empty());
    EXPECT_TRUE(SelectHealthChanges(AbilityResult{}, 0).empty());
}

// One change and what each of its hits must show. Numbers, Bars and Alive are parallel lists with
// one entry a hit, and their length must equal Times.
struct MultiHitCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    int32_t Amount;
    int32_t Current;
    int32_t Delta;
    int32_t Times;
    std::vector<int64_t> Numbers;
    std::vector<double> Bars;
    std::vector<bool> Alive;
};

class MultiHitTest : public DamageStepTest, public ::testing::WithParamInterface<MultiHitCase> {};

TEST_P(MultiHitTest, EachHitShowsItsShare) {
    const MultiHitCase& hit = GetParam();
    auto change = Hit(a, hit.Amount, hit.Current, hit.Delta);
    // Hits are numbered from 1, while the expected lists are indexed from 0.
    const auto count = static_cast<int32_t>(hit.Numbers.size());
    for (int32_t number = 1; number <= count; ++number) {
        const DamageStep step =
            hit.Times == 1 ? DamageStep::Single(*change) : DamageStep::Multiple(*change, hit.Times, number);
        const auto at = static_cast<size_t>(number - 1);
        EXPECT_EQ(step.Amount, hit.Numbers[at]) << number;
        EXPECT_DOUBLE_EQ(step.Health, hit.Bars[at]) << number;
        EXPECT_EQ(step.TargetIsAlive, hit.Alive[at]) << number;
        EXPECT_EQ(step.Target, a);
    }
}

// The bar does not move in equal steps. In the first case it stands at 200 + 300/2 = 350, then 200
// + 300/3 = 300, and the last hit lands exactly on Current, 200. Earlier hits are held at the
// starting health, Current minus Delta: the overkill would give 500 and 333 but stays at 100. The
// numbers shown split Amount, not Delta, and drop the remainder: -1000 over 3 is -333 a hit.
INSTANTIATE_TEST_SUITE_P(
    Series, MultiHitTest,
    ::testing::Values(
        MultiHitCase{
            "ThreeHitsOfAHundred", -300, 200, -300, 3, {-100, -100, -100}, {350, 300, 200}, {true, true, true}},
        MultiHitCase{
            "AFatalSeriesKillsOnItsLastHit", -300, 0, -300, 3, {-100, -100, -100}, {150, 100, 0}, {true, true, false}},
        MultiHitCase{
            "OverkillNeverRaisesTheBar", -1000, 0, -100, 3, {-333, -333, -333}, {100, 100, 0}, {true, true, false}},
        MultiHitCase{"ASingleBlowThatLeavesHealth", -30, 70, -30, 1, {-30}, {70}, {true}},
        MultiHitCase{"ASingleFatalBlow", -130, 0, -100, 1, {-130}, {0}, {false}},
        MultiHitCase{"AHealSeriesRisesToItsEnd", 40, 100, 40, 2, {20, 20}, {80, 100}, {true, true}},
        // Healing 300 on a hero at 90 of 100: the bar must not dip below nothing, which would read as a revive.
        MultiHitCase{"OverhealNeverLowersTheBar", 300, 100, 10, 3, {100, 100, 100}, {90, 90, 100}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DamageStepTest, CountsFromTheCueAreBroughtIntoRange) {
    auto change = Hit(a, -90, 10, -90);
    // The second argument is the number of hits, the third which hit this is. Both zeros become 1,
    // so the single hit carries the whole blow.
    const DamageStep none = DamageStep::Multiple(*change, 0, 0);  // no hits at all counts as one
    EXPECT_EQ(none.Amount, -90);
    EXPECT_DOUBLE_EQ(none.Health, 10);
    EXPECT_TRUE(IsLastOfSeries(0, 0));
    EXPECT_TRUE(IsLastOfSeries(3, 7));
    // A hit number below 1 is taken as the first hit, which is not the last of three; 7 of 3 above
    // is taken as the third.
    EXPECT_FALSE(IsLastOfSeries(3, -2));
    EXPECT_DOUBLE_EQ(DamageStep::Multiple(*change, 3, 7).Health, 10);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
