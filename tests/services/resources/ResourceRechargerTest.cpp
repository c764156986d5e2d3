/*
 * Runs the recharge loop on the fixture's clock: LoadWallet registers the balances, a subscription
 * to AmountChanged plays the view that looks at a resource, and RunFor lets time pass. Expected
 * values follow from two stamps, the last credit and the current time. Whole steps between them
 * are credited up to the cap, and the rest of the time stays on the stamp for the next step.
 * Subscriptions come before the RunFor whose updates they are to see. The closing test checks the
 * countdown and cap rules as plain functions, without wallet or loop.
 */
#include "services/resources/ResourceRecharger.h"

#include <gtest/gtest.h>

#include "services/WalletFixture.h"

namespace Zentor::Tidereach::Game {
namespace ResourceRechargerTestFile {

using Commons::TimeSpan;
using Testing::MakeResource;

/// Energy: a step of one every 5 minutes up to 10 plus the player's level (2). The player holds 5, last credited
/// 7 minutes 30 seconds before the first update of the loop (which comes 200 ms after loading).
class ResourceRechargerTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        // The arguments after the id are the minutes per step and the base cap; the player's level
        // is added to that cap, giving 12 here.
        Resources->Add(MakeResource("energy", 5, 10));
        Resources->Add(MakeResource("currency_soft"));
        auto energy = Record("energy", 5);
        // At loading 449.8 s have passed, so one step of 300 s is due. At the first update, 200 ms
        // later, it is exactly 450 s, which makes the countdown a round number.
        energy.LastRecharge = Now() + TimeSpan::FromMilliseconds(200) - TimeSpan::FromSeconds(450);
        Balances->Records = {energy, Record("currency_soft", 100)};
        LastCredited = *energy.LastRecharge;
    }

    Commons::DateTime Now() const { return Commons::DateTime(Clock->UtcTicks()); }
    // Looks the model up in Wallet on each call, so it can't be used once Wallet is reset; take
    // the pointer before that.
    std::shared_ptr<ResourceModel> Energy() const { return Wallet->Get("energy"); }

    // The stamp the energy record had before loading, kept because a credit moves the one in the
    // record.
    Commons::DateTime LastCredited;
    std::vector<std::int64_t> Amounts;
};

TEST_F(ResourceRechargerTest, EnergyCountsDownAndRechargesWhileAViewShowsIt) {
    LoadWallet();
    // Registration credits what is due at once, the whole minutes only.
    EXPECT_EQ(Energy()->Amount(), 6);
    // The stamp moves by the step credited, not to the present, so the remaining 149.8 s count
    // towards the next step.
    EXPECT_EQ(Energy()->GetPlayerResource()->LastRecharge, LastCredited + TimeSpan::FromMinutes(5));
    EXPECT_EQ(Energy()->Cap(), 12);
    // Loading credits but sets no countdown; that takes an update of the loop with a subscriber
    // present.
    EXPECT_FALSE(Energy()->TimeUntilRecharge());

    Energy()->AmountChanged.Subscribe(
        [this](std::int64_t /*previous*/, std::int64_t current) { Amounts.push_back(current); });
    RunFor(TimeSpan::FromMilliseconds(200));
    // 450 s less the credited 300 s leaves 150 s elapsed; 300 - 150 + 1 = 151 s to go.
    EXPECT_EQ(Energy()->TimeUntilRecharge(), TimeSpan::FromSeconds(151));

    RunFor(TimeSpan::FromSeconds(150));
    EXPECT_EQ(Energy()->Amount(), 7);
    EXPECT_EQ(Amounts, std::vector<std::int64_t>{7});
    // The new countdown starts near a full step. Its exact value depends on when the crediting
    // update fell, hence a range.
    auto left = *Energy()->TimeUntilRecharge();
    EXPECT_GT(left, TimeSpan::FromSeconds(290));
    EXPECT_LE(left, TimeSpan::FromSeconds(301));

    // Five steps of 5 minutes take the balance from 7 to the cap of 12, each raising its own
    // event.
    RunFor(TimeSpan::FromMinutes(25));
    EXPECT_EQ(Energy()->Amount(), 12);
    EXPECT_FALSE(Energy()->TimeUntilRecharge()) << "a full balance has nothing to count down to";
    EXPECT_EQ(Amounts, (std::vector<std::int64_t>{7, 8, 9, 10, 11, 12}));

    RunFor(TimeSpan::FromMinutes(30));
    EXPECT_EQ(Energy()->Amount(), 12);
}

TEST_F(ResourceRechargerTest, NothingMovesWhileNobodyLooksAndALookCatchesUp) {
    LoadWallet();
    RunFor(TimeSpan::FromMinutes(20));
    EXPECT_EQ(Energy()->Amount(), 6);
    EXPECT_FALSE(Energy()->TimeUntilRecharge());

    Energy()->AmountChanged.Subscribe(
        [this](std::int64_t /*previous*/, std::int64_t current) { Amounts.push_back(current); });
    RunFor(TimeSpan::FromMilliseconds(200));
    // 149.8 s + 1200 s + 0.2 s = 1350 s, or 22.5 minutes: four steps of 5, so 6 + 4 = 10, raised
    // as a single change.
    EXPECT_EQ(Energy()->Amount(), 10);  // 22 whole minutes since the last credit: four steps in one
    EXPECT_EQ(Amounts, std::vector<std::int64_t>{10});
    EXPECT_TRUE(Energy()->TimeUntilRecharge());
}

