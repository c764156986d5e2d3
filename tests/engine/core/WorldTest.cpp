/*
 * Checks how a world carries its components, events and routines through a frame, and what happens
 * when objects are switched off, destroyed or touched from a worker. Recorder hooks and subscribed
 * callbacks append to the fixture's Log, so comparing that one list proves both which calls came
 * and in what order. Several effects wait for a frame to run, Start and the removal of destroyed
 * objects among them, so the tests check before and after RunFrames and clear the log where a new
 * phase begins.
 */
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/WorldFixture.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace Zentor::Engine {
namespace {

using ::testing::ElementsAre;
using Testing::WorldFixture;

/// Writes every hook into a shared log as "<name>.<hook>".
class Recorder : public Component {
public:
    Recorder() = default;
    // AddComponent passes these arguments on, so Log is already set when OnCreated writes its
    // entry.
    Recorder(std::vector<std::string>* log, std::string name) : Log(log), Name(std::move(name)) {}

    // Not owned. It stays null in tests that need a component but not its hooks, and Write then
    // does nothing.
    std::vector<std::string>* Log = nullptr;
    std::string Name;

protected:
    void Write(const char* hook) {
        if (Log) {
            Log->push_back(Name + "." + hook);
        }
    }
    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void Start() override { Write("start"); }
    void Update() override { Write("update"); }
    void AfterAnimation() override { Write("after"); }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }
};

using WorldTest = WorldFixture;

TEST_F(WorldTest, ComponentHooksRunInTheirOrderAcrossFrames) {
    auto& log = Log;
    auto& object = GameWorld->CreateObject("Hero");
    object.AddComponent<Recorder>(&log, "a");
    EXPECT_THAT(log, ElementsAre("a.created", "a.enabled"));  // inside AddComponent; Start waits for the frame

    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a.created", "a.enabled", "a.start", "a.update", "a.after"));

    log.clear();
    // Switching the object off and on runs the hooks at once. The frame in between adds nothing,
    // because a disabled component gets no update.
    object.SetActive(false);
    RunFrames(1);
    object.SetActive(true);
    // Destroy leaves the closing hooks to the end of the next frame. That frame no longer updates
    // the component, so disabled and destroyed are its only new entries.
    GameWorld->Destroy(object);
    EXPECT_THAT(log, ElementsAre("a.disabled", "a.enabled"));
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a.disabled", "a.enabled", "a.disabled", "a.destroyed"));
}

// The child is never switched off itself; its inactive parent is enough to hold back even
// OnCreated, which otherwise runs inside AddComponent.
TEST_F(WorldTest, ComponentOnAnInactiveObjectWaitsUntilItIsActivated) {
    auto& log = Log;
    auto& parent = GameWorld->CreateObject("Parent");
    auto& child = GameWorld->CreateObject("Child", &parent);
    parent.SetActive(false);
    auto& recorder = child.AddComponent<Recorder>(&log, "c");
    RunFrames(1);
    EXPECT_TRUE(log.empty());
    // A plain search passes over the component while its parent is inactive; the true argument
    // brings it back in.
    EXPECT_EQ(GameWorld->FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameWorld->FindObjectOfType<Recorder>(true), &recorder);

    parent.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("c.created", "c.enabled", "c.start", "c.update", "c.after"));
}

// Each stage's event is raised after the stage's own work, so "a.update" stands before "stage2"
// and "a.after" before "stage7". The numbers are the enum values, and the expected list therefore
// pins the order of the enum as well.
TEST_F(WorldTest, OneFrameRunsItsStagesInOrder) {
    auto& log = Log;
    for (auto stage : {FrameStage::Input, FrameStage::TaskContinuations, FrameStage::Update, FrameStage::Routines,
                       FrameStage::Tweens, FrameStage::Animators, FrameStage::Timelines, FrameStage::AfterAnimation,
                       FrameStage::Draw, FrameStage::EndOfFrame, FrameStage::Destruction}) {
        GameWorld->StageEvent(stage).Subscribe(
            [&log, stage] { log.push_back("stage" + std::to_string(static_cast<int>(stage))); });
    }
    GameWorld->SetInputSource([&log](InputFrame&) { log.push_back("input"); });
    auto& object = GameWorld->CreateObject("Probe");
    object.AddComponent<Recorder>(&log, "a");
    // This frame gets the Start of "a" out of the way, so that the measured frame holds just its
    // regular hooks.
    RunFrames(1);
    log.clear();

    Commons::FrameScheduler::Main().Post([&log] { log.push_back("continuation"); });
    // The log comes in as a parameter, which the coroutine keeps in its own frame. A capture would
    // live in the temporary lambda, which is gone by the time the routine resumes.
    auto routine = [](std::vector<std::string>* out) -> Commons::Task<> {
        co_await NextFrame();
        out->push_back("routine");
        co_await EndOfFrame();
        out->push_back("end-of-frame routine");
    }(&log);
    Tweens::Value(0.0f, 1.0f, 1.0, [&log](float) { log.push_back("tween"); });
    // Added and destroyed before any frame runs, "b" gets neither start nor update, but still its
    // two closing hooks in the destruction stage.
    GameWorld->Destroy(object.AddComponent<Recorder>(&log, "b"));
    // Drops the created and enabled entries that adding "b" has just written.
    log.clear();
    RunFrames(1);

    EXPECT_THAT(log, ElementsAre("input", "stage0", "continuation", "stage1", "a.update", "stage2", "routine", "stage3",
                                 "tween", "stage4", "stage5", "stage6", "a.after", "stage7", "stage8",
                                 "end-of-frame routine", "stage9", "b.disabled", "b.destroyed", "stage10"));
}

