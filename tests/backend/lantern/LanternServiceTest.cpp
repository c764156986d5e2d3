/*
 * Tests the start-up, failure and consent handling of LanternService against a local cloud library
 * kept in a scratch directory. Start only begins the work: the library completes it when
 * Application::Update is called, and a world frame then delivers the result, so a test calls Pump
 * before it reads a task. The fixture supplies the options, collects loading texts from the
 * messenger and resets the page presenter afterwards.
 */
#include "backend/lantern/LanternService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloudsdk/application/NIMBUSSDK.h"
#include "cloudsdk/pages/Pages.h"
#include "engine/core/WorldFixture.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach {
namespace LanternServiceTestFile {

/// A world on a virtual clock and a fresh local cloud library in a scratch home.
class LanternServiceTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process id and test name keep tests that run at the same time out of each other's
        // directories; leftovers under the same name are removed first.
        Home =
            std::filesystem::temp_directory_path() / ("tidereach-lantern-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home);
        Hub.Subscribe<Game::LoadingEventMessage>(
            [this](const Game::LoadingEventMessage& message) { Texts.push_back(message.LoadingText); });
        Settings = std::make_shared<LanternSettings>();
        Settings->ClientId = "tidereach";
        Settings->Secret = "from-the-settings";
    }
    void TearDown() override {
        // The presenter is installed globally and may hold a lambda that refers to a finished
        // test's locals, so it is cleared before the last pumps run.
        Nimbus::PagePresenter::Install(nullptr);
        Pump(2);
        WorldFixture::TearDown();
        std::filesystem::remove_all(Home);
    }

    // Builds options that point the library at Home. The first lambda captures the fixture, so the
    // options must not outlive it; the token is copied.
    LanternServiceOptions Options(std::string refreshToken) {
        LanternServiceOptions options;
        options.InitializeLantern = [this](const LanternSettings&) {
            Nimbus::NIMBUSSDK::InitializeWithPath(Home.string());
        };
        options.RefreshToken = [refreshToken] { return refreshToken; };
        options.ClientVersion = "1.0.0";
        return options;
    }

    /// The library's pump, then a frame for what it completed.
    void Pump(int times = 1) {
        // The order matters: Update completes library work first, and the frame after it lets the
        // waiting tasks continue.
        for (int index = 0; index < times; ++index) {
            Nimbus::Application::Update();
            RunFrames(1);
        }
    }

    std::filesystem::path Home;
    Game::MessengerService Hub;
    std::vector<std::string> Texts;
    std::shared_ptr<LanternSettings> Settings;
};

}  // namespace LanternServiceTestFile

using LanternServiceTestFile::LanternServiceTest;

TEST_F(LanternServiceTest, ARestoredSessionMakesEveryServiceObject) {
    LanternService service(Settings, nullptr, Hub, Options("the-gateways-token"));
    auto started = service.Start();
    EXPECT_TRUE(LanternService::IsLanternInitialized());
    // Start must return before the session is open. Completion at this point would mean the result
    // did not wait for the pump.
    EXPECT_FALSE(started.IsCompleted()) << "the session opens from the pump";
    Pump(2);
    ASSERT_TRUE(started.IsCompleted());
    started.Get();
    EXPECT_TRUE(service.LanternAssets());
    EXPECT_TRUE(service.LanternAnalytics());
    EXPECT_TRUE(service.LanternAds());
    EXPECT_TRUE(service.LanternAttribution());
    EXPECT_EQ(service.LanternSession()->GetRefreshToken(), "the-gateways-token");
    // Loading texts appear here only for a failure, so a good start leaves the list empty.
    EXPECT_TRUE(Texts.empty());
}

