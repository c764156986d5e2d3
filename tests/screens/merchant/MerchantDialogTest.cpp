// The merchant on its packed layout over a scripted merchant backend: what an offer shows and costs, restocks that
// change the number of offers, a restock while a purchase is being confirmed, short wallets, the paid re-roll, the
// countdown's text, and what a closed dialog gives back. (No figures are loaded here: the play-throughs show the
// merchant in its studio.)
#include "screens/merchant/MerchantDialog.h"

#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"
#include "foundation/time/Clock.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/PurchaseFailure.h"
#include "screens/shop/ShopFixture.h"
#include "shell/ui/UiBaseExtensions.h"

namespace Zentor::Tidereach::Game {
namespace {

// Each test starts with the same two offers and a wallet that can pay for exactly one of them.
// Changes to Client alter only what the backend will answer; the dialog shows them once it reads
// the stock again.
class MerchantDialogTest : public Testing::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The last number is the price of one piece, so two shards cost 2 * 60 = 120 and five
        // potions 5 * 30 = 150.
        Ware("shard_red", 4, 60);
        Ware("potion_experience", 0, 30);
        Ware("token_senna", 0, 100);
        // 120 soft coins pay Coral to the last coin and fall 30 short of Tonic, which puts the
        // border of "affordable" between the two offers. The 25 hard coins cover a re-roll, which
        // costs 20.
        Services->Wallet->Add(Testing::WalletModel("currency_soft", 120));
        Services->Wallet->Add(Testing::WalletModel("currency_hard", 25));
        Coral = Offer("shard_red", 2);          // 120 coins
        Tonic = Offer("potion_experience", 5);  // 150 coins
        Client->Stock.Items = {Coral, Tonic};
    }

    MerchantDialog& Open() {
        auto* dialog = dynamic_cast<MerchantDialog*>(&Service->CreateAndShow(UiId::MerchantDialog));
        EXPECT_NE(dialog, nullptr);
        Driver->RunFor(0.5);
        return *dialog;
    }

    /// The names on the offers, in grid order, and whether each can be bought with today's wallet.
    static std::vector<std::pair<std::string, bool>> Offers(const MerchantDialog& dialog) {
        std::vector<std::pair<std::string, bool>> offers;
        for (auto* view : dialog.ShopItems()) {
            auto& name = view->GetGameObject().FindChild("Name")->GetComponent<Engine::Label>()->Text;
            auto& price = *view->GetGameObject().FindChild("Price/Value")->GetComponent<Engine::Label>();
            auto& plain = *view->GetGameObject().FindChild("Name")->GetComponent<Engine::Label>();
            // Affordability is read off the colours: a price in the same tint as the offer's name
            // counts as payable, any other tint as too dear.
            offers.emplace_back(name, price.Tint == plain.Tint);
        }
        return offers;
    }

    // The grid has two rows and grows by 280 for each column, so one or two offers give 280 and
    // five offers give 3 * 280 = 840.
    static float GridWidth(const MerchantDialog& dialog) {
        return dialog.GetGameObject()
            .FindChild("Panel/Offers/Items")
            ->GetComponent<Engine::RectTransform>()
            ->SizeDelta.x;
    }

    // Gives null while no confirmation is open, because dynamic_cast passes a null pointer on.
    // Tests use that to check that it has closed.
    PurchaseConfirmationDialog* Confirmation() const {
        return dynamic_cast<PurchaseConfirmationDialog*>(Service->GetById("PurchaseConfirmationDialog"));
    }

    // Taps the view of the given offer, which opens its confirmation; nothing is bought until
    // "Buy" is tapped as well. The view is found by the offer's Id, since one stock can hold the
    // same resource several times.
    void Confirm(MerchantDialog& dialog, const PlayerMerchantItem& offer) {
        for (auto* view : dialog.ShopItems()) {
            if (view->PlayerShopItem().Id == offer.Id) {
                Driver->TapAt(Driver->ScreenPosition(view->GetGameObject()));
                Driver->RunFor(0.5);
                return;
            }
        }
        ADD_FAILURE() << "no view shows " << offer.ResourceQuantity.ResourceId;
    }

    // Changes only the backend. The open dialog follows when its countdown check finds the restock
    // time passed or when a test calls RefreshAll. The next restock is put six hours after the
    // current time.
    void Restock(std::vector<PlayerMerchantItem> items) {
        Client->Stock.Items = std::move(items);
        Client->Stock.RestockAfter = Commons::DateTimeProvider::UtcNow() + Commons::TimeSpan::FromHours(6);
    }

    // Kept by the fixture so that tests can find these offers again by Id after the stock was
    // reordered or replaced.
    PlayerMerchantItem Coral;
    PlayerMerchantItem Tonic;
};