TEST_F(WorldTest, AFrameRunWithoutDrawingSkipsOnlyTheDrawStage) {
    int draws = 0;
    int ends = 0;
    GameWorld->StageEvent(FrameStage::Draw).Subscribe([&draws] { ++draws; });
    GameWorld->StageEvent(FrameStage::EndOfFrame).Subscribe([&ends] { ++ends; });
    GameWorld->RunFrame(0.1, false);
    GameWorld->RunFrame(0.1, true);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ends, 2);
}

TEST_F(WorldTest, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
    auto& parent = GameWorld->CreateObject("Parent");
    auto& child = GameWorld->CreateObject("Child", &parent);
    auto& recorder = child.AddComponent<Recorder>();
    Handle<GameObject> parentHandle(parent);
    Handle<Recorder> recorderHandle(recorder);

    // Destroying the parent marks the child's component too: its lifetime ends and searches miss
    // it at once, while the memory stays valid until the frame ends. That is why recorder may
    // still be read here, but not after RunFrames.
    GameWorld->Destroy(parent);
    EXPECT_TRUE(parentHandle);  // still there until the frame ends
    EXPECT_TRUE(recorder.IsDestroyed());
    EXPECT_FALSE(recorder.GetLifetime().IsAlive());
    EXPECT_EQ(GameWorld->FindObject("Child"), nullptr);

    RunFrames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    // Access through a handle whose target is gone throws instead of reaching freed memory.
    EXPECT_THROW((void)recorderHandle->Name, Commons::ObjectDisposedException);
}

TEST_F(WorldTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
    struct Throwing : Component {
        void Update() override { throw Commons::InvalidOperationException("boom"); }
    };
    // Without this, TearDown would fail the test over the very error it provokes.
    ExpectErrors = true;
    auto& log = Log;
    GameWorld->CreateObject().AddComponent<Throwing>();
    GameWorld->CreateObject().AddComponent<Recorder>(&log, "after");
    RunFrames(1);
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_THAT(log, ::testing::Contains("after.update"));
}

TEST_F(WorldTest, TimeIsScaledUnscaledAndReal) {
    GameWorld->Time().TimeScale = 0.5;
    Clock->Advance(Commons::Clock::TicksPerSecond * 3);  // a stall the frame's delta does not show
    // RunFrame is called directly because RunFrames would also advance the clock by the delta.
    // This way the real delta is exactly the 3 seconds above, while the scaled one is 0.1 * 0.5 =
    // 0.05.
    GameWorld->RunFrame(0.1);
    const auto& time = GameWorld->Time();
    EXPECT_DOUBLE_EQ(time.DeltaTime, 0.05);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime, 0.1);
    EXPECT_DOUBLE_EQ(time.RealDeltaTime, 3.0);
    EXPECT_EQ(time.FrameCount, 1u);

    GameWorld->Time().TimeScale = 1.0;
    GameWorld->RunFrame(5.0);  // a long stall counts as the maximum
    EXPECT_DOUBLE_EQ(GameWorld->Time().UnscaledDeltaTime, GameWorld->Time().MaximumDeltaTime);
}

