/*
 * Drives the level, star and ascension handlers against an in-memory hero world and checks both
 * the hero and the payment. A step reads the hero, finds the cost row for the next value,
 * withdraws the resources and stores the recomputed hero. The transaction log shows what was
 * charged and in which order, while a text snapshot of the world shows that a refused step left no
 * trace. Costs come from the world's config, so the expected numbers depend on the rows set up
 * there.
 */
#include "domain/HeroWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zentor::Tidereach {
namespace {

using Testing::Fixed;
using Testing::HeroWorld;
using Testing::Snapshot;
using Testing::TokensOf;

// The row of the level being reached sets the price: going from 4 to 5 costs 5 potions and 500
// soft currency, which leaves 5 of 10 and 500 of 1000.
TEST(LevelingHandlerTest, ChargesTheNewLevelsRowAndRecomputesTheHero) {
    HeroWorld world;
    auto& stored = world.AddHero(HeroWorld::KnightId(), 4);
    // The id is copied out because the checks below need it after the handler has written to the
    // store the reference came from.
    const auto heroId = stored.Id;
    world.Balances.Give(world.PlayerId, "XpPotion", 10);
    world.Balances.Give(world.PlayerId, "SoftCurrency", 1000);

    LevelingHandler handler(world.Services());
    ProgressionResult result = handler.Progress(heroId, world.PlayerId);

    EXPECT_EQ(result.Combatant.Level, 5);
    EXPECT_EQ(result.Combatant.Stats.Health, Fixed(150));
    EXPECT_EQ(world.Combatants.Get(heroId)->Level, 5);
    // Withdrawals are logged in the order potions, then soft currency; the refusal case about
    // short currency relies on that order.
    ASSERT_EQ(world.Store.Log.size(), 2U);
    EXPECT_EQ(world.Store.Log[0].ResourceId, "XpPotion");
    EXPECT_EQ(world.Store.Log[0].Amount, 5);
    EXPECT_EQ(world.Store.Log[1].ResourceId, "SoftCurrency");
    EXPECT_EQ(world.Store.Log[1].Amount, 500);
    for (const auto& transaction : world.Store.Log) {
        EXPECT_EQ(transaction.Message, "Level 5");
        // Both entries carry the hero's id and the same type id, which ties the two charges to one
        // step.
        EXPECT_EQ(transaction.TransactionItemId, heroId.ToString());
        EXPECT_EQ(transaction.TransactionTypeId, LevelingHandler::TransactionTypeId());
        EXPECT_TRUE(transaction.IsWithdrawal());
    }
    ASSERT_EQ(result.AffectedResources.size(), 2U);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "XpPotion"), 5);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "SoftCurrency"), 500);
}

// Shortens the table below, where many cases level the hero as its owner.
void Level(HeroWorld& world, const Commons::Guid& hero) {
    LevelingHandler(world.Services()).Progress(hero, world.PlayerId);
}

// Runs a table of refused steps, each in a fresh world. Arrange breaks one thing, Act makes the
// call and checks the exception type, and the snapshots around Act must match, so a charge taken
// before the failure has to be undone.
TEST(ProgressionHandlerTest, RefusalsChangeNothing) {
    struct Case {
        const char* Name;
        std::function<void(HeroWorld&)> Arrange;
        std::function<void(HeroWorld&, const Commons::Guid&)> Act;
    };
    // Enough for the level 5 row, so cases using it fail for their own reason and not for lack of
    // potions or currency. Cases capture it by reference, which is fine while both live in this
    // function.
    const auto funds = [](HeroWorld& world) {
        world.Balances.Give(world.PlayerId, "XpPotion", 10);
        world.Balances.Give(world.PlayerId, "SoftCurrency", 1000);
    };
    const Case cases[] = {
        {"soft currency short after the potions were taken",
         [](HeroWorld& world) {
             world.Balances.Give(world.PlayerId, "XpPotion", 10);
             // Potions suffice (10 against 5) but currency does not (10 against 500), so the
             // failure comes at the second charge.
             world.Balances.Give(world.PlayerId, "SoftCurrency", 10);
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(Level(world, hero), NonSufficientResourcesException);
         }},
        {"no row for the next level",
         [&](HeroWorld& world) {
             funds(world);
             // Set straight in the store to skip the levels between; the table has no row for
             // level 11.
             world.Combatants.Items[0].Level = 10;
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(Level(world, hero), Commons::InvalidOperationException);
         }},
        {"another player's hero", funds,
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(LevelingHandler(world.Services()).Progress(hero, world.OtherPlayerId),
                          Commons::ForbiddenException);
         }},
        {"unknown hero", funds,
         [](HeroWorld& world, const Commons::Guid&) {
             // A player's id stands in for a hero id that no stored hero has.
             EXPECT_THROW(Level(world, world.OtherPlayerId), Commons::ItemNotFoundException);
         }},
        {"the store refuses the hero",
         [&](HeroWorld& world) {
             funds(world);
             // Set after the hero was added, so the failing write is the handler's own. The
             // payment must not survive it.
             world.Combatants.FailNextWrite = true;
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(Level(world, hero), Commons::DataAccessException);
         }},
        {"a star without tokens", funds,
         [](HeroWorld& world, const Commons::Guid& hero) {
             // The shared funds contain no character tokens, so the star step has nothing to pay
             // with.
             EXPECT_THROW(StarRatingHandler(world.Services()).Progress(hero, world.PlayerId),
                          NonSufficientResourcesException);
         }},
        {"no star row for the next star count",
         [&](HeroWorld& world) {
             funds(world);
             // Plenty of tokens, so the missing row for star 5 is what stops the step.
             world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::KnightId()), 1000);
             world.Combatants.Items[0].Stars = 4;
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(StarRatingHandler(world.Services()).Progress(hero, world.PlayerId),
                          Commons::InvalidOperationException);
         }},
        {"no ascension row for the next tier",
         [&](HeroWorld& world) {
             funds(world);
             // An empty config replaces the tier rows. The hero has no essences or badges either,
             // yet the missing row is what gets reported.
             world.Config.Put(AscensionConfig{});
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(AscensionHandler(world.Services()).Progress(hero, world.PlayerId),
                          Commons::InvalidOperationException);
         }},
        {"a star count the stats table lacks",
         [&](HeroWorld& world) {
             funds(world);
             // The level row exists and is affordable; the step fails on the stats lookup for 9
             // stars, with a different exception than a missing cost row.
             world.Combatants.Items[0].Stars = 9;
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(Level(world, hero), Commons::KeyNotFoundException);
         }},
        {"an ascension colour without a resource",
         [&](HeroWorld& world) {
             funds(world);
             // The tier row is there, but the colour has no resource mapped to it, so the price
             // cannot be named.
             world.Combatants.Items[0].Color = CharacterColor::Green;
         },
         [](HeroWorld& world, const Commons::Guid& hero) {
             EXPECT_THROW(AscensionHandler(world.Services()).Progress(hero, world.PlayerId),
                          Commons::KeyNotFoundException);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        HeroWorld world;
        const Commons::Guid hero = world.AddHero(HeroWorld::KnightId(), 4).Id;
        test.Arrange(world);
        // Taken after Arrange, so the deliberate changes count as the starting state.
        const std::string before = Snapshot(world);
        test.Act(world, hero);
        EXPECT_EQ(Snapshot(world), before);
    }
}

