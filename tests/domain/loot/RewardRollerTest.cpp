/*
 * Checks loot rolling from the single weighted pick and the pity counter up to a whole
 * RewardRoller run against in-memory stores. A roll evaluates the table's entries with scripted
 * random numbers, sums the rewards by resource, applies multiplier and bonuses, and pays them
 * together with the cost. Pity counts and claims belong to the same roll, so the failure tests
 * check that nothing of it remains when the data is bad or the cost cannot be paid. Scripted
 * numbers are used up in draw order: the weighted pick, then the chance tests, then the amounts.
 */
#include "domain/MemoryStores.h"
#include "domain/TestDoubles.h"
#include "domain/loot/RewardRoller.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentor::Tidereach {
namespace {

using Testing::MemoryCache;
using Testing::ScriptedRandom;

LootTableItem Leaf(int id, const char* resourceId, Behaviour behaviour, std::int32_t dropValue,
                   std::int32_t minAmount = 1, std::int32_t maxAmount = 1) {
    LootTableItem item;
    // Ids from 0 to 8999 give exactly four digits, which fill the last group of the Guid to
    // twelve. Ids must differ within a table, because pity counts and claims are stored by item
    // id.
    item.Id = Commons::Guid::Parse("00000000-0000-0000-0000-00000000" + std::to_string(1000 + id));
    item.ResourceId = resourceId;
    item.DropBehaviour = behaviour;
    item.DropValue = dropValue;
    item.MinAmount = minAmount;
    item.MaxAmount = maxAmount;
    return item;
}

TEST(WeightedRandomizerTest, AZeroWeightEntryIsNeverPicked) {
    const LootTableItem first = Leaf(1, "A", Behaviour::Weight, 5);
    const LootTableItem zero = Leaf(2, "B", Behaviour::Weight, 0);
    const LootTableItem third = Leaf(3, "C", Behaviour::Weight, 5);
    const std::vector<const LootTableItem*> items = {&first, &zero, &third};
    for (std::int32_t roll = 1; roll <= 10; ++roll) {
        ScriptedRandom random;
        random.Script = {roll};
        // The weights add up to 10: rolls 1 to 5 belong to A and 6 to 10 to C. Roll 5 is the edge
        // where B would slip in if the comparison were off by one.
        const LootTableItem* picked = WeightedRandomizer(random, nullptr).Execute(items);
        EXPECT_EQ(picked, roll <= 5 ? &first : &third) << "roll " << roll;
    }
    ScriptedRandom random;
    // Nothing to pick from is a normal result, but entries whose weights total 0 are an error in
    // the table.
    EXPECT_EQ(WeightedRandomizer(random, nullptr).Execute({}), nullptr);
    EXPECT_THROW(WeightedRandomizer(random, nullptr).Execute({&zero}), Commons::ArgumentOutOfRangeException);
}

TEST(PityCounterTest, BonusGrowsPerEvaluationAndResetsOnDrop) {
    MemoryCache cache;
    const Commons::Guid player = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    PityCounter counter(player, cache);
    LootTableItem item = Leaf(1, "A", Behaviour::Chance, 0);
    item.PityValue = 5;
    item.CountCondition = 3;
    std::vector<std::int32_t> bonuses;
    for (int evaluation = 0; evaluation < 7; ++evaluation) {
        // GetCount also counts the evaluation, so the bonus it returns is PityValue times the
        // earlier calls divided by 3, rounded down: calls 1 to 3 give 0, calls 4 to 6 give 5, and
        // call 7 gives 6 / 3 x 5 = 10.
        bonuses.push_back(counter.GetCount(item));
    }
    EXPECT_EQ(bonuses, (std::vector<std::int32_t>{0, 0, 0, 5, 5, 5, 10}));
    EXPECT_TRUE(cache.ContainsKey(player.ToString() + ":" + item.Id.ToString()));
    counter.Reset(item);
    EXPECT_EQ(counter.GetCount(item), 0);
    item.PityValue = 0;
    EXPECT_EQ(counter.GetCount(item), 0);

    // A bonus too large for 32 bits stops at the largest one rather than wrapping to a negative weight.
    LootTableItem huge = Leaf(2, "B", Behaviour::Weight, 0);
    huge.PityValue = std::numeric_limits<std::int32_t>::max();
    for (int evaluation = 0; evaluation < 3; ++evaluation) {
        counter.GetCount(huge);
    }
    // No CountCondition is set, so each earlier call is worth one step: the fourth call would
    // reach 3 x 2,147,483,647.
    EXPECT_EQ(counter.GetCount(huge), std::numeric_limits<std::int32_t>::max());
}

// Wires a roller to in-memory stores. Members are initialized in declaration order, so each store
// must stay above the handler, factory or roller built from it.
struct LootWorld {
    Commons::Guid PlayerId = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    Testing::MemoryBlueprints<LootTable, std::string> Tables;
    Testing::MemoryClaimedItems Claims;
    Testing::MemoryPlayerResources Balances;
    Testing::MemoryTransactionStore Store{Balances};
    TransactionHandler Transactions{Store, Balances};
    MemoryCache Pity;
    Testing::ScriptedRandomFactory Randoms;
    RewardsProcessorFactory Processors{Randoms, Tables, Claims, Pity};
    RewardRoller Roller{Processors, Claims, Transactions};

