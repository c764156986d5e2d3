/*
 * Checks the merchant shop and the daily resource exchange against in-memory stores and a clock
 * the tests move by hand. A shop visit takes the player's cached stock or rolls a new one from the
 * loot table for the player's level; buying and refreshing need that cached stock, charge through
 * TransactionHandler and save the changed stock. The exchange keeps a count per player and
 * resource pair in the cache, and that count selects the next price. Failure tests compare
 * balances, log or cache afterwards, so a partial change would show.
 */
#include "domain/MemoryStores.h"
#include "domain/TestDoubles.h"
#include "domain/merchants/PlayerMerchantHandler.h"
#include "domain/merchants/ResourceExchanger.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentor::Tidereach {
namespace {

using Commons::DateTime;
using Commons::TimeSpan;

TimeSpan Seconds(std::int64_t seconds) {
    return TimeSpan::FromTicks(seconds * TimeSpan::TicksPerSecond);
}

TEST(MerchantTest, TierTableByPlayerLevel) {
    Merchant merchant;
    merchant.LootTables = {{1, "low"}, {2, "high"}};
    // Level 9 falls in tier 1, 10 in tier 2, and 20 in a tier without a row, which throws rather
    // than using the highest row.
    EXPECT_EQ(merchant.GetLootTable(9), "low");
    EXPECT_EQ(merchant.GetLootTable(10), "high");
    EXPECT_THROW(merchant.GetLootTable(20), Commons::InvalidOperationException);
    // A second row for tier 2 makes the lookup ambiguous, so it throws and does not take the first
    // match.
    merchant.LootTables.push_back({2, "again"});
    EXPECT_THROW(merchant.GetLootTable(10), Commons::InvalidOperationException);
}

// A shop with its stores and one player. Members are built in declaration order, so stores come
// before the handlers that use them. Now is passed to none of them, yet moving it changes what
// they do, because they read the time from a shared clock.
struct ShopWorld {
    Commons::Guid PlayerId = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    Testing::PinnedTime Now{DateTime(2026, 3, 1, 10, 0, 0)};
    Testing::MemoryBlueprints<Merchant, std::string> Merchants;
    Testing::MemoryBlueprints<LootTable, std::string> Tables;
    Testing::MemoryBlueprints<Resource, std::string> Resources;
    Testing::MemoryProfiles Profiles;
    Testing::MemoryPlayerResources Balances;
    Testing::MemoryTransactionStore Store{Balances};
    TransactionHandler Transactions{Store, Balances};
    Testing::MemoryCache Cache;
    Testing::ScriptedRandomFactory Randoms;
    PlayerMerchantItemRoller Roller{Tables, Randoms};
    PlayerMerchantTransactionHandler Payments{Transactions, Merchants, Resources};
    PlayerMerchantHandler Shop{Merchants, Profiles, Roller, Payments, Cache};

