/*
 * Brings the game to the hub, opens the economy and hero screens from there, and reads or changes
 * what the hosted gateway has stored. Changes to the stored player follow one pattern: start once
 * so that the player exists, stop, write through StoredPlayer, start again on the same data
 * folder. FailingGateway stands between the game and a real gateway as an HTTP relay, answering
 * chosen requests with an error and passing the others on. The screen helpers wait for a screen to
 * be ready, let it run a little longer and hand back the open element.
 */
#include "play/HubPlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "combat/scene/CombatScene.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"
#include "screens/abilities/AbilityUpgradeDialog.h"
#include "screens/gacha/GachaBannerScreen.h"
#include "screens/gacha/GachasMainScreen.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/HeroScreenAbilitiesPresenter.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "services/resources/ResourceService.h"
#include "shell/scenes/SceneService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game::Testing {

// The gateway listens first, because the relay's handlers need its port. The relay binds before
// its thread starts, so _port is known here, and the constructor returns only once the server
// runs: Address() can be used at once, and the destructor's stop() meets a running server.
FailingGateway::FailingGateway(const std::filesystem::path& dataFolder) {
    Gateway::GatewayOptions options;
    options.DataDirectory = (dataFolder / "gateway").string();
    options.BlueprintDirectory = (GameHost::DefaultContentFolder() / "blueprints").string();
    _gateway = std::make_unique<Gateway::Gateway>(options);
    _gatewayPort = _gateway->Listen(0);
    auto forward = [this](const httplib::Request& request, httplib::Response& response) { Forward(request, response); };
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

// Stopping the relay ends listen_after_bind, which lets the thread be joined; a std::thread
// destroyed while joinable would terminate the program. The gateway stops last, since requests
// still in the relay may need it.
FailingGateway::~FailingGateway() {
    _server.stop();
    _thread.join();
    _gateway->Stop();
}

// Replaces the earlier order as a whole, text and count together under the lock, since the
// server's threads read both. Without times, the failures go on until the next call.
void FailingGateway::Fail(std::string pathPart, std::optional<int> times) {
    std::lock_guard lock(_mutex);
    _failing = std::move(pathPart);
    _failuresLeft = times;
}

// Compares the end of each path: with "player/teams" (12 characters), "/api/player/teams" (17) is
// compared from position 5. The length is checked first because the unsigned subtraction would
// wrap around for a shorter path.
int FailingGateway::Asked(const std::string& pathEnd) {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::ranges::count_if(_paths, [&pathEnd](const std::string& path) {
        return path.size() >= pathEnd.size() &&
               path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0;
    }));
}