    void AddTable(std::vector<LootTableItem> items) {
        LootTable table;
        // Criteria asks for this same id, so each world is meant to hold one table.
        table.Id = "table";
        table.Items = std::move(items);
        Tables.Add(table);
    }
    RollCriteria Criteria(std::int32_t times = 1) const {
        RollCriteria criteria;
        criteria.PlayerId = PlayerId;
        criteria.LootTableId = "table";
        criteria.NumberOfTimes = times;
        return criteria;
    }
    std::deque<std::int32_t>& Script() { return Randoms.Random->Script; }
};

TEST(RewardRollerTest, MultipliesRolledRewardsAddsBonusesAndPaysOneBatch) {
    LootWorld world;
    world.AddTable(
        {Leaf(1, "SoftCurrency", Behaviour::Chance, 100, 3, 3), Leaf(2, "Gem", Behaviour::Chance, 100, 1, 5)});
    world.Balances.Give(world.PlayerId, "CampaignEnergy", 10);
    // The soft currency amount is fixed at 3, so no number is drawn for it.
    world.Script() = {0, 0, 4};  // two chance tests, then the gem amount
    RollCriteria criteria = world.Criteria();
    criteria.Multiplier = 2;
    criteria.AdditionalRewards = std::vector<ResourceQuantity>{{"SoftCurrency", 50}, {"PlayerExperience", 7}};
    criteria.Cost = RollCost{"CampaignEnergy", 6};
    LootResults results = world.Roller.Roll(criteria);
    // The multiplier covers rolled amounts only: 3 x 2 + 50 = 56 and 4 x 2 = 8, while the bonus of
    // 7 stays 7. A bonus for a resource that also dropped is merged into its entry.
    EXPECT_EQ(*results.Rewards,
              (std::vector<ResourceQuantity>{{"SoftCurrency", 56}, {"Gem", 8}, {"PlayerExperience", 7}}));
    ASSERT_EQ(world.Store.Log.size(), 4U);
    EXPECT_TRUE(world.Store.Log.back().IsWithdrawal());
    EXPECT_EQ(world.Store.Log.back().TransactionItemId, "table");
    EXPECT_EQ(world.Store.Log[0].TransactionTypeId, RewardRoller::TransactionTypeId());
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 4);
    EXPECT_EQ(results.AffectedResources->size(), 4U);
}