    ShopWorld() {
        Merchant merchant;
        merchant.Id = "smith";
        merchant.CurrencyResourceId = "SoftCurrency";
        merchant.RestockInSeconds = 3600;
        merchant.RefreshCost = 25;
        merchant.RefreshResourceId = "HardCurrency";
        merchant.LootTables = {{1, "stock1"}, {2, "stock2"}};
        Merchants.Add(merchant);
        // Each tier's table holds one sure drop of 3 units, Gem for tier 1 and Ore for tier 2, so
        // the resource in the stock tells which level was used.
        for (const char* id : {"stock1", "stock2"}) {
            LootTable table;
            table.Id = id;
            LootTableItem item;
            item.ResourceId = std::string(id) == "stock1" ? "Gem" : "Ore";
            item.DropBehaviour = Behaviour::Chance;
            item.DropValue = 100;
            item.MinAmount = 3;
            item.MaxAmount = 3;
            table.Items = {item};
            Tables.Add(table);
        }
        Resource gem;
        gem.Id = "Gem";
        // Gem costs 50 each in the merchant's currency. Ore is left without a rate; the price test
        // below shows it at 1000 each.
        gem.ExchangeRates = std::vector<ExchangeRate>{{"SoftCurrency", 50}};
        Resources.Add(gem);
        Resource ore;
        ore.Id = "Ore";
        Resources.Add(ore);
        PlayerProfile profile;
        profile.Id = PlayerId;
        profile.Level = 9;
        Profiles.Create(profile);
    }
    std::string Key() const { return PlayerId.ToString() + ":smith"; }
};

TEST(PlayerMerchantHandlerTest, ServesTheStockUntilRestockThenRollsForTheCurrentLevel) {
    ShopWorld world;
    PlayerMerchant first = world.Shop.Get("smith", world.PlayerId);
    ASSERT_EQ(first.Items.size(), 1U);
    EXPECT_EQ(first.Items[0].ResourceQuantity, (ResourceQuantity{"Gem", 3}));
    EXPECT_EQ(first.RestockAfter, world.Now.Now() + Seconds(3600));
    world.Profiles.Items[0].Level = 10;
    world.Now.Advance(Seconds(3600));
    EXPECT_EQ(world.Shop.Get("smith", world.PlayerId).Items[0].Id, first.Items[0].Id) << "served at RestockAfter";
    world.Now.Advance(Seconds(1));
    // Putting the old stock back without an expiry means the shop itself has to notice that
    // RestockAfter has passed, rather than rely on the cache entry being gone.
    world.Cache.Set(world.Key(), first, std::nullopt);  // still cached, but past its time
    PlayerMerchant second = world.Shop.Get("smith", world.PlayerId);
    EXPECT_EQ(second.Items[0].ResourceQuantity.ResourceId, "Ore");
    EXPECT_EQ(second.Level, 10);
}

TEST(PlayerMerchantHandlerTest, BuyingChargesTheExchangePriceOnce) {
    ShopWorld world;
    world.Balances.Give(world.PlayerId, "SoftCurrency", 200);
    PlayerMerchant stock = world.Shop.Get("smith", world.PlayerId);
    PlayerMerchantResult result = world.Shop.Purchase("smith", world.PlayerId, stock.Items[0].Id);
    EXPECT_TRUE(result.Merchant.Items[0].Consumed);
    // 3 gems at 50 each cost 150 of the 200.
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "SoftCurrency"), 50);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "Gem"), 3);
    EXPECT_EQ(world.Store.Log[0].Message, "Buying Gem");
    EXPECT_EQ(world.Store.Log[0].TransactionItemId, "smith");

    // EXPECT_THROW checks only the type, so the exception is caught here to read its parameter
    // name and message.
    try {
        world.Shop.Purchase("smith", world.PlayerId, stock.Items[0].Id);
        ADD_FAILURE() << "bought twice";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "itemId");
        EXPECT_EQ(std::string(error.what()), "Item with id " + stock.Items[0].Id.ToString() + " is already consumed.");
    }
    EXPECT_EQ(world.Store.Log.size(), 2U);
    EXPECT_THROW(world.Shop.Purchase("smith", world.PlayerId, world.PlayerId), Commons::InvalidOperationException);
}

