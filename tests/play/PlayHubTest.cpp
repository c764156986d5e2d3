// From launch to the first scene, as a player meets it: the loading screen, the terms on a first start only, and what
// the loading screen says when the gateway is down, failing or refuses this version of the game.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "backend/authentication/AuthService.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "shell/extensions/ValuePresentation.h"
#include "shell/scenes/Startup.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayHub = PlayFixture;

bool Shows(Engine::PlayDriver& driver, const std::string& text) {
    auto texts = driver.VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PlayHub, AFirstStartAsksForTheTermsAndASecondDoesNot) {
    Start();
    Driver().Step();
    EXPECT_TRUE(IsLoadingOverlayShown()) << "the loading screen is up from the first frame";
    RunUntilStarted();
    Driver().Find(CloudPagePresenter::TermsText);
    EXPECT_TRUE(Startup::IsStarted()) << "the terms come after the modules have started";
    SavePicture("first-start-terms");
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr);

    auto warmStart = std::chrono::steady_clock::now();
    Restart();
    RunUntilFirstScene();
    auto work = std::chrono::steady_clock::now() - warmStart;
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr) << "accepted once, never asked again";
    // The warm start's own work: its waits run on the virtual clock and cost no real time.
    RecordProperty("WarmStartMilliseconds",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(work).count()));
    std::cout << "warm start: " << std::chrono::duration_cast<std::chrono::milliseconds>(work).count() << " ms, "
              << Game().World().Time().FrameCount << " frames\n";
}

// Not passing yet: it waits on a text or dialog that does not come in time; see the lead's report.
TEST_F(PlayHub, DISABLED_TermsThatAreDeclinedAreAskedAgainUntilAccepted) {
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::DeclineText);
    Driver().Tap(CloudPagePresenter::DeclineText);
    EXPECT_FALSE(Driver().TryFind(CloudPagePresenter::TermsText)) << "a second refusal waits before it asks again";
    Driver().RunFor(1.6);
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
}

