// The merchant and the wallet's refill, played: the hub's Merchant button opens the stall, where the player buys,
// re-rolls the stock and watches it restock with the clock; the energy counter's "+" sells energy at the day's rising
// prices, back to the first price after midnight. The wallet always says what the gateway holds, also after a
// restart; a short wallet sends nothing, and a gateway that fails a request leaves the screen usable.
#include "play/HubPlayFixture.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/Clock.h"
#include "foundation/time/DateTimeProvider.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/widgets/SimplePipSignalView.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/levelselect/ExpandableResources.h"
#include "screens/main/MainScreen.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/merchant/MerchantRestockBadge.h"
#include "screens/refill/ResourceRefillDialog.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/PurchaseFailure.h"
#include "screens/shop/ShopItemView.h"
#include "services/characters/CharacterService.h"
#include "services/merchants/MerchantService.h"
#include "services/purchasing/PurchaseService.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/ui/UiBaseExtensions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* ShopCoins = "currency_soft";
constexpr const char* ShopPearls = "currency_hard";
constexpr const char* ShopEnergy = "energy_campaign";
constexpr const char* ShopMarketName = "The Tide Market";
/// The stall and the refill are pictured at the usual window and at a wide one.
std::vector<glm::ivec2> ShopPictureSizes() {
    return {{1280, 720}, {2560, 1080}};
}

std::int64_t ShopOfferPrice(const MerchantDialog& dialog, const PlayerMerchantItem& item) {
    return Commons::ServiceLocator<MerchantService>::Service().GetPrice(item, *dialog.CurrentMerchant());
}

/// The first offer on sale that the wallet can (or cannot) pay for; null when there is none.
ShopItemView* ShopOfferThatIs(const MerchantDialog& dialog, bool affordable) {
    for (auto* view : dialog.ShopItems()) {
        const bool canPay = ShopOfferPrice(dialog, view->PlayerShopItem()) <= Balance(ShopCoins);
        if (!view->IsPurchased() && canPay == affordable) {
            return view;
        }
    }
    return nullptr;
}

/// Where an element reaches on the screen's vertical axis: its lowest and highest world y.
std::pair<float, float> ShopSpan(Engine::GameObject& object) {
    const auto corners = Engine::RectOf(object).WorldCorners();
    const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {low, high};
}

std::vector<Commons::Guid> ShopOfferIds(const MerchantDialog& dialog) {
    std::vector<Commons::Guid> ids;
    for (const auto& item : dialog.CurrentPlayerMerchant()->Items) {
        ids.push_back(item.Id);
    }
    return ids;
}

/// The stall's grid is as wide as its two rows of offers need.
void ShopExpectGridFits(const MerchantDialog& dialog) {
    auto& items = *dialog.GetGameObject().FindChild("Panel/Offers/Items");
    const auto& grid = *items.GetComponent<Engine::GridLayout>();
    const std::size_t columns = (dialog.ShopItems().size() + 1) / 2;
    EXPECT_FLOAT_EQ(items.GetComponent<Engine::RectTransform>()->SizeDelta.x,
                    (grid.CellSize.x + grid.Spacing.x) * static_cast<float>(columns));
    EXPECT_EQ(dialog.ShopItems().size(), dialog.CurrentPlayerMerchant()->Items.size());
}

MerchantDialog& ShopOpenMerchant(Engine::PlayDriver& driver) {
    driver.Tap("Merchant");
    driver.Find(ShopMarketName);
    driver.RunFor(1.0);
    auto* dialog = OpenElement<MerchantDialog>();
    if (!dialog) {
        throw Commons::ItemNotFoundException("The merchant is not open.");
    }
    return *dialog;
}

/// Taps the "i" beside the stall's name, near a corner of its touch area and well outside its small picture, and
/// waits for its rules to come in.
void ShopOpenRules(Engine::PlayDriver& driver, MerchantDialog& dialog) {
    auto& info = Engine::RectOf(*dialog.GetGameObject().FindChild("Panel/Info"));
    const auto corners = info.WorldCorners();
    auto& canvas = *info.GetCanvas();
    const glm::vec2 from = canvas.WorldToScreenPoint(corners[0]);
    const glm::vec2 to = canvas.WorldToScreenPoint(corners[2]);
    driver.TapAt(from + (to - from) * 0.06f);
    driver.Find("OK");
    driver.RunFor(1.0);
}

