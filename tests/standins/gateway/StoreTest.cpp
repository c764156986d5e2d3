// The store under the rules: how a batch of transactions moves balances, the finished-dungeon record, nested
// repository transactions and the cache.
#include "domain/profiles/PlayerProfileFactory.h"
#include "standins/gateway/GatewayWorld.h"
#include "standins/gateway/rules/Blueprints.h"
#include "standins/gateway/store/PlayerStores.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Gateway::Testing {
namespace StoreTest {

Commons::Guid PlayerOne() {
    return Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
}

// The type alone gives the direction, so the amount is positive for a withdrawal too. Fields not
// set here keep their defaults; the store returns its own results, such as the status, in the
// transactions it hands back.
Transaction Move(TransactionType type, const std::string& resource, std::int64_t amount) {
    Transaction transaction;
    transaction.PlayerId = PlayerOne();
    transaction.ResourceId = resource;
    transaction.Type = type;
    transaction.Amount = amount;
    return transaction;
}

Transaction Pay(const std::string& resource, std::int64_t amount) {
    return Move(TransactionType::Withdrawal, resource, amount);
}

Transaction Give(const std::string& resource, std::int64_t amount) {
    return Move(TransactionType::Deposit, resource, amount);
}

// A fresh world and database for each test. The members are built in the order they are declared
// and the later ones take references to the earlier, so the order must stay; in reverse, the
// database goes before the folder that holds its file.
class GatewayStoreTest : public ::testing::Test {
protected:
    std::int64_t Amount(const std::string& resource) {
        // A player without a record for the resource counts as 0, so this cannot tell a missing
        // balance from an empty one.
        auto found = Balances.GetByCriteria(PlayerResourceCriteria{{PlayerOne()}, resource});
        return found.empty() ? 0 : found.front()->Amount;
    }
    // Counts the player's logged transactions over all resources.
    std::size_t LogSize() { return Log.GetByCriteria(Commons::PlayerCriteria{PlayerOne()}).size(); }

