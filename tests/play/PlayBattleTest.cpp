// Battles as a player fights them: from the hub through level select and preparation into the battle, by taps or on
// auto-play, to a victory the gateway accepts (or a defeat that sends nothing) and back to the hub; quitting in the
// middle; the gateway going down just when the battle is won; every dungeon of the game played through on auto.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "battle/state/CombatState.h"
#include "battle/state/StateQueries.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/scene/CombatScene.h"
#include "combat/ui/CharacterBar.h"
#include "combat/validation/CombatValidation.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/clocks/ClockRegistry.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/server/Gateway.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayBattleFile {
namespace {

using PlayBattle = PlayFixture;

constexpr const char* ShoreCampaign = "The Drowned Shore";
constexpr const char* FirstLevel = "shore_1_1";
constexpr const char* SoftCurrency = "currency_soft";

CombatScene* Battle() {
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes ? dynamic_cast<CombatScene*>(scenes->CurrentScene()) : nullptr;
}

bool BattleRuns() {
    auto* battle = Battle();
    return battle && battle->CurrentPhase() == CombatScene::Phase::Running;
}

bool BattleOver() {
    auto* battle = Battle();
    return battle && battle->OutcomeLogged();
}

std::int64_t Balance(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

GlobalStateService& Global() {
    return Commons::ServiceLocator<GlobalStateService>::Service();
}

const DungeonFinished* Finished(const std::string& dungeonId) {
    auto model = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId);
    return model ? model->DungeonFinished().get() : nullptr;
}

/// Runs frames until the hub is up and its loading overlay has gone.
void RunUntilHub(Engine::PlayDriver& driver) {
    driver.RunUntil(
        [&driver] {
            auto* ui = Commons::ServiceLocator<UiService>::TryService();
            return driver.TryFind(ShoreCampaign) != nullptr && ui && !ui->GetById("LoadingOverlay") &&
                   !ui->GetById("InitialLoadingOverlay") && !Battle();
        },
        600.0, "the hub");
    driver.RunFor(1.0);
}

/// From the hub into the first campaign's first level, and Ready.
void EnterFirstLevel(Engine::PlayDriver& driver) {
    driver.Tap(ShoreCampaign);
    driver.Find("The Sunken Steps");
    driver.RunFor(1.5);
    driver.Tap("Play");
    driver.Find("Ready");
    driver.RunFor(1.0);
    driver.Tap("Ready");
    driver.RunUntil(BattleRuns, 120.0, "the battle");
}

/// A battle of any dungeon, entered as Ready does: the dungeon and the first team in the global state, the loading
/// overlay up, the scene loaded.
void EnterDungeon(Engine::PlayDriver& driver, const std::string& dungeonId) {
    auto& global = Global();
    global.CurrentDungeonId = dungeonId;
    global.PlayerTeamId = Commons::ServiceLocator<ApiGatewayClient>::Service().PlayerTeamClient->Get().front().Id;
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    ui.CreateAndShow(UiId::LoadingOverlay);
    Commons::ServiceLocator<ISceneService>::Service().LoadScene("Combat");
    ui.CloseAllExceptCurrent();
    driver.RunUntil(BattleRuns, 120.0, "the battle of " + dungeonId);
}

/// Auto-play at the top speed, by the screen's own buttons.
void PlayOnAutoAtTopSpeed(Engine::PlayDriver& driver) {
    auto& global = Global();
    if (global.AutoCombatModel->InputMode() != PlayerInputMode::Auto) {
        driver.Tap("Auto");
    }
    while (global.CombatSpeedModel->Speed() != CombatSpeed::FOUR_TIMES) {
        driver.Tap("Speed");
    }
}

/// Taps the first ability whenever a hero waits for it, until the battle is over.
void PlayByTaps(Engine::PlayDriver& driver) {
    for (int turn = 0; turn < 200 && !BattleOver(); ++turn) {
        driver.RunUntil([&driver] { return BattleOver() || driver.TryFind("Ability1") != nullptr; }, 300.0,
                        "a hero's turn or the end");
        if (!BattleOver()) {
            driver.Tap("Ability1");
        }
    }
    ASSERT_TRUE(BattleOver());
}

/// The end screen's way back to the hub.
void LeaveBattle(Engine::PlayDriver& driver) {
    // Continue comes up with the end screen and opens once its entrance has played.
    auto continueOpen = [&driver] {
        auto* found = driver.TryFind("Continue");
        auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
        return button != nullptr && button->Interactable;
    };
    driver.RunUntil(continueOpen, 60.0, "Continue on the end screen");
    driver.Tap("Continue");
    RunUntilHub(driver);
}

/// Every figure's bar shows what the battle's state holds.
void ExpectBarsMatchTheState(const CombatState& state) {
    auto check = [](const std::vector<std::shared_ptr<CombatantState>>& combatants) {
        for (const auto& combatant : combatants) {
            auto* figure = combatant->Metadata.Get<CharacterPresentation>();
            auto* bar = figure ? figure->HealthBar() : nullptr;
            if (!bar) {
                continue;
            }
            const double health = std::max(0.0, combatant->CurrentStats->Get(Stat::Health).ToDouble());
            EXPECT_NEAR(bar->CurrentHealth(), health, 1.0) << combatant->Character->Name;
        }
    };
    check(state.Players->Combatants);
    if (state.Dungeon->CurrentWave) {
        check(state.Dungeon->CurrentWave->Npcs->Combatants);
    }
}

/// The gateway's store of a stopped game, for what a test sets up before the next start.
class StoredPlayer {
public:
    explicit StoredPlayer(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    void SetBalance(const std::string& resourceId, std::int64_t amount) {
        ASSERT_FALSE(_playerId.IsEmpty()) << "the data folder holds no player";
        auto found = _balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        ASSERT_FALSE(found.empty()) << resourceId;
        auto record = *found.front();
        record.Amount = amount;
        _balances.Update(record);
    }

    /// The dungeon finished once with every star: what its next levels ask for.
    void FinishDungeon(const std::string& dungeonId) {
        Gateway::DungeonFinishedStore finished(_database);
        DungeonFinished record;
        record.PlayerId = _playerId;
        record.DungeonId = dungeonId;
        record.Rating = DungeonFinished::MaxRating;
        finished.Create(record);
    }

private:
    Gateway::Database _database;
    Gateway::BalanceStore _balances;
    Commons::Guid _playerId;
};

/// The development gateway behind a relay of the test's own, which can refuse the battle's result or lose the
/// gateway's answer to it, as a connection that drops would.
class RelayedGateway {
public:
    enum class Resolve : std::uint8_t { Pass, Refuse, LoseAnswer };

