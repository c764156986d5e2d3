/*
 * Checks how a player gains a hero by paying tokens, and how a hero's abilities are raised one
 * level at a time. Both handlers work on the same in-memory world: they check ownership and
 * limits, withdraw the price, store the hero and return it with the touched balances. Successful
 * calls are verified through the result, the stores and the transaction log; refused calls through
 * snapshots that must be equal before and after.
 */
#include "domain/HeroWorld.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach {
namespace {

using Testing::HeroWorld;
using Testing::Snapshot;
using Testing::TokensOf;

TEST(UnlockingHandlerTest, MakesTheHeroForItsRaritysTokens) {
    HeroWorld world;
    world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::MageId()), 45);
    UnlockingHandler handler(world.Services());
    ProgressionResult result = handler.Unlock(HeroWorld::MageId(), world.PlayerId);

    // The star count is given by the unlock itself; the test never sets it.
    EXPECT_EQ(result.Combatant.Stars, 2);
    EXPECT_EQ(result.Combatant.PlayerId, world.PlayerId);
    EXPECT_FALSE(result.Combatant.Id.IsEmpty());
    EXPECT_EQ(world.Combatants.Only().Id, result.Combatant.Id);
    ASSERT_EQ(result.AffectedResources.size(), 1U);
    EXPECT_EQ(result.AffectedResources[0].Amount, 15);
    // The entry names the character, not the new hero, unlike levelling, where the hero's own id
    // is logged.
    EXPECT_EQ(world.Store.Log.back().TransactionItemId, HeroWorld::MageId().ToString());
    EXPECT_EQ(world.Store.Log.back().TransactionTypeId, UnlockingHandler::TransactionTypeId());
}

// Five refusals share one snapshot, so a trace left by any of them fails the final comparison.
TEST(UnlockingHandlerTest, RefusalsStoreNoHeroAndChargeNothing) {
    HeroWorld world;
    // With 100 mage tokens the player could pay, so the repeated unlock is refused for ownership.
    // The 5 knight tokens are too few, which gives the other exception type.
    world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::MageId()), 100);
    world.Balances.Give(world.PlayerId, TokensOf(HeroWorld::KnightId()), 5);
    world.AddHero(HeroWorld::MageId());
    UnlockingHandler handler(world.Services());
    const std::string before = Snapshot(world);

    // A second hero of an owned character could never be shown; it is refused before anything is paid.
    EXPECT_THROW(handler.Unlock(HeroWorld::MageId(), world.PlayerId), Commons::ForbiddenException);
    EXPECT_THROW(handler.Unlock(HeroWorld::KnightId(), world.PlayerId), NonSufficientResourcesException);
    EXPECT_THROW(handler.Unlock(Commons::Guid::Empty, world.PlayerId), Commons::ArgumentException);
    EXPECT_THROW(handler.Unlock(HeroWorld::KnightId(), Commons::Guid::Empty), Commons::ArgumentException);
    // The player's id is a valid, non-empty id that belongs to no character, so it passes the
    // empty check and fails the lookup.
    EXPECT_THROW(handler.Unlock(world.PlayerId, world.PlayerId), Commons::ItemNotFoundException);
    EXPECT_EQ(Snapshot(world), before);

    // Another player may still unlock the same character.
    world.Balances.Give(world.OtherPlayerId, TokensOf(HeroWorld::MageId()), 30);
    EXPECT_NO_THROW(handler.Unlock(HeroWorld::MageId(), world.OtherPlayerId));
}

// One row of the upgrade table. The ability fields are indexes into the world's ability list, and
// Level is the level before the call.
struct UpgradeCase {
    const char* Name;
    std::int32_t Tier;
    std::size_t Ability;
    std::int32_t Level;
    std::size_t ExpectedAbility;
    std::int32_t ExpectedLevel;  // 0: refused
    const char* Message;
};

