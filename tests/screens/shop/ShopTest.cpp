// The shop's pieces on their packed layouts: an offer's card, the purchase confirmation, and the tabbed shop screen.
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/ShopItemView.h"
#include "screens/shop/ShopScreen.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/shop/ShopFixture.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach::Game {
namespace {

using Testing::ShopFixture;

// Cards come from the pool that the fixture's SetUp fills with the packed ShopItem layout. The
// helpers reach child nodes by path, so renaming a node in that layout breaks these tests even
// when the card's code is unchanged.
class ShopItemViewTest : public ShopFixture {
protected:
    ShopItemView& Take() {
        auto* view = Pools->GetObject<ShopItemView>({}, &UiCanvas());
        EXPECT_NE(view, nullptr);
        view->GetGameObject().SetActive(true);
        return *view;
    }

    // Reads the node's own active flag and ignores its parents. A path that leads nowhere also
    // counts as not shown, so a false here doesn't prove that the node exists.
    static bool Shows(ShopItemView& view, const std::string& path) {
        auto* object = view.GetGameObject().FindChild(path);
        return object && object->IsActiveSelf();
    }

    // Unlike Shows, this needs the path to exist and to carry a Label.
    static std::string Text(ShopItemView& view, const std::string& path) {
        return view.GetGameObject().FindChild(path)->GetComponent<Engine::Label>()->Text;
    }
};

TEST_F(ShopItemViewTest, ShowsAnOfferAsOnSaleOrSoldWithWhatThePlayerOwns) {
    struct Case {
        bool Consumed;
        std::optional<std::int64_t> Own;
        bool Affordable;
    };
    // The last case is sold, affordable and has an owned amount, so whatever it hides is hidden by
    // the sale alone. The middle one leaves the owned amount empty, which must hide the line
    // rather than print a zero.
    for (const Case& test : {Case{false, 12, true}, Case{false, std::nullopt, false}, Case{true, 12, true}}) {
        auto& view = Take();
        auto offer = Offer("shard_red", 5, test.Consumed);
        view.SetItem(offer, nullptr, "Ember Coral", 5, 300, nullptr, test.Affordable, test.Own);
        SCOPED_TRACE(std::string(test.Consumed ? "sold" : "on sale") + (test.Own ? ", owned" : ""));
        EXPECT_EQ(Text(view, "Name"), "Ember Coral");
        EXPECT_EQ(Text(view, "Quantity"), "x 5");
        EXPECT_EQ(Text(view, "Price/Value"), "300");
        EXPECT_EQ(Shows(view, "Sold"), test.Consumed);
        EXPECT_EQ(Shows(view, "Price"), !test.Consumed);
        EXPECT_EQ(Shows(view, "Quantity"), !test.Consumed);
        EXPECT_EQ(view.GetComponent<Engine::Button>()->Interactable, !test.Consumed);
        // A sold offer shows no amount owned, even with one given.
        EXPECT_EQ(Shows(view, "Own"), test.Own.has_value() && !test.Consumed);
        if (Shows(view, "Own")) {
            EXPECT_EQ(Text(view, "Own"), "You own: <color=#BAFFFD>12</color>");
        }
        auto priceColor = view.GetGameObject().FindChild("Price/Value")->GetComponent<Engine::Label>()->Tint;
        // Only equality with the name's colour is checked, not which colour a price out of reach
        // takes. The middle case is the one that must differ.
        EXPECT_EQ(priceColor == view.GetGameObject().FindChild("Name")->GetComponent<Engine::Label>()->Tint,
                  test.Affordable)
            << "the price is in the text's colour only while the wallet can pay it";
        EXPECT_EQ(view.PlayerShopItem().Id, offer.Id);
        // Giving the card back on each pass lets the next Take hand out the same one, so SetItem
        // has to overwrite whatever the previous case left on it.
        ReturnToPool(view);
    }
}

TEST_F(ShopItemViewTest, ATapTellsTheListenerOnceAndAViewGivenBackForgetsIt) {
    auto& view = Take();
    auto offer = Offer("shard_red", 2);
    view.SetItem(offer, nullptr, "Ember Coral", 2, 120, nullptr, true, 0);
    std::vector<Commons::Guid> tapped;
    view.OnClick = [&](ShopItemView& clicked, const PlayerMerchantItem& item) {
        EXPECT_EQ(&clicked, &view);
        tapped.push_back(item.Id);
    };
    Driver->Step();
    Driver->TapAt(Driver->ScreenPosition(view.GetGameObject()));
    EXPECT_EQ(tapped, std::vector<Commons::Guid>{offer.Id});

    // The handler is called directly because a sold card's button is not interactable and a tap
    // would stop there. This way the card's own check for a sold offer is what keeps the count at
    // 1.
    view.SetState(true);
    view.OnButtonClicked();
    EXPECT_EQ(tapped.size(), 1U) << "a sold offer takes no taps";

    // The card is on sale again before it goes back, so the empty OnClick comes from the return
    // and not from the sold state. The listener captures locals of this test by reference and must
    // not outlive it in the pool.
    view.SetState(false);
    ReturnToPool(view);
    EXPECT_FALSE(view.OnClick);
}

class PurchaseConfirmationTest : public ShopFixture {
protected:
    // The service creates the dialog and the test only borrows it. One that a test leaves open is
    // closed by CloseUntilRoot in the fixture's TearDown.
    PurchaseConfirmationDialog& Open() {
        auto* dialog = dynamic_cast<PurchaseConfirmationDialog*>(&Service->Create(UiId::PurchaseConfirmationDialog));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // Adds wares named ware_0, ware_1 and so on to the wallet, none of them owned and each priced
    // at 10, and returns their blueprints. A second call in the same test adds the same ids again.
    std::vector<Commons::ItemPtr<Resource>> Resources(int count) {
        std::vector<Commons::ItemPtr<Resource>> resources;
        for (int index = 0; index < count; ++index) {
            resources.push_back(Ware("ware_" + std::to_string(index), 0, 10)->Blueprint());
        }
        return resources;
    }
};

TEST_F(PurchaseConfirmationTest, BuyAnswersOnceHowOftenItIsPressed) {
    auto& dialog = Open();
    int bought = 0;
    dialog.SetInfo(true, nullptr, "Ember Coral", "Ascends red heroes.", 5, 3, nullptr, 300, Resources(2),
                   [&] { ++bought; });
    dialog.Show();
    Driver->RunFor(0.5);
    Driver->Tap("Buy");
    Driver->Tap("Buy");
    // Two taps went through the button; this call goes round it. The count stays at 1 only if the
    // dialog itself remembers that it has answered.
    dialog.OnBuy();
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(dialog.IsBuyEnabled());
    EXPECT_EQ(Driver->ReadLabel("Own"), "You own: 3");
    EXPECT_EQ(Driver->ReadLabel("Cost"), "300");
}

TEST_F(PurchaseConfirmationTest, AShortWalletGreysBuyAndTheCrossClosesWithoutBuying) {
    auto& dialog = Open();
    int bought = 0;
    dialog.SetInfo(false, nullptr, "Ember Coral", "Ascends red heroes.", 5, 0, nullptr, 300, Resources(1),
                   [&] { ++bought; });
    dialog.Show();
    Driver->RunFor(0.5);
    // A wallet that can't pay greys the button but leaves it in place, so it must still be found
    // before its state is read.
    EXPECT_FALSE(Driver->Find("Buy").GetComponent<Engine::Button>() == nullptr);
    auto* buy = dialog.GetGameObject().FindChild("Panel/Buttons/Buy")->GetComponent<Engine::Button>();
    EXPECT_FALSE(buy->Interactable);
    Driver->Tap("Close");
    Driver->RunFor(0.5);
    EXPECT_EQ(bought, 0);
    // The half second after the tap lets the dialog finish closing; after that the ware's name
    // must no longer be found on screen.
    EXPECT_EQ(Driver->TryFind("Ember Coral"), nullptr);
}

// Five and six sit on either side of the limit. The strip holds all the resources in both cases,
// so with six Items still counts 6 and only the More node tells them apart.
TEST_F(PurchaseConfirmationTest, TheRelatedStripOffersMoreOnlyPastFiveIcons) {
    for (int count : {5, 6}) {
        auto& dialog = Open();
        dialog.SetInfo(true, nullptr, "Ware", "", 1, 0, nullptr, 10, Resources(count), [] {});
        auto* strip = dialog.GetGameObject().FindChild("Panel/Related/Strip")->GetComponent<ExpandableResources>();
        EXPECT_EQ(strip->Items().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(dialog.GetGameObject().FindChild("Panel/Related/Strip/More")->IsActiveSelf(), count > 5) << count;
        // Each count gets a dialog of its own, so the first is closed and given time to go before
        // the next is created.
        Service->Close(&dialog);
        Driver->RunFor(0.5);
    }
}

// The screen is put together in code here. The tabs are objects of their own and not children of
// the screen, so they can still be inspected after the screen has been destroyed.
class ShopScreenTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        auto& root = GameWorld->CreateObject("Shop");
        Screen = &root.AddComponent<ShopScreen>();
        // The references are written through the component type's field table, by field name, as
        // these fields have no setter used here. Renaming such a field means changing the string
        // as well.
        const auto& tabType = Engine::ComponentTypes::Shared().Get("ShopTab");
        Engine::FieldList tabs;
        for (int index = 0; index < 3; ++index) {
            auto& tab = GameWorld->CreateObject("Tab" + std::to_string(index + 1));
            auto& selected = GameWorld->CreateObject("Selected", &tab);
            auto& deselected = GameWorld->CreateObject("Deselected", &tab);
            auto& component = tab.AddComponent<ShopTab>();
            tabType.SetField(component, "_selected",
                             Engine::ObjectReference{Engine::Handle<Engine::GameObject>(selected)});
            tabType.SetField(component, "_deselected",
                             Engine::ObjectReference{Engine::Handle<Engine::GameObject>(deselected)});
            tabs.emplace_back(Engine::ObjectReference{Engine::Handle<Engine::GameObject>(tab)});
            Tabs.push_back(&tab);
        }
        // The order of this list decides which button selects which tab: Tab1 is at index 0, so
        // ShopTab2 means index 1. The list is in place before Initialize runs.
        Engine::ComponentTypes::Shared().Get("ShopScreen").SetField(*Screen, "_shopTabs", tabs);
        Screen->Initialize("Shop");
    }

