/*
 * Tests the daily resource exchange, whose price climbs with each purchase of the day. One fixture
 * runs against the fake back end and watches balances and the cached day counter; the other puts a
 * hand-written price table over a client that only counts, so a day can be walked by moving the
 * clock. In both, the service is initialized from a config before use, a look-up gives a model
 * with the current price, and buying moves the count that sets the next price. A limited exchange
 * sells out when its prices are used up, and an infinite one stays at its last price.
 */
#include "services/purchasing/PurchaseService.h"

#include <gtest/gtest.h>

#include "domain/merchants/ResourceExchanger.h"
#include "services/GatewayFixture.h"
#include "services/profiles/ProfileStandIn.h"
#include "shell/caching/MemoryCacheWrapper.h"

namespace Zentor::Tidereach::Game {
namespace PurchaseServiceTestFile {

using Commons::TimeSpan;

/// The world's exchange sells 5 energy for hard currency at 5, then 10 (and 10 on and on) a day.
class PurchaseServiceTest : public Testing::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        LoadPlayer();
        // The test keeps the same cache it hands over, so it can read the service's counter
        // directly.
        Purchases = std::make_shared<PurchaseService>(Profiles, Wallet, Client->PurchaseClient, Cache);
        auto initialize = Purchases->Initialize(Client->ConfigHandler);
        Pump(initialize);
        initialize.Get();
    }

    // The key under which the service counts the day's purchases of energy for hard currency. It
    // is built from the loaded player's id, so it can be asked for only after SetUp.
    std::string CounterKey() const {
        return PurchasesCacheKeyFactory::GetCacheKey(Profiles->Model()->GetPlayerProfile()->Id, "currency_hard",
                                                     "energy");
    }

    std::shared_ptr<MemoryCacheWrapper> Cache = std::make_shared<MemoryCacheWrapper>();
    std::shared_ptr<PurchaseService> Purchases;
};

TEST_F(PurchaseServiceTest, PricesRiseWithTheDaysPurchasesAndTheLastPriceStays) {
    ASSERT_EQ(Purchases->Models().size(), 1U);
    // Without a source currency the look-up goes by the target alone.
    auto refill = Purchases->Get(std::nullopt, "energy");
    ASSERT_TRUE(refill);
    EXPECT_EQ(refill->Source, (ResourceQuantity{"currency_hard", 5}));
    EXPECT_EQ(refill->Target, (ResourceQuantity{"energy", 5}));

    // The first purchase costs 5, taking hard currency from 100 to 95, and brings 5 energy, from 3
    // to 8.
    Purchases->Purchase(*refill);
    EXPECT_EQ(Wallet->Get("currency_hard")->Amount(), 95);
    EXPECT_EQ(Wallet->Get("energy")->Amount(), 8);
    EXPECT_EQ(Cache->Get<std::int64_t>(CounterKey()), 1);
    EXPECT_EQ(refill->Source.Quantity, 5) << "the model keeps its price until the next look-up";
    EXPECT_EQ(Purchases->Get("currency_hard", "energy")->Source.Quantity, 10);
    // The count is 1 by now, so this purchase and the next cost 10 each: 95 - 10 - 10 = 75.
    Purchases->Purchase(*refill);
    Purchases->Purchase(*Purchases->Get("currency_hard", "energy"));
    EXPECT_EQ(Purchases->Get("currency_hard", "energy")->Source.Quantity, 10);
    EXPECT_EQ(Wallet->Get("currency_hard")->Amount(), 75);
    // A pair without an exchange gives an empty answer and does not throw, unlike a sold-out one.
    EXPECT_FALSE(Purchases->Get("currency_soft", "energy"));
}

TEST_F(PurchaseServiceTest, APurchaseTheWalletCannotPayDoesNothing) {
    // One below the first price of 5.
    SetBalance("currency_hard", 4);
    auto refill = Purchases->Get("currency_hard", "energy");
    EXPECT_FALSE(Purchases->CanPurchase(*refill));
    // Purchase is called in spite of the refusal above, to show that it checks for itself: no
    // energy arrives and the counter stays at 0.
    Purchases->Purchase(*refill);
    EXPECT_EQ(Wallet->Get("energy")->Amount(), 3);
    EXPECT_EQ(Cache->Get<std::int64_t>(CounterKey()), 0);
}

TEST_F(PurchaseServiceTest, TheCounterKeyNamesPlayerTargetAndSource) {
    auto id = Profiles->Model()->GetPlayerProfile()->Id.ToString();
    // The call takes the source before the target, but the key writes the target first, so
    // swapping the two arguments would give another exchange's key.
    EXPECT_EQ(PurchasesCacheKeyFactory::GetCacheKey(Profiles->Model()->GetPlayerProfile()->Id, "currency_hard",
                                                    "currency_soft"),
              "Purchases:" + id + ":currency_soft:currency_hard");
}

/// The exchange of a fixed table over an in-memory backend count, to walk a day.
class ExchangeDayTest : public Testing::WalletFixture {
protected:
    class CountingClient final : public PurchaseClient {
    public:
        CountingClient() : PurchaseClient(nullptr) {}
        std::optional<ExchangeResult> Purchase(const std::string& /*source*/, const std::string& /*target*/) override {
            ++Count;
            // Answers with the count including this purchase. The list of balances is empty, since
            // these tests follow only count and price.
            return ExchangeResult{Count, std::vector<PlayerResource>{}};
        }
        std::optional<ExchangeResult> GetCurrentCount(const std::string& /*source*/,
                                                      const std::string& /*target*/) override {
            // A plain count query carries no balances at all.
            return ExchangeResult{Count, std::nullopt};
        }
        std::int64_t Count = 0;
    };

    class TableConfig final : public Commons::ReadOnlyConfigHandler {
    public:
        explicit TableConfig(PurchaseConfig config) : _config(std::move(config)) {}

    protected:
        std::optional<boost::json::value> FindValue(const std::string& key) const override {
            // Any other key counts as not configured, so the service sees only the purchase table.
            if (key != PurchaseConfig::ConfigKey) {
                return std::nullopt;
            }
            // The table is handed over as JSON, so the service reads it through the same parsing
            // as a real config.
            return Commons::Json::ToValue(_config);
        }

    private:
        PurchaseConfig _config;
    };

    // Starts the service with prices 10, 20 and 50, picked by the number of purchases made that
    // day: 0 gives 10, 2 gives 50. At 3 the list is used up, and allowInfinitePurchases decides
    // between selling out and staying at 50. alreadyToday is the count the back end reports from
    // the start.
    void Start(bool allowInfinitePurchases, std::int64_t alreadyToday = 0) {
        Resources->Add(Testing::MakeResource("currency_hard"));
        Resources->Add(Testing::MakeResource("energy"));
        Balances->Records = {Record("currency_hard", 1000)};
        LoadWallet(false);
        PurchaseTable table;
        table.ResourceForSale = ResourceQuantity{"energy", 10};
        table.CostResourceId = "currency_hard";
        table.AllowInfinitePurchases = allowInfinitePurchases;
        table.Costs = std::vector<std::int32_t>{10, 20, 50};
        // Set before Initialize, which already needs the count to tell whether the exchange is
        // sold out.
        Backend->Count = alreadyToday;
        Purchases = std::make_shared<PurchaseService>(std::make_shared<Testing::FixedProfileService>(ProfileModel),
                                                      Wallet, Backend, std::make_shared<MemoryCacheWrapper>());
        auto initialize = Purchases->Initialize(std::make_shared<TableConfig>(PurchaseConfig{std::vector{table}}));
        Pump(initialize);
        initialize.Get();
    }