    GatewayWorld World;
    Database Store{World.DataFolder() + ".sqlite"};
    Blueprints Design{World.BlueprintFolder()};
    ProfileStore Profiles{Store};
    ResourceCapResolver Caps{Profiles};
    BalanceUpdater Recharge{*Design.Resources, Caps};
    BalanceStore Balances{Store};
    TransactionStore Log{Store, Balances, Recharge, *Design.Resources};
};

TEST_F(GatewayStoreTest, ABatchIsCheckedAgainstTheBalancesBeforeIt) {
    Log.Execute(Give("currency_soft", 10));
    // A reward paid in the same batch must not cover its own cost.
    EXPECT_THROW(Log.ExecuteRange({Give("currency_soft", 50), Pay("currency_soft", 20)}),
                 NonSufficientResourcesException);
    // Costs of one batch are added up before the check: each 6 is covered by the balance of 10,
    // but together they need 12.
    EXPECT_THROW(Log.ExecuteRange({Pay("currency_soft", 6), Pay("currency_soft", 6)}), NonSufficientResourcesException);
    EXPECT_THROW(Log.Execute(Pay("currency_hard", 1)), NonSufficientResourcesException) << "no balance at all";
    // Asking for a status instead of an exception does not help here: 11 against 10 still throws.
    EXPECT_THROW(Log.Execute(Pay("currency_soft", 11), UnsuccessfulBehaviour::SetStatus),
                 NonSufficientResourcesException);
    EXPECT_EQ(Amount("currency_soft"), 10);

    // The withdrawal may use up the whole balance: 10 - 10 + 3 leaves 3.
    auto done = Log.ExecuteRange({Pay("currency_soft", 10), Give("currency_soft", 3)});
    EXPECT_EQ(Amount("currency_soft"), 3);
    ASSERT_EQ(done.size(), 2U);
    EXPECT_EQ(done[0].Status, TransactionStatus::Succeeded);
    EXPECT_FALSE(done[0].PlayerResourceId.IsEmpty());
    // The first deposit and the two of the last batch; the refused ones left no record.
    EXPECT_EQ(LogSize(), 3U);
}

TEST_F(GatewayStoreTest, MalformedTransactionsAreRefused) {
    Log.Execute(Give("currency_soft", 10));
    Transaction nobody = Give("currency_soft", 1);
    nobody.PlayerId = {};
    Transaction nothing = Give("", 1);
    EXPECT_THROW(Log.Execute(Give("currency_soft", -5)), Commons::ArgumentOutOfRangeException);
    EXPECT_THROW(Log.Execute(Pay("currency_soft", -5)), Commons::ArgumentOutOfRangeException);
    EXPECT_THROW(Log.Execute(nobody), Commons::ArgumentException);
    EXPECT_THROW(Log.Execute(nothing), Commons::ArgumentException);
    // The balance is already 10, so adding the largest 64-bit amount would pass the end of the
    // range. It must throw and not wrap round to a negative balance.
    EXPECT_THROW(Log.Execute(Give("currency_soft", std::numeric_limits<std::int64_t>::max())),
                 Commons::OverflowException);
    EXPECT_EQ(Amount("currency_soft"), 10);
}

TEST_F(GatewayStoreTest, RollbackGivesAWithdrawalBack) {
    Log.Execute(Give("currency_soft", 10));
    auto paid = Log.Execute(Pay("currency_soft", 4));
    // The reversal is a transaction of its own, marked as a rollback and not as a deposit, and
    // brings 6 back to 10.
    auto reversed = Log.Rollback(paid, "refund");
    EXPECT_EQ(reversed.Type, TransactionType::Rollback);
    EXPECT_EQ(Amount("currency_soft"), 10);
}

TEST_F(GatewayStoreTest, AFailedRequestLeavesNothingAndNestedTransactionsEndInAnyOrder) {
    Log.Execute(Give("currency_soft", 10));
    // The withdrawal itself succeeds; the exception that leaves the lambda undoes it and still
    // reaches the caller.
    EXPECT_THROW(Store.RunInTransaction([&] {
        Log.Execute(Pay("currency_soft", 5));
        throw Commons::InvalidOperationException("the rule failed later");
    }),
                 Commons::InvalidOperationException);
    EXPECT_EQ(Amount("currency_soft"), 10);

    // Committed in the order they were opened, as the progression rules do.
    Store.RunInTransaction([&] {
        auto first = Profiles.BeginTransaction();
        auto second = Log.BeginTransaction();
        // Log already has a transaction open, and a second one on the same store is refused. The
        // refusal must not spoil the two that are open, as the commits below show.
        EXPECT_THROW(Log.BeginTransaction(), Commons::DataAccessException);
        Log.Execute(Pay("currency_soft", 1));
        first->Commit();
        second->Commit();
    });
    EXPECT_EQ(Amount("currency_soft"), 9);

    Store.RunInTransaction([&] {
        auto outer = Profiles.BeginTransaction();
        {
            // Leaving the block destroys the inner transaction without a commit, which undoes its
            // withdrawal alone. The outer one can still commit, and the balance stays at 9.
            auto inner = Log.BeginTransaction();
            Log.Execute(Pay("currency_soft", 1));
        }  // not committed: undone
        outer->Commit();
    });
    EXPECT_EQ(Amount("currency_soft"), 9);
}

TEST_F(GatewayStoreTest, AFinishedDungeonKeepsItsFirstTimeAndBestRating) {
    DungeonFinishedStore finished(Store);
    finished.SetFinished("d1", PlayerOne(), 2);
    auto first = finished.GetFinishedTime("d1", PlayerOne());
    // Ratings come in as 2, 1, 3, 2: a worse one never lowers the record, a better one raises it,
    // and the first finishing time stays through all of them.
    finished.SetFinished("d1", PlayerOne(), 1);
    finished.SetFinished("d1", PlayerOne(), 3);
    finished.SetFinished("d1", PlayerOne(), 2);
    auto records = finished.GetByCriteria(PlayerDungeonCriteria{PlayerOne(), std::string("d1")});
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]->Rating, 3);
    EXPECT_EQ(finished.GetFinishedTime("d1", PlayerOne()), first);
    EXPECT_EQ(finished.GetFinishedTime("d2", PlayerOne()), std::nullopt);
    // Another player has no records, even with no dungeon named in the criteria.
    EXPECT_TRUE(finished
                    .GetByCriteria(PlayerDungeonCriteria{Commons::Guid::Parse("00000000-0000-0000-0000-0000000000b2"),
                                                         std::nullopt})
                    .empty());
}

TEST_F(GatewayStoreTest, TheCacheExpiresCountsAndLocks) {
    StoreCache cache(Store);
    // A negative lifetime has run out at once, so the key is never seen.
    cache.SetValue("gone", 5, Commons::TimeSpan::FromTicks(-1));
    EXPECT_FALSE(cache.ContainsKey("gone"));
    // The last argument is the value for a missing key, stored as it is without the step: first 7
    // and not 9, then 7 + 2 = 9, then 9 - 4 = 5.
    EXPECT_EQ(cache.Increment("count", 2, std::nullopt, 7), 7);
    EXPECT_EQ(cache.Increment("count", 2, std::nullopt, 7), 9);
    EXPECT_EQ(cache.Decrement("count", 4, std::nullopt, 7), 5);
    EXPECT_TRUE(cache.Lock("lock", "mine", Commons::TimeSpan::FromSeconds(10)));
    EXPECT_FALSE(cache.Lock("lock", "theirs", Commons::TimeSpan::FromSeconds(10)));
    // A lock is released only with the value it was taken with; a failed attempt leaves it with
    // its holder, who can then release it for the next.
    EXPECT_THROW(cache.Release("lock", "theirs"), Commons::ArgumentException);
    cache.Release("lock", "mine");
    EXPECT_TRUE(cache.Lock("lock", "theirs", Commons::TimeSpan::FromSeconds(10)));
    EXPECT_TRUE(cache.IsHealthy());
}

}  // namespace StoreTest
}  // namespace Zentor::Tidereach::Gateway::Testing
