// From launch to the first scene, as a player meets it: the loading screen, the terms on a first start only, and what
// the loading screen says when the gateway is down, failing or refuses this version of the game.
#include "play/HubPlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/BootstrapperOverlay.h"
#include "app/startup/CloudPagePresenter.h"
#include "backend/authentication/AuthService.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/main/MainScene.h"
#include "screens/main/MainScreen.h"
#include "services/dungeons/DungeonService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"
#include "services/tutorial/FtueService.h"
#include "shell/analytics/AnalyticsSinks.h"
#include "shell/audio/AudioModule.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/logging/Log.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayHub = HubPlayFixture;

bool Shows(Engine::PlayDriver& driver, const std::string& text) {
    auto texts = driver.VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Runs frames until both sound banks are loaded: the built-in one at once, the downloaded one after the asset sync.
void ExpectBothSoundBanks(Engine::PlayDriver& driver) {
    auto* audio = AudioWrapper::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->Sound().IsBankLoaded(AudioModule::DefaultBank));
    driver.RunUntil([audio] { return audio->Sound().IsBankLoaded(BootstrapperOverlay::DLC_SOUND_BANK_FILE); }, 60.0,
                    "the downloaded sound bank");
}

/// Processor time of the calling thread: unlike the wall clock, it does not grow when the machine is busy with other
/// work.
double MainThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(PlayHub, AFirstStartAsksForTheTermsAndASecondDoesNot) {
    Start({.FreshTutorial = true});
    Driver().Step();
    EXPECT_TRUE(IsLoadingOverlayShown()) << "the loading screen is up from the first frame";
    RunUntilStarted();
    Driver().Find(CloudPagePresenter::TermsText);
    EXPECT_TRUE(Startup::IsStarted()) << "the terms come after the modules have started";
    // The cloud library was started by the game's publisher and product names, in this data folder's home.
    std::ifstream started(DataFolder() / "nimbus" / "data" / "application.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(started), {}),
              R"({"PublisherName":"Zentor","ProductName":"Tidereach"})");
    SavePicture("first-start-terms");
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    // The accepted terms fade out rather than vanish.
    Driver().RunUntil([this] { return Driver().TryFind(CloudPagePresenter::TermsText) == nullptr; }, 1.0,
                      "the accepted terms to close");

    // The warm start's own work, from setting the game up to asking for the first scene with both sound banks
    // loaded. Its waits run on the virtual clock and cost no real time; the gateway's answers do, as they would for
    // a player.
    Stop();
    auto warmStart = std::chrono::steady_clock::now();
    auto mainThreadStart = MainThreadSeconds();
    Start();
    auto setUp = std::chrono::steady_clock::now() - warmStart;
    RunUntilFirstScene();
    ExpectBothSoundBanks(Driver());
    auto work = std::chrono::steady_clock::now() - warmStart;
    auto mainThreadWork = MainThreadSeconds() - mainThreadStart;
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr) << "accepted once, never asked again";
    auto milliseconds = [](auto duration) {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    };
    RecordProperty("WarmStartMilliseconds", milliseconds(work));
    std::cout << "warm start: " << milliseconds(work) << " ms (" << milliseconds(setUp)
              << " ms of it setting up and initialising the modules), " << static_cast<int>(mainThreadWork * 1000.0)
              << " ms on the main thread's processor, " << Game().World().Time().FrameCount << " frames\n";
}

TEST_F(PlayHub, TermsThatAreDeclinedAreAskedAgainUntilAccepted) {
    Start({.FreshTutorial = true});
    RunUntilStarted();
    auto* first = &Driver().Find(CloudPagePresenter::TermsText);
    Driver().Tap(CloudPagePresenter::DeclineText);
    // Asked again at once: a new question comes while the first one fades out.
    Driver().RunUntil(
        [&] {
            auto* shown = Driver().TryFind(CloudPagePresenter::TermsText);
            return shown != nullptr && shown != first;
        },
        1.0, "the second question");
    // The back key takes the question away: that is a refusal too, and the third question waits.
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(Driver().TryFind(CloudPagePresenter::TermsText), nullptr)
        << "a second refusal waits before it asks again";
    Driver().RunFor(0.6);
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
}