TEST_F(MerchantDialogTest, OpensOnTheStockWithPricesTheWalletCanPayExactlyMarkedAffordable) {
    auto& dialog = Open();
    EXPECT_EQ(Driver->ReadLabel("Title"), "The Test Stall");
    EXPECT_EQ(Driver->ReadLabel("Level"), "Lv.3");
    EXPECT_EQ(Driver->ReadLabel("Time"), "5 h 30 min");
    EXPECT_EQ(Offers(dialog),
              (std::vector<std::pair<std::string, bool>>{{"shard_red", true}, {"potion_experience", false}}));
    EXPECT_EQ(GridWidth(dialog), 280.0f) << "two rows: one column for two offers";
    EXPECT_EQ(Driver->ReadLabel("Cost"), "20");
    EXPECT_EQ(Icons->Loaded.front(), "icons/shard_red");

    // After a re-read the coins still pay exactly the coral.
    dialog.RefreshAll();
    EXPECT_EQ(Offers(dialog).front(), (std::pair<std::string, bool>{"shard_red", true}));
}

TEST_F(MerchantDialogTest, ARestockWithAnotherNumberOfOffersLeavesOneWorkingViewAnOfferAndAGridToFitThem) {
    auto& dialog = Open();
    // Read while the dialog already holds two views, one for each of its first offers.
    const auto idleBefore = Pools->FindPool<ShopItemView>()->IdleCount();
    std::vector<PlayerMerchantItem> stock = {Offer("token_senna", 1), Offer("shard_red", 1), Offer("shard_red", 3),
                                             Offer("potion_experience", 1), Offer("token_senna", 2)};
    // The clock passes the restock; the next check of the countdown reads the new stock.
    Driver->Clock().Advance(Commons::TimeSpan::FromHours(6).Ticks());
    // Restock counts its six hours from the current time, so it has to come after the clock was
    // moved.
    Restock(stock);
    Driver->RunFor(31.0);
    // At most 31 seconds of the new six hours have gone by, and the started minute is not counted,
    // so the text is 5 h 59 min and not 6 h 0 min.
    EXPECT_EQ(Driver->ReadLabel("Time"), "5 h 59 min");
    ASSERT_EQ(dialog.ShopItems().size(), stock.size());
    EXPECT_EQ(GridWidth(dialog), 3 * 280.0f) << "added offers can be scrolled to";
    for (std::size_t index = 0; index < stock.size(); ++index) {
        EXPECT_EQ(dialog.ShopItems()[index]->PlayerShopItem().Id, stock[index].Id);
    }
    Driver->Step();
    // One offer from a place that existed before the restock and one from a place that it added.
    // Both sell the same resource, so only the Id tells them apart.
    for (const auto& offer : {stock[0], stock[4]}) {
        Confirm(dialog, offer);
        ASSERT_NE(Confirmation(), nullptr) << "each view takes taps";
        // Closed before the next offer is tapped, or the next check would be met by the old
        // confirmation.
        Service->Close(Confirmation());
        Driver->RunFor(0.5);
    }

    // Back to one offer: the surplus views go back to their pool.
    Restock({Offer("shard_red", 1)});
    dialog.RefreshAll();
    EXPECT_EQ(dialog.ShopItems().size(), 1U);
    EXPECT_EQ(GridWidth(dialog), 280.0f);
    // Two views were out when idleBefore was read and one is out now, so four more idle views mean
    // that the pool grew by three for the five offers.
    EXPECT_EQ(Pools->FindPool<ShopItemView>()->IdleCount(), idleBefore + 4) << "four surplus views";
}

TEST_F(MerchantDialogTest, TheCountdownShowsWholeHoursAndTheMinutes) {
    struct Case {
        Commons::TimeSpan Remaining;
        std::string Text;
    };
    const auto minutes = [](double count) { return Commons::TimeSpan::FromMinutes(count); };
    // Hours do not roll over into days: 25 * 60 + 10 = 1510 minutes read 25 h 10 min. A started
    // minute is dropped, so 59.9 gives 59, and a time already past is held at 0 min.
    for (const auto& test :
         {Case{minutes(45), "45 min"}, Case{minutes(125), "2 h 5 min"}, Case{minutes(25 * 60 + 10), "25 h 10 min"},
          Case{minutes(59.9), "59 min"}, Case{minutes(-3), "0 min"}}) {
        EXPECT_EQ(MerchantDialog::RemainingTimeText(test.Remaining), test.Text);
    }
}

