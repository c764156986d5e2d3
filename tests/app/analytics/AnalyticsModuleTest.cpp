// The analytics chain as start-up builds it, over the development gateway on loopback, the local cloud library and
// the social network's file: what each sink keeps on disk, from the first event before sign-in to the quit.
#include "app/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/authentication/ApiGatewayModule.h"
#include "backend/lantern/LanternModule.h"
#include "cloudsdk/application/NIMBUSSDK.h"
#include "engine/core/WorldFixture.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/AppEventFactories.h"
#include "shell/analytics/AnalyticsEventScheduler.h"
#include "shell/messaging/MessengerService.h"
#include "standins/gateway/GatewayWorld.h"

namespace Zentor::Tidereach::Game {
namespace AnalyticsModuleTestFile {

// The parameters stay as JSON values, so a test can tell the text "1" from the number 1.
struct LoggedEvent {
    std::string Name;
    boost::json::object Parameters;
};

/// Every event a sink wrote, oldest first: the cloud library's lines name it "Event", as do the social network's.
std::vector<LoggedEvent> ReadEvents(const std::filesystem::path& file) {
    // Each line is one JSON object. A file that does not exist, or an empty path, gives a stream
    // that fails at the first read and so an empty list, which the tests take to mean that nothing
    // was written yet.
    std::vector<LoggedEvent> events;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        auto object = Commons::Json::Parse(line).as_object();
        // Lines without an "Event" are passed over, but a line that has one must also have
        // "Parameters", or at() throws.
        if (const auto* name = object.if_contains("Event")) {
            events.push_back({std::string(name->as_string()), object.at("Parameters").as_object()});
        }
    }
    return events;
}

// Keeps only the names, so that one comparison checks which events were written, how many and in
// what order.
std::vector<std::string> Names(const std::vector<LoggedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event.Name);
    }
    return names;
}