TEST_F(PlayHub, TheOfflineBackEndStartsTheSameWay) {
    Start({.Mock = true});
    Driver().Step();
    EXPECT_TRUE(IsLoadingOverlayShown());
    RunUntilStarted();
    auto& auth = Commons::ServiceLocator<AuthService>::Service();
    EXPECT_EQ(auth.AuthRetryCount(), 1) << "signed in at the first attempt";
    EXPECT_TRUE(auth.RefreshToken().empty()) << "the offline back-end hands out no session token";
    // Past the tutorial from the start, and still asked for the terms on its first run.
    EXPECT_EQ(Commons::ServiceLocator<FtueService>::Service().GetCurrentStep(), nullptr);
    Driver().Find(CloudPagePresenter::TermsText);
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    ExpectBothSoundBanks(Driver());

    Restart({.Mock = true});
    bool askedAgain = false;
    Driver().RunUntil(
        [&] {
            askedAgain = askedAgain || Driver().TryFind(CloudPagePresenter::TermsText) != nullptr;
            return Game().Initializer() == nullptr || Game().Initializer()->IsFirstSceneRequested();
        },
        600.0, "the first scene");
    EXPECT_FALSE(askedAgain) << "accepted once, never asked again";
}

TEST_F(PlayHub, TheGameStartsWithBothSoundBanks) {
    Start();
    RunUntilStarted();
    EXPECT_TRUE(AudioWrapper::Device != nullptr && !AudioWrapper::Device->Silent())
        << "the test machine's dummy device";
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    ExpectBothSoundBanks(Driver());
}

TEST_F(PlayHub, AMachineWithoutSoundPlaysOnSilentlyWithAWarning) {
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    std::string restore = driverBefore != nullptr ? driverBefore : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Instance().SetLogLevel(LogLevel::Warning);
    Start();
    if (restore.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    }
    RunUntilStarted();
    Log::Instance().SetLogLevel(LogLevel::Error);
    ASSERT_NE(AudioWrapper::Device, nullptr);
    EXPECT_TRUE(AudioWrapper::Device->Silent());
    auto warnings = LoggedWarnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.starts_with("The game plays without sound"); }),
              1);
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    ExpectBothSoundBanks(Driver());
    AudioWrapper::Instance()->PostEvent("UI_Whoosh");
    Driver().Step();
}

/// A gateway of the test's own on loopback: root answers, sign-in answers with the given status.
class StubGateway {
public:
    explicit StubGateway(int authStatus) {
        _server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"("Healthy")", "application/json");
        });
        _server.Post("/auth", [this, authStatus](const httplib::Request&, httplib::Response& response) {
            ++_authRequests;
            response.status = authStatus;
            response.set_content(R"({"Message":"refused","Exception":"ForbiddenException"})", "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop that comes before the server listens is lost, and the join would wait for ever.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~StubGateway() {
        _server.stop();
        _thread.join();
    }
    StubGateway(const StubGateway&) = delete;
    StubGateway& operator=(const StubGateway&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    int AuthRequests() const { return _authRequests.load(); }

private:
    std::atomic<int> _authRequests{0};
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// The frames keep coming while the loading screen waits, and neither the back key nor a tap breaks anything: the
/// screen still says text afterwards.
void ExpectResponsive(Engine::PlayDriver& driver, Engine::World& world, const std::string& text) {
    auto before = world.Time().FrameCount;
    driver.RunFor(1.0);
    EXPECT_GE(world.Time().FrameCount, before + 25);
    driver.PressBack();
    driver.TapAt({640.0f, 360.0f});
    driver.RunFor(1.0);
    EXPECT_TRUE(Shows(driver, text)) << "still saying '" << text << "'";
}

TEST_F(PlayHub, AGatewayThatIsDownKeepsTheLoadingScreenRetrying) {
    int port = 0;
    {
        StubGateway closed(200);
        port = std::stoi(closed.Address().substr(closed.Address().rfind(':') + 1));
    }
    Start({.Gateway = "http://127.0.0.1:" + std::to_string(port) + "/"});
    Driver().RunUntil([this] { return Shows(Driver(), "Unable to connect. Retrying..."); }, 600.0, "the retry text");
    ExpectResponsive(Driver(), Game().World(), "Unable to connect. Retrying...");
    EXPECT_FALSE(Startup::IsStarted());
    EXPECT_TRUE(IsLoadingOverlayShown());
    SavePicture("gateway-down");
}

TEST_F(PlayHub, AGatewayThatFailsEverySignInGivesUpAfterThreeAttempts) {
    StubGateway failing(500);
    ExpectLoggedError("Authentication failed");
    Start({.Gateway = failing.Address()});
    const std::string givenUp = "Failed to connect. Try again later...";
    Driver().RunUntil([&] { return Shows(Driver(), givenUp); }, 600.0, "the loading screen to give up");
    ExpectResponsive(Driver(), Game().World(), givenUp);
    Driver().RunFor(30.0);
    EXPECT_TRUE(Shows(Driver(), givenUp)) << "it never tries again";
    EXPECT_EQ(failing.AuthRequests(), 3);
    auto errors = LoggedErrors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("Authentication failed") == 0; }),
              3);
    EXPECT_FALSE(Startup::IsStarted());
}

