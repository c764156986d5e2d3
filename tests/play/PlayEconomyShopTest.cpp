// The merchant and the wallet's refill, played: the hub's Merchant button opens the stall, where the player buys,
// re-rolls the stock and watches it restock with the clock; the energy counter's "+" sells energy at the day's rising
// prices, back to the first price after midnight. The wallet always says what the gateway holds, also after a
// restart; a short wallet sends nothing, and a gateway that fails a request leaves the screen usable.
#include "play/HubPlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/Clock.h"
#include "foundation/time/DateTimeProvider.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/ShopItemView.h"
#include "services/merchants/MerchantService.h"
#include "services/purchasing/PurchaseService.h"
#include "services/resources/ResourceService.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* ShopCoins = "currency_soft";
constexpr const char* ShopPearls = "currency_hard";
constexpr const char* ShopEnergy = "energy_campaign";
constexpr const char* ShopFirstCampaign = "The Drowned Shore";
constexpr const char* ShopMarketName = "The Tide Market";

/// The gateway's records of the data folder's one player, opened while the game is stopped.
class ShopStoredPlayer {
public:
    explicit ShopStoredPlayer(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    void SetWalletBalance(const std::string& resourceId, std::int64_t amount) {
        ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        if (found.empty()) {
            PlayerResource record;
            record.PlayerId = _playerId;
            record.ResourceId = resourceId;
            record.Amount = amount;
            _balances.Create(record);
            return;
        }
        auto record = *found.front();
        record.Amount = amount;
        _balances.Update(record);
    }

    std::int64_t WalletBalance(const std::string& resourceId) {
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        return found.empty() ? 0 : found.front()->Amount;
    }

    void SetLevel(std::int32_t level) {
        Gateway::ProfileStore profiles(_database);
        auto profile = *profiles.Get(_playerId);
        profile.Level = level;
        profiles.Update(profile);
    }

private:
    Gateway::Database _database;
    Gateway::BalanceStore _balances;
    Commons::Guid _playerId;
};

/// The wallet's balance in the running game.
std::int64_t WalletBalance(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

void RunUntilShopHub(Engine::PlayDriver& driver, const std::function<bool()>& loadingShown) {
    driver.RunUntil([&] { return driver.TryFind(ShopFirstCampaign) != nullptr && !loadingShown(); }, 600.0, "the hub");
    driver.RunFor(2.0);
}

void SaveShopScreen(GameHost& game, Engine::PlayDriver& driver, const std::string& name) {
    auto folder = std::filesystem::current_path() / "test-output" / "play";
    std::filesystem::create_directories(folder);
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2560, 1080}}) {
        auto previous = game.Ui().ScreenSize;
        game.Ui().ScreenSize = size;
        game.Ui().Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        driver.Step();
        driver.SavePicture(folder / (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
        game.Ui().Target = nullptr;
        game.Ui().ScreenSize = previous;
        driver.Step();
    }
}

template <class Element>
Element* OpenShopElement() {
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        if (auto* element = dynamic_cast<Element*>(item.Ui.Get())) {
            return element;
        }
    }
    return nullptr;
}

std::int64_t OfferPrice(const MerchantDialog& dialog, const PlayerMerchantItem& item) {
    return Commons::ServiceLocator<MerchantService>::Service().GetPrice(item, *dialog.CurrentMerchant());
}

/// The first offer on sale that the wallet can (or cannot) pay for; null when there is none.
ShopItemView* OfferThatIs(const MerchantDialog& dialog, bool affordable) {
    for (auto* view : dialog.ShopItems()) {
        const bool canPay = OfferPrice(dialog, view->PlayerShopItem()) <= WalletBalance(ShopCoins);
        if (!view->IsPurchased() && canPay == affordable) {
            return view;
        }
    }
    return nullptr;
}

std::vector<Commons::Guid> OfferIds(const MerchantDialog& dialog) {
    std::vector<Commons::Guid> ids;
    for (const auto& item : dialog.CurrentPlayerMerchant()->Items) {
        ids.push_back(item.Id);
    }
    return ids;
}

/// The stall's grid is as wide as its two rows of offers need.
void ExpectGridFits(const MerchantDialog& dialog) {
    auto& items = *dialog.GetGameObject().FindChild("Panel/Offers/Items");
    const auto& grid = *items.GetComponent<Engine::GridLayout>();
    const std::size_t columns = (dialog.ShopItems().size() + 1) / 2;
    EXPECT_FLOAT_EQ(items.GetComponent<Engine::RectTransform>()->SizeDelta.x,
                    (grid.CellSize.x + grid.Spacing.x) * static_cast<float>(columns));
    EXPECT_EQ(dialog.ShopItems().size(), dialog.CurrentPlayerMerchant()->Items.size());
}