// Runs the analytics against a real gateway on a local port, while time stands under the test's
// control. The tests make the modules themselves; the fixture gives them settings, a messenger and
// a folder, and takes down what they registered.
class AnalyticsModuleTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process id and the test's name keep runs side by side out of each other's files. The
        // folder is still emptied first, since an earlier process may have had the same id.
        Home =
            std::filesystem::temp_directory_path() / ("tidereach-analytics-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Home);
        // Only the game's folder is made here. The cloud folder is left to the library, so until
        // that is initialised CloudLog finds nothing.
        std::filesystem::create_directories(Home / "game");
        // Registered under the class and under its interface, which are two separate entries;
        // TearDown clears both.
        Hub = Commons::RegisterService<MessengerService, IMessengerService>(std::make_shared<MessengerService>());
        Server = std::make_unique<Gateway::Gateway>(GatewayData.Options(false));
        // Port 0 lets the system pick a free one. The server has to listen before the settings are
        // filled in, because the address needs the port that came back.
        auto port = Server->Listen(0);
        Settings = std::make_shared<LanternSettings>();
        Settings->ClientId = "tidereach";
        Settings->Secret = "from-the-settings";
        Settings->ServerAddress = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    void TearDown() override {
        // Two last frames let callbacks that are already due run while the services they may look
        // up are still registered.
        for (int frame = 0; frame < 2; ++frame) {
            Nimbus::Application::Update();
            RunFrames(1);
        }
        // Each type has its own entry in the locator, so a class and its interface are cleared one
        // by one. A service that a module newly registers needs its line here, or it leaks into
        // the next test.
        Commons::ServiceLocator<ILanternService>::SetService(nullptr);
        Commons::ServiceLocator<LanternService>::SetService(nullptr);
        Commons::ServiceLocator<AuthService>::SetService(nullptr);
        Commons::ServiceLocator<ApiGatewayClient>::SetService(nullptr);
        Commons::ServiceLocator<Commons::JsonClient>::SetService(nullptr);
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
        Commons::ServiceLocator<AnalyticsAdapter>::SetService(nullptr);
        Commons::ServiceLocator<AnalyticsEventScheduler>::SetService(nullptr);
        Commons::ServiceLocator<IHeroAnalytics>::SetService(nullptr);
        Commons::ServiceLocator<ILevelStateAnalytics>::SetService(nullptr);
        Commons::ServiceLocator<IResourceAnalytics>::SetService(nullptr);
        Commons::ServiceLocator<IMessengerService>::SetService(nullptr);
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        // The order matters: the world goes first, then the server it talked to, and the folder
        // last, when their files are no longer needed.
        WorldFixture::TearDown();
        Server.reset();
        std::filesystem::remove_all(Home);
    }

    /// Runs frames, pumping the cloud library first as its pump object would, until the task is done; between
    /// frames it gives the gateway's workers a moment when nothing is due on the main thread.
    void Await(const Commons::Task<>& task) {
        auto& main = Commons::FrameScheduler::Main();
        // The bound turns a task that never ends into a failed check and not a hung test run.
        for (int frame = 0; frame < 20'000 && !task.IsCompleted(); ++frame) {
            // The gateway answers on threads of its own in real time, which the test clock knows
            // nothing of. So it yields only while the main thread has nothing to do, and gives up
            // after 10,000 turns to let the frame go on.
            for (int spins = 0; spins < 10'000 && !task.IsCompleted() && !main.HasPending(); ++spins) {
                std::this_thread::yield();
            }
            Nimbus::Application::Update();
            // The frame itself takes no game time; within this loop the test moves the clock only
            // by the jump below.
            GameWorld->RunFrame(0.0);
            auto due = main.NextDueTicks();
            // Jumps straight to the next thing due, so a retry or delay costs no real waiting:
            // with work due 500 ticks from now the clock moves by 500. Work already due is left
            // alone, as the step would be zero or negative, and once the task is done the clock
            // stays put.
            if (!task.IsCompleted() && due && *due > Clock->UtcTicks()) {
                Clock->Advance(*due - Clock->UtcTicks());
            }
        }
        // A failing ASSERT leaves only this method, not the test that called it. Get then passes
        // on the exception of a task that ended in failure.
        ASSERT_TRUE(task.IsCompleted());
        task.Get();
    }

    LanternServiceOptions CloudOptions() {
        LanternServiceOptions options;
        // Points the cloud library at the test's folder, where CloudLog looks. The lambda holds
        // the fixture, so the options must not outlive it.
        options.InitializeLantern = [this](const LanternSettings&) {
            Nimbus::NIMBUSSDK::InitializeWithPath((Home / "cloud").string());
        };
        options.ClientVersion = "1.0.0";
        return options;
    }

    AuthServiceOptions ConnectionOptions() {
        AuthServiceOptions options;
        // A zero delay hands control back to the scheduler, which Await keeps running.
        options.NextFrame = [] { return Commons::Delay(std::chrono::nanoseconds(0)); };
        // This world has no screens, so the dialog counts as answered at once and the store opener
        // does nothing.
        options.ShowUpdateRequiredDialog = [] { return Commons::CompletedTask(); };
        options.OpenStore = [] {};
        return options;
    }

    // Searches by file name, since the folders in between are the library's own business. An empty
    // path means that there is no log yet, and ReadEvents reads that as no events.
    std::filesystem::path CloudLog() const {
        // The iterator throws on a folder that does not exist, which is the normal state before
        // the cloud library is started.
        if (!std::filesystem::exists(Home / "cloud")) {
            return {};
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home / "cloud")) {
            if (entry.path().filename() == "analytics.log") {
                return entry.path();
            }
        }
        return {};
    }
    std::filesystem::path SocialLog() const { return Home / "game" / "social" / LocalSocialSdkAdapter::FileName; }

    std::filesystem::path Home;
    std::shared_ptr<MessengerService> Hub;
    // Declared before Server, so it is destroyed after it: the server is built from this data.
    Gateway::Testing::GatewayWorld GatewayData;
    std::unique_ptr<Gateway::Gateway> Server;
    std::shared_ptr<LanternSettings> Settings;
};

}  // namespace AnalyticsModuleTestFile

using namespace AnalyticsModuleTestFile;