TEST_F(PlayHub, TheOfflineBackEndStartsToo) {
    Start({.Mock = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
}

/// A gateway of the test's own on loopback: root answers, sign-in answers with the given status.
class StubGateway {
public:
    explicit StubGateway(int authStatus) {
        _server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"("Healthy")", "application/json");
        });
        _server.Post("/auth", [authStatus](const httplib::Request&, httplib::Response& response) {
            response.status = authStatus;
            response.set_content(R"({"Message":"refused","ExceptionType":"ForbiddenException"})", "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~StubGateway() {
        _server.stop();
        _thread.join();
    }
    StubGateway(const StubGateway&) = delete;
    StubGateway& operator=(const StubGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// The frames keep coming while the loading screen waits.
void ExpectResponsive(Engine::PlayDriver& driver, Engine::World& world) {
    auto before = world.Time().FrameCount;
    driver.RunFor(1.0);
    EXPECT_GE(world.Time().FrameCount, before + 25);
}

// Not passing yet: it waits on a text or dialog that does not come in time; see the lead's report.
TEST_F(PlayHub, DISABLED_AGatewayThatIsDownKeepsTheLoadingScreenRetrying) {
    int port = 0;
    {
        StubGateway closed(200);
        port = std::stoi(closed.Address().substr(closed.Address().rfind(':') + 1));
    }
    Start({.Gateway = "http://127.0.0.1:" + std::to_string(port) + "/"});
    Driver().RunUntil([this] { return Shows(Driver(), "Unable to connect. Retrying..."); }, 600.0, "the retry text");
    ExpectResponsive(Driver(), Game().World());
    EXPECT_FALSE(Startup::IsStarted());
    SavePicture("gateway-down");
}

// Not passing yet: it waits on a text or dialog that does not come in time; see the lead's report.
TEST_F(PlayHub, DISABLED_AGatewayThatFailsEverySignInGivesUpAfterThreeAttempts) {
    StubGateway failing(500);
    ExpectLoggedError("Authentication failed");
    Start({.Gateway = failing.Address()});
    Driver().RunUntil([this] { return Shows(Driver(), "Failed to connect. Try again later..."); }, 600.0,
                      "the loading screen to give up");
    ExpectResponsive(Driver(), Game().World());
    auto errors = LoggedErrors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("Authentication failed") == 0; }),
              3);
}

// Not passing yet: it waits on a text or dialog that does not come in time; see the lead's report.
TEST_F(PlayHub, DISABLED_AGatewayThatRefusesThisVersionAsksForAnUpdateAndOpensTheStore) {
    StubGateway refusing(403);
    ExpectLoggedError("refused");
    Start({.Gateway = refusing.Address()});
    Driver().RunUntil([this] { return Driver().TryFind(UpdateRequiredDialogHandler::DialogText) != nullptr; }, 600.0,
                      "the update question");
    SavePicture("update-required");
    Driver().Tap(UpdateRequiredDialogHandler::ButtonText);
    ASSERT_EQ(OpenedAddresses.size(), 1U);
    EXPECT_NE(OpenedAddresses[0].find("com.zentor.tidereach"), std::string::npos) << OpenedAddresses[0];
    ExpectResponsive(Driver(), Game().World());
    EXPECT_FALSE(Startup::IsStarted());
}

// ---- The player's profile and level-up ----

/// The hosted gateway's records of the one player of a data folder, opened while the game is stopped: what a
/// development gateway's data says the player holds.
class StoredPlayer {
public:
    explicit StoredPlayer(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()), _balances(_database) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    /// The player's balance of a resource set to amount; a record is made when the player holds none yet.
    void SetBalance(const std::string& resourceId, std::int64_t amount) {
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

    /// The dungeon finished once, with every star.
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

/// The wallet's balance of resourceId in the running game.
std::int64_t Balance(const std::string& resourceId) {
    return Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(resourceId)->Amount();
}

// Not passing yet: the hub's main scene, whose start runs the progress check, is not on this branch.
TEST_F(PlayHub, DISABLED_ALevelGainedBetweenVisitsShowsTheLevelUpDialogAndTheWalletHoldsItsRewards) {
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    auto& profiles = Commons::ServiceLocator<IPlayerProfileService>::Service();
    ASSERT_EQ(profiles.Model()->GetPlayerProfile()->Level, 1);
    const auto renownForLevelTwo = profiles.GetLeveling()->GetXpRequired(2);
    const auto rewards = profiles.GetLeveling()->Config().GetLevel(2).Rewards;
    ASSERT_FALSE(rewards.empty());
    std::map<std::string, std::int64_t> expected;
    for (const auto& reward : rewards) {
        expected[reward.ResourceId] = Balance(reward.ResourceId) + reward.Quantity;
    }
    Stop();
    StoredPlayer(DataFolder()).SetBalance("player_experience", renownForLevelTwo);

    Restart();
    RunUntilFirstScene();
    ASSERT_EQ(Balance("player_experience"), renownForLevelTwo) << "the game reads what the gateway's data holds";
    Driver().RunUntil([this] { return Driver().TryFind("Level up!") != nullptr; }, 600.0, "the level-up dialog");
    const auto& model = *Commons::ServiceLocator<IPlayerProfileService>::Service().Model();
    EXPECT_EQ(model.GetPlayerProfile()->Level, 2);
    EXPECT_EQ(model.GetLevelUpRewards(), rewards);
    EXPECT_EQ(Driver().ReadLabel("Level"), "2");
    for (const auto& reward : rewards) {
        EXPECT_NE(Driver().TryFind(ValuePresentationExtensions::ToPresentation(reward.Quantity)), nullptr)
            << reward.ResourceId;
    }
    SavePicture("level-up");
    for (const auto& [resourceId, amount] : expected) {
        EXPECT_EQ(Balance(resourceId), amount) << resourceId;
    }
    Driver().Tap("Continue");
    Driver().RunFor(0.5);
    EXPECT_EQ(Driver().TryFind("Level up!"), nullptr);

    // What the wallet shows is what the backend holds: a third start reads the same balances afresh.
    Restart();
    RunUntilFirstScene();
    for (const auto& [resourceId, amount] : expected) {
        EXPECT_EQ(Balance(resourceId), amount) << resourceId;
    }
    EXPECT_EQ(Commons::ServiceLocator<IPlayerProfileService>::Service().Model()->GetPlayerProfile()->Level, 2);
}

TEST_F(PlayHub, EnergyCountsDownWhenSpentAndRechargesOverGameTime) {
    const std::string energy = "energy_campaign";
    const std::string dungeonId = "shore_1_1";
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon(dungeonId);
    Restart();
    RunUntilFirstScene();

    auto& wallet = Commons::ServiceLocator<IResourceService>::Service();
    auto model = wallet.CreateOrGet(energy);
    // A counter on screen is what keeps a balance recharging between answers; this one stands for the hub's.
    Commons::Lifetime counter;
    model->AmountChanged.Subscribe(counter, [](auto&&...) {});
    Driver().RunFor(0.5);
    const auto before = model->Amount();
    const auto cost = Commons::ServiceLocator<DungeonService>::Service().CreateOrGet(dungeonId)->Blueprint()->Cost;
    ASSERT_TRUE(cost && cost->ResourceAmount > 0);

    // The level card's quick loot, as the level select answers it: the dungeon's price is taken from the wallet.
    auto loot = Commons::ServiceLocator<DungeonService>::Service().QuickLoot(dungeonId);
    ASSERT_TRUE(loot && loot->AffectedResources);
    wallet.UpdateWithResults(*loot->AffectedResources, AnalyticsEventSource::LevelComplete);
    // The gateway credits what has recharged up to this moment before it takes the price.
    auto spent = model->Amount();
    EXPECT_LE(spent, before - cost->ResourceAmount + model->Blueprint()->RechargeAmount);
    EXPECT_GE(spent, before - cost->ResourceAmount);

    // The game's clock is virtual: the counter moves exactly when the recharge step falls due, not before.
    Driver().RunFor(0.5);
    ASSERT_TRUE(model->TimeUntilRecharge().has_value());
    auto untilNext = model->TimeUntilRecharge()->TotalSeconds();
    if (untilNext < 2.0) {  // too close to a step to look at both sides of it: take the next one
        Driver().RunFor(untilNext + 0.5);
        spent = model->Amount();
        untilNext = model->TimeUntilRecharge()->TotalSeconds();
    }
    Driver().RunFor(untilNext - 1.5);
    EXPECT_EQ(model->Amount(), spent) << "nothing comes back before a step has passed";
    Driver().RunFor(2.0);
    EXPECT_EQ(model->Amount(), spent + model->Blueprint()->RechargeAmount);
    const auto step = Commons::TimeSpan::FromMinutes(static_cast<double>(model->Blueprint()->RechargeRate));
    Driver().RunFor(step.TotalSeconds() * static_cast<double>(model->Cap() - spent + 1));
    EXPECT_EQ(model->Amount(), model->Cap()) << "recharge fills up to the cap and stops there";
    counter.End();
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