    // Looks the exchange up afresh, since a model held from before keeps its old price, and
    // returns what that look-up asked. On a sold-out exchange the look-up throws, so call this
    // only while something is left.
    std::int32_t BuyOnce() {
        auto model = Purchases->Get("currency_hard", "energy");
        // Copied out before buying, so a change to the model during the purchase cannot alter the
        // result.
        auto price = model->Source.Quantity;
        Purchases->Purchase(*model);
        return price;
    }

    std::shared_ptr<CountingClient> Backend = std::make_shared<CountingClient>();
    std::shared_ptr<PurchaseService> Purchases;
};

TEST_F(ExchangeDayTest, ALimitedExchangeRunsOutAndStartsAgainAtMidnight) {
    // An hour before midnight, so the three purchases fall on one day and the next day is a short
    // step away.
    Clock->Set(Commons::DateTime(2030, 6, 1, 23, 0, 0).Ticks());
    Start(false);
    EXPECT_EQ(BuyOnce(), 10);
    EXPECT_EQ(BuyOnce(), 20);
    EXPECT_EQ(BuyOnce(), 50);
    // Caught by hand because the message is checked as well as the type.
    try {
        (void)Purchases->Get("currency_hard", "energy");
        ADD_FAILURE() << "three purchases use up the day";
    } catch (const Commons::ForbiddenException& error) {
        EXPECT_STREQ(error.what(), "No more purchases allowed");
    }
    // The sold-out exchange is still listed among the models, and CanPurchase answers false where
    // the look-up throws.
    EXPECT_FALSE(Purchases->CanPurchase(*Purchases->Models()[0]));

    // One second into the next day, when the price has to be back at the first entry.
    Clock->Set(Commons::DateTime(2030, 6, 2, 0, 0, 1).Ticks());
    Backend->Count = 0;  // the backend's day has turned too
    EXPECT_EQ(BuyOnce(), 10);
}

TEST_F(ExchangeDayTest, AnInfiniteExchangeKeepsItsLastPrice) {
    Start(true);
    // The table has three prices, so the fourth and fifth purchases show the last one repeating.
    for (auto expected : {10, 20, 50, 50, 50}) {
        EXPECT_EQ(BuyOnce(), expected);
    }
}

TEST_F(ExchangeDayTest, AnExchangeUsedUpBeforeStartUpDoesNotStopIt) {
    // Three purchases use up the three prices, so the exchange is sold out before the service
    // starts. Start must still finish, although a look-up of a sold-out exchange throws.
    Start(false, 3);
    ASSERT_EQ(Purchases->Models().size(), 1U);
    const auto& soldOut = *Purchases->Models()[0];
    EXPECT_TRUE(soldOut.SoldOut);
    // With no next price to show, the model keeps the last one.
    EXPECT_EQ(soldOut.Source.Quantity, 50);
    Purchases->Purchase(soldOut);
    EXPECT_EQ(Backend->Count, 3) << "nothing was sent";
}

TEST(PurchaseServiceRules, MidnightIsTheNextUtcDay) {
    // The clock is installed globally, so the test has to take it out again at its end or later
    // tests would run on it.
    auto clock = std::make_shared<Commons::VirtualClock>(Commons::DateTime(2030, 6, 1, 18, 30, 0).Ticks());
    Commons::Clock::Install(clock);
    // From 18:30 to 24:00 is 5.5 hours, or 330 minutes.
    EXPECT_EQ(PurchaseService::TimeUntilMidnight(), TimeSpan::FromMinutes(330));
    clock->Set(Commons::DateTime(2030, 6, 2).Ticks());
    // At midnight itself the answer is a whole day and not zero, as the next midnight is meant.
    EXPECT_EQ(PurchaseService::TimeUntilMidnight(), TimeSpan::FromDays(1));
    Commons::Clock::Install(nullptr);
}

}  // namespace PurchaseServiceTestFile
}  // namespace Zentor::Tidereach::Game