TEST_F(AnalyticsModuleTest, BothSinksKeepTheLaunchFromTheFirstEventBeforeSignInToTheQuit) {
    // Captured by reference in the options, so setting it later in the test is what tells the
    // running module that the player is there.
    bool playerLoaded = false;
    AnalyticsModuleOptions analyticsOptions;
    analyticsOptions.DataFolder = Home / "game";
    analyticsOptions.PlayerLoaded = [&playerLoaded] { return playerLoaded; };
    AnalyticsModule analytics(*GameWorld, analyticsOptions);
    ApiGatewayModule gateway(Settings, (Home / "game").string());
    gateway.Options = ConnectionOptions();
    // Ties the sign-in to the analytics, and has to be set before the gateway is started.
    gateway.Connected = [&analytics](const AuthService& authService) { analytics.GatewayConnected(authService); };
    LanternModule lantern(Settings, CloudOptions());

    // Initialised before the other two, because an event is logged before they are even set up and
    // must not be lost.
    analytics.Initialize();
    EXPECT_NE(Commons::ServiceLocator<IHeroAnalytics>::TryService(), nullptr);
    EXPECT_NE(Commons::ServiceLocator<ILevelStateAnalytics>::TryService(), nullptr);
    EXPECT_NE(Commons::ServiceLocator<IResourceAnalytics>::TryService(), nullptr);
    // The tutorial's first-run step is logged while the modules are still being set up.
    analytics.Adapter()->LogEvent(TutorialStepEventFactory("1.0.0").Create(1, "FunnelInitialized"));
    gateway.Initialize();
    lantern.Initialize();
    auto& scheduler = Commons::ServiceLocator<AnalyticsEventScheduler>::Service();

    Await(analytics.Start());
    Await(gateway.Start());
    RunFrames(2);
    // The empty queue and the empty file belong together: the events have left the scheduler but
    // have not reached the sink, so they are being held in between.
    EXPECT_EQ(scheduler.Count(), 0U) << "signed in, but the player is not loaded yet: held for the snapshot";
    EXPECT_TRUE(ReadEvents(SocialLog()).empty());

    playerLoaded = true;
    RunFrames(3);
    // Once released, the events come out in the order they were logged.
    EXPECT_EQ(Names(ReadEvents(SocialLog())), (std::vector<std::string>{"tutorial_step", "app_start"}));
    EXPECT_TRUE(ReadEvents(CloudLog()).empty()) << "the session is not open yet: held";

    // Opens the session that the cloud sink was waiting for; the social sink has already written
    // its two events without it.
    Await(lantern.Start());
    GameWorld->Quit();

    // The files are read with no more frames run, so everything still held, and the closing event
    // too, must be on disk by the time Quit returns.
    auto cloud = ReadEvents(CloudLog());
    auto social = ReadEvents(SocialLog());
    const std::vector<std::string> expected{"tutorial_step", "app_start", "session_ended"};
    EXPECT_EQ(Names(cloud), expected);
    EXPECT_EQ(Names(social), expected);
    // The checks below index both lists, so a wrong length has to stop the test here.
    ASSERT_EQ(cloud.size(), 3U);
    ASSERT_EQ(social.size(), 3U);

    EXPECT_EQ(cloud[0].Parameters.at("details").as_string(), "FunnelInitialized");
    EXPECT_EQ(cloud[1].Parameters.at("login_attempt").as_string(), "1") << "the remote service gets text";
    EXPECT_TRUE(social[1].Parameters.at("login_attempt").is_int64()) << "the social network gets the value";
    // Checks six keys on three events in two sinks, 36 in all. The tutorial step was logged before
    // the player was loaded and still has them, so the snapshot is added on release and not on
    // logging. Only the presence of a key is checked.
    for (const auto* events : {&cloud, &social}) {
        for (const auto& event : *events) {
            for (const char* key : {"player_level", "total_hero", "hc", "sc", "memory_info", "fps"}) {
                EXPECT_TRUE(event.Parameters.contains(key)) << event.Name << " lacks the snapshot's " << key;
            }
        }
    }
}

TEST_F(AnalyticsModuleTest, AQuitBeforeThePlayerIsLoadedStillSendsWhatWasHeld) {
    AnalyticsModuleOptions analyticsOptions;
    analyticsOptions.DataFolder = Home / "game";
    // Never true, so waiting cannot release the events and only the quit is left to do it. No
    // cloud module is made here, and only the social log is read.
    analyticsOptions.PlayerLoaded = [] { return false; };
    AnalyticsModule analytics(*GameWorld, analyticsOptions);
    ApiGatewayModule gateway(Settings, (Home / "game").string());
    gateway.Options = ConnectionOptions();
    gateway.Connected = [&analytics](const AuthService& authService) { analytics.GatewayConnected(authService); };

    analytics.Initialize();
    gateway.Initialize();
    Await(analytics.Start());
    Await(gateway.Start());
    RunFrames(2);
    GameWorld->Quit();

    // The test logs nothing itself: both events come from the chain, the first from the launch and
    // the second from the quit.
    EXPECT_EQ(Names(ReadEvents(SocialLog())), (std::vector<std::string>{"app_start", "session_ended"}));
}

}  // namespace Zentor::Tidereach::Game