void ShopConfirm(Engine::PlayDriver& driver, ShopItemView& view) {
    driver.TapAt(driver.ScreenPosition(view.GetGameObject()));
    driver.RunFor(0.5);
    ASSERT_NE(OpenElement<PurchaseConfirmationDialog>(), nullptr) << "the offer asks for confirmation";
}

TEST_F(PlayEconomy, ShopTheMerchantSellsAnOfferAndReRollsItsStockForPearls) {
    StartOnHubAs(2, {{ShopCoins, 2000}, {ShopPearls, 45}});
    auto& dialog = ShopOpenMerchant(Driver());
    EXPECT_EQ(Driver().ReadLabel(*dialog.GetGameObject().FindChild("Panel/Level")), "Lv.2");
    EXPECT_FALSE(dialog.ShopItems().empty());
    ShopExpectGridFits(dialog);
    // The purse at the stall's foot follows the wallet through the sale and the re-rolls below.
    auto purse = [&](const char* counter) {
        return Driver().ReadLabel(*dialog.GetGameObject().FindChild(std::string("Panel/Purse/") + counter + "/Amount"));
    };
    EXPECT_EQ(purse("Coins"), ValuePresentationExtensions::ToPresentation(std::int64_t{2000}));
    EXPECT_EQ(purse("Pearls"), "45");
    Driver().RunUntil(
        [&] {
            return dialog.GetGameObject()
                       .FindChild("Panel/Studio/Picture")
                       ->GetComponent<PhotoStudioCharacterViewPresenter>()
                       ->CharacterView() != nullptr;
        },
        30.0, "the merchant in the studio");
    SaveScreen("merchant", ShopPictureSizes());

    // The "i" tells the stall's rules over it: the restock and its countdown, the re-roll's price, the sold look. Its
    // picture is small, its touch area a whole fingertip.
    EXPECT_GE(Engine::RectOf(*dialog.GetGameObject().FindChild("Panel/Info")).Size().x, 88.0f);
    EXPECT_GE(Engine::RectOf(*dialog.GetGameObject().FindChild("Panel/Info")).Size().y, 88.0f);
    ShopOpenRules(Driver(), dialog);
    const std::string rules = dialog.RulesText();
    const std::string countdown = Driver().ReadLabel(*dialog.GetGameObject().FindChild("Panel/Restock/Time"));
    for (const std::string& part : {"New wares every 6 h, next in " + countdown + ".",
                                    std::string("Refresh rolls them at once for 20 Moonpearl."),
                                    std::string("Prices are in Driftcoin"), std::string("\"Sold\"")}) {
        EXPECT_NE(rules.find(part), std::string::npos) << part << " in " << rules;
    }
    auto texts = Driver().VisibleTexts();
    EXPECT_NE(std::ranges::find(texts, rules), texts.end());
    SaveScreen("merchant-rules", ShopPictureSizes());
    Driver().Tap("OK");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<GenericDialog>(), nullptr);
    EXPECT_EQ(OpenElement<MerchantDialog>(), &dialog) << "the rules answered, the stall stays";

    // A purchase: the price leaves the wallet, the ware arrives, and the offer is sold.
    auto* offer = ShopOfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr) << "2000 coins buy some offer of the first tier";
    const auto item = offer->PlayerShopItem();
    const auto price = ShopOfferPrice(dialog, item);
    const auto ware = item.ResourceQuantity.ResourceId;
    const auto owned = Balance(ware);
    ShopConfirm(Driver(), *offer);
    SaveScreen("merchant-confirmation", ShopPictureSizes());
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<PurchaseConfirmationDialog>(), nullptr);
    EXPECT_EQ(Balance(ShopCoins), 2000 - price);
    EXPECT_EQ(purse("Coins"), ValuePresentationExtensions::ToPresentation(2000 - price));
    EXPECT_EQ(Balance(ware), owned + item.ResourceQuantity.Quantity);
    auto sold = std::find_if(dialog.CurrentPlayerMerchant()->Items.begin(), dialog.CurrentPlayerMerchant()->Items.end(),
                             [&](const auto& candidate) { return candidate.Id == item.Id; });
    ASSERT_NE(sold, dialog.CurrentPlayerMerchant()->Items.end());
    EXPECT_TRUE(sold->Consumed);
    SaveScreen("merchant-sold", ShopPictureSizes());
    {
        // The merchant cheers once for the sale and comes to rest again.
        auto* merchant = dialog.GetGameObject()
                             .FindChild("Panel/Studio/Picture")
                             ->GetComponent<PhotoStudioCharacterViewPresenter>()
                             ->CharacterView();
        Driver().RunFor(3.0);
        EXPECT_FALSE(merchant->Components().TimelineChooser->Director().IsPlaying()) << "still cheering after 4 s";
    }

    // Two re-rolls at 20 pearls each: new offers every time. A third is more than 5 pearls pay for.
    for (int roll = 0; roll < 2; ++roll) {
        const auto before = ShopOfferIds(dialog);
        Driver().Tap("Refresh");
        Driver().RunFor(0.5);
        EXPECT_NE(ShopOfferIds(dialog), before);
        ShopExpectGridFits(dialog);
    }
    EXPECT_EQ(Balance(ShopPearls), 5);
    EXPECT_EQ(purse("Pearls"), "5");
    const auto shown = ShopOfferIds(dialog);
    Driver().Tap("Refresh");
    Driver().Find(std::string(UiBaseExtensions::NOT_ENOUGH_RESOURCES));
    Driver().RunFor(0.5);
    EXPECT_EQ(ShopOfferIds(dialog), shown);
    EXPECT_EQ(Balance(ShopPearls), 5);

    const std::map<std::string, std::int64_t> wallet = {
        {ShopCoins, Balance(ShopCoins)}, {ShopPearls, Balance(ShopPearls)}, {ware, Balance(ware)}};
    Driver().Tap("Close");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<MerchantDialog>(), nullptr);
    ExpectTheGatewayHolds(wallet);
}

