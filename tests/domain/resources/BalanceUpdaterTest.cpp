/*
 * Checks how balances recharge over time, what a resource costs in another currency and how a
 * batch of transactions reports its balances, all against in-memory stores. The main test walks a
 * table: each row pins the clock at some distance from one common start, updates a balance and
 * compares the amount and the last recharge time. Every row is updated twice, so a credit given
 * again for the same moment shows up.
 */
#include "domain/MemoryStores.h"
#include "domain/TestDoubles.h"
#include "domain/resources/BalanceUpdater.h"
#include "domain/resources/TransactionHandler.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentor::Tidereach {
namespace {

using Commons::DateTime;
using Commons::TimeSpan;

class FixedCap final : public IResourceCapResolver {
public:
    std::int64_t Cap = 0;
    std::int64_t GetCap(const Resource&, const Commons::Guid&) const override { return Cap; }
};

TimeSpan Minutes(std::int64_t minutes, std::int64_t seconds = 0) {
    return TimeSpan::FromTicks(minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond);
}

TEST(BalanceUpdaterTest, CreditsWholeStepsUpToTheCap) {
    struct Case {
        const char* Name;
        // Minutes that earn one unit; 0 turns recharging off.
        std::int64_t Rate;
        // 0 means no cap at all, not an empty allowance.
        std::int64_t Cap;
        std::int64_t Amount;
        bool HasLastRecharge;
        TimeSpan Elapsed;
        std::int64_t ExpectedAmount;
        // Empty when the update should leave no last recharge, as at or above the cap.
        std::optional<TimeSpan> ExpectedLastRecharge;  // after the start
    };
    // With one unit per 5 minutes, 17:30 holds three whole steps: the amount goes from 10 to 13
    // and the last recharge moves to 15:00, so the odd 2:30 still counts towards the next unit.
    const Case cases[] = {
        {"three steps", 5, 23, 10, true, Minutes(17, 30), 13, Minutes(15)},
        {"not yet one step", 5, 23, 10, true, Minutes(4, 59), 10, Minutes(0)},
        {"filled to the cap", 5, 23, 22, true, Minutes(15), 23, Minutes(15)},
        {"at the cap", 5, 23, 23, true, Minutes(15), 23, std::nullopt},
        {"above the cap from a reward", 5, 23, 40, true, Minutes(15), 40, std::nullopt},
        {"uncapped", 5, 0, 1000, true, Minutes(50), 1010, Minutes(50)},
        {"no recharge", 0, 23, 10, true, Minutes(50), 10, Minutes(0)},
        {"counts from the last change", 5, 23, 10, false, Minutes(10), 12, Minutes(10)},
        // A clock set back credits nothing and never takes anything away.
        {"clock set back", 5, 23, 10, true, -Minutes(30), 10, Minutes(0)},
        {"credit saturates", 5, 0, std::numeric_limits<std::int64_t>::max() - 1, true, Minutes(10),
         std::numeric_limits<std::int64_t>::max(), Minutes(10)},
    };
    const DateTime start(2026, 1, 1, 12, 0, 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Testing::PinnedTime now(start + test.Elapsed);
        Testing::MemoryBlueprints<Resource, std::string> resources;
        Resource energy;
        energy.Id = "CampaignEnergy";
        energy.RechargeRate = test.Rate;
        resources.Add(energy);
        FixedCap cap;
        cap.Cap = test.Cap;
        PlayerResource balance;
        balance.ResourceId = "CampaignEnergy";
        balance.Amount = test.Amount;
        // Ten hours back, far from the start: were time counted from here, the row without a last
        // recharge would hit the cap of 23 instead of reaching 12.
        balance.CreatedAt = start - Minutes(600);
        if (test.HasLastRecharge) {
            balance.LastRecharge = start;
        } else {
            balance.ModifiedAt = start;
        }
        BalanceUpdater(resources, cap).Update(balance);
        EXPECT_EQ(balance.Amount, test.ExpectedAmount);
        if (test.ExpectedLastRecharge) {
            EXPECT_EQ(balance.LastRecharge, start + *test.ExpectedLastRecharge);
        } else {
            EXPECT_FALSE(balance.LastRecharge.has_value());
        }

        // The same moment again credits nothing more.
        const auto again = balance.Amount;
        BalanceUpdater(resources, cap).Update(balance);
        EXPECT_EQ(balance.Amount, again);
    }
}

TEST(BalanceUpdaterTest, UnknownResourceIsNotFound) {
    Testing::MemoryBlueprints<Resource, std::string> resources;
    FixedCap cap;
    PlayerResource balance;
    balance.ResourceId = "Nothing";
    EXPECT_THROW(BalanceUpdater(resources, cap).Update(balance), Commons::ItemNotFoundException);
}

TEST(ResourceTest, CostInCurrencyTakesTheFirstRateOrTheDefault) {
    Resource gem;
    EXPECT_EQ(gem.GetCostInCurrency("SoftCurrency"), 1000);
    // The second SoftCurrency rate shows that the first match wins; names compare by exact case,
    // and a miss falls back to 1000.
    gem.ExchangeRates = std::vector<ExchangeRate>{{"HardCurrency", 5}, {"SoftCurrency", 50}, {"SoftCurrency", 70}};
    EXPECT_EQ(gem.GetCostInCurrency("SoftCurrency"), 50);
    EXPECT_EQ(gem.GetCostInCurrency("softcurrency"), 1000);
}

TEST(TransactionHandlerTest, ReturnsEachChangedBalanceOnce) {
    Testing::MemoryPlayerResources balances;
    Testing::MemoryTransactionStore store(balances);
    TransactionHandler handler(store, balances);
    const Commons::Guid player = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
    Transaction deposit;
    deposit.PlayerId = player;
    deposit.ResourceId = "SoftCurrency";
    deposit.Type = TransactionType::Deposit;
    deposit.Amount = 5;
    // Both deposits touch the same player and resource, so 0 + 5 + 5 gives one changed balance of
    // 10, not two entries.
    auto changed = handler.ExecuteRange({deposit, deposit});
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(changed[0]->Amount, 10);

    // An untouched Transaction is already a withdrawal, which is why the deposit above has to set
    // its Type.
    const Transaction fresh;
    EXPECT_EQ(fresh.Status, TransactionStatus::Processing);
    EXPECT_TRUE(fresh.IsWithdrawal());
    EXPECT_FALSE(fresh.Message.has_value());
    EXPECT_TRUE(deposit.IsDepositOrRollback());
}

}  // namespace
}  // namespace Zentor::Tidereach
