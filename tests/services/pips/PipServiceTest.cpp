/*
 * Checks when a growing token balance raises the pip for a hero that can be unlocked. Balance
 * changes go through the wallet, the pip service hears of them by subscription and asks a
 * map-backed hero lookup whether the token's hero is still locked and how many tokens it needs. A
 * raised pip stays pending until it is consumed, and Raised counts the events.
 */
#include "services/pips/PipService.h"

#include <gtest/gtest.h>

#include <map>

#include "services/WalletFixture.h"

namespace Zentor::Tidereach::Game {
namespace PipServiceTestFile {

class Heroes final : public IHeroTokenUnlocks {
public:
    std::optional<HeroUnlock> FindHeroByToken(const std::string& tokenResourceId) override {
        // A token without an entry gives nullopt, which stands for a token that belongs to no
        // hero.
        auto found = ByToken.find(tokenResourceId);
        return found == ByToken.end() ? std::nullopt : std::optional(found->second);
    }
    std::map<std::string, HeroUnlock> ByToken;
};

class PipServiceTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        for (const auto* id : {"token_ara", "token_bex", "currency_soft"}) {
            Resources->Add(Testing::MakeResource(id));
        }
        // The wallet must know the resources before the pips subscribe, or changes to them go
        // unheard.
        LoadWallet(false);
        // The first hero is locked and needs 10 tokens; the second is unlocked already, so no
        // balance of its token may raise a pip.
        HeroList->ByToken["token_ara"] = {false, 10};
        HeroList->ByToken["token_bex"] = {true, 10};
        Pips = std::make_shared<PipService>(HeroList, Wallet);
        Pips->SubscribeToTokensChanges();
        Pips->SimplePipsNotificationsPendingAdded.Subscribe([this](const auto&, const auto&) { ++Raised; });
    }

    // Writes amount as the balance record, the way a finished level reports its results.
    void Tokens(const std::string& id, std::int64_t amount) {
        Wallet->UpdateWithResults({Record(id, amount)}, AnalyticsEventSource::LevelComplete);
    }

    std::shared_ptr<Heroes> HeroList = std::make_shared<Heroes>();
    std::shared_ptr<PipService> Pips;
    int Raised = 0;
};

TEST_F(PipServiceTest, ReachingTheUnlockAmountRaisesThePipOnceUntilConsumed) {
    Tokens("token_ara", 9);
    EXPECT_EQ(Raised, 0);
    Tokens("token_ara", 10);
    // 10 has reached the requirement and raised the pip; 12 meets it too, but the pip is still
    // pending, so Raised stays at 1.
    Tokens("token_ara", 12);
    EXPECT_EQ(Raised, 1);
    EXPECT_EQ(Pips->SimplePipsNotificationsPending(),
              std::vector<SimplePipEnum>{SimplePipEnum::NewCharacterAvailableToUnlock});

    EXPECT_TRUE(Pips->ConsumeSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock));
    EXPECT_FALSE(Pips->ConsumeSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock));
    // The same balance of 12 raises the pip again, because consuming it left nothing pending.
    Tokens("token_ara", 12);
    EXPECT_EQ(Raised, 2);
}

TEST_F(PipServiceTest, TokensOfAnUnlockedHeroOrOfNoHeroRaiseNothing) {
    Tokens("token_bex", 50);
    Tokens("currency_soft", 50);
    Tokens("token_nobody", 50);  // not known to the wallet when the pips subscribed
    EXPECT_EQ(Raised, 0);

    Pips->UnsubscribeToTokensChanges();
    // This balance would raise the pip if the service were still subscribed.
    Tokens("token_ara", 10);
    EXPECT_EQ(Raised, 0);
}

}  // namespace PipServiceTestFile
}  // namespace Zentor::Tidereach::Game