TEST_F(PlayEconomy, ShopAnOfferTheWalletCannotPayIsNeitherSentNorCelebrated) {
    StartOnHubAs(2, {{ShopCoins, 100}, {ShopPearls, 0}});
    auto& dialog = ShopOpenMerchant(Driver());
    auto* offer = ShopOfferThatIs(dialog, false);
    ASSERT_NE(offer, nullptr) << "100 coins are short of every offer";
    ShopConfirm(Driver(), *offer);
    auto* buy = OpenElement<PurchaseConfirmationDialog>()->GetGameObject().FindChild("Panel/Buttons/Buy");
    EXPECT_FALSE(buy->GetComponent<Engine::Button>()->Interactable);
    SaveScreen("merchant-confirmation-short", ShopPictureSizes());

    // The strip of the harbour's wares opens upwards, and the dialog makes room for it: the opened strip stays clear
    // of the texts above it and of Buy below it. Closing the strip gives the room back.
    auto& confirmation = OpenElement<PurchaseConfirmationDialog>()->GetGameObject();
    auto& panel = Engine::RectOf(*confirmation.FindChild("Panel"));
    const glm::vec2 closedPanel = panel.Size();
    const auto related = ShopSpan(*confirmation.FindChild("Panel/Related"));
    Driver().TapAt(Driver().ScreenPosition(*confirmation.FindChild("Panel/Related/Strip/More")));
    Driver().RunFor(0.6);
    EXPECT_GT(panel.Size().y, closedPanel.y);
    const auto strip = ShopSpan(*confirmation.FindChild("Panel/Related/Strip/Anchor/Viewport"));
    EXPECT_GT(strip.second - strip.first, 2.5f * (related.second - related.first)) << "the strip is open";
    for (const char* neighbour : {"Panel/Description", "Panel/Own", "Panel/Buttons/Buy"}) {
        const auto span = ShopSpan(*confirmation.FindChild(neighbour));
        EXPECT_TRUE(span.second <= strip.first || span.first >= strip.second)
            << neighbour << " under the opened strip: " << span.first << ".." << span.second << " and " << strip.first
            << ".." << strip.second;
    }
    const auto panelSpan = ShopSpan(panel.GetGameObject());
    EXPECT_TRUE(panelSpan.first < strip.first && strip.second < panelSpan.second) << "the strip inside the panel";
    SaveScreen("merchant-confirmation-related-open", ShopPictureSizes());
    Driver().TapAt(Driver().ScreenPosition(*confirmation.FindChild("Panel/Related/Strip/More")));
    Driver().RunFor(0.6);
    EXPECT_FALSE(confirmation.FindChild("Panel/Related/Strip")->GetComponent<ExpandableResources>()->IsExpanded());
    EXPECT_EQ(panel.Size(), closedPanel);
    EXPECT_EQ(ShopSpan(*confirmation.FindChild("Panel/Related")), related);

    Driver().Tap("Buy");
    Driver().RunFor(0.5);
    EXPECT_NE(OpenElement<PurchaseConfirmationDialog>(), nullptr) << "a greyed Buy does nothing";
    Driver().PressBack();
    Driver().RunFor(0.5);
    EXPECT_EQ(OpenElement<PurchaseConfirmationDialog>(), nullptr);
    EXPECT_NE(OpenElement<MerchantDialog>(), nullptr) << "the back key closes only the confirmation";
    EXPECT_FALSE(offer->IsPurchased());
    EXPECT_EQ(Balance(ShopCoins), 100);
    Driver().PressBack();
    Driver().RunFor(0.5);
    ExpectTheGatewayHolds({{ShopCoins, 100}, {ShopPearls, 0}});
}