TEST_F(WorldTest, FixedStepsFollowGameTime) {
    int steps = 0;
    GameWorld->FixedStep.Subscribe([&steps] { ++steps; });
    GameWorld->Time().FixedDeltaTime = 0.25;
    // 0.625 holds two steps of 0.25 and leaves 0.125 over. The next frame's 0.125 completes the
    // third step, so the remainder must be carried between frames. These fractions are exact in
    // binary, so rounding cannot tip the count.
    GameWorld->RunFrame(0.625);
    EXPECT_EQ(steps, 2);
    GameWorld->RunFrame(0.125);
    EXPECT_EQ(steps, 3);
}

TEST_F(WorldTest, PauseResumeAndQuitRaiseTheirEventsOnce) {
    auto& log = Log;
    GameWorld->Paused.Subscribe([&log] { log.emplace_back("paused"); });
    GameWorld->Resumed.Subscribe([&log] { log.emplace_back("resumed"); });
    GameWorld->Quitting.Subscribe([&log] { log.emplace_back("quit"); });
    GameWorld->SetPaused(true);
    GameWorld->SetPaused(true);
    GameWorld->SetPaused(false);
    // The window's focus, as the input source reports it, pauses and resumes in the same way.
    std::optional<bool> focus;
    // With focus empty the source reports nothing, and the world has to keep the state it had.
    GameWorld->SetInputSource([&focus](InputFrame& frame) {
        if (focus) {
            frame.SetFocus(*focus);
        }
    });
    // Lost focus pauses, the repeated loss and the empty report change nothing, and regained focus
    // resumes: four frames, two entries.
    for (std::optional<bool> change :
         {std::optional(false), std::optional(false), std::optional<bool>(), std::optional(true)}) {
        focus = change;
        RunFrames(1);
    }
    GameWorld->Quit();
    GameWorld->Quit();
    focus = false;  // closing the window takes the focus too: a game on its way out is not paused
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("paused", "resumed", "paused", "resumed", "quit"));
    EXPECT_TRUE(GameWorld->IsQuitRequested());
}

TEST_F(WorldTest, SearchesFindByTypeAndTagAndCanIncludeInactive) {
    auto& first = GameWorld->CreateObject("First");
    first.Tag = "Enemy";
    auto& second = GameWorld->CreateObject("Second");
    second.Tag = "Enemy";
    second.SetActive(false);
    second.AddComponent<Recorder>();
    // The inactive object has the same tag and is left out unless asked for; the full result comes
    // in order of creation.
    EXPECT_THAT(GameWorld->FindObjectsWithTag("Enemy"), ElementsAre(&first));
    EXPECT_THAT(GameWorld->FindObjectsWithTag("Enemy", true), ElementsAre(&first, &second));
    EXPECT_TRUE(GameWorld->FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(GameWorld->FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(WorldTest, WorkersCannotTouchSceneObjects) {
    auto& object = GameWorld->CreateObject("Main");
    auto* world = GameWorld.get();
    // Sync hands the exception thrown in the work back to the caller, where EXPECT_THROW can see
    // it.
    EXPECT_THROW(Commons::Sync([world] { world->CreateObject("Worker"); }), Commons::InvalidOperationException);
    EXPECT_THROW(Commons::Sync([&object] { object.AddComponent<Recorder>(); }), Commons::InvalidOperationException);
    EXPECT_THROW(Commons::Sync([world, &object] { world->Destroy(object); }), Commons::InvalidOperationException);
    // The refused calls must leave no trace: no component was added and the object was not marked
    // as destroyed.
    EXPECT_TRUE(object.Components().empty());
    EXPECT_FALSE(object.IsDestroyed());
}

class Repeater : public Component {
public:
    int Ticks = 0;
    // Each call to TickOnce is a routine of its own that waits one frame and counts once, so three
    // of them add 3 to Ticks in the same frame.
    void StartMany(int count) {
        for (int index = 0; index < count; ++index) {
            StartRoutine(TickOnce());
        }
    }

private:
    Commons::Task<> TickOnce() {
        co_await NextFrame();
        ++Ticks;
    }
};

TEST_F(WorldTest, RoutinesOfAComponentStopWithItHoweverManyItStarted) {
    auto& repeater = GameWorld->CreateObject().AddComponent<Repeater>();
    repeater.StartMany(3);
    RunFrames(1);
    EXPECT_EQ(repeater.Ticks, 3);
    repeater.StartMany(3);
    GameWorld->Destroy(repeater);
    RunFrames(2);
    // The component is gone by now and Ticks can't be read any more, so the world's routines are
    // asked whether any of the three still waits.
    EXPECT_EQ(GameWorld->Routines().WaitingCount(), 0u);
}

}  // namespace
}  // namespace Zentor::Engine