TEST_F(MerchantDialogTest, TheDialogsBlueprintSaysWhichMerchantItOpensOn) {
    // A copy of the first merchant with another Id and currency, so the currency named by the
    // blueprint is what has to tell the two apart.
    auto pearls = std::make_shared<Tidereach::Merchant>(*Market);
    pearls->Id = "merchant_pearls";
    pearls->CurrencyResourceId = "currency_hard";
    Merchants->Merchants.push_back(pearls);
    // Goes the whole way from blueprint to factory to state and reads back the currency. A state
    // of another type gives a text that matches no expectation, so the check fails with a readable
    // message.
    const auto opensOn = [this](const UiBlueprint& blueprint) {
        auto state = MerchantStateFactory::FromBlueprint(blueprint, Shop.get())->Create();
        auto* merchant = dynamic_cast<MerchantState*>(state.get());
        return merchant ? merchant->ResourceId : std::string("(not a merchant's state)");
    };
    const auto* shipped = Service->Blueprint(UiId::MerchantDialog);
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(opensOn(*shipped), "currency_soft");
    // Works on a copy, which leaves the blueprint held by the service as it was.
    UiBlueprint blueprint = *shipped;
    blueprint.DefaultState = {{"ResourceId", "currency_hard"}};
    EXPECT_EQ(opensOn(blueprint), "currency_hard");

    // A blueprint that names no currency, or one no merchant is paid in, is refused when the hub registers it.
    for (const auto& defaults : {std::map<std::string, std::string, std::less<>>{},
                                 std::map<std::string, std::string, std::less<>>{{"ResourceId", ""}}}) {
        blueprint.DefaultState = defaults;
        // FromBlueprint itself must throw, before any Create. A missing and an empty currency are
        // both format errors, while a currency that is written properly but belongs to no merchant
        // is a failed lookup, checked below.
        EXPECT_THROW(MerchantStateFactory::FromBlueprint(blueprint, Shop.get()), Commons::FormatException);
    }
    blueprint.DefaultState = {{"ResourceId", "currency_shells"}};
    EXPECT_THROW(MerchantStateFactory::FromBlueprint(blueprint, Shop.get()), Commons::KeyNotFoundException);
}

TEST_F(MerchantDialogTest, BuyPaysForTheConfirmedOfferEvenWhenTheStockWasReadAgainInAnotherOrder) {
    auto& dialog = Open();
    Confirm(dialog, Coral);
    ASSERT_NE(Confirmation(), nullptr);
    // Coral moves from index 0 to index 1 while its confirmation is open. A purchase that went by
    // position would now buy Tonic.
    Client->Stock.Items = {Tonic, Coral};
    dialog.RefreshAll();
    ASSERT_NE(Confirmation(), nullptr) << "the confirmed offer is still on sale";
    Driver->Tap("Buy");
    Driver->RunFor(0.5);
    EXPECT_EQ(Client->Bought, std::vector<Commons::Guid>{Coral.Id});
    EXPECT_EQ(Confirmation(), nullptr);
    // The purchased mark must follow the offer to its new place, index 1, and not stay on the view
    // at index 0.
    EXPECT_TRUE(dialog.ShopItems()[1]->IsPurchased());
    EXPECT_FALSE(dialog.ShopItems()[0]->IsPurchased());
}

TEST_F(MerchantDialogTest, ARestockWhileConfirmingClosesTheConfirmationAndBuysNothing) {
    auto& dialog = Open();
    Confirm(dialog, Coral);
    auto* confirmation = Confirmation();
    ASSERT_NE(confirmation, nullptr);
    // The first of these has the same resource and quantity as Coral but is another offer, so it
    // must not keep Coral's confirmation open.
    Restock({Offer("shard_red", 2), Offer("token_senna", 1)});
    dialog.RefreshAll();
    Driver->RunFor(0.5);
    EXPECT_EQ(Confirmation(), nullptr) << "what it asked about is gone";
    dialog.OnPurchaseItem();  // a buy that was already under way
    EXPECT_TRUE(Client->Bought.empty());
}

TEST_F(MerchantDialogTest, AWalletThatRunsShortBeforeBuyShowsNotEnoughAndSendsNothing) {
    auto& dialog = Open();
    Confirm(dialog, Coral);
    ASSERT_NE(Confirmation(), nullptr);
    // One coin less than Coral's 120, taken away after the confirmation has opened. The check made
    // when the offer was tapped is therefore out of date, and the balance has to be looked at
    // again on "Buy".
    SetBalance("currency_soft", 119);
    Driver->Tap("Buy");
    Driver->Find(std::string(UiBaseExtensions::NOT_ENOUGH_RESOURCES));
    EXPECT_TRUE(Client->Bought.empty());
    EXPECT_FALSE(dialog.ShopItems()[0]->IsPurchased());
}