TEST_F(PlayEconomy, ShopTheStockRestocksWithTheClockAndARestockCancelsAPurchaseBeingConfirmed) {
    StartOnHubAs(2, {{ShopCoins, 5000}});
    auto& dialog = ShopOpenMerchant(Driver());
    EXPECT_EQ(Driver().ReadLabel("Time"), "6 h 0 min") << "a stock is rolled for six hours";
    const auto before = ShopOfferIds(dialog);
    auto* offer = ShopOfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr);
    ShopConfirm(Driver(), *offer);

    // Six hours pass while the player looks at the confirmation: the stall notices at its next check.
    Driver().Clock().Advance(Commons::TimeSpan::FromHours(6).Ticks() + Commons::TimeSpan::TicksPerMinute);
    Driver().RunFor(31.0);
    EXPECT_NE(ShopOfferIds(dialog), before) << "the stock was rolled anew";
    EXPECT_EQ(OpenElement<PurchaseConfirmationDialog>(), nullptr) << "the offer it asked about is gone";
    EXPECT_EQ(Driver().ReadLabel("Time"), "6 h 0 min");
    ShopExpectGridFits(dialog);
    EXPECT_EQ(Balance(ShopCoins), 5000) << "nothing was bought";
    SaveScreen("merchant-restocked", ShopPictureSizes());
    Driver().PressKey(8);  // Backspace closes the stall too
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElement<MerchantDialog>(), nullptr);
    ExpectTheGatewayHolds({{ShopCoins, 5000}});
}

/// Opens the refill from the energy counter's "+" and waits for it.
void ShopOpenRefill(Engine::PlayDriver& driver) {
    driver.Tap("Refill");
    driver.Find("Refill Tide Energy");
    driver.RunFor(0.5);
}

bool ShopRefillBuyEnabled(Engine::PlayDriver& driver) {
    return driver.Find("Buy").GetComponent<Engine::Button>()->Interactable;
}