/// A gateway of the test's own that forwards to a development gateway on the fixture's data folder, and fails the
/// requests whose path starts with a given text while told to.
class FlakyGateway {
public:
    static constexpr const char* FailureMessage = "The tide is out";

    explicit FlakyGateway(const std::filesystem::path& dataFolder) {
        Gateway::GatewayOptions options;
        options.DataDirectory = (dataFolder / "gateway").string();
        options.BlueprintDirectory = (GameHost::DefaultContentFolder() / "blueprints").string();
        _gateway = std::make_unique<Gateway::Gateway>(options);
        _gatewayPort = _gateway->Listen(0);
        auto forward = [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response);
        };
        _server.Get(".*", forward);
        _server.Post(".*", forward);
        _server.Put(".*", forward);
        _server.Delete(".*", forward);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~FlakyGateway() {
        _server.stop();
        _thread.join();
        _gateway->Stop();
    }
    FlakyGateway(const FlakyGateway&) = delete;
    FlakyGateway& operator=(const FlakyGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    /// Empty fails nothing.
    void FailPathsStartingWith(std::string prefix) {
        std::lock_guard lock(_mutex);
        _failing = std::move(prefix);
    }
    int Failed() const { return _failed.load(); }

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(_mutex);
            if (!_failing.empty() && request.path.starts_with(_failing)) {
                ++_failed;
                response.status = 500;
                response.set_content(
                    std::string(R"({"Message":")") + FailureMessage + R"(","Exception":"ApplicationException"})",
                    "application/json");
                return;
            }
        }
        httplib::Client client("127.0.0.1", _gatewayPort);
        client.set_url_encode(false);  // the target goes on as the game encoded it
        httplib::Headers headers;
        if (request.has_header("Authorization")) {
            headers.emplace("Authorization", request.get_header_value("Authorization"));
        }
        const std::string target = request.target.empty() ? request.path : request.target;
        const std::string type = request.has_header("Content-Type") ? request.get_header_value("Content-Type")
                                                                    : std::string("application/json");
        auto send = [&]() -> httplib::Result {
            if (request.method == "GET") {
                return client.Get(target, headers);
            }
            if (request.method == "POST") {
                return client.Post(target, headers, request.body, type);
            }
            if (request.method == "PUT") {
                return client.Put(target, headers, request.body, type);
            }
            return client.Delete(target, headers);
        };
        auto result = send();
        if (!result) {
            response.status = 502;
            return;
        }
        response.status = result->status;
        response.set_content(result->body, result->get_header_value("Content-Type"));
    }

    std::unique_ptr<Gateway::Gateway> _gateway;
    int _gatewayPort = 0;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _failing;
    std::atomic<int> _failed{0};
};

class PlayEconomyShop : public PlayEconomy {
protected:
    /// Starts on a fresh data folder, then gives the stored player the level and balances and starts again.
    void StartAs(std::int32_t level, const std::map<std::string, std::int64_t>& balances, PlayOptions options = {}) {
        Start(options);
        RunUntilStarted();
        AcceptTermsIfAsked();
        RunUntilFirstScene();
        Stop();
        {
            ShopStoredPlayer player(DataFolder());
            player.SetLevel(level);
            for (const auto& [resourceId, amount] : balances) {
                player.SetWalletBalance(resourceId, amount);
            }
        }
        Restart(options);
        RunUntilShopHub(Driver(), [this] { return IsLoadingOverlayShown(); });
    }

    MerchantDialog& OpenMerchant() {
        Driver().Tap("Merchant");
        Driver().Find(ShopMarketName);
        Driver().RunFor(1.0);
        auto* dialog = OpenShopElement<MerchantDialog>();
        if (!dialog) {
            throw Commons::ItemNotFoundException("The merchant is not open.");
        }
        return *dialog;
    }

    void Confirm(ShopItemView& view) {
        Driver().TapAt(Driver().ScreenPosition(view.GetGameObject()));
        Driver().RunFor(0.5);
        ASSERT_NE(OpenShopElement<PurchaseConfirmationDialog>(), nullptr) << "the offer asks for confirmation";
    }