TEST(PlayerMerchantHandlerTest, PricesAreMultipliedInSixtyFourBits) {
    ShopWorld world;
    world.Balances.Give(world.PlayerId, "SoftCurrency", std::numeric_limits<std::int64_t>::max() / 2);
    // 1000 x 3,000,000 wraps in 32 bits; the player pays the whole price.
    auto balances = world.Payments.Purchase(world.PlayerId, "smith", {"Ore", 3'000'000});
    EXPECT_EQ(world.Store.Log[0].Amount, 3'000'000'000LL);
    EXPECT_EQ(balances.size(), 2U);
}

TEST(PlayerMerchantHandlerTest, AnUnaffordableOrMissingStockChangesNothing) {
    ShopWorld world;
    // No Get has run yet, so there is no stock to buy from or refresh.
    EXPECT_THROW(world.Shop.Purchase("smith", world.PlayerId, world.PlayerId), Commons::ArgumentNullException);
    EXPECT_THROW(world.Shop.Refresh("smith", world.PlayerId), Commons::ArgumentNullException);
    PlayerMerchant stock = world.Shop.Get("smith", world.PlayerId);
    EXPECT_THROW(world.Shop.Purchase("smith", world.PlayerId, stock.Items[0].Id), NonSufficientResourcesException);
    EXPECT_THROW(world.Shop.Refresh("smith", world.PlayerId), NonSufficientResourcesException);
    // Reads the cache directly, since what matters is the stored stock and not a returned copy:
    // the item is unsold, and its old id shows that the failed refresh saved no new roll.
    auto cached = world.Cache.Get<std::optional<PlayerMerchant>>(world.Key());
    ASSERT_TRUE(cached.has_value());
    EXPECT_FALSE(cached->Items[0].Consumed);
    EXPECT_EQ(cached->Items[0].Id, stock.Items[0].Id);
    EXPECT_TRUE(world.Store.Log.empty());
    EXPECT_THROW(world.Shop.Get("nobody", world.PlayerId), Commons::ItemNotFoundException);

    // A merchant withdrawn from the design data fails before anything is charged.
    world.Balances.Give(world.PlayerId, "SoftCurrency", 1000);
    world.Balances.Give(world.PlayerId, "HardCurrency", 1000);
    world.Merchants.Items.clear();
    EXPECT_THROW(world.Shop.Refresh("smith", world.PlayerId), Commons::ItemNotFoundException);
    EXPECT_THROW(world.Shop.Purchase("smith", world.PlayerId, stock.Items[0].Id), Commons::ItemNotFoundException);
    EXPECT_TRUE(world.Store.Log.empty());
    EXPECT_FALSE(world.Cache.Get<std::optional<PlayerMerchant>>(world.Key())->Items[0].Consumed);
}

TEST(PlayerMerchantHandlerTest, RefreshKeepsRestockAndLevelAndPaysInTheRefreshResource) {
    ShopWorld world;
    world.Balances.Give(world.PlayerId, "HardCurrency", 30);
    PlayerMerchant stock = world.Shop.Get("smith", world.PlayerId);
    world.Profiles.Items[0].Level = 15;
    PlayerMerchantResult result = world.Shop.Refresh("smith", world.PlayerId);
    // Refreshing replaces the items but leaves the timed restock where it was, and keeps the level
    // 9 stored in the stock, not the profile's 15. The new item id is what proves a new roll, as
    // the table yields the same 3 gems.
    EXPECT_EQ(result.Merchant.RestockAfter, stock.RestockAfter);
    EXPECT_EQ(result.Merchant.Level, 9);
    EXPECT_EQ(result.Merchant.Items[0].ResourceQuantity.ResourceId, "Gem");
    EXPECT_NE(result.Merchant.Items[0].Id, stock.Items[0].Id);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "HardCurrency"), 5);
    EXPECT_EQ(world.Store.Log[0].Message, "Refreshing smith");
}

struct ExchangeWorld {
    Commons::Guid PlayerId = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    // Two hours before midnight, so moving three hours ahead reaches the next day.
    Testing::PinnedTime Now{DateTime(2026, 3, 1, 22, 0, 0)};
    Testing::MemoryConfig Config;
    Testing::MemoryCache Cache;
    Testing::MemoryPlayerResources Balances;
    Testing::MemoryTransactionStore Store{Balances};
    TransactionHandler Transactions{Store, Balances};

    ExchangeWorld() {
        PurchaseTable table;
        table.ResourceForSale = ResourceQuantity{"CampaignEnergy", 100};
        table.CostResourceId = "HardCurrency";
        // Without infinite purchases the price list is also the daily limit: three prices allow
        // three purchases.
        table.AllowInfinitePurchases = false;
        table.Costs = std::vector<std::int32_t>{10, 20, 40};
        PurchaseConfig config;
        config.PurchaseTables = std::vector<PurchaseTable>{table};
        Config.Put(config);
    }
};