TEST_F(ResourceRechargerTest, ALevelUpRaisesTheCapAtOnceAndAFullBalanceRechargesAgain) {
    // 12 is the full balance at level 2, so the first ten minutes must add nothing.
    Balances->Records[0].Amount = 12;
    LoadWallet();
    Energy()->AmountChanged.Subscribe([](std::int64_t, std::int64_t) {});
    std::vector<std::int64_t> caps;
    Energy()->CapChanged.Subscribe([&](std::int64_t /*previous*/, std::int64_t current) { caps.push_back(current); });
    RunFor(TimeSpan::FromMinutes(10));
    EXPECT_EQ(Energy()->Amount(), 12);

    auto levelled = Profile;
    levelled.Level = 4;
    ProfileModel->SetPlayerProfile(levelled);
    EXPECT_EQ(caps, std::vector<std::int64_t>{14});
    ProfileModel->SetPlayerProfile(levelled);  // the same level again changes nothing
    EXPECT_EQ(caps.size(), 1U);

    Wallet->UpdateWithResults({Record("energy", 12)}, AnalyticsEventSource::None);  // a fresh record, stamped now
    // The extra 400 ms leave room for an update of the loop after the five minutes are complete.
    RunFor(TimeSpan::FromMinutes(5) + TimeSpan::FromMilliseconds(400));
    EXPECT_EQ(Energy()->Amount(), 13);
}

TEST_F(ResourceRechargerTest, AResourceWithoutRecordWaitsForOneAndAFailingOneDoesNotStopTheOthers) {
    Resources->Add(MakeResource("stamina", 1, 5));  // the player holds none yet
    Resources->Add(MakeResource("mana", 1, 5));
    Balances->Records.push_back(Record("mana", 0));
    // The local rule can't find mana's blueprint: every update of it fails.
    UpdaterResources = std::make_shared<Testing::ListRepository<Resource, std::string>>(
        Commons::ItemList<Resource>{Resources->Items[0], Resources->Items[1], Resources->Items[2]});
    ExpectErrors = true;
    LoadWallet();
    for (const auto* id : {"energy", "stamina", "mana"}) {
        // Each of the three needs a subscriber, or the loop would pass it over and the failure
        // would not occur.
        Wallet->Get(id)->AmountChanged.Subscribe([](std::int64_t, std::int64_t) {});
    }
    EXPECT_EQ(Wallet->Get("stamina")->Cap(), 7);

    RunFor(TimeSpan::FromMinutes(3));
    EXPECT_FALSE(Wallet->Get("stamina")->GetPlayerResource());
    EXPECT_EQ(Wallet->Get("mana")->Amount(), 0);
    EXPECT_FALSE(Errors.empty());
    EXPECT_NE(Errors.front().find("mana"), std::string::npos) << Errors.front();
    // 149.8 s left from loading plus 180 s make 329.8 s, one step: 6 becomes 7 although mana fails
    // beside it.
    EXPECT_EQ(Energy()->Amount(), 7);

    Wallet->UpdateWithResults({Record("stamina", 1)}, AnalyticsEventSource::None);
    RunFor(TimeSpan::FromMinutes(8));
    EXPECT_EQ(Energy()->Amount(), 8) << "the loop goes on after failures";
    // One step a minute for 8 minutes would give 1 + 8 = 9; the cap of 5 + 2 holds it at 7.
    EXPECT_EQ(Wallet->Get("stamina")->Amount(), 7);
}

TEST_F(ResourceRechargerTest, TheLoopEndsWithTheWallet) {
    LoadWallet();
    Energy()->AmountChanged.Subscribe([](std::int64_t, std::int64_t) {});
    // Keeps the model and its subscriber alive past the wallet. A loop still running would have
    // credited two steps in these ten minutes and shown 8.
    auto energy = Energy();
    Wallet.reset();
    RunFor(TimeSpan::FromMinutes(10));
    EXPECT_EQ(energy->Amount(), 6);
}

TEST(ResourceRechargerRules, TimeUntilTheNextStep) {
    PlayerResource record;
    auto last = Commons::DateTime(2030, 1, 1, 12, 0, 0);
    record.LastRecharge = last;
    struct Case {
        TimeSpan Elapsed;
        std::int64_t Rate;
        TimeSpan Expected;
    };
    // The result is the rest of the current step plus one second: 300 - 150 + 1 = 151. After
    // exactly one step a whole new one is counted, 301 s and not 1 s. A rate of 0 gives no
    // division error but a negative time, -180 + 1 = -179 s.
    for (const auto& [elapsed, rate, expected] : std::vector<Case>{
             {TimeSpan::FromSeconds(150), 5, TimeSpan::FromSeconds(151)},
             {TimeSpan::FromMinutes(5), 5, TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(1)},
             {TimeSpan::FromSeconds(59), 1, TimeSpan::FromSeconds(2)},
             {TimeSpan::FromMinutes(3), 0, -TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(1)},
         }) {
        EXPECT_EQ(ResourceRecharger::ComputeTimeUntilRecharge(record, rate, last + elapsed), expected)
            << elapsed.TotalSeconds() << " s at " << rate;
    }
    EXPECT_EQ(ResourceRecharger::ComputeCap(MakeResource("energy", 5, 10), 7), 17);
    // A base cap of 0 stays 0: the level is added just to resources that have a cap.
    EXPECT_EQ(ResourceRecharger::ComputeCap(MakeResource("energy", 5, 0), 7), 0);
}

}  // namespace ResourceRechargerTestFile
}  // namespace Zentor::Tidereach::Game