// Two limits apply to the new level: the hero's tier and a fixed top of 7. At tier 2, going from 2
// to 3 is refused because 3 > 2; at tier 3 it passes. At tier 8 the tier would permit 8, so the
// fixed top is what refuses.
TEST(AbilityUpgradeHandlerTest, LevelsFollowTierAndTopOutAtSeven) {
    const UpgradeCase cases[] = {
        {"limited by tier", 2, 0, 2, 0, 0, "Ability level can not be upgraded beyond ascension tier."},
        {"within tier", 3, 0, 2, 0, 3, nullptr},
        {"any ability from six", 7, 0, 6, 0, 7, nullptr},
        {"the fourth gives way to the fifth", 7, 3, 6, 4, 7, nullptr},
        {"seven is the top", 8, 1, 7, 1, 0, "Ability can not be upgraded beyond level 7."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        HeroWorld world;
        auto& stored = world.AddHero(HeroWorld::KnightId(), 1, 1, test.Tier);
        // Replaces the hero's abilities with a single entry, so the size check below can show
        // whether a new ability was swapped in or merely added.
        stored.AbilityLevels = std::map<Commons::Guid, std::int32_t>{{world.Abilities[test.Ability], test.Level}};
        const Commons::Guid hero = stored.Id;
        world.Balances.Give(world.PlayerId, "SoftCurrency", 1000);
        world.Balances.Give(world.PlayerId, "AbilityShard", 100);
        AbilityUpgradeHandler handler(world.Services());
        const std::string before = Snapshot(world);
        if (test.ExpectedLevel == 0) {
            // The two limits throw the same exception type, so only the message tells which one
            // refused.
            try {
                handler.Upgrade(hero, world.Abilities[test.Ability], world.PlayerId);
                ADD_FAILURE() << "the upgrade was allowed";
            } catch (const Commons::InvalidOperationException& error) {
                EXPECT_STREQ(error.what(), test.Message);
            }
            EXPECT_EQ(Snapshot(world), before);
            continue;
        }
        // When the fourth ability reaches 7, the fifth takes its place: the caller passes index 3,
        // and the result holds index 4 at level 7.
        const Commons::Guid upgraded = world.Abilities[test.ExpectedAbility];
        ProgressionResult result = handler.Upgrade(hero, world.Abilities[test.Ability], world.PlayerId);
        EXPECT_EQ(result.Combatant.AbilityLevels->at(upgraded), test.ExpectedLevel);
        EXPECT_EQ(result.Combatant.AbilityLevels->size(), 1U);
        ASSERT_EQ(world.Store.Log.size(), 2U);
        EXPECT_EQ(world.Store.Log[0].ResourceId, "SoftCurrency");
        // Currency cost is 50 times the new level: 150 for level 3 and 350 for level 7.
        EXPECT_EQ(world.Store.Log[0].Amount, test.ExpectedLevel * 50);
        EXPECT_EQ(world.Store.Log[1].ResourceId, "AbilityShard");
        // The message carries the ability the hero ends up with, even when the caller asked for
        // the one it replaced.
        EXPECT_EQ(world.Store.Log[1].Message,
                  "Ability " + upgraded.ToString() + " Upgrade to level " + std::to_string(test.ExpectedLevel));
        EXPECT_EQ(world.Combatants.Get(hero)->AbilityLevels, result.Combatant.AbilityLevels);
    }
}

TEST(AbilityUpgradeHandlerTest, RefusesWhatTheHeroDoesNotHaveOrCannotPay) {
    HeroWorld world;
    auto& stored = world.AddHero(HeroWorld::KnightId(), 1, 1, 3);
    const Commons::Guid hero = stored.Id;
    // Copied now, as the reference leads into the store that the upgrade writes to.
    const Commons::FixedPoint power = stored.Power;
    AbilityUpgradeHandler handler(world.Services());
    const std::string before = Snapshot(world);
    // At tier 3 the hero lacks the fifth ability. That is reported although the player has no
    // currency either, so it comes before payment.
    EXPECT_THROW(handler.Upgrade(hero, world.Abilities[4], world.PlayerId), Commons::InvalidOperationException);
    EXPECT_THROW(handler.Upgrade(hero, world.Abilities[0], world.PlayerId), NonSufficientResourcesException);
    EXPECT_THROW(handler.Upgrade(hero, world.Abilities[0], world.OtherPlayerId), Commons::ForbiddenException);
    EXPECT_EQ(Snapshot(world), before);

    // An upgrade does not recompute power; the points count from the next step.
    world.Balances.Give(world.PlayerId, "SoftCurrency", 1000);
    world.Balances.Give(world.PlayerId, "AbilityShard", 100);
    EXPECT_EQ(handler.Upgrade(hero, world.Abilities[0], world.PlayerId).Combatant.Power, power);
}

}  // namespace
}  // namespace Zentor::Tidereach