TEST_F(PlayEconomy, ShopEnergyRefillsAtTheDaysRisingPricesUpToTheDailyLimitAndAgainAfterMidnight) {
    StartOnHubAs(1, {{ShopPearls, 300}, {ShopEnergy, 0}});
    std::int64_t pearls = 300;
    std::int64_t energy = Balance(ShopEnergy);
    auto buyAt = [&](std::int64_t price) {
        ShopOpenRefill(Driver());
        EXPECT_EQ(Driver().ReadLabel("Price"), std::to_string(price));
        EXPECT_NE(Driver().TryFind("+30"), nullptr);
        if (price == 20) {
            SaveScreen("refill", ShopPictureSizes());
        }
        Driver().Tap("Buy");
        Driver().RunFor(1.0);
        pearls -= price;
        energy += 30;
        EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr) << "the dialog closes after buying";
        EXPECT_EQ(Balance(ShopPearls), pearls) << price;
        EXPECT_EQ(Balance(ShopEnergy), energy) << price;
    };
    for (std::int64_t price : {20, 40, 60, 80}) {
        buyAt(price);
    }

    // The day's four are bought: the refill says so, and its Buy sends nothing however many pearls are left.
    ShopOpenRefill(Driver());
    EXPECT_TRUE(Driver().Find("SoldOut").IsActiveInHierarchy());
    EXPECT_TRUE(Driver().ReadLabel("SoldOut").starts_with("Sold out for today. More in "));
    EXPECT_FALSE(ShopRefillBuyEnabled(Driver()));
    SaveScreen("refill-sold-out", ShopPictureSizes());
    Driver().Tap("Buy");
    Driver().RunFor(0.5);
    EXPECT_EQ(Balance(ShopPearls), 100);
    EXPECT_EQ(Balance(ShopEnergy), energy);
    Driver().Tap("Close");
    Driver().RunFor(1.0);

    // After midnight the day's count starts again, at the first price, until the pearls are short.
    Driver().Clock().Advance(PurchaseService::TimeUntilMidnight().Ticks() + Commons::TimeSpan::TicksPerMinute);
    Driver().RunFor(1.0);
    buyAt(20);
    buyAt(40);
    ShopOpenRefill(Driver());
    EXPECT_EQ(Driver().ReadLabel("Price"), "60");
    EXPECT_FALSE(ShopRefillBuyEnabled(Driver())) << "40 pearls are short of 60";
    EXPECT_FALSE(OpenElement<ResourceRefillDialog>()->GetGameObject().FindChild("Panel/SoldOut")->IsActiveSelf());
    SaveScreen("refill-short", ShopPictureSizes());
    Driver().Tap("Buy");
    Driver().RunFor(0.5);
    EXPECT_EQ(Balance(ShopPearls), 40);
    Driver().Tap("Close");
    Driver().RunFor(1.0);
    ExpectTheGatewayHolds({{ShopPearls, 40}, {ShopEnergy, energy}});
}

TEST_F(PlayEconomy, ShopEachScreenClosesCleanlyRightAfterItOpens) {
    StartOnHubAs(2, {{ShopCoins, 500}, {ShopPearls, 50}});
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    const int studiosInUse = studios.InUseCount();
    // One visit of each, closed a frame after it opened, by its cross, the back key, or Backspace with the
    // confirmation or the rules still on the stall.
    auto visit = [&](int way) {
        Driver().Tap("Merchant");
        Driver().Step();
        if (way == 0) {
            Driver().Tap("Close");
        } else if (way == 1) {
            Driver().PressBack();
        } else if (way == 2) {
            Driver().RunFor(0.5);
            ShopConfirm(Driver(), *OpenElement<MerchantDialog>()->ShopItems().front());
            Driver().PressKey(8);
        } else {
            Driver().RunFor(0.5);
            ShopOpenRules(Driver(), *OpenElement<MerchantDialog>());
            Driver().PressKey(8);
        }
        Driver().RunFor(1.0);
        EXPECT_EQ(OpenElement<MerchantDialog>(), nullptr) << way;
        EXPECT_EQ(OpenElement<PurchaseConfirmationDialog>(), nullptr) << way;
        EXPECT_EQ(OpenElement<GenericDialog>(), nullptr) << way;
        EXPECT_EQ(studios.InUseCount(), studiosInUse) << "the studio went back, " << way;
        Driver().Tap("Refill");
        Driver().Step();
        Driver().PressBack();
        Driver().RunFor(1.0);
        EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr) << way;
    };
    // The first visits load what stays loaded (icons, the figure's bundle); after them nothing more may stay.
    for (int way = 0; way < 4; ++way) {
        visit(way);
    }
    const auto textures = Engine::Texture::LiveCount();
    for (int round = 0; round < 2; ++round) {
        for (int way = 0; way < 4; ++way) {
            visit(way);
        }
    }
    EXPECT_EQ(Engine::Texture::LiveCount(), textures) << "no render texture stays behind";
    EXPECT_NE(Driver().TryFind(FirstCampaign), nullptr);
}

