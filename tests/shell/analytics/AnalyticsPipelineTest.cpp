/*
 * Runs events through the analytics chain and looks at what reaches two recording sinks. An event
 * goes from the adapter through the exception handler to the proxy, which holds it until opened
 * and then adds a snapshot of the player, and on to the scheduler, which queues it for the
 * composite of both sinks. Tests empty that queue with SendAll, through a runner component that
 * works frame by frame, or by quitting the world. Two further tests use the remote and the social
 * sink on their own, without the chain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/WorldFixture.h"
#include "foundation/json/Json.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/analytics/AnalyticsEventScheduler.h"
#include "shell/analytics/AnalyticsSinks.h"
#include "shell/analytics/PlayerProfileInjectorProxy.h"
#include "shell/analytics/SessionAnalytics.h"

namespace Zentor::Tidereach::Game {
namespace AnalyticsPipelineTestFile {

struct SentEvent {
    std::string Name;
    AnalyticsParameters Parameters;
};

// Throws before it records, so an event that arrives while Fails is set leaves no trace in Sent.
class RecordingController final : public IAnalyticsController {
public:
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override {
        if (Fails) {
            throw Commons::InvalidOperationException("the sink is down");
        }
        Sent.push_back({eventName, eventParams});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : Sent) {
            names.push_back(event.Name);
        }
        return names;
    }

    std::vector<SentEvent> Sent;
    bool Fails = false;
};

struct LevelReachedEvent {
    std::int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(LevelReachedEvent, (), (Id))

struct ClashingEvent {
    // Converts to the key player_level, the same one the fixture's snapshot adds, so joining the
    // two must fail.
    std::int32_t PlayerLevel = 0;
};
BOOST_DESCRIBE_STRUCT(ClashingEvent, (), (PlayerLevel))

/// The chain as the game builds it, over two recording sinks and a snapshot that counts its calls.
class AnalyticsPipelineTest : public Engine::Testing::WorldFixture {
protected:
    // Builds the chain from its far end, as each link takes the next one in its constructor. First
    // stands before Second in the composite, which decides what Second still gets when First
    // throws.
    void SetUp() override {
        WorldFixture::SetUp();
        auto composite =
            std::make_shared<CompositeAnalyticsController>(std::vector<AnalyticsControllerPointer>{First, Second});
        Scheduler = std::make_shared<AnalyticsEventScheduler>(composite);
        // The outer function makes the snapshot source and counts how often that happens; the
        // inner one runs for each snapshot. It reads PlayerLevel and SnapshotFails at that moment,
        // so a test can change them after SetUp and affect later events.
        Proxy = std::make_shared<PlayerProfileInjectorProxy>(Scheduler, [this] {
            ++SnapshotsCreated;
            return AnalyticsSnapshot([this] {
                if (SnapshotFails) {
                    throw Commons::DataAccessException("player/teams is down");
                }
                AnalyticsParameters snapshot;
                snapshot.Add("player_level", std::int32_t{PlayerLevel});
                return snapshot;
            });
        });
        Adapter = std::make_shared<AnalyticsAdapter>(std::make_shared<AnalyticsExceptionHandler>(Proxy));
        Commons::RegisterService<AnalyticsEventScheduler>(Scheduler);
        Commons::RegisterService<AnalyticsAdapter, IAnalyticsAdapter>(Adapter);
    }
    // The service locator is static and would carry this test's chain into the next one. The
    // adapter is cleared under both types named at its registration, the class and the interface.
    void TearDown() override {
        Commons::ServiceLocator<AnalyticsEventScheduler>::SetService(nullptr);
        Commons::ServiceLocator<AnalyticsAdapter>::SetService(nullptr);
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
        WorldFixture::TearDown();
    }

    std::shared_ptr<RecordingController> First = std::make_shared<RecordingController>();
    std::shared_ptr<RecordingController> Second = std::make_shared<RecordingController>();
    std::shared_ptr<AnalyticsEventScheduler> Scheduler;
    std::shared_ptr<PlayerProfileInjectorProxy> Proxy;
    std::shared_ptr<AnalyticsAdapter> Adapter;
    int SnapshotsCreated = 0;
    int PlayerLevel = 1;
    bool SnapshotFails = false;
};

}  // namespace AnalyticsPipelineTestFile

using namespace AnalyticsPipelineTestFile;

TEST_F(AnalyticsPipelineTest, EventsBeforeSignInWaitAndGetTheSnapshotOfWhenTheyGo) {
    Adapter->LogEvent(LevelReachedEvent{1});
    // A name given by the caller is converted too: "TutorialStep" reaches the sinks as
    // "tutorial_step".
    Adapter->LogEvent("TutorialStep", LevelReachedEvent{2});
    EXPECT_EQ(Proxy->HeldCount(), 2U);
    EXPECT_EQ(Scheduler->Count(), 0U);
    EXPECT_EQ(SnapshotsCreated, 0) << "nothing may ask the backend before sign-in";

    // The level changes after two events were logged but before the proxy opens. All three events
    // must carry 4, which shows that held events get their snapshot on release and not when they
    // are logged.
    PlayerLevel = 4;
    Proxy->Open();
    Adapter->LogEvent(LevelReachedEvent{3});
    EXPECT_EQ(SnapshotsCreated, 1) << "the snapshot source is made once";
    Scheduler->SendAll();
    ASSERT_EQ(First->Names(), (std::vector<std::string>{"level_reached", "tutorial_step", "level_reached"}));
    EXPECT_EQ(Second->Names(), First->Names());
    for (std::size_t index = 0; index < 3; ++index) {
        const auto& parameters = First->Sent[index].Parameters;
        EXPECT_EQ(parameters.Keys(), (std::vector<std::string>{"id", "player_level"})) << "own entries, then snapshot";
        EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("id")), static_cast<std::int32_t>(index + 1));
        EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("player_level")), 4);
    }
}

TEST_F(AnalyticsPipelineTest, AFailingSnapshotOrAClashingKeyDropsOnlyThatEvent) {
    Proxy->Open();
    // The event's own player_level of 7 meets the snapshot's player_level of 1, and the event is
    // dropped without an exception reaching this call.
    Adapter->LogEvent(ClashingEvent{7});
    SnapshotFails = true;
    Adapter->LogEvent(LevelReachedEvent{1});
    SnapshotFails = false;
    Adapter->LogEvent(LevelReachedEvent{2});
    Scheduler->SendAll();
    // Three events were logged, and only the last had neither a clash nor a failed snapshot.
    ASSERT_EQ(First->Sent.size(), 1U);
    EXPECT_EQ(std::get<std::int32_t>(*First->Sent[0].Parameters.Find("id")), 2);

    EXPECT_THROW(Adapter->LogEvent("", LevelReachedEvent{}), Commons::ArgumentNullException)
        << "the adapter's own checks reach the caller";
}

TEST_F(AnalyticsPipelineTest, HeldEventsWhoseSnapshotFailsAreDroppedAndTheRestStillGo) {
    int calls = 0;
    // This proxy feeds the fixture's scheduler, but its adapter has no exception handler in
    // between. A snapshot error that escaped from Open would therefore fail the test here.
    auto proxy = std::make_shared<PlayerProfileInjectorProxy>(Scheduler, [&calls] {
        return AnalyticsSnapshot([&calls] {
            // The first read, for the event with id 1, throws; the second returns an empty
            // snapshot, so id 2 is queued with just its own entry.
            if (++calls == 1) {
                throw Commons::DataAccessException("first read fails");
            }
            return AnalyticsParameters();
        });
    });
    AnalyticsAdapter adapter(proxy);
    adapter.LogEvent(LevelReachedEvent{1});
    adapter.LogEvent(LevelReachedEvent{2});
    proxy->Open();
    EXPECT_TRUE(proxy->IsOpen());
    ASSERT_EQ(Scheduler->Count(), 1U);
    Scheduler->SendAll();
    EXPECT_EQ(std::get<std::int32_t>(*First->Sent[0].Parameters.Find("id")), 2);
}

TEST_F(AnalyticsPipelineTest, OneEventAFrameInTheOrderLoggedAndAFailingSinkLosesOnlyItsEvent) {
    // With the runner in the world the frames do the sending, so this test never calls SendAll.
    GameWorld->CreateObject("Runner").AddComponent<AnalyticsEventSchedulerRunner>();
    Proxy->Open();
    Adapter->LogEvent(LevelReachedEvent{1});
    Adapter->LogEvent(LevelReachedEvent{2});
    Adapter->LogEvent(LevelReachedEvent{3});
    std::vector<std::size_t> sentAfterFrame;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1);
        sentAfterFrame.push_back(First->Sent.size());
    }
    // Three events take three frames, one each; the fourth frame finds an empty queue and the
    // total stays at 3.
    EXPECT_EQ(sentAfterFrame, (std::vector<std::size_t>{1, 2, 3, 3}));
    EXPECT_EQ(std::get<std::int32_t>(*First->Sent[2].Parameters.Find("id")), 3);

    ExpectErrors = true;
    First->Fails = true;
    // First throws on event 4 before the composite gets to Second, so Second stays at three
    // events. Event 5 waits for the next frame, when First works again.
    Adapter->LogEvent(LevelReachedEvent{4});
    Adapter->LogEvent(LevelReachedEvent{5});
    RunFrames(1);
    EXPECT_EQ(Second->Sent.size(), 3U) << "a failing sink keeps the later ones from that event";
    EXPECT_EQ(Errors.size(), 1U) << "the frame reports the sink's error";
    First->Fails = false;
    RunFrames(1);
    EXPECT_EQ(std::get<std::int32_t>(*Second->Sent.back().Parameters.Find("id")), 5) << "the failed one is not retried";
}

TEST_F(AnalyticsPipelineTest, PauseEndsTheSessionResumeStartsItAndQuitSendsEverythingLeft) {
    Proxy->Open();
    GameWorld->CreateObject("Session").AddComponent<SessionAnalyticsController>();
    bool focused = false;  // the player switches away, then comes back
    // The first frame reports lost focus and gives session_ended; the second reports focus again
    // and gives session_started. The function refers to the local variable, so changing it is
    // enough to steer the next frame.
    GameWorld->SetInputSource([&focused](Engine::InputFrame& frame) { frame.SetFocus(focused); });
    RunFrames(1);
    focused = true;
    RunFrames(1);
    Adapter->LogEvent(LevelReachedEvent{9});
    // No frame runs after level_reached was logged, so quitting itself must send it, followed by
    // the closing session_ended.
    GameWorld->Quit();
    EXPECT_EQ(Scheduler->Count(), 0U);
    ASSERT_EQ(First->Names(),
              (std::vector<std::string>{"session_ended", "session_started", "level_reached", "session_ended"}));
    EXPECT_EQ(First->Sent[0].Parameters.Keys(), (std::vector<std::string>{"player_level"}))
        << "a session event carries just the snapshot";
}

TEST(RemoteSinkTest, ASessionThatNeverOpensHoldsOnlyTheFirstEvents) {
    // The optional holds a null pointer: a remote service exists but has no session yet, so events
    // are held. The empty optional further down means there is no service at all, and there the
    // sink keeps nothing.
    LanternAnalyticsController sink([] { return std::optional<std::shared_ptr<Nimbus::Analytics>>(nullptr); });
    AnalyticsParameters parameters;
    parameters.Add("id", std::int32_t{1});
    for (std::size_t i = 0; i < LanternAnalyticsController::HeldLimit + 5; ++i) {
        sink.LogEvent("level_reached", parameters);
    }
    // Five more events than the limit were logged, and the count stops at HeldLimit instead of
    // growing with them.
    EXPECT_EQ(sink.HeldCount(), LanternAnalyticsController::HeldLimit);
    LanternAnalyticsController noService([] { return std::optional<std::shared_ptr<Nimbus::Analytics>>(); });
    noService.LogEvent("level_reached", parameters);
    EXPECT_EQ(noService.HeldCount(), 0U) << "without a remote service nothing is held";
}

TEST(SocialSinkTest, EventsAreAppendedWithTheirValuesAsTheyAre) {
    // The process id keeps test programs running side by side apart. The folder is removed first
    // because an earlier run with the same id may have left a file, whose lines would be read in
    // place of the new ones.
    auto folder = std::filesystem::temp_directory_path() / ("tidereach-social-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto sdk = std::make_shared<LocalSocialSdkAdapter>(folder / "social");
    SocialAnalyticsController sink(sdk);
    EXPECT_TRUE(sdk->IsInitialized());
    AnalyticsParameters parameters;
    parameters.Add("value", true);
    parameters.Add("hero_level", std::int32_t{3});
    parameters.Add("level_id", std::string("ch1_lvl1"));
    sink.LogEvent("auto_play_toggle", parameters);
    EXPECT_THROW(sink.LogEvent("", parameters), Commons::ArgumentException);

    std::ifstream file(sdk->File());
    std::string activated;
    std::string recorded;
    // The file holds one JSON object per line: the activation comes first and the logged event
    // second.
    std::getline(file, activated);
    std::getline(file, recorded);
    EXPECT_TRUE(Commons::Json::Parse(activated).as_object().at("Activated").as_bool());
    auto line = Commons::Json::Parse(recorded).as_object();
    EXPECT_EQ(line.at("Event").as_string(), "auto_play_toggle");
    const auto& values = line.at("Parameters").as_object();
    // The values keep their JSON types: true stays a boolean here and does not become the text
    // "True" that ToText gives.
    EXPECT_TRUE(values.at("value").as_bool());
    EXPECT_EQ(values.at("hero_level").as_int64(), 3);
    EXPECT_EQ(values.at("level_id").as_string(), "ch1_lvl1");
    std::filesystem::remove_all(folder);
}

}  // namespace Zentor::Tidereach::Game
