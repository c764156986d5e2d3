// An effect that the engine re-applies under another presentation id leaves its old look named by no effect.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "combat/abilities/ShownStatusEffects.h"

namespace Zentor::Tidereach::Game {
namespace {

using Tidereach::Testing::AbilityBuilder;

// Runs one ability that leaves two effects on the grunt, then compares the looks that were shown
// with the effects the grunt still carries.
TEST(ShownStatusEffectsTest, AReappliedEffectLeavesItsOldLookNamedByNone) {
    Tidereach::Testing::World world;
    AbilityBuilder lull("Lull");
    Guid one = lull.Node("Targets", {lull.Value("SelectedEnemy")});
    // Both nodes take the same Targets output, so Sleep and then Stun land on the same enemy
    // within a single use of the ability.
    lull.Node("ModifyExhaustionOverTime", {one, lull.Value("Sleeping"), lull.Value("3"), lull.Value("Sleep")});
    lull.Node("ModifyExhaustionOverTime", {one, lull.Value("Stunned"), lull.Value("3"), lull.Value("Stun")});
    Guid poke = world.Add(AbilityBuilder::Strike("Poke", "1"));
    world.AddHero(world.AddCharacter("Hero", Tidereach::Testing::MakeStats(100, 10, 30), {world.Add(lull)}));
    world.AddWave({world.AddCharacter("Grunt", Tidereach::Testing::MakeStats(100), {poke})});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    CombatantState& grunt = Tidereach::Testing::Enemy(state, 0);
    ShownStatusEffects& shown = ShownStatusEffects::Of(grunt);
    std::vector<CachedStatusEffect> reported;
    // Each report is turned into a cached copy as it arrives, and its AssetsId is passed to Shown,
    // so the order of AssetsIds is the order of the reports.
    manager->StatusEffectModified.Subscribe([&](CombatManager&, const StatusEffectEventArgs& args) {
        reported.push_back(CachedStatusEffectFactory::Create(*args.Effect));
        shown.Shown(reported.back().AssetsId);  // as the ability director shows each one
    });

    manager->StartTurn();
    manager->Execute(Tidereach::Testing::Use(Tidereach::Testing::Player(state, 0), 0, nullptr, &grunt));

    ASSERT_EQ(reported.size(), 2U);
    EXPECT_EQ(shown.AssetsIds, (std::vector<std::string>{"Sleep", "Stun"}));
    // This list is built afresh from what the grunt carries after the action, not from the
    // reports. Stun is still named there and Sleep is not, so NamedByNone returns Sleep alone.
    std::vector<CachedStatusEffect> now;
    for (const auto& effect : grunt.StatusEffects()) {
        now.push_back(CachedStatusEffectFactory::Create(*effect));
    }
    EXPECT_EQ(shown.NamedByNone(now), std::vector<std::string>{"Sleep"});
    shown.Removed("Sleep");
    EXPECT_TRUE(shown.NamedByNone(now).empty());
    // Of must hand back the same object for the same combatant, or the looks recorded earlier
    // would be lost between calls.
    EXPECT_EQ(&ShownStatusEffects::Of(grunt), &shown);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