    /// Stops the game and checks that the gateway holds what the wallet showed, then starts it again and checks
    /// that the wallet reads the same.
    void ExpectTheGatewayHolds(const std::map<std::string, std::int64_t>& expected, PlayOptions options = {}) {
        for (const auto& [resourceId, amount] : expected) {
            EXPECT_EQ(WalletBalance(resourceId), amount) << resourceId << " in the game";
        }
        Stop();
        {
            ShopStoredPlayer player(DataFolder());
            for (const auto& [resourceId, amount] : expected) {
                EXPECT_EQ(player.WalletBalance(resourceId), amount) << resourceId << " at the gateway";
            }
        }
        Restart(options);
        RunUntilShopHub(Driver(), [this] { return IsLoadingOverlayShown(); });
        for (const auto& [resourceId, amount] : expected) {
            EXPECT_EQ(WalletBalance(resourceId), amount) << resourceId << " after a restart";
        }
    }
};

TEST_F(PlayEconomyShop, ShopTheMerchantSellsAnOfferAndReRollsItsStockForPearls) {
    StartAs(2, {{ShopCoins, 2000}, {ShopPearls, 45}});
    auto& dialog = OpenMerchant();
    EXPECT_EQ(Driver().ReadLabel(*dialog.GetGameObject().FindChild("Panel/Level")), "Lv.2");
    EXPECT_FALSE(dialog.ShopItems().empty());
    ExpectGridFits(dialog);
    Driver().RunUntil(
        [&] {
            return dialog.GetGameObject()
                       .FindChild("Panel/Studio/Picture")
                       ->GetComponent<PhotoStudioCharacterViewPresenter>()
                       ->CharacterView() != nullptr;
        },
        30.0, "the merchant in the studio");
    SaveShopScreen(Game(), Driver(), "merchant");

    // A purchase: the price leaves the wallet, the ware arrives, and the offer is sold.
    auto* offer = OfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr) << "2000 coins buy some offer of the first tier";
    const auto item = offer->PlayerShopItem();
    const auto price = OfferPrice(dialog, item);
    const auto ware = item.ResourceQuantity.ResourceId;
    const auto owned = WalletBalance(ware);
    Confirm(*offer);
    SaveShopScreen(Game(), Driver(), "merchant-confirmation");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenShopElement<PurchaseConfirmationDialog>(), nullptr);
    EXPECT_EQ(WalletBalance(ShopCoins), 2000 - price);
    EXPECT_EQ(WalletBalance(ware), owned + item.ResourceQuantity.Quantity);
    auto sold = std::find_if(dialog.CurrentPlayerMerchant()->Items.begin(), dialog.CurrentPlayerMerchant()->Items.end(),
                             [&](const auto& candidate) { return candidate.Id == item.Id; });
    ASSERT_NE(sold, dialog.CurrentPlayerMerchant()->Items.end());
    EXPECT_TRUE(sold->Consumed);
    SaveShopScreen(Game(), Driver(), "merchant-sold");

    // Two re-rolls at 20 pearls each: new offers every time. A third is more than 5 pearls pay for.
    for (int roll = 0; roll < 2; ++roll) {
        const auto before = OfferIds(dialog);
        Driver().Tap("Refresh");
        Driver().RunFor(0.5);
        EXPECT_NE(OfferIds(dialog), before);
        ExpectGridFits(dialog);
    }
    EXPECT_EQ(WalletBalance(ShopPearls), 5);
    const auto shown = OfferIds(dialog);
    Driver().Tap("Refresh");
    Driver().Find(std::string(UiBaseExtensions::NOT_ENOUGH_RESOURCES));
    Driver().RunFor(0.5);
    EXPECT_EQ(OfferIds(dialog), shown);
    EXPECT_EQ(WalletBalance(ShopPearls), 5);

    const std::map<std::string, std::int64_t> wallet = {
        {ShopCoins, WalletBalance(ShopCoins)}, {ShopPearls, WalletBalance(ShopPearls)}, {ware, WalletBalance(ware)}};
    Driver().Tap("Close");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenShopElement<MerchantDialog>(), nullptr);
    ExpectTheGatewayHolds(wallet);
}