TEST_F(MerchantDialogTest, TheReRollIsPaidInItsOwnResourceOrElseInTheMerchantsCurrency) {
    struct Case {
        std::optional<std::string> RefreshResource;
        std::int64_t Pearls;
        int Refreshes;
    };
    // A re-roll costs 20. With 25 pearls it is paid, with 19 it is refused, and without a resource
    // of its own it falls back on the merchant's soft currency, where 120 coins pay for it
    // although there are no pearls.
    for (const auto& test : {Case{"currency_hard", 25, 1}, Case{"currency_hard", 19, 0}, Case{std::nullopt, 0, 1}}) {
        SCOPED_TRACE(test.RefreshResource.value_or("(the currency)") + " with " + std::to_string(test.Pearls));
        Market->RefreshResourceId = test.RefreshResource;
        SetBalance("currency_hard", test.Pearls);
        // The backend is shared by all three cases, so the count starts again for each.
        Client->Refreshes = 0;
        // The roll holds one offer and the stock two, so the number of views shows whether the new
        // stock was taken: 1 after a paid re-roll, 2 after a refused one.
        Client->NextRoll = {Offer("token_senna", 1)};
        auto& dialog = Open();
        EXPECT_EQ(dialog.RefreshResourceId(), test.RefreshResource.value_or("currency_soft"));
        Driver->Tap("Refresh");
        Driver->RunFor(0.2);
        EXPECT_EQ(Client->Refreshes, test.Refreshes);
        EXPECT_EQ(dialog.ShopItems().size(), test.Refreshes == 1 ? 1U : 2U);
        if (test.Refreshes == 0) {
            EXPECT_NE(Driver->TryFind(std::string(UiBaseExtensions::NOT_ENOUGH_RESOURCES)), nullptr);
        }
        // The dialog is closed so that the next case opens it afresh with its own refresh
        // resource. The stock is written back below because a paid re-roll is meant to replace it.
        Service->CloseUntilRoot();
        Driver->RunFor(1.0);
        Client->Stock.Items = {Coral, Tonic};
    }
}

TEST_F(MerchantDialogTest, AReRollWithoutAnswerKeepsTheStockShown) {
    Client->RefreshAnswers = false;
    auto& dialog = Open();
    Driver->Tap("Refresh");
    // The request was sent and counted, so the two offers below are still there because no new
    // stock came back, not because nothing was asked.
    EXPECT_EQ(Client->Refreshes, 1);
    EXPECT_EQ(dialog.ShopItems().size(), 2U);
}

TEST_F(MerchantDialogTest, ABackendThatFailsAPurchaseOrAReRollSaysSoAndLeavesTheStallAsItWas) {
    // Set before the dialog opens, which still shows its stock: this switch fails purchases and
    // re-rolls, not the first read.
    Client->Fails = true;
    auto& dialog = Open();
    Confirm(dialog, Coral);
    Driver->Tap("Buy");
    Driver->Find(std::string(PurchaseFailure::PURCHASE_FAILED));
    // The failure closes the confirmation, so a second attempt has to start from the offer again.
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(dialog.ShopItems()[0]->IsPurchased());
    EXPECT_EQ(Services->Wallet->CreateOrGet("currency_soft")->Amount(), 120);
    Driver->RunFor(3.0);

    Driver->Tap("Refresh");
    Driver->Find(std::string(PurchaseFailure::REFRESH_FAILED));
    EXPECT_EQ(dialog.ShopItems().size(), 2U);

    // Back up: the same offer sells.
    Client->Fails = false;
    // Buying the very same offer shows that the failed attempt left neither a purchased mark nor a
    // block on it.
    Confirm(dialog, Coral);
    Driver->Tap("Buy");
    Driver->RunFor(0.5);
    EXPECT_EQ(Client->Bought, std::vector<Commons::Guid>{Coral.Id});
}

TEST_F(MerchantDialogTest, HoweverItClosesItGivesBackItsOffers) {
    const auto idle = [this] { return Pools->FindPool<ShopItemView>()->IdleCount(); };
    // Read before the first opening, so none of this dialog's views are out yet.
    const int idleBefore = idle();
    enum class Way { Cross, BackKey, Backspace };
    for (Way way : {Way::Cross, Way::BackKey, Way::Backspace}) {
        auto& opened = Open();
        // The handle turns false once the dialog is destroyed, which can be checked safely; the
        // plain reference would dangle by then.
        Engine::Handle<MerchantDialog> dialog(opened);
        switch (way) {
            case Way::Cross:
                Driver->Tap("Close");
                break;
            case Way::BackKey:
                Driver->PressBack();
                break;
            case Way::Backspace:
                Driver->PressKey(8);
                break;
        }
        Driver->RunFor(1.0);
        EXPECT_FALSE(dialog) << static_cast<int>(way);
        // The sum stays at two in every round. The first closing leaves two idle views, and later
        // rounds borrow those and return them, so a count that fell short would mean views that
        // were not given back.
        EXPECT_EQ(idle(), idleBefore + 2) << static_cast<int>(way);
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