void FailingGateway::Forward(const httplib::Request& request, httplib::Response& response) {
    {
        // The lock covers the record and the decision only. It is released before the request is
        // passed on, so a slow answer holds up neither other requests nor a call of Fail or Asked.
        std::lock_guard lock(_mutex);
        _paths.push_back(request.path);
        if (!_failing.empty() && request.path.find(_failing) != std::string::npos) {
            ++_failed;
            // With times at 2, the first match leaves 1 and the second leaves 0 and clears the
            // text, so both fail and the third goes through. An empty text means that nothing
            // fails.
            if (_failuresLeft && --*_failuresLeft <= 0) {
                _failing.clear();
            }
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
    // The target keeps the query and the encoding, which path lacks.
    const std::string target = request.target.empty() ? request.path : request.target;
    const std::string type =
        request.has_header("Content-Type") ? request.get_header_value("Content-Type") : std::string("application/json");
    httplib::Result result = request.method == "GET"    ? client.Get(target, headers)
                             : request.method == "POST" ? client.Post(target, headers, request.body, type)
                             : request.method == "PUT"  ? client.Put(target, headers, request.body, type)
                                                        : client.Delete(target, headers, request.body, type);
    // No answer came from the gateway at all. An error status that it did send is a result and is
    // passed on below as it stands.
    if (!result) {
        response.status = 502;
        return;
    }
    response.status = result->status;
    response.set_content(result->body, result->get_header_value("Content-Type"));
}

void HubPlayFixture::TearDown() {
    // The game goes first, so that no request of it is left without its gateway.
    Stop();
    _failingGateway.reset();
    PlayFixture::TearDown();
}

void HubPlayFixture::StartOnHub(PlayOptions options) {
    Start(std::move(options));
    RunUntilStarted();
    RunThroughTheTermsToTheFirstScene();
    RunUntilHub();
}

void HubPlayFixture::RestartOnHub(PlayOptions options) {
    Restart(std::move(options));
    RunUntilHub();
}

// The campaign's name alone does not prove that the hub is ready, as an overlay may still cover it
// or the battle's scene may still be loaded. The services are looked up in each frame and may be
// missing while the game starts.
void HubPlayFixture::RunUntilHub() {
    auto& driver = Driver();
    driver.RunUntil(
        [this, &driver] {
            auto* ui = Commons::ServiceLocator<UiService>::TryService();
            auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
            const bool inBattle = scenes && dynamic_cast<CombatScene*>(scenes->CurrentScene()) != nullptr;
            return driver.TryFind(FirstCampaign) != nullptr && ui && !ui->GetById("LoadingOverlay") &&
                   !ui->GetById("InitialLoadingOverlay") && !IsLoadingOverlayShown() && !inBattle;
        },
        600.0, "the hub");
    // The header's bar fills after a pause; the screen's show has played by then too.
    driver.RunFor(2.0);
}

void HubPlayFixture::StartOnHubAs(std::optional<std::int32_t> level, const Balances& balances, PlayOptions options) {
    // The player is made before the first scene is asked for; the hub need not be waited for.
    Start(options);
    RunUntilStarted();
    RunThroughTheTermsToTheFirstScene();
    Stop();
    {
        // The block ends the StoredPlayer, and with it its database, before the game starts again
        // on the same folder. Without a level, the stored one stays as it is.
        StoredPlayer player(DataFolder());
        if (level) {
            player.SetLevel(*level);
        }
        for (const auto& [resourceId, amount] : balances) {
            player.SetBalance(resourceId, amount);
        }
    }
    RestartOnHub(std::move(options));
}

// Checks the same amounts in three places: the running wallet, the stored records with the game
// stopped, and the wallet after a new start. A balance that changed only in the game passes the
// first check and fails the second.
void HubPlayFixture::ExpectTheGatewayHolds(const Balances& expected, PlayOptions options) {
    for (const auto& [resourceId, amount] : expected) {
        EXPECT_EQ(Balance(resourceId), amount) << resourceId << " in the game";
    }
    Stop();
    {
        StoredPlayer player(DataFolder());
        for (const auto& [resourceId, amount] : expected) {
            EXPECT_EQ(player.Balance(resourceId), amount) << resourceId << " at the gateway";
        }
    }
    RestartOnHub(std::move(options));
    for (const auto& [resourceId, amount] : expected) {
        EXPECT_EQ(Balance(resourceId), amount) << resourceId << " after a restart";
    }
}

// Called before the start that is to use it, since the game gets its address through PlayOptions.
// The reference holds until TearDown or another call of this method.
FailingGateway& HubPlayFixture::StartFailingGateway() {
    _failingGateway = std::make_unique<FailingGateway>(DataFolder());
    return *_failingGateway;
}

GachasMainScreen& HubPlayFixture::OpenGachaHall() {
    auto& driver = Driver();
    driver.Tap("Summon");
    driver.Find(DriftcoinShrine);
    driver.RunFor(1.0);
    auto* hall = OpenElement<GachasMainScreen>();
    if (hall == nullptr) {
        throw Commons::ItemNotFoundException("Summon opened no summoning hall.");
    }
    return *hall;
}

// Needs the summoning hall open, as OpenGachaHall leaves it. The banner element can exist before
// its tome has settled, so both are awaited.
GachaBannerScreen& HubPlayFixture::EnterShrine(const std::string& shrine) {
    auto& driver = Driver();
    driver.Tap(shrine);
    driver.RunUntil(
        [] {
            auto* banner = OpenElement<GachaBannerScreen>();
            return banner != nullptr && banner->IsMachineSettled();
        },
        600.0, "the shrine with its tome");
    driver.RunFor(1.0);
    return *OpenElement<GachaBannerScreen>();
}

// Returns right after the tap, without waiting for the offering's outcome; the caller waits for
// what it wants to see.
GachaBannerScreen& HubPlayFixture::OfferAtShrine(const std::string& shrine) {
    OpenGachaHall();
    auto& banner = EnterShrine(shrine);
    Driver().Tap("Offer");
    return banner;
}

void HubPlayFixture::TapHeroInTheCollection(const CharacterModelPointer& hero) {
    auto& driver = Driver();
    driver.Tap("Heroes");
    driver.Find("Power");
    driver.RunFor(1.0);
    auto* collection = OpenElement<HeroCollectionScreen>();
    // The tap goes to the item that belongs to this hero's model, not to a name shown in the list.
    auto* item = collection != nullptr ? collection->CollectionList()->ItemOf(hero) : nullptr;
    if (item == nullptr) {
        throw Commons::ItemNotFoundException("The hero collection lists no item of the hero.");
    }
    driver.TapAt(driver.ScreenPosition(item->GetGameObject()));
}

HeroScreen& HubPlayFixture::OpenHeroScreen(const CharacterModelPointer& hero) {
    auto& driver = Driver();
    TapHeroInTheCollection(hero);
    driver.RunUntil(
        [] {
            auto* screen = OpenElement<HeroScreen>();
            return screen != nullptr && screen->IsHeroShown();
        },
        600.0, "the hero screen with its figure");
    driver.RunFor(1.0);
    return *OpenElement<HeroScreen>();
}

AbilityUpgradeDialog& HubPlayFixture::OpenAbilityDialog(std::size_t position) {
    auto& driver = Driver();
    auto* screen = OpenElement<HeroScreen>();
    if (screen == nullptr) {
        throw Commons::ItemNotFoundException("No hero screen is open.");
    }
    // Positions count from 0 within the first container of the presenter, so OpenAbilityDialog(0)
    // taps its first ability.
    const auto& views = screen->AbilitiesPresenter()->Containers().front()->AbilityViews();
    driver.TapAt(driver.ScreenPosition(views.at(position)->GetGameObject()));
    driver.RunUntil([] { return OpenElement<AbilityUpgradeDialog>() != nullptr; }, 10.0, "the ability dialog");
    driver.RunFor(1.0);
    return *OpenElement<AbilityUpgradeDialog>();
}

// For each size, the screen size and a render target of that size are set together, and one step
// draws a frame into it before the picture is saved. Name "hub" at 1280 by 720 gives
// "hub-1280x720". The second step lets the interface run a frame at its former size before the
// next picture or the caller's next tap.
void HubPlayFixture::SaveScreen(const std::string& name, const std::vector<glm::ivec2>& sizes) {
    auto& ui = Game().Ui();
    for (const auto size : sizes) {
        const auto previous = ui.ScreenSize;
        ui.ScreenSize = size;
        ui.Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        Driver().Step();
        SavePicture(name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y));
        ui.Target = nullptr;
        ui.ScreenSize = previous;
        Driver().Step();
    }
}

std::int64_t Balance(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

// _database is declared before _balances, which is built on it, and that order has to stay. The
// query takes the first profile it meets, as the folder is expected to hold one player. With no
// profile the id stays empty, which the assertions in the setters report.
StoredPlayer::StoredPlayer(const std::filesystem::path& dataFolder)
    : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database) {
    auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
    if (statement.Step()) {
        _playerId = Commons::Guid::Parse(statement.Text(0));
    }
}

// Looks for the player's record of this resource first, so a second call changes that record and
// adds no other. ASSERT_FALSE leaves only this method; the calling test goes on unless it checks
// for the failure.
void StoredPlayer::SetBalance(const std::string& resourceId, std::int64_t amount) {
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

std::int64_t StoredPlayer::Balance(const std::string& resourceId) const {
    auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
    return found.empty() ? 0 : found.front()->Amount;
}

void StoredPlayer::SetLevel(std::int32_t level) {
    ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
    Gateway::ProfileStore profiles(_database);
    // Works on a copy of the stored profile, so the fields other than the level are written back
    // unchanged.
    auto profile = *profiles.Get(_playerId);
    profile.Level = level;
    profiles.Update(profile);
}

// The id has to be that of a stored hero, such as one from Heroes(), as the result of Get is used
// directly.
void StoredPlayer::SetTier(const Commons::Guid& combatantId, std::int32_t tier) {
    Gateway::CombatantStore heroes(_database);
    auto hero = *heroes.Get(combatantId);
    hero.AscensionTier = tier;
    heroes.Update(hero);
}

Commons::ItemPtr<PlayerCombatant> StoredPlayer::Hero(const Commons::Guid& combatantId) {
    Gateway::CombatantStore heroes(_database);
    return heroes.Get(combatantId);
}

Commons::ItemList<PlayerCombatant> StoredPlayer::Heroes() {
    return Gateway::CombatantStore(_database).ForPlayer(_playerId);
}

Commons::ItemList<PlayerResource> StoredPlayer::Balances() const {
    return _balances.ForPlayer(_playerId);
}

void StoredPlayer::FinishDungeon(const std::string& dungeonId) {
    Gateway::DungeonFinishedStore finished(_database);
    DungeonFinished record;
    record.PlayerId = _playerId;
    record.DungeonId = dungeonId;
    record.Rating = DungeonFinished::MaxRating;
    finished.Create(record);
}

void StoredPlayer::SetMerchantStock(const PlayerMerchant& stock) {
    ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
    Gateway::StoreCache cache(_database);
    // The key joins player and merchant, so each merchant has its own entry for the player. The
    // entry's lifetime is the time left until RestockAfter: a restock one hour from now keeps the
    // stock for one hour.
    cache.Set(_playerId.ToString() + ":" + stock.MerchantId, stock,
              stock.RestockAfter - Commons::DateTimeProvider::UtcNow());
}

}  // namespace Zentor::Tidereach::Game::Testing