TEST_F(PlayEconomyShop, ShopAnOfferTheWalletCannotPayIsNeitherSentNorCelebrated) {
    StartAs(2, {{ShopCoins, 100}, {ShopPearls, 0}});
    auto& dialog = OpenMerchant();
    auto* offer = OfferThatIs(dialog, false);
    ASSERT_NE(offer, nullptr) << "100 coins are short of every offer";
    Confirm(*offer);
    auto* buy = OpenShopElement<PurchaseConfirmationDialog>()->GetGameObject().FindChild("Panel/Buttons/Buy");
    EXPECT_FALSE(buy->GetComponent<Engine::Button>()->Interactable);
    SaveShopScreen(Game(), Driver(), "merchant-confirmation-short");
    Driver().Tap("Buy");
    Driver().RunFor(0.5);
    EXPECT_NE(OpenShopElement<PurchaseConfirmationDialog>(), nullptr) << "a greyed Buy does nothing";
    Driver().PressBack();
    Driver().RunFor(0.5);
    EXPECT_EQ(OpenShopElement<PurchaseConfirmationDialog>(), nullptr);
    EXPECT_NE(OpenShopElement<MerchantDialog>(), nullptr) << "the back key closes only the confirmation";
    EXPECT_FALSE(offer->IsPurchased());
    EXPECT_EQ(WalletBalance(ShopCoins), 100);
    Driver().PressBack();
    Driver().RunFor(0.5);
    ExpectTheGatewayHolds({{ShopCoins, 100}, {ShopPearls, 0}});
}

TEST_F(PlayEconomyShop, ShopTheStockRestocksWithTheClockAndARestockCancelsAPurchaseBeingConfirmed) {
    StartAs(2, {{ShopCoins, 5000}});
    auto& dialog = OpenMerchant();
    EXPECT_EQ(Driver().ReadLabel("Time"), "6 h 0 min") << "a stock is rolled for six hours";
    const auto before = OfferIds(dialog);
    auto* offer = OfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr);
    Confirm(*offer);

    // Six hours pass while the player looks at the confirmation: the stall notices at its next check.
    Driver().Clock().Advance(Commons::TimeSpan::FromHours(6).Ticks() + Commons::TimeSpan::TicksPerMinute);
    Driver().RunFor(31.0);
    EXPECT_NE(OfferIds(dialog), before) << "the stock was rolled anew";
    EXPECT_EQ(OpenShopElement<PurchaseConfirmationDialog>(), nullptr) << "the offer it asked about is gone";
    EXPECT_EQ(Driver().ReadLabel("Time"), "6 h 0 min");
    ExpectGridFits(dialog);
    EXPECT_EQ(WalletBalance(ShopCoins), 5000) << "nothing was bought";
    SaveShopScreen(Game(), Driver(), "merchant-restocked");
    Driver().PressKey(8);  // Backspace closes the stall too
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenShopElement<MerchantDialog>(), nullptr);
    ExpectTheGatewayHolds({{ShopCoins, 5000}});
}

TEST_F(PlayEconomyShop, ShopEnergyRefillsAtTheDaysRisingPricesUntilThePearlsRunOutAndAgainAfterMidnight) {
    StartAs(1, {{ShopPearls, 300}, {ShopEnergy, 0}});
    std::int64_t pearls = 300;
    std::int64_t energy = WalletBalance(ShopEnergy);
    for (std::int64_t price : {20, 40, 60, 80, 80}) {
        Driver().Tap("Refill");
        Driver().Find("Refill Tide Energy");
        Driver().RunFor(0.5);
        EXPECT_EQ(Driver().ReadLabel("Price"), std::to_string(price));
        EXPECT_NE(Driver().TryFind("+30"), nullptr);
        if (price == 20) {
            SaveShopScreen(Game(), Driver(), "refill");
        }
        Driver().Tap("Buy");
        Driver().RunFor(1.0);
        pearls -= price;
        energy += 30;
        EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr) << "the dialog closes after buying";
        EXPECT_EQ(WalletBalance(ShopPearls), pearls) << price;
        EXPECT_EQ(WalletBalance(ShopEnergy), energy) << price;
    }

    // 20 pearls are short of the day's price: Buy is grey, and pressing it sends nothing.
    Driver().Tap("Refill");
    Driver().Find("Refill Tide Energy");
    Driver().RunFor(0.5);
    auto& buy = *Driver().Find("Buy").GetComponent<Engine::Button>();
    EXPECT_FALSE(buy.Interactable);
    SaveShopScreen(Game(), Driver(), "refill-short");
    Driver().Tap("Buy");
    Driver().RunFor(0.5);
    EXPECT_EQ(WalletBalance(ShopPearls), 20);
    Driver().Tap("Close");
    Driver().RunFor(1.0);

    // After midnight the day's count starts again.
    Driver().Clock().Advance(PurchaseService::TimeUntilMidnight().Ticks() + Commons::TimeSpan::TicksPerMinute);
    Driver().RunFor(1.0);
    Driver().Tap("Refill");
    Driver().Find("Refill Tide Energy");
    Driver().RunFor(0.5);
    EXPECT_EQ(Driver().ReadLabel("Price"), "20");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(WalletBalance(ShopPearls), 0);
    EXPECT_EQ(WalletBalance(ShopEnergy), energy + 30);
    ExpectTheGatewayHolds({{ShopPearls, 0}, {ShopEnergy, energy + 30}});
}

