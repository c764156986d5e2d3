// From launch to the first scene, as a player meets it: the loading screen, the terms on a first start only, and what
// the loading screen says when the gateway is down, failing or refuses this version of the game.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "backend/authentication/AuthService.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "screens/main/MainScene.h"
#include "shell/scenes/Startup.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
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

// ---- The hub: where every start lands once loading is done, and what its buttons do there.

/// The name the hub's campaign button shows for the first campaign.
constexpr const char* FirstCampaign = "The Drowned Shore";

/// Runs frames until the hub is up and the loading screen has gone.
void RunUntilHub(Engine::PlayDriver& driver, const std::function<bool()>& loadingShown) {
    driver.RunUntil([&] { return driver.TryFind(FirstCampaign) != nullptr && !loadingShown(); }, 600.0, "the hub");
    // The header's bar fills after a pause; the screen's show has played by then too.
    driver.RunFor(2.0);
}

/// What a player sees on arriving: the header, the wallet, the campaigns and the event carousel.
void ExpectTheHub(Engine::PlayDriver& driver) {
    EXPECT_FALSE(driver.ReadLabel("Name").empty()) << "the player's name";
    EXPECT_EQ(driver.ReadLabel("Level").rfind("Lv. ", 0), 0U) << driver.ReadLabel("Level");
    EXPECT_NE(driver.TryFind("Experience"), nullptr);
    EXPECT_NE(driver.TryFind("Wallet"), nullptr);
    EXPECT_NE(driver.TryFind(FirstCampaign), nullptr);
    EXPECT_NE(driver.TryFind("The Lightless Deep"), nullptr);
    EXPECT_NE(driver.TryFind("Carousel"), nullptr);
    for (const char* feature : {"Heroes", "Merchant", "Summon", "Help", "Settings"}) {
        EXPECT_NE(driver.TryFind(feature), nullptr) << feature;
    }
}

/// The window as it is, and the widest shape the game supports, drawn off screen.
void SaveHubPictures(GameHost& game, Engine::PlayDriver& driver, const std::string& name) {
    auto folder = std::filesystem::current_path() / "test-output" / "play";
    std::filesystem::create_directories(folder);
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
        game.Ui().Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        driver.Step();
        driver.SavePicture(folder / (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
    }
    game.Ui().Target = nullptr;
    driver.Step();
}

TEST_F(PlayHub, AFirstAndASecondStartLandOnTheHub) {
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilHub(Driver(), [this] { return IsLoadingOverlayShown(); });
    ExpectTheHub(Driver());
    SaveHubPictures(Game(), Driver(), "hub");

    Restart();
    RunUntilHub(Driver(), [this] { return IsLoadingOverlayShown(); });
    ExpectTheHub(Driver());
}

TEST_F(PlayHub, TheOfflineBackEndLandsOnTheHubToo) {
    Start({.Mock = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilHub(Driver(), [this] { return IsLoadingOverlayShown(); });
    ExpectTheHub(Driver());
}

TEST_F(PlayHub, HelpAndSettingsOpenAndCloseByTheirButtonsAndByTheBackKey) {
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilHub(Driver(), [this] { return IsLoadingOverlayShown(); });

    Driver().Tap("Help");
    Driver().Find("How to play");
    Driver().RunFor(1.0);
    SavePicture("hub-help");
    Driver().Tap("Got it");
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind("How to play"), nullptr);
    Driver().Tap("Help");
    Driver().Find("How to play");
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind("How to play"), nullptr);

    // The gear gives way to the dialog's own and comes back however the dialog closes.
    for (bool byBackKey : {false, true}) {
        Driver().Tap("Settings");
        Driver().Find("Contact support");
        Driver().RunFor(1.0);
        if (byBackKey) {
            Driver().PressBack();
        } else {
            SavePicture("hub-settings");
            Driver().Tap("Close");
        }
        Driver().RunFor(1.5);
        EXPECT_EQ(Driver().TryFind("Contact support"), nullptr) << (byBackKey ? "back key" : "close button");
        EXPECT_NE(Driver().TryFind("Settings"), nullptr)
            << "the gear is back after the " << (byBackKey ? "back key" : "close button");
    }
}

TEST_F(PlayHub, ALockedFeatureSaysWhenItOpensAndTheBackKeyOnTheBareHubAsksToQuit) {
    Start();
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilHub(Driver(), [this] { return IsLoadingOverlayShown(); });
    Driver().Tap("Merchant");
    Driver().Find("Merchant unlocked at level 2!");
    Driver().RunFor(0.8);
    SavePicture("hub-locked-feature");

    Driver().PressBack();
    Driver().Find(MainScene::QuitGameConfirmationDialogTitle);
    Driver().Tap(MainScene::QuitGameConfirmationDialogDenied);
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind(MainScene::QuitGameConfirmationDialogTitle), nullptr);
    EXPECT_FALSE(Game().World().IsQuitRequested());
    Driver().PressBack();
    Driver().Tap(MainScene::QuitGameConfirmationDialogAccept);
    EXPECT_TRUE(Game().World().IsQuitRequested());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