TEST_F(PlayHub, AGatewayThatRefusesThisVersionAsksForAnUpdateAndOpensTheStore) {
    StubGateway refusing(403);
    ExpectLoggedError("refused");
    Start({.Gateway = refusing.Address()});
    Driver().RunUntil([this] { return Driver().TryFind(UpdateRequiredDialogHandler::DialogText) != nullptr; }, 600.0,
                      "the update question");
    SavePicture("update-required");
    // The question can't be sent away: it comes back, and only its button answers it.
    Driver().PressBack();
    Driver().Find(UpdateRequiredDialogHandler::DialogText);
    EXPECT_TRUE(OpenedAddresses.empty());
    Driver().Tap(UpdateRequiredDialogHandler::ButtonText);
    ASSERT_EQ(OpenedAddresses.size(), 1U);
    EXPECT_NE(OpenedAddresses[0].find("com.zentor.tidereach"), std::string::npos) << OpenedAddresses[0];
    auto before = Game().World().Time().FrameCount;
    Driver().RunFor(1.0);
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_GE(Game().World().Time().FrameCount, before + 50);
    EXPECT_EQ(Driver().TryFind(UpdateRequiredDialogHandler::DialogText), nullptr);
    EXPECT_EQ(refusing.AuthRequests(), 1) << "a refusal is final";
    EXPECT_EQ(OpenedAddresses.size(), 1U);
    EXPECT_TRUE(IsLoadingOverlayShown());
    EXPECT_FALSE(Startup::IsStarted());
}

// ---- The hub: where every start lands once loading is done, and what its buttons do there.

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
    StartOnHub();
    ExpectTheHub(Driver());
    SaveHubPictures(Game(), Driver(), "hub");

    RestartOnHub();
    ExpectTheHub(Driver());
}

TEST_F(PlayHub, TheEventBannerSlidesIntoItsPlaceWheneverTheHubOpens) {
    Start();
    RunUntilStarted();
    Driver().RunUntil([this] { return Game().World().FindObjectOfType<MainScreen>() != nullptr; }, 600.0,
                      "the main screen");
    auto& banner = *Game().World().FindObjectOfType<MainScreen>()->GetGameObject().FindChild("Events");
    auto& director = *banner.GetComponent<Engine::PlayableDirector>();
    auto& rect = Engine::RectOf(banner);
    const glm::vec2 place{-96.0f, 4.0f};
    EXPECT_TRUE(director.IsPlaying()) << "played as the screen opens";
    RunUntilHub();
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(rect.AnchoredPosition, place) << "at rest where the layout puts it";
    EXPECT_EQ(banner.GetTransform().LocalScale, glm::vec3(1.0f));

    // Back from a screen that covered the hub: in from beyond the right edge again, and on over a fraction of a second.
    Driver().Tap("Heroes");
    Driver().RunUntil([] { return Commons::ServiceLocator<UiService>::Service().GetById("HeroCollectionScreen"); },
                      60.0, "the hero collection");
    Driver().RunFor(1.0);
    Driver().PressBack();
    Driver().RunUntil([&] { return director.IsPlaying(); }, 5.0, "the banner's slide");
    const float entering = rect.AnchoredPosition.x;
    EXPECT_GT(entering, 1000.0f) << "beyond the right edge";
    Driver().RunFor(0.3);
    SaveScreen("hub-banner-sliding");
    EXPECT_LT(rect.AnchoredPosition.x, entering);
    EXPECT_GT(rect.AnchoredPosition.x, place.x);
    Driver().RunFor(1.0);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(rect.AnchoredPosition, place);
}