TEST(RewardRollerTest, ClaimOnceEntriesDropOnceAndGroupsRollTheirChildren) {
    LootWorld world;
    LootTableItem unique = Leaf(1, "Hero", Behaviour::Weight, 100);
    unique.ClaimableOnlyOnce = true;
    LootTableItem group = Leaf(2, "", Behaviour::Weight, 1);
    group.Items = std::vector<LootTableItem>{Leaf(3, "Coin", Behaviour::Chance, 100, 2, 2),
                                             Leaf(4, "Shard", Behaviour::Chance, 100, 1, 1)};
    world.AddTable({unique, group});
    world.Script() = {1};  // the first pick takes the hero; later picks have only the group left
    LootResults results = world.Roller.Roll(world.Criteria(3));
    // Two group picks give 2 x 2 coins and 2 x 1 shards; the group itself adds no entry.
    EXPECT_EQ(*results.Rewards, (std::vector<ResourceQuantity>{{"Hero", 1}, {"Coin", 4}, {"Shard", 2}}));
    ASSERT_EQ(world.Claims.Items.size(), 1U);
    EXPECT_EQ(world.Claims.Items[0].LootTableItemId, unique.Id);

    // Claimed before: the hero is not offered again.
    world.Script() = {};
    results = world.Roller.Roll(world.Criteria(1));
    EXPECT_EQ(*results.Rewards, (std::vector<ResourceQuantity>{{"Coin", 2}, {"Shard", 1}}));
}

TEST(RewardRollerTest, ChancePityRaisesTheOddsUntilTheEntryDrops) {
    LootWorld world;
    LootTableItem rare = Leaf(1, "Rare", Behaviour::Chance, 0);
    rare.PityValue = 10;
    rare.CountCondition = 1;
    world.AddTable({rare});
    // Chances are 0, 10 and 20 percent: a roll of 85 needs 15, so the third evaluation drops.
    world.Script() = {85, 85, 85, 99};
    EXPECT_TRUE(world.Roller.Roll(world.Criteria(2)).Rewards->empty());
    // The two misses came from an earlier Roll call, so the count has to outlive a call; it is
    // kept in the cache.
    EXPECT_EQ(*world.Roller.Roll(world.Criteria(1)).Rewards, (std::vector<ResourceQuantity>{{"Rare", 1}}));
    // A roll of 99 needs just 1 percent, so a bonus left over by even that much would drop the
    // entry.
    EXPECT_TRUE(world.Roller.Roll(world.Criteria(1)).Rewards->empty()) << "back to 0 after the drop";
}

TEST(RewardRollerTest, WeightedPityAddsWeightUntilTheEntryIsPicked) {
    LootWorld world;
    LootTableItem common = Leaf(1, "Common", Behaviour::Weight, 1);
    // With a base weight of 0, this entry can be picked only through its pity.
    LootTableItem rare = Leaf(2, "Rare", Behaviour::Weight, 0);
    rare.PityValue = 3;
    world.AddTable({common, rare});
    // Totals 1, then 4 (the rare entry's first miss adds 3, so 2 falls to it), then 1 again after its reset.
    world.Script() = {1, 2, 1};
    EXPECT_EQ(*world.Roller.Roll(world.Criteria(3)).Rewards,
              (std::vector<ResourceQuantity>{{"Common", 2}, {"Rare", 1}}));
}

TEST(RewardRollerTest, BadDesignDataFailsTheRollBeforeAnythingIsKept) {
    LootTableItem pity = Leaf(1, "Rare", Behaviour::Chance, 0);
    pity.PityValue = 10;
    LootTableItem reversed = Leaf(2, "Gem", Behaviour::Chance, 100, 5, 1);
    LootTableItem weightedPity = Leaf(3, "Epic", Behaviour::Weight, 0);
    weightedPity.PityValue = 10;
    LootTableItem group = Leaf(4, "", Behaviour::Weight, 1);
    group.Items = std::vector<LootTableItem>{Leaf(5, "Coin", Behaviour::Weight, 0)};
    struct Case {
        const char* Name;
        std::vector<LootTableItem> Items;
        std::deque<std::int32_t> Script;
    };
    // Each case fails only after a pity was counted. First: Rare misses at 50, Gem passes, then
    // its amount range of 5 to 1 throws. Second: roll 1 picks the group, whose children have a
    // total weight of 0.
    const Case cases[] = {
        {"amount bounds reversed", {pity, reversed}, {50, 50}},
        {"a group without weight", {group, weightedPity}, {1}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        LootWorld world;
        world.AddTable(test.Items);
        // The cost is affordable, so the failure comes from the table and not from the payment.
        world.Balances.Give(world.PlayerId, "CampaignEnergy", 10);
        RollCriteria criteria = world.Criteria();
        criteria.Cost = RollCost{"CampaignEnergy", 1};
        world.Script() = test.Script;
        EXPECT_THROW(world.Roller.Roll(criteria), Commons::ArgumentOutOfRangeException);
        EXPECT_EQ(world.Pity.Count(), 0U) << "the pity counted before the failure is undone";
        EXPECT_TRUE(world.Claims.Items.empty());
        EXPECT_TRUE(world.Store.Log.empty());
        EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 10);
    }
}