TEST_F(PlayEconomy, ShopAGatewayThatFailsLeavesTheStallAndTheRefillUsableAndTheWalletTrue) {
    auto& gateway = StartFailingGateway();
    const PlayOptions options{.Gateway = gateway.Address()};
    StartOnHubAs(2, {{ShopCoins, 3000}, {ShopPearls, 100}}, options);
    ExpectLoggedError(FailingGateway::FailureMessage);

    // The purchase fails: the confirmation has gone, nothing is sold, and the wallet is what the gateway holds.
    auto& dialog = ShopOpenMerchant(Driver());
    auto* offer = ShopOfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr);
    ShopConfirm(Driver(), *offer);
    gateway.Fail("/player/merchant/");
    Driver().Tap("Buy");
    Driver().Find(std::string(PurchaseFailure::PURCHASE_FAILED));
    Driver().RunFor(0.8);
    SaveScreen("merchant-purchase-failed", ShopPictureSizes());
    Driver().RunFor(1.7);
    EXPECT_GE(gateway.Failed(), 1);
    EXPECT_EQ(Balance(ShopCoins), 3000);
    EXPECT_FALSE(offer->IsPurchased());
    // So does a re-roll; the stall still answers and keeps its stock.
    const auto shown = ShopOfferIds(dialog);
    Driver().Tap("Refresh");
    Driver().Find(std::string(PurchaseFailure::REFRESH_FAILED));
    Driver().RunFor(2.5);
    EXPECT_EQ(ShopOfferIds(dialog), shown);
    EXPECT_EQ(Balance(ShopPearls), 100);
    // The gateway is back: the same offer sells.
    gateway.Fail("");
    ShopConfirm(Driver(), *offer);
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_TRUE(offer->IsPurchased());
    const auto coins = Balance(ShopCoins);
    EXPECT_LT(coins, 3000);
    Driver().Tap("Close");
    Driver().RunFor(1.0);

    // The exchange fails: the refill stays open to try again, and then sells.
    Driver().Tap("Refill");
    Driver().Find("Refill Tide Energy");
    Driver().RunFor(0.5);
    const auto energy = Balance(ShopEnergy);
    gateway.Fail("/purchase/");
    Driver().Tap("Buy");
    Driver().Find(std::string(PurchaseFailure::PURCHASE_FAILED));
    Driver().RunFor(0.8);
    SaveScreen("refill-purchase-failed", ShopPictureSizes());
    Driver().RunFor(1.7);
    EXPECT_NE(Driver().TryFind("Refill Tide Energy"), nullptr);
    EXPECT_EQ(Balance(ShopPearls), 100);
    EXPECT_EQ(Balance(ShopEnergy), energy);
    gateway.Fail("");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr);
    EXPECT_EQ(Balance(ShopPearls), 80);
    ExpectTheGatewayHolds({{ShopCoins, coins}, {ShopPearls, 80}, {ShopEnergy, energy + 30}}, options);
}

/// The hub's badges: the Merchant button's for wares not yet looked at, the Heroes button's for a hero within reach.
struct ShopHubBadges {
    bool NewWares;
    bool HeroWithinReach;
};