TEST_F(PlayHub, TheOfflineBackEndLandsOnTheHubToo) {
    StartOnHub({.Mock = true});
    ExpectTheHub(Driver());
}

TEST_F(PlayHub, HelpAndSettingsOpenAndCloseByTheirButtonsAndByTheBackKey) {
    StartOnHub();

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
    StartOnHub();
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

// ---- What analytics keeps of a launch: both sinks, from the first start-up event to the quit.

struct SentEvent {
    std::string Name;
    boost::json::object Parameters;
};

/// The events a sink's file holds, oldest first; both sinks write one JSON object a line naming it "Event".
std::vector<SentEvent> SentEvents(const std::filesystem::path& file) {
    std::vector<SentEvent> events;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        auto object = Commons::Json::Parse(line).as_object();
        if (const auto* name = object.if_contains("Event")) {
            events.push_back({std::string(name->as_string()), object.at("Parameters").as_object()});
        }
    }
    return events;
}

std::filesystem::path CloudAnalyticsFile(const std::filesystem::path& dataFolder) {
    std::error_code ignored;
    for (std::filesystem::recursive_directory_iterator entry(dataFolder, ignored), end; entry != end;
         entry.increment(ignored)) {
        if (entry->path().filename() == "analytics.log") {
            return entry->path();
        }
    }
    return {};
}

/// The snapshot's value as text, whichever sink wrote it (the remote one sends text, the social one the value).
std::string TextOf(const boost::json::value& value) {
    if (value.is_string()) {
        return std::string(value.as_string());
    }
    return Commons::Json::Write(value);
}