TEST_F(LanternServiceTest, TheLibraryIsStartedByTheSettingsNamesInTheHomeItWasGiven) {
    Settings->PublisherName = "Zentor";
    Settings->ProductName = "Tidereach";
    auto options = Options("token");
    // With no initializer given, the service starts the library itself, using the two names from
    // the settings and LibraryHome.
    options.InitializeLantern = nullptr;
    options.LibraryHome = Home.string();
    LanternService service(Settings, nullptr, Hub, options);
    auto started = service.Start();
    Pump(2);
    started.Get();
    std::ifstream record(Home / "data" / "application.json", std::ios::binary);
    // Compared as exact text, so the order of the members and the lack of spaces count too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(record), {}),
              R"({"PublisherName":"Zentor","ProductName":"Tidereach"})");
    EXPECT_TRUE(service.LanternAssets()) << "the session opened in that home";
}

TEST_F(LanternServiceTest, AnAttachedSessionAnswersTheTokenRequestWithNone) {
    Settings->ShouldAttachSession = true;
    // The refresh token is empty on purpose: with ShouldAttachSession set, the start must still
    // succeed.
    LanternService service(Settings, nullptr, Hub, Options(""));
    auto started = service.Start();
    Pump(2);
    ASSERT_TRUE(started.IsCompleted());
    started.Get();
    EXPECT_TRUE(service.LanternAssets());
}

TEST_F(LanternServiceTest, AFailedSessionFailsTheStartAndLeavesTheFailureText) {
    auto options = Options("");
    // Replaces the opening of the session with one that reports failure at once, so no network is
    // involved.
    options.OpenSession = [](Nimbus::Session&, std::function<void()>,
                             std::function<void(Nimbus::Session::ErrorCode)> onFailure) {
        onFailure(Nimbus::Session::ErrorCode::ErrorNetworkFailure);
    };
    LanternService service(Settings, nullptr, Hub, options);
    auto started = service.Start();
    Pump(1);
    ASSERT_TRUE(started.IsCompleted());
    // The failure is stored in the task and thrown by Get, not by Start. FAIL covers the case
    // where nothing is thrown.
    try {
        started.Get();
        FAIL() << "a failed session must not end the start as a success";
    } catch (const Commons::ApplicationException& error) {
        EXPECT_STREQ(error.what(), "Cannot create session: ErrorNetworkFailure");
    }
    EXPECT_EQ(Texts, (std::vector<std::string>{"Failed to connect. Try again later..."}));
    // After a failure the service objects must stay unset, so callers cannot mistake a failed
    // start for a usable one.
    EXPECT_FALSE(service.LanternAssets());
    EXPECT_FALSE(service.LanternAnalytics());
}

TEST_F(LanternServiceTest, AcceptedTermsAreNotAskedForAgain) {
    LanternService service(Settings, nullptr, Hub, Options("token"));
    auto started = service.Start();
    Pump(2);
    started.Get();
    int asked = 0;
    // Stands in for the user: counts each page shown and accepts it immediately.
    Nimbus::PagePresenter::Install([&asked](const Nimbus::PageRequest& request) {
        ++asked;
        Nimbus::PagePresenter::Answer(request.Id, true);
    });
    auto first = service.HandleRequiredConsents("en-US");
    Pump(3);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Get());
    EXPECT_EQ(asked, 1);
    // The second request must also end with true, but from the stored acceptance, so the count
    // stays at 1.
    auto second = service.HandleRequiredConsents("en-US");
    Pump(3);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Get());
    EXPECT_EQ(asked, 1) << "already accepted: nothing is shown";
}

TEST_F(LanternServiceTest, ALaterPumpRemovesItselfSoTheLibraryIsPumpedOnceAFrame) {
    LanternBehaviourHelper::Create();
    // The second Create finds the first helper and adds none.
    LanternBehaviourHelper::Create();
    EXPECT_EQ(GameWorld->FindObjectsOfType<LanternBehaviourHelper>(true).size(), 1U);
    // Adds a helper directly, without going through Create. The duplicate must remove itself
    // within one frame, or the library would be updated twice a frame.
    GameWorld->CreateObject("Another").AddComponent<LanternBehaviourHelper>();
    RunFrames(1);
    EXPECT_EQ(GameWorld->FindObjectsOfType<LanternBehaviourHelper>(true).size(), 1U);
}

}  // namespace Zentor::Tidereach
