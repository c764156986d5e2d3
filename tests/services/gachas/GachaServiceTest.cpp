/*
 * Checks how a draw changes the wallet and what it reports back. One fixture draws through the
 * gateway of the test world, the other puts a client with a fixed answer behind the service, so
 * that a test can write the answer by hand. In both, the affected resources of the answer go into
 * the wallet under a source chosen by the currency of the price, and the first token reward is
 * returned.
 */
#include "services/gachas/GachaService.h"

#include <gtest/gtest.h>

#include "services/GatewayFixture.h"

namespace Zentor::Tidereach::Game {
namespace GachaServiceTestFile {

/// The world's gacha "Tome" costs 10 hard currency and always gives 10 tokens of the second hero.
class GachaServiceTest : public Testing::GatewayFixture {
protected:
    // The service is handed the wallet when it is built, so the player is loaded first. The gachas
    // are cached last, and tests can look them up by name at once.
    void SetUp() override {
        GatewayFixture::SetUp();
        LoadPlayer();
        Gachas = std::make_shared<GachaService>(*Client, Wallet);
        auto load = Gachas->CacheAllAsync();
        Pump(load);
        load.Get();
    }

    std::shared_ptr<GachaService> Gachas;
};

TEST_F(GachaServiceTest, ADrawAppliesItsResourcesAndReportsTheTokens) {
    auto tome = Gachas->GetGachaByName("Tome");
    ASSERT_TRUE(tome);
    EXPECT_FALSE(Gachas->GetGachaByName("Atlas"));
    EXPECT_EQ(Gachas->GetGachas().ToVector().size(), 1U);

    auto reward = Gachas->PurchaseGacha(*tome);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->AmountRewardedTokens, 10);
    EXPECT_EQ(reward->TokenName, "token_b");
    // The price of 10 is gone from the hard currency, and the 10 tokens have arrived through the
    // same answer.
    EXPECT_EQ(Wallet->Get("currency_hard")->Amount(), 90);
    EXPECT_EQ(Wallet->Get("token_b")->Amount(), 10);
    // Charge and reward carry the same source, the one for a price in hard currency.
    for (const auto& change : Analytics->Changes) {
        EXPECT_EQ(change.Source, AnalyticsEventSource::HcMysteryBox) << change.ResourceId;
    }
}

TEST_F(GachaServiceTest, AReloadKeepsTheStoredModels) {
    auto tome = Gachas->Get("g1");
    auto reload = Gachas->CacheAllAsync();
    Pump(reload);
    reload.Get();
    // Compares the pointers: a reload must not swap the model that others may hold and listen to.
    EXPECT_EQ(Gachas->Get("g1"), tome);
}

/// A backend that answers a fixed draw, to see how the answer is read.
class FixedDraw final : public GachaClient {
public:
    // The base class gets no gateway, since the only request made here is overridden below.
    FixedDraw() : GachaClient(nullptr) {}
    // Gives a copy of Results whatever the id, so a test fills that field before it draws.
    std::optional<LootResults> Purchase(const std::string& /*gachaId*/) override { return Results; }
    LootResults Results;
};

class GachaAnswerTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        for (const auto* id : {"currency_soft", "currency_hard", "token_ara", "token_bex", "xp_potion"}) {
            Resources->Add(Testing::MakeResource(id));
        }
        LoadWallet(false);
        Gacha gacha;
        gacha.Id = "g";
        gacha.Name = "Shells";
        // A price in soft currency, in contrast to the hard one of "Tome", so that the other
        // source is covered.
        gacha.Cost = RollCost{"currency_soft", 100};
        Repository->Add(gacha);
        Gachas = std::make_shared<GachaService>(Draw, Repository, Wallet);
    }

    std::shared_ptr<FixedDraw> Draw = std::make_shared<FixedDraw>();
    std::shared_ptr<Testing::ListRepository<Gacha, std::string>> Repository =
        std::make_shared<Testing::ListRepository<Gacha, std::string>>();
    std::shared_ptr<GachaService> Gachas;
};

TEST_F(GachaAnswerTest, OnlyTheFirstTokenRewardIsReportedAndSoftCostsAreSoftDraws) {
    // The potions come first but are no tokens and are skipped. The two of token_bex are reported,
    // and the seven of token_ara are not, neither alone nor as a sum.
    Draw->Results.Rewards = std::vector<ResourceQuantity>{{"xp_potion", 3}, {"token_bex", 2}, {"token_ara", 7}};
    // Rewards alone do not touch the wallet: three are listed, but only this one affected resource
    // leads to a change.
    Draw->Results.AffectedResources = std::vector<PlayerResource>{Record("currency_soft", 0)};
    auto reward = Gachas->PurchaseGacha(*Gachas->CreateOrGet("g"));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->AmountRewardedTokens, 2);
    EXPECT_EQ(reward->TokenName, "token_bex name");
    EXPECT_EQ(reward->IconAssetPath, "icons/token_bex");
    ASSERT_EQ(Analytics->Changes.size(), 1U);
    EXPECT_EQ(Analytics->Changes[0].Source, AnalyticsEventSource::ScMysteryBox);
}

TEST_F(GachaAnswerTest, ADrawWithoutTokensStillAppliesItsResources) {
    Draw->Results.Rewards = std::vector<ResourceQuantity>{{"xp_potion", 3}};
    Draw->Results.AffectedResources = std::vector<PlayerResource>{Record("xp_potion", 3)};
    // An empty result means that there are no tokens to show, not that the draw failed. The
    // potions are in the wallet all the same.
    EXPECT_FALSE(Gachas->PurchaseGacha(*Gachas->CreateOrGet("g")));
    EXPECT_EQ(Wallet->XpPotionResource()->Amount(), 3);
    // CreateOrGet makes a model for an id the repository does not have, and the purchase is what
    // throws.
    EXPECT_THROW(Gachas->PurchaseGacha(*Gachas->CreateOrGet("unknown")), Commons::ItemNotFoundException);
}

}  // namespace GachaServiceTestFile
}  // namespace Zentor::Tidereach::Game