    /// Which tabs show their selected look.
    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (auto* tab : Tabs) {
            // A tab counts as selected only if one look is on and the other off. A tab that shows
            // both or neither reads as false.
            selected.push_back(tab->FindChild("Selected")->IsActiveSelf() &&
                               !tab->FindChild("Deselected")->IsActiveSelf());
        }
        return selected;
    }

    ShopScreen* Screen = nullptr;
    std::vector<Engine::GameObject*> Tabs;
};

TEST_F(ShopScreenTest, ATabButtonSelectsItsTabAndIdsOfOthersAreIgnored) {
    Hub->Publish(ButtonEventMessage("ShopTab2"));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    Hub->Publish(ButtonEventMessage("ShopTab1"));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    // An id that does not belong to the tabs must leave the selection alone, unlike a tab id with
    // a bad number, which clears it.
    Hub->Publish(ButtonEventMessage("GoToMain"));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Screen->Id(), "Shop");
}

TEST_F(ShopScreenTest, AnIdWithoutItsTabDeselectsAllAndFails) {
    struct Case {
        std::string Id;
        std::string Error;
    };
    // The number in the id minus one is the index: ShopTab0 gives -1 and ShopTab4 gives 3, both
    // outside the three tabs. The last two ids have no number to read and end in a
    // FormatException, marked by an empty Error.
    for (const auto& test : {Case{"ShopTab0", "Unhandled shop tab index: -1, Tab id: ShopTab0"},
                             Case{"ShopTab4", "Unhandled shop tab index: 3, Tab id: ShopTab4"}, Case{"ShopTabs", ""},
                             Case{"ShopTab", ""}}) {
        // The first tab is selected anew on each pass, so finding none selected afterwards shows
        // that the failing call cleared it. The screen is called directly instead of through the
        // hub, so the exception arrives here.
        Screen->OnButtonEventMessage(ButtonEventMessage("ShopTab1"));
        try {
            Screen->OnButtonEventMessage(ButtonEventMessage(test.Id));
            ADD_FAILURE() << test.Id << " was taken";
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(error.what(), test.Error);
        } catch (const Commons::FormatException&) {
            EXPECT_TRUE(test.Error.empty()) << test.Id;
        }
        EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false})) << test.Id;
    }
}

// The message is still published on the hub, but the destroyed screen must have stopped listening.
// Otherwise the second tab, which outlives it, would turn selected.
TEST_F(ShopScreenTest, AScreenThatIsGoneHearsNoMoreTabButtons) {
    GameWorld->Destroy(Screen->GetGameObject());
    Driver->Step();
    Hub->Publish(ButtonEventMessage("ShopTab2"));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
