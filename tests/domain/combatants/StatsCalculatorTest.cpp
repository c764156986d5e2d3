/*
 * Checks how a hero's stats, abilities and power are worked out from a character and the balancing
 * tables in the config store. The factory and StatsCalculator run the whole chain, while other
 * tests call the stats, power or ability step alone to pin down its numbers. In the chain, power
 * is computed before missing abilities are added, so new abilities count only from the following
 * calculation. Each test builds its own HeroWorld, so tables changed in one test do not reach
 * another.
 */
#include "domain/HeroWorld.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach {
namespace {

using Commons::FixedPoint;
using Testing::Fixed;
using Testing::HeroWorld;

TEST(StatsCalculatorTest, NewHeroGetsStatsPowerAndFirstAbilitiesButNoAbilityPointsYet) {
    HeroWorld world;
    PlayerCombatantFactory factory(world.Config);
    auto knight = world.Characters.Get(HeroWorld::KnightId());
    PlayerCombatant hero = factory.Create(world.PlayerId, *knight);

    // Level 1: one factor over the base; tier 1 adds no shield.
    EXPECT_EQ(hero.Stats.Health, Fixed(110));
    EXPECT_EQ(hero.Stats.Attack, Fixed(25));
    EXPECT_EQ(hero.Stats.Spirit, Fixed(12));
    EXPECT_EQ(hero.Stats.Shield, Fixed(5));
    EXPECT_EQ(hero.Stats.Critical, Fixed(3));
    EXPECT_EQ(hero.Stats.Speed, Fixed(7));
    // (110 + 50 + 6) x 0.5, without points for the two abilities that the same calculation added afterwards.
    EXPECT_EQ(hero.Power, Fixed(83));
    ASSERT_TRUE(hero.AbilityLevels.has_value());
    EXPECT_EQ(*hero.AbilityLevels,
              (std::map<Commons::Guid, std::int32_t>{{world.Abilities[0], 1}, {world.Abilities[1], 1}}));
    EXPECT_EQ(hero.Color, CharacterColor::Red);
    EXPECT_EQ(hero.Stars, 1);

    // The two abilities are in the map now, at 5 points each, so the same inputs give 88 instead
    // of 83.
    StatsCalculator(world.Config).Calculate(hero, *knight);
    EXPECT_EQ(hero.Power, Fixed(88));  // (166 + 5 + 5) x 0.5
}

TEST(StatsCalculatorTest, StatsAndPowerFollowTheWorkedExample) {
    HeroWorld world;
    auto knight = world.Characters.Get(HeroWorld::KnightId());
    PlayerCombatant hero;
    hero.CharacterId = knight->Id;
    hero.Level = 3;
    hero.AscensionTier = 2;
    StatsDecorator(world.Config).Calculate(hero, *knight);
    EXPECT_EQ(hero.Stats.Health, Fixed(130));
    EXPECT_EQ(hero.Stats.Shield, Fixed(25));

    // With these values the sum is 130 health + 50 x 2 attack + 20 x 0.5 spirit + 2 x 5 for
    // abilities = 250, and half of it is 125. The shield of 25 adds nothing.
    hero.Stats.Attack = Fixed(50);
    hero.Stats.Spirit = Fixed(20);
    hero.AbilityLevels = std::map<Commons::Guid, std::int32_t>{{world.Abilities[0], 1}, {world.Abilities[1], 1}};
    PowerDecorator(world.Config).Calculate(hero, *knight);
    EXPECT_EQ(hero.Power, Fixed(125));
}

TEST(StatsCalculatorTest, AbilityEntitlementsByTier) {
    struct Case {
        std::int32_t Tier;
        std::size_t ActiveAbilities;
        // Total size of the map afterwards, counting the one ability the hero starts with.
        std::size_t ExpectedEntries;
    };
    // Positions the character lacks add nothing, rather than an ability with the empty id.
    const Case cases[] = {{1, 5, 2}, {2, 5, 3}, {3, 5, 4}, {7, 5, 4}, {2, 2, 2}, {3, 1, 1}};
    for (const auto& test : cases) {
        HeroWorld world;
        Character character = world.MakeCharacter(HeroWorld::KnightId(), HeroRarity::Rare, test.ActiveAbilities);
        PlayerCombatant hero;
        hero.AscensionTier = test.Tier;
        // Level 4 differs from the level 1 that a new hero's abilities get, so an entry that was
        // overwritten would show.
        hero.AbilityLevels = std::map<Commons::Guid, std::int32_t>{{character.ActiveAbilityIds[0], 4}};
        AbilityLevelDecorator().Calculate(hero, character);
        EXPECT_EQ(hero.AbilityLevels->size(), test.ExpectedEntries) << "tier " << test.Tier;
        EXPECT_FALSE(hero.AbilityLevels->contains(Commons::Guid::Empty));
        EXPECT_EQ(hero.AbilityLevels->at(character.ActiveAbilityIds[0]), 4) << "existing levels are kept";
    }
}

TEST(StatsCalculatorTest, FullAbilityMapIsLeftAlone) {
    HeroWorld world;
    auto knight = world.Characters.Get(HeroWorld::KnightId());
    PlayerCombatant hero;
    hero.AscensionTier = 3;
    const Commons::Guid other = Commons::Guid::Parse("00000000-0000-0000-0000-00000000ffff");
    // Four entries are as many as tier 3 gives, so nothing is added even though Abilities[1],
    // which a new hero receives, is absent: the count decides, not which ids are present.
    hero.AbilityLevels = std::map<Commons::Guid, std::int32_t>{
        {other, 2}, {world.Abilities[0], 1}, {world.Abilities[3], 1}, {world.Abilities[4], 1}};
    const auto before = hero.AbilityLevels;
    AbilityLevelDecorator().Calculate(hero, *knight);
    EXPECT_EQ(hero.AbilityLevels, before);
}

TEST(StatsCalculatorTest, CharacterOwnStatsTableOverridesTheDefaultButNotTheShield) {
    HeroWorld world;
    StatsCalculationConfig own;
    own.HealthStarContributionFactor = Testing::Flat(1, 7, Fixed(1));
    own.AttackStarContributionFactor = Testing::Flat(1, 7, Fixed(1));
    own.SpiritStarContributionFactor = Testing::Flat(1, 7, Fixed(1));
    world.Config.Put("StatsConfig-Character:" + HeroWorld::KnightId().ToString(), own);
    PlayerCombatant hero;
    hero.CharacterId = HeroWorld::KnightId();
    hero.Level = 10;
    hero.AscensionTier = 2;
    StatsDecorator(world.Config).Calculate(hero, *world.Characters.Get(HeroWorld::KnightId()));
    // The default tables give 110 at level 1 and 130 at level 3, so 110 at level 10 shows that the
    // character's own table was used. That table is given no shield values here, yet tier 2 still
    // yields 25.
    EXPECT_EQ(hero.Stats.Health, Fixed(110));
    EXPECT_EQ(hero.Stats.Shield, Fixed(25));
}

TEST(StatsCalculatorTest, MissingBalancingRowsAreKeyErrors) {
    HeroWorld world;
    auto knight = world.Characters.Get(HeroWorld::KnightId());
    PlayerCombatant hero;
    hero.CharacterId = knight->Id;
    hero.Stars = 9;
    EXPECT_THROW(StatsDecorator(world.Config).Calculate(hero, *knight), Commons::KeyNotFoundException);

    // A power table without ability points still lets a new hero be made; its next calculation fails.
    PowerCalculationConfig power = world.Config.Get<PowerCalculationConfig>();
    power.AbilityLevelContributionPoints.reset();
    world.Config.Put(power);
    PlayerCombatant created = PlayerCombatantFactory(world.Config).Create(world.PlayerId, *knight);
    // Create computes power while the hero has no abilities, so the points are not looked up; here
    // two abilities need them.
    EXPECT_THROW(StatsCalculator(world.Config).Calculate(created, *knight), Commons::KeyNotFoundException);
}

TEST(PlayerCombatantFactoryTest, StartsAtTheRarityStarsAndRefusesBadInput) {
    HeroWorld world;
    PlayerCombatantFactory factory(world.Config);
    Character legend = world.MakeCharacter(HeroWorld::MageId(), HeroRarity::Legendary, 2);
    EXPECT_EQ(factory.Create(world.PlayerId, legend).Stars, 3);
    EXPECT_THROW(factory.Create(Commons::Guid::Empty, legend), Commons::ArgumentException);
    Character npc = legend;
    npc.HeroAttributes.reset();
    EXPECT_THROW(factory.Create(world.PlayerId, npc), Commons::ArgumentNullException);
    // Goes last because it replaces a table the factory needs: the same legend that was created
    // above now fails.
    world.Config.Put(UnlockingConfig{});
    EXPECT_THROW(factory.Create(world.PlayerId, legend), Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Tidereach
