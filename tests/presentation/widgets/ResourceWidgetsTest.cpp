/*
 * Drives wallet counters, price labels and resource items from wallet models and reads back what
 * their labels, icons and buttons do. Widgets are described as template nodes that refer to each
 * other by index, and are then instantiated under the main screen. A test changes a model and the
 * widgets answer through its change events, so a label can be read right after the change. Taps go
 * through the driver, and the tests settle before they read the dialog stack. Listener counts on
 * the models show whether a widget let go of a model when it was rebound or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "presentation/widgets/PlayerResourceItem.h"
#include "presentation/widgets/PresentationComponents.h"
#include "presentation/widgets/ResourceView.h"
#include "presentation/widgets/ResourceViewController.h"
#include "presentation/widgets/WalletTestDoubles.h"
#include "shell/ui/UiServiceFixture.h"

#include <limits>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace ResourceWidgetsTestFile {

using Engine::ObjectReference;

/// Wallet counters and prices built as content builds them, over an in-memory wallet, with the merchant and the
/// refill dialog as plain stack elements.
class ResourceWidgetsTest : public Testing::UiServiceFixture {
protected:
    // The component types must be registered before the first template is built from them, and
    // each screen or dialog a test opens has to be described here first. The main screen is shown
    // and settled last, so every test starts with a stack of exactly one entry and with a parent
    // for its widgets.
    void SetUp() override {
        UiServiceFixture::SetUp();
        RegisterPresentationComponents(Types);
        Services = std::make_unique<Testing::WalletServices>();
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "MainScreen", Engine::Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        Describe(UiId::MerchantDialog, UiType::Dialog, "MerchantDialog", Engine::Color(0.3f, 0.2f, 0.1f, 1.0f));
        Describe(UiId::ResourceRefillDialog, UiType::Dialog, "ResourceRefillDialog",
                 Engine::Color(0.1f, 0.3f, 0.2f, 1));
        DescribeGenericDialog();
        Screen = &Service->CreateAndShow(UiId::MainScreen);
        Settle();
    }

    // Runs in the reverse order of the set-up: the templates go first, then the base fixture, and
    // the wallet services last, so that anything torn down by the base can still reach them.
    void TearDown() override {
        Instances.clear();
        UiServiceFixture::TearDown();
        Services.reset();
    }

    // Long enough for two transitions one after the other, with a tenth of a second to spare.
    void Settle() { Driver->RunFor(TransitionSeconds * 2 + 0.1); }

    // Describes one node with its RectTransform ahead of the given parts. The parent is an index
    // into the node list the caller is building, and -1 marks the root. Two-part values such as
    // position and size travel as a vec4 whose last two numbers stay zero.
    static Engine::TemplateNode Node(const std::string& name, int parent, std::vector<Engine::TemplateComponent> parts,
                                     glm::vec2 position = {0, 0}, glm::vec2 size = {200, 88}) {
        Engine::TemplateNode node;
        node.Name = name;
        node.Parent = parent;
        node.Components.push_back(
            {"RectTransform",
             true,
             {{"AnchoredPosition", glm::vec4(position, 0, 0)}, {"SizeDelta", glm::vec4(size, 0, 0)}}});
        for (auto& part : parts) {
            node.Components.push_back(std::move(part));
        }
        return node;
    }

    // The template is kept in Instances until the teardown, so it outlives the call that
    // instantiates it. The new object becomes a child of the main screen, which therefore has to
    // exist already.
    Engine::GameObject& Build(const std::string& name, std::vector<Engine::TemplateNode> nodes) {
        Instances.push_back(std::make_shared<const Engine::Template>(name, std::move(nodes), Types));
        return Instances.back()->Instantiate(*GameWorld, &Screen->GetGameObject());
    }

    /// Icon, amount and recharge caption; with a refill "+" that opens target when target is given.
    Engine::GameObject& Counter(const std::string& resource, std::optional<UiId> target = std::nullopt, float y = 200) {
        // The order of the pushes is part of the wiring, since an ObjectReference names a node by
        // its index: 0 is the counter itself, 1 the amount, 2 the icon and 3 the recharge caption.
        // Moving or inserting a node means renumbering the references.
        std::vector<Engine::TemplateNode> nodes;
        nodes.push_back(Node("Counter " + resource, -1,
                             {{"UiImage", true, {{"Color", "#14304a"}}},
                              {"ResourceView",
                               true,
                               {{"_text", ObjectReference{{}, 1}},
                                {"_icon", ObjectReference{{}, 2}},
                                {"_timeUntilRechargeText", ObjectReference{{}, 3}}}}},
                             {0, y}, {300, 88}));
        nodes.push_back(Node("Amount", 0, {{"Label", true, {}}}));
        nodes.push_back(Node("Icon", 0, {{"UiImage", true, {}}}, {-110, 0}, {72, 72}));
        nodes.push_back(Node("Recharge", 0, {{"Label", true, {{"FontSize", 24}}}}, {0, -60}, {300, 32}));
        std::vector<std::pair<std::string, Engine::FieldValue>> fields{{"_view", ObjectReference{{}, 0}},
                                                                       {"_resource", resource}};
        // The button is pushed fifth and so gets index 4, the number its reference uses. Without a
        // target neither the button nor the two fields are added, and the controller runs without
        // a refill. The dialog id is passed as a double because it goes in as a plain numeric
        // field value.
        if (target) {
            nodes.push_back(
                Node("Refill " + resource, 0, {{"UiImage", true, {}}, {"Button", true, {}}}, {200, 0}, {88, 88}));
            fields.emplace_back("_optionalRefillButton", ObjectReference{{}, 4});
            fields.emplace_back("_redirectionTargetUi", static_cast<double>(*target));
        }
        // The controller joins the root node only now, when its field list is complete. Its _view
        // reference is index 0, the same object, where the ResourceView already sits.
        nodes[0].Components.push_back({"ResourceViewController", true, fields});
        auto& object = Build("Counter", std::move(nodes));
        Driver->Step();  // the controller starts
        return object;
    }

    /// A price label that is also its button.
    ResourceCostView& Price(std::vector<std::pair<std::string, Engine::FieldValue>> fields = {}) {
        // The references are added after the caller's own fields, so a test passes just the
        // settings it cares about. Index 0 makes the price its own button, and index 1 is the
        // label below it.
        fields.emplace_back("_text", ObjectReference{{}, 1});
        fields.emplace_back("_button", ObjectReference{{}, 0});
        auto& object = Build(
            "Price",
            {Node("Price", -1,
                  {{"UiImage", true, {{"Color", "#14304a"}}}, {"Button", true, {}}, {"ResourceCostView", true, fields}},
                  {0, -200}, {240, 88}),
             Node("Price Amount", 0, {{"Label", true, {}}})});
        return *object.GetComponent<ResourceCostView>();
    }

    // Both lookups are dereferenced directly, so the object must have a child of that name and the
    // child must carry a Label.
    static Engine::Label& LabelOf(Engine::GameObject& object, const std::string& child) {
        return *object.FindChild(child)->GetComponent<Engine::Label>();
    }

    std::unique_ptr<Testing::WalletServices> Services;
    UiBase* Screen = nullptr;
    std::vector<std::shared_ptr<const Engine::Template>> Instances;
};

TEST_F(ResourceWidgetsTest, ACounterShowsTheAmountWithItsCapAndFollowsTheWallet) {
    auto energy = Services->Wallet->Add(Testing::WalletModel("energy_campaign", 12, 30));
    auto& counter = Counter("energy_campaign");
    auto& recharge = *counter.FindChild("Recharge");
    EXPECT_EQ(LabelOf(counter, "Amount").Text, "12/30");
    EXPECT_TRUE(recharge.IsActiveSelf());
    EXPECT_EQ(LabelOf(counter, "Recharge").Text, "FULL") << "no time is known yet";

    // 299 seconds are 4 minutes and 59 seconds, and both parts are padded to two digits.
    energy->SetTimeUntilRecharge(Commons::TimeSpan::FromSeconds(299));
    EXPECT_EQ(LabelOf(counter, "Recharge").Text, "Next Tide Energy in: 04m 59s");
    // The record is copied, changed and handed back whole. Changing the copy alone tells nobody;
    // it is SetPlayerResource that makes the views follow. The other tests change amounts in the
    // same way.
    PlayerResource record = *energy->GetPlayerResource();
    record.Amount = 30;
    energy->SetPlayerResource(record);
    EXPECT_EQ(LabelOf(counter, "Amount").Text, "30/30");
    EXPECT_EQ(LabelOf(counter, "Recharge").Text, "FULL") << "capped";
    // With the cap at 40 an amount of 30 is no longer full, so the countdown returns. It shows the
    // same 299 seconds as before: the time was kept while the caption read FULL, and nothing sets
    // it again here.
    energy->SetCap(40);
    EXPECT_EQ(LabelOf(counter, "Amount").Text, "30/40");
    EXPECT_EQ(LabelOf(counter, "Recharge").Text, "Next Tide Energy in: 04m 59s");
}

TEST_F(ResourceWidgetsTest, AResourceThatDoesNotRechargeHidesTheCaptionAndAnUnknownOneShowsNoIcon) {
    auto coins = Services->Wallet->Add(Testing::WalletModel("currency_soft", 1250));
    auto& counter = Counter("currency_soft");
    // Thousands are grouped with a space, and a model made without a cap shows the amount alone,
    // with no slash.
    EXPECT_EQ(LabelOf(counter, "Amount").Text, "1 250");
    EXPECT_FALSE(counter.FindChild("Recharge")->IsActiveSelf());
    // This world has no built-in pictures: an icon that loads nothing is hidden rather than drawn as a blank.
    EXPECT_FALSE(counter.FindChild("Icon")->GetComponent<Engine::UiImage>()->IsEnabled());

    // No model with this id was added to the wallet, yet the counter still starts and shows zero.
    auto& unknown = Counter("no_such_resource");
    EXPECT_EQ(LabelOf(unknown, "Amount").Text, "0");
    EXPECT_FALSE(unknown.FindChild("Recharge")->IsActiveSelf());
}

TEST_F(ResourceWidgetsTest, ARevoundViewStopsFollowingTheFirstModelAndADestroyedOneFollowsNone) {
    auto first = Testing::WalletModel("currency_soft", 10);
    auto second = Testing::WalletModel("currency_hard", 7);
    Services->Wallet->Add(first);
    // The controller binds the view to the first model on start. The call to Set below then goes
    // past the controller and rebinds the view directly.
    auto& counter = Counter("currency_soft");
    auto& view = *counter.GetComponent<ResourceView>();
    view.Set(second);
    PlayerResource record = *first->GetPlayerResource();
    record.Amount = 99;
    first->SetPlayerResource(record);
    EXPECT_EQ(LabelOf(counter, "Amount").Text, "7");
    // The label alone would not prove the release, because a stale listener could still be
    // attached. Zero listeners on all three events of the first model does.
    EXPECT_EQ(first->AmountChanged.Count(), 0U);
    EXPECT_EQ(first->CapChanged.Count(), 0U);
    EXPECT_EQ(first->TimeUntilRechargeChanged.Count(), 0U);

    // The models are held by the test and outlive the widget, so a listener left behind would be
    // called by the change of amount at the end.
    GameWorld->Destroy(counter);
    Driver->Step();
    EXPECT_EQ(second->AmountChanged.Count(), 0U);
    EXPECT_EQ(second->TimeUntilRechargeChanged.Count(), 0U);
    record = *second->GetPlayerResource();
    record.Amount = 8;
    second->SetPlayerResource(record);  // nothing is left to write into
}

TEST_F(ResourceWidgetsTest, TheRefillButtonOpensTheMerchantWithoutTouchingTheGlobalState) {
    // A recognisable purchase is stored beforehand, and the same pointer must still be there after
    // the merchant has opened.
    auto earlier = std::make_shared<PurchaseModel>();
    Services->GlobalState->PurchaseModel = earlier;
    Services->Wallet->Add(Testing::WalletModel("currency_hard", 100));
    Counter("currency_hard", UiId::MerchantDialog);
    Driver->Tap("Refill currency_hard");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen", "MerchantDialog"}));
    EXPECT_EQ(Services->GlobalState->PurchaseModel, earlier);
}

TEST_F(ResourceWidgetsTest, TheRefillDialogOpensOnTheExchangeOfItsOwnResourceOnly) {
    Services->Wallet->Add(Testing::WalletModel("energy_campaign", 3, 30));
    Services->Wallet->Add(Testing::WalletModel("currency_soft", 500));
    Counter("energy_campaign", UiId::ResourceRefillDialog);
    // The second counter is placed at y 0, below the first at 200. With nodes 88 high the two do
    // not overlap, so each tap lands on its own refill button.
    Counter("currency_soft", UiId::ResourceRefillDialog, 0);

    Driver->Tap("Refill energy_campaign");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen", "ResourceRefillDialog"}));
    ASSERT_TRUE(Services->GlobalState->PurchaseModel);
    // Target is what the player gets and Source what is paid: here 5 energy for 5 of
    // currency_hard.
    EXPECT_EQ(Services->GlobalState->PurchaseModel->Target, (ResourceQuantity{"energy_campaign", 5}));
    EXPECT_EQ(Services->GlobalState->PurchaseModel->Source, (ResourceQuantity{"currency_hard", 5}));
    // The dialog is closed before the next tap, so that the tap reaches the second counter and the
    // stack starts from the main screen again.
    Service->Pop();
    Settle();

    // Nothing sells coins for a refill: the energy exchange stored above must not be offered for them.
    Driver->Tap("Refill currency_soft");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen"}));
    // Having no exchange for the resource clears the stored purchase as well as keeping the dialog
    // shut. Otherwise the energy offer from the first half would still be in place.
    EXPECT_FALSE(Services->GlobalState->PurchaseModel);

    // An exchange used up for today is still offered, marked so, for the dialog to say it.
    Services->SetEnergyPurchasesToday(3);
    // The command is called directly here, without a button, because only its result and the
    // stored purchase matter. A sold-out exchange still returns true, unlike a resource that has
    // no exchange at all.
    EXPECT_TRUE(RefillButtonClickedCommand("energy_campaign", UiId::ResourceRefillDialog).PrepareTransition());
    ASSERT_TRUE(Services->GlobalState->PurchaseModel);
    EXPECT_TRUE(Services->GlobalState->PurchaseModel->SoldOut);
    EXPECT_EQ(Services->GlobalState->PurchaseModel->Target.ResourceId, "energy_campaign");
}

TEST_F(ResourceWidgetsTest, PrepareTransitionOnlyStoresTheExchangeAndOnlyForTheRefillDialog) {
    // Preparing and opening are separate steps. The command returns true and stores the purchase,
    // while the stack still holds just the main screen.
    RefillButtonClickedCommand refill("energy_campaign", UiId::ResourceRefillDialog);
    EXPECT_TRUE(refill.PrepareTransition());
    EXPECT_EQ(Services->GlobalState->PurchaseModel->Target.ResourceId, "energy_campaign");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen"}));

    auto stored = Services->GlobalState->PurchaseModel;
    RefillButtonClickedCommand merchant("energy_campaign", UiId::MerchantDialog);
    // False here means that there was nothing to prepare. The purchase stored by the first command
    // stays as it was, whereas a refill without an exchange clears it.
    EXPECT_FALSE(merchant.PrepareTransition());
    EXPECT_EQ(Services->GlobalState->PurchaseModel, stored);
}

TEST_F(ResourceWidgetsTest, APriceTurnsRedWhileTheWalletIsShortAndThenOffersTheWayToMore) {
    // Short drives two checks, the tint of the label and IsShort, while Text also covers the
    // colour tag that wraps the number when the wallet falls short.
    struct Case {
        std::int64_t Held;
        std::int64_t Price;
        std::string Text;
        bool Short;
    };
    // Too large for a signed 32-bit number: cut down to one, 3 000 000 000 would turn into -1 294
    // 967 296 and look affordable. The held amount of 2 147 483 648 in the third case is one past
    // the largest such number.
    const std::int64_t beyond32Bits = 3'000'000'000;
    // Holding exactly the price is enough: 50 against 50 is not short, 40 against 50 is.
    for (const Case& test : {Case{40, 50, "<color=#F00>50</color>", true}, Case{50, 50, "50", false},
                             Case{2'147'483'648, beyond32Bits, "<color=#F00>3 000 000 000</color>", true},
                             Case{beyond32Bits, beyond32Bits, "3 000 000 000", false}}) {
        auto& price = Price();
        price.Set(Testing::WalletModel("currency_soft", test.Held), test.Price);
        auto& label = LabelOf(price.GetGameObject(), "Price Amount");
        EXPECT_EQ(label.Text, test.Text) << test.Held;
        EXPECT_EQ(label.Tint, test.Short ? Engine::Color(1, 0, 0, 1) : Engine::Color(1)) << test.Held;
        EXPECT_EQ(price.IsShort(), test.Short);
        // Each case removes its price object before the next one builds another with the same
        // names in the same place.
        GameWorld->Destroy(price.GetGameObject());
        Driver->Step();
    }
}

TEST_F(ResourceWidgetsTest, TappingAShortPriceShowsTheFindResourceDialogAndAPaidOneDoesNothing) {
    // This model is not added to the wallet. Set hands it to the price directly, and the price
    // listens to the model itself.
    auto coins = Testing::WalletModel("currency_soft", 40);
    auto& price = Price();
    price.Set(coins, 50);
    Driver->Tap("Price");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen", "GenericDialog"}));
    EXPECT_EQ(Driver->ReadLabel("Question"), "Find resources playing campaigns or buying on shop");
    Driver->Tap("Ok");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen"}));

    // Raising the amount from 40 to 50 meets the price exactly, so the same button that opened the
    // dialog before now leaves the stack alone.
    PlayerResource record = *coins->GetPlayerResource();
    record.Amount = 50;
    coins->SetPlayerResource(record);
    EXPECT_EQ(LabelOf(price.GetGameObject(), "Price Amount").Text, "50") << "the price follows the wallet";
    Driver->Tap("Price");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainScreen"}));
}

TEST_F(ResourceWidgetsTest, AFormatOfTheLayoutShowsHeldAndPriceAndABrokenOneSaysSo) {
    // Placeholder 0 is the amount held and 1 the price. Both are grouped by thousands, and since
    // 1500 covers 900 the custom colour does not appear.
    auto& price = Price({{"_defaultFormat", "{0} / {1}"}, {"_notEnoughResourceColor", "#e8675a"}});
    price.Set(Testing::WalletModel("currency_hard", 1500), 900);
    EXPECT_EQ(LabelOf(price.GetGameObject(), "Price Amount").Text, "1 500 / 900");

    // Only indices 0 and 1 have values, so index 2 cannot be filled. The text is formatted inside
    // Set, which is why the exception comes out of that call.
    auto& broken = Price({{"_defaultFormat", "{2}"}});
    EXPECT_THROW(broken.Set(Testing::WalletModel("currency_hard", 1500), 900), Commons::FormatException);
}

class PlayerResourceItemTest : public ResourceWidgetsTest {
protected:
    void SetUp() override {
        ResourceWidgetsTest::SetUp();
        // The recording loader goes in after the base set-up and is taken out before the base
        // teardown. The fixture keeps its own pointer to it, so tests can read the list of paths
        // that were loaded.
        Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(Icons);
    }
    void TearDown() override {
        Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(nullptr);
        ResourceWidgetsTest::TearDown();
    }

    // With updateOnStart the step below is enough for the item to look up its resource by id.
    // Without it the item stays unbound until a test calls UpdateResource or SetResource.
    PlayerResourceItem& Item(const std::string& resourceId, bool updateOnStart) {
        auto& object = Build(
            "Item", {Node("Item", -1,
                          {{"PlayerResourceItem",
                            true,
                            {{"_text", ObjectReference{{}, 1}},
                             {"_icon", ObjectReference{{}, 2}},
                             {"_resourceId", resourceId},
                             {"_updateOnStart", updateOnStart}}}}),
                     Node("Item Amount", 0, {{"Label", true, {}}}), Node("Item Icon", 0, {{"UiImage", true, {}}})});
        Driver->Step();
        return *object.GetComponent<PlayerResourceItem>();
    }

    // Gives the name of the picture on the icon, or an empty string while there is none. With the
    // loader used here that name is the icon path, which ties the picture to a resource.
    std::string Shown(PlayerResourceItem& item) {
        const auto& picture = item.GetGameObject().FindChild("Item Icon")->GetComponent<Engine::UiImage>()->Picture;
        return picture ? picture->Name : std::string();
    }

    std::shared_ptr<Testing::NamingIconLoader> Icons = std::make_shared<Testing::NamingIconLoader>();
};

TEST_F(PlayerResourceItemTest, TheItemFollowsTheAmountAndChangesItsIconOnlyWithTheResourceShown) {
    auto coins = Services->Wallet->Add(Testing::WalletModel("currency_soft", 2500));
    auto pearls = Services->Wallet->Add(Testing::WalletModel("currency_hard", 9));
    auto& item = Item("currency_soft", true);
    EXPECT_EQ(Driver->ReadLabel("Item Amount"), "2 500");
    EXPECT_EQ(Shown(item), "icons/currency_soft");

    // Coins, pearls, coins again: the last icon is the coins', though the layout named coins all along.
    item.SetResource(pearls);
    item.SetResource(coins);
    EXPECT_EQ(Shown(item), "icons/currency_soft");
    // Setting the resource already shown loads nothing. The item is given a resource four times in
    // all, counting the start, but the list holds three paths.
    item.SetResource(coins);
    EXPECT_EQ(Icons->Loaded,
              (std::vector<std::string>{"icons/currency_soft", "icons/currency_hard", "icons/currency_soft"}));

    PlayerResource record = *pearls->GetPlayerResource();
    record.Amount = 10;
    pearls->SetPlayerResource(record);
    EXPECT_EQ(Driver->ReadLabel("Item Amount"), "2 500") << "pearls are no longer shown";
    record = *coins->GetPlayerResource();
    record.Amount = 1'000'000;
    coins->SetPlayerResource(record);
    EXPECT_EQ(Driver->ReadLabel("Item Amount"), "1 000 000");

    GameWorld->Destroy(item.GetGameObject());
    Driver->Step();
    EXPECT_EQ(coins->AmountChanged.Count(), 0U);
}

TEST_F(PlayerResourceItemTest, NoResourceOrNoIconPathIsRefusedAndTheItemKeepsWhatItShowed) {
    auto coins = Services->Wallet->Add(Testing::WalletModel("currency_soft", 40));
    auto& item = Item("currency_soft", false);
    EXPECT_FALSE(item.CurrentResource()) << "not set up on start";
    // Binds the item through the id from its layout, so there is something on show that the
    // refused calls could damage.
    item.UpdateResource();
    try {
        item.SetResource(nullptr);
        // Reached only if the call returns without throwing, which would otherwise let the test
        // pass unnoticed.
        ADD_FAILURE() << "null is refused";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Resource can not be null");
    }
    try {
        // CreateOrGet does hand back a resource for an id outside the design data, so this refusal
        // comes from the missing icon path and not from the null check. The parameter name in the
        // exception tells the two apart.
        item.SetResource(Services->Wallet->CreateOrGet("not_in_the_design_data"));
        ADD_FAILURE() << "a resource without an icon path is refused";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "iconAssetsPath");
    }
    EXPECT_EQ(item.CurrentResource(), coins);
    EXPECT_EQ(Driver->ReadLabel("Item Amount"), "40");
    // Exactly one listener means that the two refused calls neither dropped the subscription to
    // the coins nor added a second one.
    EXPECT_EQ(coins->AmountChanged.Count(), 1U);
}

}  // namespace ResourceWidgetsTestFile
}  // namespace Zentor::Tidereach::Game
