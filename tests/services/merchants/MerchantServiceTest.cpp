/*
 * Drives the merchant service against a fake back end that keeps stock, prices and balances, and
 * checks what reaches the wallet and the analytics log. A purchase goes from a stock look-up to a
 * price, a balance check and a request, whose answer then updates the wallet. The last test uses
 * the offline back end instead, without the fixture.
 */
#include "services/merchants/MerchantService.h"

#include <gtest/gtest.h>

#include "backend/mock/FakeApiGatewayClient.h"
#include "services/GatewayFixture.h"

namespace Zentor::Tidereach::Game {
namespace MerchantServiceTestFile {

using Testing::LoggedChange;

/// The world's merchant sells xp potions for soft currency (2 a potion) and re-rolls for 10.
class MerchantServiceTest : public Testing::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        LoadPlayer();
        Merchants = std::make_shared<MerchantService>(*Client, Wallet);
    }

    std::shared_ptr<MerchantService> Merchants;
};

TEST_F(MerchantServiceTest, BuyingAnItemAppliesTheBackendsAnswerToTheWallet) {
    auto stock = Merchants->GetByResourceId("currency_soft");
    ASSERT_TRUE(stock && !stock->Items.empty());
    auto merchant = Merchants->GetMerchant(stock->MerchantId);
    ASSERT_TRUE(merchant);
    // A reference into stock, so stock has to stay alive until the purchase below is done.
    const auto& item = stock->Items[0];
    ASSERT_EQ(item.ResourceQuantity.ResourceId, "xp_potion");
    // The stock item is 5 potions at 2 each, so the price is 10. The purchase then takes soft
    // currency from 1000 to 990 and potions from 10 to 15.
    EXPECT_EQ(Merchants->GetPrice(item, *merchant), 10);

    auto result = Merchants->Purchase(item, *merchant);
    ASSERT_TRUE(result);
    EXPECT_EQ(Wallet->SoftCurrencyResource()->Amount(), 990);
    EXPECT_EQ(Wallet->Get("xp_potion")->Amount(), 15);
    ASSERT_FALSE(Analytics->Changes.empty());
    EXPECT_EQ(Analytics->Changes.back().Source, AnalyticsEventSource::MerchantShop);
}

TEST_F(MerchantServiceTest, ExactlyThePriceBuysAndOneLessSendsNothing) {
    // A copy of the stock, so the same item can be offered twice, whatever the service does with
    // its own stock in between.
    auto stock = *Merchants->GetByResourceId("currency_soft");
    auto merchant = Merchants->GetMerchant("m1");
    // One below the price of 10. The refusal must leave the potions alone and the item unconsumed,
    // which is read from a fresh look-up because the local copy would not show a change.
    SetBalance("currency_soft", 9);
    EXPECT_FALSE(Merchants->Purchase(stock.Items[0], *merchant));
    EXPECT_EQ(Wallet->Get("xp_potion")->Amount(), 10) << "nothing was bought";
    EXPECT_EQ(Merchants->GetByResourceId("currency_soft")->Items[0].Consumed, false);

    // A balance equal to the price is enough and ends at exactly 0.
    SetBalance("currency_soft", 10);
    EXPECT_TRUE(Merchants->Purchase(stock.Items[0], *merchant));
    EXPECT_EQ(Wallet->SoftCurrencyResource()->Amount(), 0);
}

TEST_F(MerchantServiceTest, ARefreshPaysItsCostWithoutAParticularSource) {
    ASSERT_TRUE(Merchants->GetByResourceId("currency_soft"));  // the stock is rolled on the first look
    // The whole log is compared below, so entries from before the refresh have to go first.
    Analytics->Changes.clear();
    ASSERT_TRUE(Merchants->Refresh("m1"));
    EXPECT_EQ(Wallet->SoftCurrencyResource()->Amount(), 990);
    // One entry and no more. The last number is the balance after the payment, 1000 - 10 = 990,
    // not the amount spent.
    EXPECT_EQ(
        Analytics->Changes,
        (std::vector<LoggedChange>{{"currency_soft", ResourceChangeType::Spent, AnalyticsEventSource::None, 990}}));
}

TEST_F(MerchantServiceTest, ThePriceIsCountedInSixtyFourBits) {
    PlayerMerchantItem item;
    item.ResourceQuantity = ResourceQuantity{"token_a", 5};
    Merchant merchant;
    merchant.CurrencyResourceId = "currency_soft";
    EXPECT_EQ(Merchants->GetPrice(item, merchant), 5000) << "a resource without a rate costs 1000 a unit";
    item.ResourceQuantity.Quantity = 3'000'000;  // 3 000 000 000 overflows 32 bits
    // 3 000 000 units at 1000 each. Held in a signed 32-bit integer this would wrap to -1 294 967
    // 296, a price that any balance covers.
    EXPECT_EQ(Merchants->GetPrice(item, merchant), 3'000'000'000LL);
    EXPECT_FALSE(Merchants->Purchase(item, merchant)) << "a price past 32 bits must not wrap into something payable";
    // A resource that is not known at all throws; the default rate is only for known resources
    // without a rate of their own.
    item.ResourceQuantity.ResourceId = "nowhere";
    EXPECT_THROW(Merchants->GetPrice(item, merchant), Commons::ItemNotFoundException);
}

TEST(MerchantServiceOffline, TheOfflineBackEndHasNoShop) {
    auto gateway = FakeApiGatewayClientFactory::Create(nullptr);
    auto wallet = std::make_shared<ResourceService>(*gateway, nullptr);
    MerchantService merchants(*gateway, wallet);
    // A single merchant is simply not found offline, while asking for stock throws, so callers
    // have to handle the two differently.
    EXPECT_FALSE(merchants.GetMerchant("m1"));
    EXPECT_THROW(merchants.GetByResourceId("currency_soft"), Commons::NotSupportedException);
}

}  // namespace MerchantServiceTestFile
}  // namespace Zentor::Tidereach::Game
