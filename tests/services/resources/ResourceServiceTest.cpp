/*
 * Loads a wallet from blueprints and balance records, then feeds it answers through
 * UpdateWithResults and checks what reaches the models, their events and the analytics log.
 * Blueprints decide which models loading creates, while a later answer can also add a model for an
 * id that has none. Each test sets up its repositories before loading, since the models are made
 * from them at that point, and subscribes after loading, so that the load's own assignments are
 * not counted.
 */
#include "services/resources/ResourceService.h"

#include <gtest/gtest.h>

#include "services/WalletFixture.h"

namespace Zentor::Tidereach::Game {
namespace ResourceServiceTestFile {

using Testing::LoggedChange;
using Testing::MakeResource;

// The player starts with soft currency, a hero token and a balance for an id that has no
// blueprint; the other blueprints have no record.
class ResourceServiceTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        for (const auto* id : {"currency_soft", "currency_hard", "player_xp", "token_ara", "xp_potion"}) {
            Resources->Add(MakeResource(id));
        }
        Resources->Add(MakeResource("energy", 5, 10));
        Balances->Records = {Record("currency_soft", 500), Record("token_ara", 3), Record("ghost", 9)};
    }
};

TEST_F(ResourceServiceTest, LoadingMakesOneModelPerBlueprintWithThePlayersRecord) {
    LoadWallet();  // energy recharges and has no record: that must not stop the load

    // Five plain blueprints and energy make six; the "ghost" record adds nothing.
    EXPECT_EQ(Wallet->Count(), 6U);
    EXPECT_EQ(Wallet->SoftCurrencyResource()->Amount(), 500);
    EXPECT_EQ(Wallet->Get("token_ara")->Amount(), 3);
    EXPECT_FALSE(Wallet->Get("energy")->GetPlayerResource());
    EXPECT_EQ(Wallet->Get("energy")->Cap(), 12);  // the base cap plus the player's level
    EXPECT_EQ(Wallet->Get("ghost"), nullptr);     // a balance without blueprint is not loaded
    // The whole balance may be withdrawn, one more may not. An id the wallet doesn't know counts
    // as a balance of 0, so asking for 0 still succeeds.
    EXPECT_TRUE(Wallet->CanWithdraw("currency_soft", 500));
    EXPECT_FALSE(Wallet->CanWithdraw("currency_soft", 501));
    EXPECT_TRUE(Wallet->CanWithdraw("unknown", 0));
    EXPECT_FALSE(Wallet->CanWithdraw("unknown", 1));
}

TEST_F(ResourceServiceTest, AFailingBalanceReadFailsTheLoad) {
    Balances->Failure = std::make_exception_ptr(Commons::TimeoutException("no answer"));
    // Builds the service by hand to keep hold of the load's result, whose Get rethrows the failure
    // of the balance read.
    Wallet = std::make_shared<ResourceService>(Resources, Balances, Analytics);
    auto load = Wallet->CacheAllAsync();
    Pump(load);
    EXPECT_THROW(load.Get(), Commons::TimeoutException);
}

TEST_F(ResourceServiceTest, AnAnswerIsAppliedInOrderAndAnUnknownResourceDoesNotCutItShort) {
    LoadWallet();
    std::vector<std::int64_t> softAmounts;
    Wallet->SoftCurrencyResource()->AmountChanged.Subscribe(
        [&](std::int64_t /*previous*/, std::int64_t current) { softAmounts.push_back(current); });

    // The unknown id stands second so that the two records after it show the answer being worked
    // through to its end.
    Wallet->UpdateWithResults({Record("currency_soft", 400), Record("relic_of_nowhere", 1), Record("token_ara", 3),
                               Record("currency_hard", 20)},
                              AnalyticsEventSource::MerchantShop);

    // One event for the fall from 500 to 400.
    EXPECT_EQ(softAmounts, std::vector<std::int64_t>{400});
    EXPECT_EQ(Wallet->Get("currency_hard")->Amount(), 20);
    auto unknown = Wallet->Get("relic_of_nowhere");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Amount(), 1);
    EXPECT_FALSE(unknown->IsItem());
    // The model made for an unknown id has an amount but no blueprint, so code that needs one must
    // expect this exception.
    EXPECT_THROW((void)unknown->RequireBlueprint(), Commons::ItemNotFoundException);
    // An unchanged amount counts as spent; a first record is a gain.
    EXPECT_EQ(Analytics->Changes,
              (std::vector<LoggedChange>{
                  {"currency_soft", ResourceChangeType::Spent, AnalyticsEventSource::MerchantShop, 400},
                  {"token_ara", ResourceChangeType::Spent, AnalyticsEventSource::MerchantShop, 3},
                  {"currency_hard", ResourceChangeType::Gained, AnalyticsEventSource::MerchantShop, 20}}));
    std::vector<std::string> items;
    for (const auto& model : Wallet->GetAll(BlueprintFilter::SkipWithoutBlueprint)) {
        if (model->IsItem()) {
            items.push_back(model->Id());
        }
    }
    // Currencies and hero tokens are not items, and the filter drops the model without blueprint.
    // The rest come in the order their blueprints were added.
    EXPECT_EQ(items, (std::vector<std::string>{"player_xp", "xp_potion", "energy"}));
}

TEST_F(ResourceServiceTest, EveryAssignmentRaisesTheRecordEventButOnlyChangesRaiseTheAmount) {
    LoadWallet();
    auto soft = Wallet->SoftCurrencyResource();
    int recordEvents = 0;
    int amountEvents = 0;
    soft->PlayerResourceChanged.Subscribe([&](const auto&, const auto&) { ++recordEvents; });
    soft->AmountChanged.Subscribe([&](auto, auto) { ++amountEvents; });

    // The first record repeats the loaded 500 and raises just the record event; the second goes
    // from 500 to 650 and raises both, leaving a difference of 150.
    Wallet->UpdateWithResults({Record("currency_soft", 500), Record("currency_soft", 650)}, AnalyticsEventSource::None);

    EXPECT_EQ(recordEvents, 2);
    EXPECT_EQ(amountEvents, 1);
    EXPECT_EQ(soft->AmountChangedDiff(), 150);
}

TEST_F(ResourceServiceTest, PredicatesAndPresentation) {
    LoadWallet();
    auto energy = Wallet->Get("energy");
    Wallet->UpdateWithResults({Record("energy", 1234)}, AnalyticsEventSource::None);
    // An amount from an answer may exceed the cap of 12 and is not cut down to it. Thousands are
    // set apart by a space, and the cap follows the slash.
    EXPECT_EQ(energy->GetAmountPresentation(), "1 234/12");
    EXPECT_TRUE(energy->IsCapped());
    EXPECT_TRUE(energy->IsRechargeable());
    // Without a cap the amount stands alone.
    EXPECT_EQ(Wallet->SoftCurrencyResource()->GetAmountPresentation(), "500");
    EXPECT_TRUE(Wallet->SoftCurrencyResource()->IsCurrency());
    EXPECT_TRUE(Wallet->Get("token_ara")->IsHeroToken());
    EXPECT_FALSE(Wallet->Get("token_ara")->IsItem());
}

}  // namespace ResourceServiceTestFile
}  // namespace Zentor::Tidereach::Game