TEST(RewardRollerTest, AnUnpaidRollChangesNothing) {
    LootWorld world;
    LootTableItem unique = Leaf(1, "Hero", Behaviour::Weight, 10);
    unique.ClaimableOnlyOnce = true;
    LootTableItem pity = Leaf(2, "Rare", Behaviour::Chance, 0);
    pity.PityValue = 10;
    LootTableItem earned = Leaf(3, "Epic", Behaviour::Chance, 100);
    earned.PityValue = 10;
    world.AddTable({unique, pity, earned});
    const std::string earnedKey = world.PlayerId.ToString() + ":" + earned.Id.ToString();
    // Starts the counter at 4. Epic drops on this roll, which would reset its pity, so the old
    // count has to be there again after the failed payment.
    world.Pity.Increment(earnedKey, 1, std::nullopt, 4);
    RollCriteria criteria = world.Criteria();
    criteria.Cost = RollCost{"HardCurrency", 1};
    // Hero is picked, Rare misses at 0 percent and Epic passes at 100, so this one roll involves a
    // claim, a pity count and a pity reset.
    world.Script() = {1, 50, 50};

    EXPECT_THROW(world.Roller.Roll(criteria), NonSufficientResourcesException);
    EXPECT_TRUE(world.Claims.Items.empty());
    EXPECT_TRUE(world.Balances.Items.empty());
    EXPECT_FALSE(world.Pity.ContainsKey(world.PlayerId.ToString() + ":" + pity.Id.ToString()));
    EXPECT_EQ(world.Pity.Get<std::int64_t>(earnedKey), 4) << "pity earned before is kept";
}

TEST(RewardRollerTest, RefusesIncompleteCriteriaAndUnknownTables) {
    LootWorld world;
    RollCriteria criteria = world.Criteria();
    criteria.PlayerId = Commons::Guid::Empty;
    EXPECT_THROW(world.Roller.Roll(criteria), Commons::ArgumentException);
    criteria = world.Criteria();
    criteria.LootTableId.reset();
    EXPECT_THROW(world.Roller.Roll(criteria), Commons::ArgumentNullException);
    EXPECT_THROW(world.Roller.Roll(world.Criteria()), Commons::ItemNotFoundException);
}

TEST(RewardRollerTest, NoRollsStillChargeTheCostAndGrantTheBonuses) {
    LootWorld world;
    world.AddTable({Leaf(1, "Gem", Behaviour::Chance, 100)});
    world.Balances.Give(world.PlayerId, "CampaignEnergy", 10);
    // Zero rolls skip the loot but not the payment: 10 - 3 = 7 energy remains and the bonus is
    // granted.
    RollCriteria criteria = world.Criteria(0);
    criteria.Cost = RollCost{"CampaignEnergy", 3};
    criteria.AdditionalRewards = std::vector<ResourceQuantity>{{"SoftCurrency", 5}};
    EXPECT_EQ(*world.Roller.Roll(criteria).Rewards, (std::vector<ResourceQuantity>{{"SoftCurrency", 5}}));
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 7);
}

TEST(LootResultsTest, MergeConcatenates) {
    LootResults first{std::vector<ResourceQuantity>{{"A", 1}}, std::nullopt};
    LootResults second{std::vector<ResourceQuantity>{{"A", 2}}, std::vector<PlayerResource>(1)};
    // Unlike Roll, Merge does not add up equal resources, and an absent list counts as empty.
    LootResults merged = LootResults::Merge(first, second);
    EXPECT_EQ(*merged.Rewards, (std::vector<ResourceQuantity>{{"A", 1}, {"A", 2}}));
    EXPECT_EQ(merged.AffectedResources->size(), 1U);
}

}  // namespace
}  // namespace Zentor::Tidereach