TEST_F(PlayEconomyShop, ShopEachScreenClosesCleanlyRightAfterItOpens) {
    StartAs(2, {{ShopCoins, 500}, {ShopPearls, 50}});
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    const int studiosInUse = studios.InUseCount();
    // One visit of each, closed a frame after it opened, by its cross, the back key, or Backspace with the
    // confirmation still on the stall.
    auto visit = [&](int way) {
        Driver().Tap("Merchant");
        Driver().Step();
        if (way == 0) {
            Driver().Tap("Close");
        } else if (way == 1) {
            Driver().PressBack();
        } else {
            Driver().RunFor(0.5);
            Confirm(*OpenShopElement<MerchantDialog>()->ShopItems().front());
            Driver().PressKey(8);
        }
        Driver().RunFor(1.0);
        EXPECT_EQ(OpenShopElement<MerchantDialog>(), nullptr) << way;
        EXPECT_EQ(OpenShopElement<PurchaseConfirmationDialog>(), nullptr) << way;
        EXPECT_EQ(studios.InUseCount(), studiosInUse) << "the studio went back, " << way;
        Driver().Tap("Refill");
        Driver().Step();
        Driver().PressBack();
        Driver().RunFor(1.0);
        EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr) << way;
    };
    // The first visits load what stays loaded (icons, the figure's bundle); after them nothing more may stay.
    for (int way = 0; way < 3; ++way) {
        visit(way);
    }
    const auto textures = Engine::Texture::LiveCount();
    for (int round = 0; round < 2; ++round) {
        for (int way = 0; way < 3; ++way) {
            visit(way);
        }
    }
    EXPECT_EQ(Engine::Texture::LiveCount(), textures) << "no render texture stays behind";
    EXPECT_NE(Driver().TryFind(ShopFirstCampaign), nullptr);
}

TEST_F(PlayEconomyShop, ShopAGatewayThatFailsLeavesTheStallAndTheRefillUsableAndTheWalletTrue) {
    FlakyGateway gateway(DataFolder());
    const PlayOptions options{.Gateway = gateway.Address()};
    StartAs(2, {{ShopCoins, 3000}, {ShopPearls, 100}}, options);
    ExpectLoggedError(FlakyGateway::FailureMessage);

    // The purchase fails: the confirmation has gone, nothing is sold, and the wallet is what the gateway holds.
    auto& dialog = OpenMerchant();
    auto* offer = OfferThatIs(dialog, true);
    ASSERT_NE(offer, nullptr);
    Confirm(*offer);
    gateway.FailPathsStartingWith("/player/merchant/");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_GE(gateway.Failed(), 1);
    EXPECT_EQ(WalletBalance(ShopCoins), 3000);
    EXPECT_FALSE(offer->IsPurchased());
    // So does a re-roll; the stall still answers and keeps its stock.
    const auto shown = OfferIds(dialog);
    Driver().Tap("Refresh");
    Driver().RunFor(0.5);
    EXPECT_EQ(OfferIds(dialog), shown);
    EXPECT_EQ(WalletBalance(ShopPearls), 100);
    // The gateway is back: the same offer sells.
    gateway.FailPathsStartingWith("");
    Confirm(*offer);
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_TRUE(offer->IsPurchased());
    const auto coins = WalletBalance(ShopCoins);
    EXPECT_LT(coins, 3000);
    Driver().Tap("Close");
    Driver().RunFor(1.0);

    // The exchange fails: the refill stays open to try again, and then sells.
    Driver().Tap("Refill");
    Driver().Find("Refill Tide Energy");
    Driver().RunFor(0.5);
    const auto energy = WalletBalance(ShopEnergy);
    gateway.FailPathsStartingWith("/purchase/");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_NE(Driver().TryFind("Refill Tide Energy"), nullptr);
    EXPECT_EQ(WalletBalance(ShopPearls), 100);
    EXPECT_EQ(WalletBalance(ShopEnergy), energy);
    gateway.FailPathsStartingWith("");
    Driver().Tap("Buy");
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind("Refill Tide Energy"), nullptr);
    EXPECT_EQ(WalletBalance(ShopPearls), 80);
    ExpectTheGatewayHolds({{ShopCoins, coins}, {ShopPearls, 80}, {ShopEnergy, energy + 30}}, options);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