TEST_F(PlayHub, ALaunchReachesBothAnalyticsSinksWithThePlayerInEveryEvent) {
    // A new player: the tutorial's funnel starts with this launch.
    Start({.FreshTutorial = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    const auto& profile = Commons::ServiceLocator<PlayerProfileService>::Service().Model()->GetPlayerProfile();
    ASSERT_TRUE(profile.has_value());
    const auto playerId = profile->Id.ToString();
    const auto playerLevel = std::to_string(profile->Level);
    Game().World().Quit();

    const auto social = SentEvents(DataFolder() / "social" / LocalSocialSdkAdapter::FileName);
    const auto cloud = SentEvents(CloudAnalyticsFile(DataFolder()));
    const std::vector<std::string> launch{"tutorial_step", "app_start", "session_ended"};
    for (const auto* events : {&social, &cloud}) {
        SCOPED_TRACE(events == &social ? "social network" : "remote service");
        std::vector<std::string> names;
        for (const auto& event : *events) {
            names.push_back(event.Name);
            for (const char* key : {"hero_at_max_rank", "player_level", "total_hero", "total_collective_power",
                                    "energy", "hc", "sc", "xp", "player_id", "memory_info", "fps"}) {
                EXPECT_TRUE(event.Parameters.contains(key)) << event.Name << " lacks " << key;
            }
            if (event.Parameters.contains("player_id")) {
                EXPECT_EQ(TextOf(event.Parameters.at("player_id")), playerId) << event.Name;
                EXPECT_EQ(TextOf(event.Parameters.at("player_level")), playerLevel) << event.Name;
            }
        }
        EXPECT_EQ(names, launch);
        if (events->size() == launch.size()) {
            EXPECT_EQ(TextOf(events->at(0).Parameters.at("details")), "FunnelInitialized");
            EXPECT_EQ(TextOf(events->at(1).Parameters.at("login_attempt")), "1");
            EXPECT_NE(TextOf(events->at(1).Parameters.at("total_hero")), "0") << "the heroes are loaded by then";
        }
    }
}

// ---- The player's profile and level-up ----

TEST_F(PlayHub, TheProfileOpensFromTheHubsHeaderAndClosesByItsCrossAndByTheBackKey) {
    StartOnHub();
    const auto profile = *Commons::ServiceLocator<IPlayerProfileService>::Service().Model()->GetPlayerProfile();
    for (bool byBackKey : {false, true}) {
        Driver().Tap("Header");
        Driver().Find("First team");
        Driver().RunFor(2.0);  // the renown bar fills after a pause
        EXPECT_NE(Driver().TryFind(profile.Name), nullptr) << "the player's name";
        EXPECT_NE(Driver().TryFind("Lv. " + std::to_string(profile.Level)), nullptr);
        if (!byBackKey) {
            SaveHubPictures(Game(), Driver(), "profile");
            Driver().Tap("Close");
        } else {
            Driver().PressBack();
        }
        Driver().RunFor(0.5);
        EXPECT_EQ(Driver().TryFind("First team"), nullptr) << (byBackKey ? "the back key" : "the cross");
        EXPECT_NE(Driver().TryFind(FirstCampaign), nullptr) << "back on the hub";
        EXPECT_EQ(Driver().TryFind(MainScene::QuitGameConfirmationDialogTitle), nullptr) << "and not asked to quit";
    }
}

TEST_F(PlayHub, ALevelGainedBetweenVisitsShowsTheLevelUpDialogAndTheWalletHoldsItsRewards) {
    Start();
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    auto& profiles = Commons::ServiceLocator<IPlayerProfileService>::Service();
    ASSERT_EQ(profiles.Model()->GetPlayerProfile()->Level, 1);
    const auto renownForLevelTwo = profiles.GetLeveling()->GetXpRequired(2);
    const auto rewards = profiles.GetLeveling()->Config().GetLevel(2).Rewards;
    ASSERT_FALSE(rewards.empty());
    // A resource with a cap recharges below it (a new player's energy is one under the first level's cap), and the
    // game time between the starts varies with the machine's load: it is filled to its cap, where it stays.
    std::map<std::string, std::int64_t> expected;
    std::map<std::string, std::int64_t> filled;
    for (const auto& reward : rewards) {
        auto model = Commons::ServiceLocator<IResourceService>::Service().CreateOrGet(reward.ResourceId);
        if (model->HasCap()) {
            filled[reward.ResourceId] = model->Cap();
        }
        expected[reward.ResourceId] = (model->HasCap() ? model->Cap() : Balance(reward.ResourceId)) + reward.Quantity;
    }
    Stop();
    StoredPlayer stored(DataFolder());
    stored.SetBalance("player_experience", renownForLevelTwo);
    for (const auto& [resourceId, amount] : filled) {
        stored.SetBalance(resourceId, amount);
    }

    Restart();
    RunUntilFirstScene();
    ASSERT_EQ(Balance("player_experience"), renownForLevelTwo) << "the game reads what the gateway's data holds";
    Driver().RunUntil([this] { return Driver().TryFind("Level up!") != nullptr; }, 600.0, "the level-up dialog");
    const auto& model = *Commons::ServiceLocator<IPlayerProfileService>::Service().Model();
    EXPECT_EQ(model.GetPlayerProfile()->Level, 2);
    EXPECT_EQ(model.GetLevelUpRewards(), rewards);
    EXPECT_EQ(Driver().ReadLabel("NewLevel"), "2");
    for (const auto& reward : rewards) {
        EXPECT_NE(Driver().TryFind(ValuePresentationExtensions::ToPresentation(reward.Quantity)), nullptr)
            << reward.ResourceId;
    }
    Driver().RunFor(1.0);  // the hub's show and the dialog's have played
    SaveHubPictures(Game(), Driver(), "level-up");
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
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon(dungeonId);
    RestartOnHub();
    auto& wallet = Commons::ServiceLocator<IResourceService>::Service();
    auto model = wallet.CreateOrGet(energy);
    // What the hub's energy counter says, which is also what keeps the balance recharging between answers.
    auto shown = [this] { return Driver().ReadLabel(Driver().Find("Energy")); };
    auto showing = [&model](std::int64_t amount) {
        return ValuePresentationExtensions::ToPresentation(amount) + "/" +
               ValuePresentationExtensions::ToPresentation(model->Cap());
    };
    const auto before = model->Amount();
    EXPECT_EQ(shown(), showing(before));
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
    Driver().Step();
    EXPECT_EQ(shown(), showing(spent));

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
    EXPECT_EQ(shown(), showing(spent + model->Blueprint()->RechargeAmount));
}

// ---- Level select and battle preparation, from the hub's campaign buttons.

using PlayLevelSelect = HubPlayFixture;

/// The number of elements on the UI stack.
int OpenElementCount() {
    return Commons::ServiceLocator<UiService>::Service().Stack().Count();
}

TEST_F(PlayLevelSelect, EachCampaignOpensItsLevelsWhereTabsSwitchChaptersAndAnOpenLevelLeadsToPreparation) {
    Start();
    RunUntilStarted();
    AcceptTermsIfAsked();
    RunUntilFirstScene();
    Stop();
    // The second campaign opens once the first one's last level has been won.
    StoredPlayer(DataFolder()).FinishDungeon("shore_6_3");
    RestartOnHub();
    const auto hubElements = OpenElementCount();

    Driver().Tap(FirstCampaign);
    Driver().Find("The Sunken Steps");
    Driver().RunFor(1.5);  // the show, the stars and the unlock have played
    EXPECT_EQ(Driver().ReadLabel("Title"), FirstCampaign);
    for (const char* tab : {"Chapter 1", "Chapter 2", "Chapter 6"}) {
        EXPECT_NE(Driver().TryFind(tab), nullptr) << tab;
    }
    SaveHubPictures(Game(), Driver(), "level-select");

    // The second level asks for the first, which the player has not won: its card is locked and plays nothing.
    EXPECT_NE(Driver().TryFind("Reedwater Crossing"), nullptr);
    Driver().Tap("Win the level before");
    Driver().RunFor(0.5);
    EXPECT_EQ(OpenElementCount(), hubElements + 1) << "a locked level opens nothing";

    Driver().Tap("Chapter 2");
    Driver().RunFor(1.0);
    EXPECT_NE(Driver().TryFind("Heronfen"), nullptr);
    EXPECT_EQ(Driver().TryFind("The Sunken Steps"), nullptr);
    Driver().Tap("Chapter 1");
    Driver().RunFor(1.0);

    // The open level leads to battle preparation: its enemies, boss and rewards, and the team.
    Driver().Tap("Play");
    Driver().Find("Ready");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElementCount(), hubElements + 2);
    EXPECT_EQ(Driver().ReadLabel("Title"), "The Sunken Steps");
    EXPECT_EQ(Driver().ReadLabel("Enemies"), "Gullwing ×2");
    EXPECT_EQ(Driver().ReadLabel("Boss"), "Boss: Gullwing");
    EXPECT_NE(Driver().TryFind("Possible rewards"), nullptr);
    EXPECT_NE(Driver().TryFind("Leader Skill"), nullptr);
    SaveHubPictures(Game(), Driver(), "battle-preparation");

    Driver().Tap("Back");
    Driver().RunFor(1.0);
    EXPECT_NE(Driver().TryFind("The Sunken Steps"), nullptr) << "back on level select";
    Driver().Tap("Back");
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElementCount(), hubElements);
    EXPECT_NE(Driver().TryFind(FirstCampaign), nullptr) << "back on the hub";

    Driver().Tap("The Lightless Deep");
    Driver().Find("The Long Fall");
    Driver().RunFor(1.5);
    EXPECT_EQ(Driver().ReadLabel("Title"), "The Lightless Deep");
    SaveHubPictures(Game(), Driver(), "level-select-deep");
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElementCount(), hubElements);
}

TEST_F(PlayLevelSelect, TheOfflineBackEndsCampaignOpensToo) {
    StartOnHub({.Mock = true});
    // The offline back-end's player has the experience for the next level: its dialog comes first.
    Driver().RunUntil([this] { return Driver().TryFind("Level up!") != nullptr; }, 10.0, "the level-up dialog");
    Driver().RunFor(1.0);
    Driver().Tap("Continue");
    Driver().RunFor(0.5);
    const auto hubElements = OpenElementCount();
    Driver().Tap(FirstCampaign);
    Driver().Find("Tidewater Coast");
    Driver().RunFor(1.5);
    Driver().Tap("Play");
    Driver().Find("Ready");
    EXPECT_EQ(OpenElementCount(), hubElements + 2);
    EXPECT_EQ(Driver().ReadLabel("Boss"), "Boss: Mire Warden");
    Driver().PressBack();
    Driver().RunFor(1.0);
    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(OpenElementCount(), hubElements);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