    explicit RelayedGateway(const std::filesystem::path& folder, const std::filesystem::path& blueprints) {
        Gateway::GatewayOptions options;
        options.DataDirectory = (folder / "gateway").string();
        options.BlueprintDirectory = blueprints.string();
        _gateway = std::make_unique<Gateway::Gateway>(options);
        _gatewayPort = _gateway->Listen(0);
        auto relay = [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response);
        };
        _server.Get(".*", relay);
        _server.Post(".*", relay);
        _server.Put(".*", relay);
        _server.Delete(".*", relay);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~RelayedGateway() {
        _server.stop();
        _thread.join();
        _gateway->Stop();
    }
    RelayedGateway(const RelayedGateway&) = delete;
    RelayedGateway& operator=(const RelayedGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    std::atomic<Resolve> ResolveMode{Resolve::Pass};
    /// Results the gateway itself received.
    std::atomic<int> ResolvesReceived{0};
    std::atomic<int> ResolvesAsked{0};

private:
    void Forward(const httplib::Request& request, httplib::Response& response) {
        const bool resolve = request.path.find("combat/resolve") != std::string::npos;
        const auto mode = ResolveMode.load();
        if (resolve) {
            ++ResolvesAsked;
            if (mode == Resolve::Refuse) {
                response.status = 503;
                return;
            }
            ++ResolvesReceived;
        }
        httplib::Client client("127.0.0.1", _gatewayPort);
        // The target goes on exactly as it came, still encoded.
        client.set_url_encode(false);
        httplib::Headers headers;
        if (request.has_header("Authorization")) {
            headers.emplace("Authorization", request.get_header_value("Authorization"));
        }
        const auto type = request.get_header_value("Content-Type");
        httplib::Result result = request.method == "GET"    ? client.Get(request.target, headers)
                                 : request.method == "POST" ? client.Post(request.target, headers, request.body, type)
                                 : request.method == "PUT"  ? client.Put(request.target, headers, request.body, type)
                                                           : client.Delete(request.target, headers, request.body, type);
        if (!result || (resolve && mode == Resolve::LoseAnswer)) {
            response.status = 503;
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
};

/// A play-through against a relayed gateway, which outlives the game.
class PlayBattleRelayed : public PlayFixture {
protected:
    void TearDown() override {
        Stop();
        Relay.reset();
        PlayFixture::TearDown();
    }
    std::unique_ptr<RelayedGateway> Relay;
};

TEST_F(PlayBattle, ABattleWonByTapsIsAcceptedAndItsStarsRewardsWalletAndNextLevelStayAfterARestart) {
    Start();
    RunUntilStarted();
    RunUntilHub(Driver());
    const auto softBefore = Balance(SoftCurrency);
    ASSERT_EQ(Finished(FirstLevel), nullptr);

    EnterFirstLevel(Driver());
    EXPECT_EQ(Global().AutoCombatModel->InputMode(), PlayerInputMode::Manual) << "a first battle is played by hand";
    Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
    SavePicture("battle-first-turn");
    PlayByTaps(Driver());
    Driver().RunUntil([] { return Global().CurrentDungeonRewards.has_value() || !BattleRuns(); }, 60.0, "the rewards");
    ASSERT_TRUE(Global().CurrentDungeonRewards.has_value()) << "the gateway accepted the battle";
    const auto* finished = Finished(FirstLevel);
    ASSERT_NE(finished, nullptr);
    const int stars = finished->Rating;
    EXPECT_GE(stars, 1);
    const auto softAfter = Balance(SoftCurrency);
    EXPECT_GT(softAfter, softBefore) << "the level's coins are in the wallet";
    SavePicture("battle-won-by-taps");
    LeaveBattle(Driver());
    EXPECT_EQ(Balance(SoftCurrency), softAfter);

    // The next level is open now, and all of it is the gateway's, not the running game's.
    Restart();
    RunUntilHub(Driver());
    EXPECT_EQ(Balance(SoftCurrency), softAfter);
    ASSERT_NE(Finished(FirstLevel), nullptr);
    EXPECT_EQ(Finished(FirstLevel)->Rating, stars);
    Driver().Tap(ShoreCampaign);
    Driver().Find("Reedwater Crossing");
    Driver().RunFor(1.5);
    const auto texts = Driver().VisibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Win the level before"), 1)
        << "of the chapter's three levels, only the third is still locked";
}

TEST_F(PlayBattle, ABattleOnAutoAtTopSpeedIsWonAtTheChosenSpeedAndEndsAtNormalSpeed) {
    Start();
    RunUntilStarted();
    RunUntilHub(Driver());
    EnterFirstLevel(Driver());
    PlayOnAutoAtTopSpeed(Driver());
    ASSERT_NE(ClockRegistry::TryGetCombatClock(), nullptr);
    EXPECT_NEAR(ClockRegistry::TryGetCombatClock()->Scale, 1.8, 1e-6) << "\"4X\" runs the battle's clock at 1.8";
    Driver().RunUntil(BattleOver, 600.0, "the end of the battle");
    ExpectBarsMatchTheState(*Battle()->State());
    EXPECT_NEAR(ClockRegistry::TryGetCombatClock()->Scale, 1.0, 1e-6) << "the end plays at normal speed";
    EXPECT_EQ(Global().CombatSpeedModel->Speed(), CombatSpeed::FOUR_TIMES) << "the player's choice stays";
    ASSERT_TRUE(Global().CurrentDungeonRewards.has_value());
    const auto* finished = Finished(FirstLevel);
    ASSERT_NE(finished, nullptr);
    EXPECT_GE(finished->Rating, 1);
    LeaveBattle(Driver());
}

TEST_F(PlayBattle, ADefeatSendsNothingAndLeavesTheWalletAndTheLevelAsTheyWere) {
    Start();
    RunUntilStarted();
    RunUntilHub(Driver());
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon("shore_6_2");
    Restart();
    RunUntilHub(Driver());
    const auto softBefore = Balance(SoftCurrency);
    // The campaign's last level, far beyond a new player's team.
    EnterDungeon(Driver(), "shore_6_3");
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil(BattleOver, 900.0, "the end of the battle");
    ASSERT_TRUE(Battle()->State()->Players->AllDead()) << "the new team was expected to lose";
    Driver().RunFor(2.0);
    EXPECT_FALSE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(Finished("shore_6_3"), nullptr);
    EXPECT_EQ(Balance(SoftCurrency), softBefore);
    LeaveBattle(Driver());
}

TEST_F(PlayBattleRelayed, WithTheGatewayDownAtTheEndReconnectPaysOnceAndDecliningStillReachesTheHub) {
    Relay = std::make_unique<RelayedGateway>(DataFolder(), GameHost::DefaultContentFolder() / "blueprints");
    auto& gateway = *Relay;
    Start({.Gateway = gateway.Address()});
    RunUntilStarted();
    RunUntilHub(Driver());

    // The gateway takes the result, but its answer never arrives: "Reconnect" must not pay a second time.
    const auto softBefore = Balance(SoftCurrency);
    gateway.ResolveMode = RelayedGateway::Resolve::LoseAnswer;
    ExpectLoggedError("503");
    ExpectLoggedError("Service Unavailable");
    EnterFirstLevel(Driver());
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil([this] { return Driver().TryFind(RetryToConnectDialogHandler::Text) != nullptr; }, 600.0,
                      "the reconnect question");
    EXPECT_FALSE(BattleOver()) << "the victory waits for the answer";
    SavePicture("battle-reconnect");
    gateway.ResolveMode = RelayedGateway::Resolve::Pass;
    Driver().Tap(RetryToConnectDialogHandler::Button);
    Driver().RunUntil(BattleOver, 60.0, "the victory");
    ASSERT_TRUE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(gateway.ResolvesReceived.load(), 2) << "the same result, sent again";
    const auto paid = Balance(SoftCurrency) - softBefore;
    EXPECT_GT(paid, 0);
    LeaveBattle(Driver());

    // Now the gateway refuses the result until the player gives up: no rewards, no finished level, still the hub.
    Stop();
    StoredPlayer(DataFolder()).SetBalance(SoftCurrency, 0);
    Restart({.Gateway = gateway.Address()});
    RunUntilHub(Driver());
    gateway.ResolveMode = RelayedGateway::Resolve::Refuse;
    const int resolvesBefore = gateway.ResolvesAsked.load();
    EnterDungeon(Driver(), FirstLevel);
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil([this] { return Driver().TryFind(RetryToConnectDialogHandler::Text) != nullptr; }, 600.0,
                      "the reconnect question");
    Driver().PressBack();
    Driver().RunUntil(BattleOver, 60.0, "the victory without rewards");
    EXPECT_EQ(gateway.ResolvesAsked.load(), resolvesBefore + 1) << "declining sends nothing more";
    EXPECT_FALSE(Global().CurrentDungeonRewards.has_value());
    EXPECT_EQ(Balance(SoftCurrency), 0);
    LeaveBattle(Driver());
}

TEST_F(PlayBattle, QuittingDuringAWaitAnAbilityOrAWaveChangeAndStartingAgainIsClean) {
    Start();
    RunUntilStarted();
    RunUntilHub(Driver());
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon(FirstLevel);
    Restart();
    RunUntilHub(Driver());
    auto quit = [this] {
        Driver().Tap("Back");
        Driver().Find(CombatScene::ExitCombatConfirmationDialogAccept);
        Driver().RunFor(0.5);
        Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
        RunUntilHub(Driver());
    };
    auto counts = [this] {
        return std::array<std::size_t, 3>{Game().World().Objects().size(),
                                          Commons::ServiceLocator<MessengerService>::Service().SubscriptionCount(),
                                          Engine::Texture::LiveCount()};
    };

    auto quitDuringAWait = [&] {
        EnterDungeon(Driver(), "shore_1_2");
        Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
        quit();
    };
    // A whole battle first, so that the pools of bars, texts and effects have grown to what a battle needs.
    EnterDungeon(Driver(), "shore_1_2");
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil(BattleOver, 600.0, "the end of the first battle");
    LeaveBattle(Driver());

    // During a manual wait: "No" first only closes the question.
    Global().AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    EnterDungeon(Driver(), "shore_1_2");
    Driver().RunUntil([this] { return Driver().TryFind("Ability1") != nullptr; }, 120.0, "the first hero's turn");
    Driver().Tap("Back");
    Driver().Find(CombatScene::ExitCombatConfirmationDialogDenied);
    Driver().RunFor(0.5);
    Driver().Tap(CombatScene::ExitCombatConfirmationDialogDenied);
    Driver().RunFor(0.5);
    EXPECT_TRUE(BattleRuns());
    quit();
    const auto afterFirst = counts();
    EXPECT_EQ(Global().AutoCombatModel->InputModeChanged.Count(), 0U) << "nothing of the battle follows the model";

    // During an ability: on auto, just after the first action went out.
    EnterDungeon(Driver(), "shore_1_2");
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil([] { return !GetCombatActions(*Battle()->State()).empty(); }, 120.0, "the first action");
    quit();

    // During the change of waves: the first wave won, the second one arriving.
    EnterDungeon(Driver(), "shore_1_2");
    Driver().RunUntil([] { return Battle()->State()->Dungeon->CurrentWaveIndex >= 1; }, 600.0, "the second wave");
    quit();

    // The same round as the first leaves the same world behind.
    Global().AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    quitDuringAWait();
    const auto afterLast = counts();
    // The hub keeps a few objects of its own from one visit to the next (a closed dialog's copy, say): no growth
    // is what counts.
    EXPECT_LE(afterLast[0], afterFirst[0]) << "objects";
    EXPECT_EQ(afterLast[1], afterFirst[1]) << "subscriptions";
    EXPECT_EQ(afterLast[2], afterFirst[2]) << "textures";

    // And the next battle plays to its end as if nothing had happened.
    EnterDungeon(Driver(), "shore_1_2");
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil(BattleOver, 600.0, "the end of the battle");
    LeaveBattle(Driver());
}

TEST_F(PlayBattle, EveryDungeonPlaysOnAutoWithoutAnErrorAndItsBarsEndAtTheBattlesState) {
    Start();
    RunUntilStarted();
    RunUntilHub(Driver());
    std::vector<std::string> dungeons;
    for (const auto& model : Commons::ServiceLocator<DungeonService>::Service().GetAll()) {
        // The tutorial's free prologue costs nothing and pays nothing: only its own scripted scene plays it.
        if (model->Blueprint() && !model->Blueprint()->Cost) {
            continue;
        }
        dungeons.push_back(model->Id());
    }
    ASSERT_FALSE(dungeons.empty());
    Stop();
    {
        StoredPlayer stored(DataFolder());
        stored.SetBalance("energy_campaign", 100000);
        for (const auto& dungeonId : dungeons) {
            stored.FinishDungeon(dungeonId);
        }
    }
    Restart();
    Log::Instance().SetLogLevel(LogLevel::Warning);  // a "Sync issue" is a warning
    RunUntilHub(Driver());
    int fought = 0;
    std::vector<std::string> stalemates;
    for (const auto& dungeonId : dungeons) {
        SCOPED_TRACE(dungeonId);
        // A level that asks for heroes or power the starting team lacks cannot be entered by this player.
        auto model = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId);
        if (model->Requirements() && !model->Requirements()->IsFulfilled()) {
            continue;
        }
        ++fought;
        EnterDungeon(Driver(), dungeonId);
        PlayOnAutoAtTopSpeed(Driver());
        for (int minute = 0; minute < 15 && !BattleOver(); ++minute) {
            Driver().RunFor(60.0);
        }
        ExpectBarsMatchTheState(*Battle()->State());
        if (BattleOver()) {
            LeaveBattle(Driver());
            continue;
        }
        // A battle that goes on for a quarter of an hour on auto is a stalemate of the design data, not a stop of
        // the scene: the actions keep coming. The player leaves it.
        stalemates.push_back(dungeonId);
        const auto actions = GetCombatActions(*Battle()->State()).size();
        Driver().RunFor(30.0);
        EXPECT_GT(GetCombatActions(*Battle()->State()).size(), actions) << "the battle has stopped";
        Driver().Tap("Back");
        Driver().Find(CombatScene::ExitCombatConfirmationDialogAccept);
        Driver().RunFor(0.5);
        Driver().Tap(CombatScene::ExitCombatConfirmationDialogAccept);
        RunUntilHub(Driver());
    }
    for (const auto& dungeonId : stalemates) {
        std::cout << "stalemate on auto: " << dungeonId << "\n";
    }
    // The rest ask for heroes or power that a new player's team does not have.
    EXPECT_GE(fought, 12) << "of " << dungeons.size();
    std::cout << "dungeons fought: " << fought << " of " << dungeons.size() << "\n";
    for (const auto& warning : LoggedWarnings()) {
        EXPECT_EQ(warning.find("Sync issue"), std::string::npos) << warning;
    }
}

TEST_F(PlayBattle, TheOfflineBackEndPlaysABattleToAVictory) {
    Start({.Mock = true});
    RunUntilStarted();
    RunUntilHub(Driver());
    auto& dungeons = Commons::ServiceLocator<DungeonService>::Service();
    std::string first;
    for (const auto& model : dungeons.GetAll()) {
        first = model->Id();
        break;
    }
    ASSERT_FALSE(first.empty());
    EnterDungeon(Driver(), first);
    PlayOnAutoAtTopSpeed(Driver());
    Driver().RunUntil(BattleOver, 900.0, "the end of the battle");
    EXPECT_FALSE(Battle()->State()->Players->AllDead());
    Driver().RunFor(2.0);
    EXPECT_TRUE(Global().CurrentDungeonRewards.has_value());
    LeaveBattle(Driver());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayBattleFile
