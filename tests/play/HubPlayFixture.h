// What most play-throughs begin with: a first start that accepts the terms and lands on the hub, a start again on
// the same data folder, and the hosted gateway's records of the player, changed while the game is stopped.
//
//     StartOnHub();
//     Stop();
//     StoredPlayer(DataFolder()).FinishDungeon("shore_1_1");
//     RestartOnHub();
//
//     StartOnHubAs(2, {{"currency_soft", 2000}});    // a player of level 2 with 2000 coins, on the hub
//     auto& gateway = StartFailingGateway();         // or a gateway that fails what it is told to
//     StartOnHubAs(2, {}, {.Gateway = gateway.Address()});
//
//     auto& banner = OfferAtShrine(DriftcoinShrine); // the economy screens, reached as a player would
//     auto& dialog = OpenAbilityDialog(0);           // on the hero screen that OpenHeroScreen(hero) opened
#pragma once

#include "play/PlayFixture.h"

#include "domain/merchants/Merchant.h"
#include "foundation/identity/Guid.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/characters/CharacterModel.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Zentor::Tidereach::Game {
class AbilityUpgradeDialog;
class GachaBannerScreen;
class GachasMainScreen;
class HeroScreen;
}  // namespace Zentor::Tidereach::Game

namespace Zentor::Tidereach::Game::Testing {

/// The name the hub's campaign button shows for the first campaign.
inline constexpr const char* FirstCampaign = "The Drowned Shore";
/// The two shrines of the summoning hall, by the names their cards show.
inline constexpr const char* DriftcoinShrine = "Shrine of Driftcoin";
inline constexpr const char* MoonShrine = "Shrine of the Moon";
/// The level that a player must reach before the hall opens.
inline constexpr std::int32_t SummoningLevel = 3;

/// Balances by resource id.
using Balances = std::map<std::string, std::int64_t>;

/// A development gateway on a data folder behind a relay of the test's own, which fails the requests whose path
/// holds a given text with an error the game reports (status 500, FailureMessage) while told to.
class FailingGateway {
public:
    static constexpr const char* FailureMessage = "The tide is out";

    explicit FailingGateway(const std::filesystem::path& dataFolder);
    ~FailingGateway();
    FailingGateway(const FailingGateway&) = delete;
    FailingGateway& operator=(const FailingGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    /// Fails every request whose path contains pathPart (only the next times such requests, when times is given);
    /// empty fails nothing.
    void Fail(std::string pathPart, std::optional<int> times = std::nullopt);
    /// Requests failed so far.
    int Failed() const { return _failed.load(); }
    /// Requests so far, failed or not, whose path ends with pathEnd ("player/teams").
    int Asked(const std::string& pathEnd);

private:
    void Forward(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<Gateway::Gateway> _gateway;
    int _gatewayPort = 0;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _failing;
    std::optional<int> _failuresLeft;
    std::vector<std::string> _paths;
    std::atomic<int> _failed{0};
};

class HubPlayFixture : public PlayFixture {
protected:
    void TearDown() override;

    /// A first start on the fixture's fresh data folder: the terms accepted, then the hub.
    void StartOnHub(PlayOptions options = {});
    /// Stops the game and starts it again on the same data folder, up to the hub.
    void RestartOnHub(PlayOptions options = {});
    /// Runs frames until the hub is up, with no loading screen and no battle left, and its show has played.
    void RunUntilHub();
    /// A first start, then the stored player given the level (when one is given) and the balances, then the hub.
    void StartOnHubAs(std::optional<std::int32_t> level, const Balances& balances, PlayOptions options = {});
    /// The wallet holds what is expected, the gateway holds the same once the game is stopped, and after a start
    /// again the wallet still reads it.
    void ExpectTheGatewayHolds(const Balances& expected, PlayOptions options = {});

    /// A gateway that fails on request, living until the game has stopped at the end of the test.
    FailingGateway& StartFailingGateway();

    /// Hub > Summon: the summoning hall with both shrines.
    GachasMainScreen& OpenGachaHall();
    /// From the hall, a shrine's banner screen once its tome stands in the studio (or its load has ended).
    GachaBannerScreen& EnterShrine(const std::string& shrine);
    /// The hall, the shrine, and one offering tapped: what a pull looks like from the hub.
    GachaBannerScreen& OfferAtShrine(const std::string& shrine);
    /// Opens the hero collection from the hub and taps the hero's item; the hero screen is on its way, not yet shown.
    void TapHeroInTheCollection(const CharacterModelPointer& hero);
    /// Hub > Heroes > the hero, once its figure stands in the studio.
    HeroScreen& OpenHeroScreen(const CharacterModelPointer& hero);
    /// On the open hero screen, a tap on the active ability at that place in its panel: the upgrade dialog.
    AbilityUpgradeDialog& OpenAbilityDialog(std::size_t position);

    /// Pictures the screen at each size into the tests' picture folder, as name-WIDTHxHEIGHT.png.
    void SaveScreen(const std::string& name, const std::vector<glm::ivec2>& sizes = {{1280, 720}});

private:
    std::unique_ptr<FailingGateway> _failingGateway;
};

/// The open element of the running game's UI stack of that kind, or null.
template <class Element>
Element* OpenElement() {
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        if (auto* element = dynamic_cast<Element*>(item.Ui.Get())) {
            return element;
        }
    }
    return nullptr;
}

/// The wallet's balance of resourceId in the running game.
std::int64_t Balance(const std::string& resourceId);

/// The hosted gateway's records of the one player of a data folder, opened while the game is stopped (or read while
/// it runs): what a development gateway's data says the player holds.
class StoredPlayer {
public:
    explicit StoredPlayer(const std::filesystem::path& dataFolder);

    /// The player's balance of a resource set to amount; a record is made when the player holds none yet.
    void SetBalance(const std::string& resourceId, std::int64_t amount);
    /// 0 when the player holds no record of the resource.
    std::int64_t Balance(const std::string& resourceId) const;
    void SetLevel(std::int32_t level);
    /// The stored hero's ascension tier set to tier.
    void SetTier(const Commons::Guid& combatantId, std::int32_t tier);
    /// The stored hero, or null.
    Commons::ItemPtr<PlayerCombatant> Hero(const Commons::Guid& combatantId);
    /// Every hero and every balance the player holds, in the order they were stored.
    Commons::ItemList<PlayerCombatant> Heroes();
    Commons::ItemList<PlayerResource> Balances() const;
    /// The dungeon finished once, with every star: what its next levels ask for.
    void FinishDungeon(const std::string& dungeonId);
    /// The merchant's stock for the player, as the gateway keeps it until its RestockAfter; may be written while
    /// the game runs (the gateway reads it at the next request).
    void SetMerchantStock(const PlayerMerchant& stock);

private:
    Gateway::Database _database;
    Gateway::BalanceStore _balances;
    Commons::Guid _playerId;
};

}  // namespace Zentor::Tidereach::Game::Testing