ShopHubBadges ShopBadgesOnTheHub() {
    auto* hub = OpenElement<MainScreen>();
    if (hub == nullptr) {
        throw Commons::ItemNotFoundException("The hub is not open.");
    }
    auto& root = hub->GetGameObject();
    return ShopHubBadges{root.FindChild("Features/Merchant/Restock")->GetComponent<MerchantRestockBadge>()->IsShown(),
                         root.FindChild("Features/Heroes/Pip")->GetComponent<SimplePipSignalView>()->IsShowingPip()};
}

TEST_F(PlayEconomy, ShopTheHubsBadgesShowNewWaresAndAHeroWithinReachAndGoOnceLookedAt) {
    StartOnHub();
    CharacterModelPointer locked;
    for (const auto& hero : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
        if (!hero->IsUnlocked()) {
            locked = hero;
            break;
        }
    }
    ASSERT_NE(locked, nullptr);
    const auto characterId = locked->Blueprint()->Id;
    const auto token = locked->RequireBlueprint().HeroAttributes->TokenResourceId;
    const auto needed = Commons::ServiceLocator<CharacterService>::Service().GetTokensNeededToProgress(*locked);
    Stop();
    {
        StoredPlayer player(DataFolder());
        player.SetLevel(2);
        player.SetBalance(ShopCoins, 100000);
        player.SetBalance(token, needed - 1);
    }
    RestartOnHub();
    Driver().RunFor(1.5);
    EXPECT_TRUE(ShopBadgesOnTheHub().NewWares) << "a stall never looked at has new wares";
    EXPECT_FALSE(ShopBadgesOnTheHub().HeroWithinReach);
    SaveScreen("hub-new-wares");

    // The stall sells the one token the hero lacks.
    PlayerMerchant stock;
    stock.MerchantId = "merchant_tidemarket";
    stock.Level = 2;
    stock.RestockAfter = Commons::DateTimeProvider::UtcNow() + Commons::TimeSpan::FromHours(6);
    PlayerMerchantItem offer;
    offer.Id = Commons::Guid::Parse("6f1c8a52-3b7e-4d1a-9c55-0e2b7f4a9d31");
    offer.ResourceQuantity = ResourceQuantity{token, 1};
    stock.Items = {offer};
    StoredPlayer(DataFolder()).SetMerchantStock(stock);
    auto& dialog = ShopOpenMerchant(Driver());
    ASSERT_EQ(dialog.ShopItems().size(), 1U);
    ShopConfirm(Driver(), *dialog.ShopItems().front());
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(Balance(token), needed);
    Driver().Tap("Close");
    Driver().RunFor(1.5);
    EXPECT_FALSE(ShopBadgesOnTheHub().NewWares) << "the wares were looked at";
    EXPECT_TRUE(ShopBadgesOnTheHub().HeroWithinReach) << "the hero's tokens are all there";
    SaveScreen("hub-hero-within-reach");

    // Heroes pressed: its badge goes, and the hero can be unlocked there.
    Driver().Tap("Heroes");
    Driver().RunFor(1.0);
    EXPECT_NE(OpenElement<HeroCollectionScreen>(), nullptr);
    Driver().Tap("Back");
    Driver().RunFor(1.0);
    EXPECT_FALSE(ShopBadgesOnTheHub().HeroWithinReach);
    EXPECT_FALSE(Commons::ServiceLocator<CharacterService>::Service().CreateOrGet(characterId)->IsUnlocked());

    // The stock is due: new wares again, on the clock alone, until the stall is opened.
    Driver().Clock().Advance(Commons::TimeSpan::FromHours(6).Ticks() + Commons::TimeSpan::TicksPerMinute);
    Driver().RunFor(1.5);
    EXPECT_TRUE(ShopBadgesOnTheHub().NewWares);
    auto& restocked = ShopOpenMerchant(Driver());
    EXPECT_NE(restocked.CurrentPlayerMerchant()->Items.front().Id, offer.Id) << "a stock rolled anew";
    Driver().Tap("Close");
    Driver().RunFor(1.5);
    EXPECT_FALSE(ShopBadgesOnTheHub().NewWares);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
