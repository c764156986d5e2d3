// The refill dialog on its packed layout: the exchange it was opened for, and a Buy button that follows the wallet.
#include "screens/refill/ResourceRefillDialog.h"

#include <gtest/gtest.h>

#include "screens/refill/PurchaseButton.h"
#include "screens/shop/PurchaseFailure.h"
#include "screens/shop/ShopFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

// Starts each test with 20 of the hard currency and 3 energy, the figures that the assertions on
// unchanged balances refer to.
class ResourceRefillDialogTest : public Testing::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // Kept so that tests can count the listeners on this resource and read its amount after a
        // purchase attempt.
        Pearls = Services->Wallet->Add(Testing::WalletModel("currency_hard", 20));
        Services->Wallet->Add(Testing::WalletModel("energy_campaign", 3, 30));
    }

    ResourceRefillDialog& Open(std::int32_t price, std::int32_t quantity, bool soldOut = false) {
        // The dialog is created by id alone and takes no arguments, so the exchange has to be in
        // the global state before it is opened.
        Services->GlobalState->PurchaseModel = std::make_shared<PurchaseModel>(
            ResourceQuantity{"currency_hard", price}, ResourceQuantity{"energy_campaign", quantity});
        Services->GlobalState->PurchaseModel->SoldOut = soldOut;
        auto* dialog = dynamic_cast<ResourceRefillDialog*>(&Service->CreateAndShow(UiId::ResourceRefillDialog));
        EXPECT_NE(dialog, nullptr);
        Driver->RunFor(0.5);
        return *dialog;
    }

    bool BuyEnabled(ResourceRefillDialog& dialog) const {
        // Reads the button anew on every call, so it can be asked again after the balance has
        // changed.
        return dialog.GetGameObject().FindChild("Panel/Buttons/Buy")->GetComponent<Engine::Button>()->Interactable;
    }

    std::shared_ptr<ResourceModel> Pearls;
};

TEST_F(ResourceRefillDialogTest, ShowsTheExchangeWithTheAmountGrouped) {
    Open(20, 1500);
    EXPECT_EQ(Driver->ReadLabel("Title"), "Refill Tide Energy");
    // The gain carries a plus sign and is grouped in thousands: 1500 becomes "+1 500".
    EXPECT_EQ(Driver->ReadLabel("Gain"), "+1 500");
    EXPECT_EQ(Driver->ReadLabel("Price"), "20");
}

TEST_F(ResourceRefillDialogTest, BuyCanBePressedExactlyWhileTheWalletHoldsThePriceAndFollowsItLive) {
    struct Case {
        std::int64_t Pearls;
        bool Enabled;
    };
    // The two sides of the limit: at a price of 20, a balance of 20 is enough and 19 is not.
    for (const auto& test : {Case{20, true}, Case{19, false}}) {
        SetBalance("currency_hard", test.Pearls);
        auto& dialog = Open(20, 30);
        EXPECT_EQ(BuyEnabled(dialog), test.Enabled) << test.Pearls;
        Service->CloseUntilRoot();
        Driver->RunFor(0.5);
    }
    // The loop ended with a balance of 19, so this dialog opens with its button off, which gives
    // the live change something to switch.
    auto& dialog = Open(20, 30);
    EXPECT_FALSE(BuyEnabled(dialog));
    SetBalance("currency_hard", 21);  // a purchase elsewhere, or a reward, while the dialog is open
    // No frame is run after the change: the button has to follow the wallet's event at once.
    EXPECT_TRUE(BuyEnabled(dialog));
}

TEST_F(ResourceRefillDialogTest, AClosedDialogNoLongerFollowsTheWallet) {
    // The baseline is taken before opening, since the resource may have other listeners. The
    // dialog must add to it while open and bring it back to exactly this number.
    const auto listeners = Pearls->AmountChanged.Count();
    Open(20, 30);
    EXPECT_GT(Pearls->AmountChanged.Count(), listeners);
    Driver->Tap("Close");
    Driver->RunFor(1.0);
    EXPECT_EQ(Service->GetById("ResourceRefillDialog"), nullptr);
    EXPECT_EQ(Pearls->AmountChanged.Count(), listeners);
    // The amount changes once more after the close, to show that the event reaches nothing of the
    // closed dialog.
    SetBalance("currency_hard", 5);
    Driver->Step();
}

TEST_F(ResourceRefillDialogTest, AShortWalletBuysNothingAndStillCloses) {
    // 5 against a price of 20, so the handler has to turn the purchase down itself when it is
    // called past the disabled button.
    SetBalance("currency_hard", 5);
    auto& dialog = Open(20, 30);
    dialog.OnPurchaseButtonClicked();  // as if the greyed button had been pressed all the same
    Driver->RunFor(1.0);
    EXPECT_EQ(Service->GetById("ResourceRefillDialog"), nullptr);
    EXPECT_EQ(Services->Wallet->CreateOrGet("energy_campaign")->Amount(), 3);
}

TEST_F(ResourceRefillDialogTest, AnExchangeUsedUpTodaySaysSoAndSendsNothingHoweverFullTheWallet) {
    // 500 is far above the price of 80, so the sold-out mark is the one reason left for the button
    // to be off.
    SetBalance("currency_hard", 500);
    auto& dialog = Open(80, 30, true);
    EXPECT_FALSE(BuyEnabled(dialog));
    auto& notice = Driver->Find("SoldOut");
    EXPECT_TRUE(notice.IsActiveInHierarchy());
    // Compares the beginning alone, because the time that follows changes with the clock.
    EXPECT_TRUE(Driver->ReadLabel(notice).starts_with("Sold out for today. More in ")) << Driver->ReadLabel(notice);
    dialog.OnPurchaseButtonClicked();  // as if the greyed button had been pressed all the same
    Driver->Find(std::string(ResourceRefillDialog::SOLD_OUT_TOAST));
    EXPECT_NE(Service->GetById("ResourceRefillDialog"), nullptr) << "it stays to say why";
    EXPECT_EQ(Pearls->Amount(), 500);
    EXPECT_EQ(Services->Wallet->CreateOrGet("energy_campaign")->Amount(), 3);

    // Closes the sold-out dialog first; its reference must not be used from here on, and a new
    // dialog is opened for the same price without the mark.
    Service->CloseUntilRoot();
    Driver->RunFor(0.5);
    auto& open = Open(80, 30);
    EXPECT_TRUE(BuyEnabled(open));
    // Looks at the notice's own active flag, so a hidden parent can't make the check pass.
    EXPECT_FALSE(open.GetGameObject().FindChild("Panel/SoldOut")->IsActiveSelf()) << "an exchange on sale says nothing";
}

TEST_F(ResourceRefillDialogTest, AnExchangeTheBackendFailsSaysSoAndStaysOpenToTryAgain) {
    // The stand-in exchange has no backend behind it: every purchase it is asked for fails.
    auto& dialog = Open(20, 30);
    // Makes sure that the tap below reaches a live button: the starting balance of 20 just covers
    // the price.
    ASSERT_TRUE(BuyEnabled(dialog));
    Driver->Tap("Buy");
    Driver->Find(std::string(PurchaseFailure::PURCHASE_FAILED));
    EXPECT_NE(Service->GetById("ResourceRefillDialog"), nullptr);
    // The button is usable again after the failure and the 20 are still there, so the player can
    // press it a second time.
    EXPECT_TRUE(BuyEnabled(dialog));
    EXPECT_EQ(Pearls->Amount(), 20);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