// The knight goes from 2 to 3 stars at its rarity's price of 30 tokens. A table stored for one
// character takes precedence over that shared row.
TEST(StarRatingHandlerTest, PaysFromTheCharactersOwnTableOrTheRaritysRow) {
    HeroWorld world;
    const Commons::Guid knight = world.AddHero(HeroWorld::KnightId(), 1, 2).Id;
    world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::KnightId()), 100);
    ProgressionResult result = StarRatingHandler(world.Services()).Progress(knight, world.PlayerId);
    EXPECT_EQ(result.Combatant.Stars, 3);
    ASSERT_EQ(world.Store.Log.size(), 1U);
    EXPECT_EQ(world.Store.Log[0].Amount, 30);
    EXPECT_EQ(world.Store.Log[0].Message, "Star Rating 3");
    EXPECT_EQ(world.Store.Log[0].ResourceId, TokensOf(HeroWorld::KnightId()));

    // The mage is Epic, but its own table counts whatever rarity that table names.
    StarRatingConfigHandler tables(world.Config);
    StarRatingConfig own;
    own.StarRatingRequirements = {{HeroRarity::Legendary, {{3, 7}}}};
    // The key carries the character's id, which is how the table is tied to the mage alone. It
    // lists only Legendary, and the Epic mage still pays its 7 for star 3.
    world.Config.Put("StarRatingConfig-Character:" + HeroWorld::MageId().ToString(), own);
    const Commons::Guid mage = world.AddHero(HeroWorld::MageId(), 1, 2).Id;
    world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::MageId()), 100);
    StarRatingHandler(world.Services()).Progress(mage, world.PlayerId);
    // The knight's charge is still first in the log, so the mage's is read from the end.
    EXPECT_EQ(world.Store.Log.back().Amount, 7);
    EXPECT_THROW(tables.SetRequirements(HeroWorld::MageId(), {}), Commons::ApplicationException);
}

TEST(AscensionHandlerTest, WithdrawsColourRaceRoleAndCatalystOfTheNewTier) {
    HeroWorld world;
    // Arguments after the id are level, stars and tier: this knight starts at tier 2 and pays the
    // tier 3 row.
    const Commons::Guid hero = world.AddHero(HeroWorld::KnightId(), 1, 1, 2).Id;
    for (const char* resource : {"RedEssence", "HumanSigil", "TankBadge", "Catalyst"}) {
        world.Balances.Give(world.PlayerId, resource, 100);
    }
    ProgressionResult result = AscensionHandler(world.Services()).Progress(hero, world.PlayerId);
    EXPECT_EQ(result.Combatant.AscensionTier, 3);
    EXPECT_EQ(result.Combatant.Stats.Shield, Fixed(35));
    EXPECT_EQ(result.Combatant.AbilityLevels->size(), 4U) << "tier 3 brings the third and fourth abilities";
    ASSERT_EQ(world.Store.Log.size(), 4U);
    // The order is part of the check: colour, race, role, catalyst. The suffixes below are matched
    // by index, so both arrays must be changed together.
    const std::pair<const char*, std::int64_t> expected[] = {
        {"RedEssence", 3}, {"HumanSigil", 6}, {"TankBadge", 9}, {"Catalyst", 1}};
    const char* suffixes[] = {" Color", " Racial", " Role", " Catalyst"};
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(world.Store.Log[index].ResourceId, expected[index].first);
        EXPECT_EQ(world.Store.Log[index].Amount, expected[index].second);
        EXPECT_EQ(world.Store.Log[index].Message, std::string("Ascension Tier 3") + suffixes[index]);
    }
}

}  // namespace
}  // namespace Zentor::Tidereach