TEST(ResourceExchangerTest, PricesRiseThroughTheDayAndTheLimitHolds) {
    ExchangeWorld world;
    world.Balances.Give(world.PlayerId, "HardCurrency", 1000);
    ExchangeCriteriaCalculator calculator(world.Config, world.Cache);
    ResourceExchanger exchanger(world.Transactions, calculator, world.Cache);
    EXPECT_EQ(exchanger.GetCurrentPurchaseCount(world.PlayerId, "HardCurrency", "CampaignEnergy").PurchaseCount, 0);
    for (std::int64_t count = 1; count <= 3; ++count) {
        EXPECT_EQ(exchanger.Exchange(world.PlayerId, "HardCurrency", "CampaignEnergy").PurchaseCount, count);
    }
    // 10 + 20 + 40 = 70 spent for 3 x 100 energy.
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "HardCurrency"), 930);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "CampaignEnergy"), 300);
    EXPECT_THROW(exchanger.Exchange(world.PlayerId, "HardCurrency", "CampaignEnergy"), Commons::ForbiddenException);
    EXPECT_EQ(world.Balances.AmountOf(world.PlayerId, "HardCurrency"), 930) << "a refused purchase costs nothing";
    EXPECT_EQ(exchanger.GetCurrentPurchaseCount(world.PlayerId, "HardCurrency", "CampaignEnergy").PurchaseCount, 3);
    world.Now.Advance(TimeSpan::FromTicks(3 * TimeSpan::TicksPerHour));
    EXPECT_EQ(calculator.FindAndCreateExchangeCriteria(world.PlayerId, "HardCurrency", "CampaignEnergy").Source,
              (ResourceQuantity{"HardCurrency", 10}))
        << "the first price again after midnight";
    // The key puts the bought resource before the one paid with, the reverse of the argument
    // order.
    EXPECT_EQ(PurchasesCacheKeyFactory::GetCacheKey(world.PlayerId, "HardCurrency", "CampaignEnergy"),
              "Purchases:" + world.PlayerId.ToString() + ":CampaignEnergy:HardCurrency");
}

TEST(ResourceExchangerTest, FailedPurchasesLeaveTheCounterAndReleaseTheLock) {
    ExchangeWorld world;
    ExchangeCriteriaCalculator calculator(world.Config, world.Cache);
    ResourceExchanger exchanger(world.Transactions, calculator, world.Cache);
    EXPECT_THROW(exchanger.Exchange(world.PlayerId, "HardCurrency", "CampaignEnergy"), NonSufficientResourcesException);
    EXPECT_THROW(exchanger.Exchange(world.PlayerId, "SoftCurrency", "CampaignEnergy"), Commons::ArgumentException);
    EXPECT_EQ(world.Cache.Count(), 0U);
    world.Balances.Give(world.PlayerId, "HardCurrency", 10);
    // This can succeed only if the failed call released its lock. It still counts as the first
    // purchase, and the 10 just given covers exactly the first price.
    EXPECT_EQ(exchanger.Exchange(world.PlayerId, "HardCurrency", "CampaignEnergy").PurchaseCount, 1);

    const std::string lockKey =
        PurchasesCacheKeyFactory::GetCacheKey(world.PlayerId, "HardCurrency", "CampaignEnergy") + "_Lock";
    // While another owner holds the lock for this player and pair, an exchange fails instead of
    // going ahead, so two purchases cannot use the same count.
    ASSERT_TRUE(world.Cache.Lock(lockKey, "someone", Seconds(10)));
    EXPECT_THROW(exchanger.Exchange(world.PlayerId, "HardCurrency", "CampaignEnergy"),
                 Commons::InvalidOperationException);
}

TEST(ExchangeCriteriaCalculatorTest, ResolveCost) {
    PurchaseTable table;
    table.Costs = std::vector<std::int32_t>{10, 20, 40};
    EXPECT_EQ(ExchangeCriteriaCalculator::ResolveCost(table, 0), 10);
    EXPECT_EQ(ExchangeCriteriaCalculator::ResolveCost(table, 2), 40);
    // The list has indexes 0 to 2; counts past its end stay at the last price while infinite
    // purchases are allowed.
    EXPECT_EQ(ExchangeCriteriaCalculator::ResolveCost(table, 9), 40);
    table.AllowInfinitePurchases = false;
    EXPECT_THROW(ExchangeCriteriaCalculator::ResolveCost(table, 3), Commons::ForbiddenException);
    table.Costs = std::vector<std::int32_t>{};
    table.AllowInfinitePurchases = true;
    // With no prices there is no last one to fall back on, even without a limit.
    EXPECT_THROW(ExchangeCriteriaCalculator::ResolveCost(table, 0), Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Tidereach
