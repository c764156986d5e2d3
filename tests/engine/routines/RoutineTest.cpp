/*
 * Drives coroutines through a world that is stepped by hand and checks in which frame, and in what
 * order, their waits resume. A routine runs up to its first co_await when it is called, and the
 * tests then advance it with RunFrames or RunFor. Routines report through the fixture's Log or a
 * counter that the test owns, so the state compared between steps must outlive the routine.
 */
#include "engine/routines/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"
#include "engine/routines/RoutineHost.h"
#include "engine/scene/SceneManager.h"

namespace Zentor::Engine {
namespace {

using ::testing::ElementsAre;
using RoutineTest = Testing::WorldFixture;

// Counts after each wait, so nothing is counted at time zero and the n-th tick falls at n times
// the interval. The counter is written through a raw pointer and must stay alive while the task
// can resume.
Commons::Task<> CountTicks(int* ticks, double interval, int limit) {
    for (int tick = 0; tick < limit; ++tick) {
        co_await Seconds(interval);
        ++*ticks;
    }
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndFrameWaitsResumeInLaterFrames) {
    std::vector<std::string>& log = Log;
    // The log is passed as a parameter, not captured: the closure is a temporary that dies at the
    // end of this statement, while parameters are copied into the coroutine frame.
    auto routine = [](std::vector<std::string>* out) -> Commons::Task<> {
        out->push_back("begin");
        co_await NextFrame();
        out->push_back("next frame");
        co_await Frames(3);
        out->push_back("three frames later");
    }(&log);
    EXPECT_THAT(log, ElementsAre("begin"));
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("begin", "next frame"));
    // Frames(3) was awaited during frame 1, so it is due in frame 4 and the log must still hold
    // two entries after frame 3.
    RunFrames(2);
    EXPECT_EQ(log.size(), 2u);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("begin", "next frame", "three frames later"));
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(RoutineTest, TimedWaitsFollowScaledNamedAndRealTime) {
    GameWorld->Time().TimeScale = 0.5;
    GameWorld->Clocks().Get("Combat").Scale = 4.0;
    std::vector<std::string>& log = Log;
    auto wait = [](std::vector<std::string>* out, FrameWait what, std::string name) -> Commons::Task<> {
        co_await what;
        out->push_back(std::move(name));
    };
    auto scaled = wait(&log, Seconds(1.0), "scaled");            // 2 s of frames at half speed
    auto combat = wait(&log, Seconds(1.0, "Combat"), "combat");  // half speed times four: 0.5 s
    auto real = wait(&log, SecondsRealtime(1.0), "real");
    // After 0.625 s of real time the Combat clock stands at 0.625 * 0.5 * 4 = 1.25 s, while the
    // scaled clock has reached only 0.3125 s.
    RunFrames(5, 0.125);
    EXPECT_THAT(log, ElementsAre("combat"));
    RunFrames(3, 0.125);
    EXPECT_THAT(log, ElementsAre("combat", "real"));
    // Sixteen frames make 2 s of real time, which is exactly 1 s at half speed. Steps of 0.125 add
    // up without rounding error, so the wait ends on this very frame.
    RunFrames(8, 0.125);
    EXPECT_THAT(log, ElementsAre("combat", "real", "scaled"));
}

TEST_F(RoutineTest, ALongFrameSkipsNoTimedStep) {
    // Thirty-two frames a second and two frames a second over the same two seconds: the same ticks.
    int fast = 0;
    auto fastRoutine = CountTicks(&fast, 0.125, 100);
    RunFor(2.0, 1.0 / 32.0);
    // The first routine still has 84 of its 100 ticks to go, so its world is dropped and the main
    // scheduler emptied before the second run begins in a new world.
    GameWorld.reset();
    Commons::FrameScheduler::Main().Clear();
    GameWorld = std::make_unique<World>();
    int slow = 0;
    auto slowRoutine = CountTicks(&slow, 0.125, 100);
    // Each 0.5 s frame spans four intervals of 0.125 s, so one frame must resume the routine four
    // times, with every wait counted from when the last one was due.
    RunFor(2.0, 0.5);
    EXPECT_EQ(fast, 16);
    EXPECT_EQ(slow, 16);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawing) {
    std::vector<std::string>& log = Log;
    GameWorld->StageEvent(FrameStage::Draw).Subscribe([&log] { log.emplace_back("draw"); });
    auto routine = [](std::vector<std::string>* out) -> Commons::Task<> {
        co_await EndOfFrame();
        out->emplace_back("end of frame 1");
        co_await EndOfFrame();  // awaited inside the stage: the next frame's
        out->emplace_back("end of frame 2");
    }(&log);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("draw", "end of frame 1"));
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("draw", "end of frame 1", "draw", "end of frame 2"));
}

// Owns a routine that never finishes by itself, so that only Stop or the destruction of its object
// can end it.
class Blinker : public Component {
public:
    int Blinks = 0;
    RoutineHandle Begin() { return StartRoutine(Blink()); }

private:
    // The loop suspends on every pass, which gives one blink per frame and keeps it from spinning.
    Commons::Task<> Blink() {
        for (;;) {
            co_await NextFrame();
            ++Blinks;
        }
    }
};

TEST_F(RoutineTest, StoppedOrOrphanedRoutinesNeverResume) {
    auto& first = GameWorld->CreateObject().AddComponent<Blinker>();
    auto& second = GameWorld->CreateObject().AddComponent<Blinker>();
    auto handle = first.Begin();
    second.Begin();
    RunFrames(2);
    EXPECT_EQ(first.Blinks, 2);
    EXPECT_TRUE(handle.IsRunning());

    handle.Stop();
    GameWorld->Destroy(second.GetGameObject());
    // Read before the next frame runs, because the destroyed component may not be touched after
    // that.
    int secondBlinks = second.Blinks;
    RunFrames(3);
    EXPECT_EQ(first.Blinks, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(secondBlinks, 2);
    // With the second counter out of reach, the empty waiting list is what shows that its routine
    // ended along with the object.
    EXPECT_EQ(GameWorld->Routines().WaitingCount(), 0u);
}

// Takes the task by value, so the coroutine frame owns it across both waits. The two frames pass
// first, even if the value is already there.
Commons::Task<int> DoubleAfterTwoFrames(Commons::Task<int> value, std::vector<std::string>* out) {
    co_await Frames(2);
    int result = co_await value;
    out->push_back("inner got " + std::to_string(result));
    co_return result * 2;
}

Commons::Task<> ReportDoubled(Commons::Task<int> value, std::vector<std::string>* out) {
    int doubled = co_await DoubleAfterTwoFrames(std::move(value), out);
    out->push_back("outer got " + std::to_string(doubled));
}

TEST_F(RoutineTest, RoutinesNestAndAwaitTasks) {
    Commons::TaskSource<int> answer;
    auto outer = ReportDoubled(answer.GetTask(), &Log);
    // Three frames outlast the inner Frames(2), so from here on only the missing answer holds both
    // routines back.
    RunFrames(3);
    EXPECT_TRUE(Log.empty());
    answer.SetResult(21);
    RunFrames(1);
    EXPECT_THAT(Log, ElementsAre("inner got 21", "outer got 42"));
    EXPECT_TRUE(outer.IsSucceeded());
}

TEST_F(RoutineTest, TheSharedHostRunsRoutinesAcrossSceneLoads) {
    GameWorld->Scenes().RegisterBuilder("Next", [](Scene&) {});
    int ticks = 0;
    RoutineHost::Shared().StartRoutine(CountTicks(&ticks, 0.125, 5));
    GameWorld->Scenes().Load("Next");
    // Five ticks need 0.625 s and ten frames give 1.25 s, so the count stops at the limit and not
    // for lack of time.
    RunFrames(10, 0.125);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(GameWorld->FindObjectOfType<RoutineHost>(true), &RoutineHost::Shared());
}

Commons::Task<> WaitAFrame() {
    co_await NextFrame();
}

TEST_F(RoutineTest, WaitingForAFrameOffTheMainThreadFails) {
    // The coroutine is called inside the lambda, so its wait begins where Sync runs it. The
    // refusal is kept in the task as a fault, Get throws it, and no wait is left registered.
    auto onWorker = Commons::Sync([] { return WaitAFrame(); });
    EXPECT_TRUE(onWorker.IsFaulted());
    EXPECT_THROW(onWorker.Get(), Commons::InvalidOperationException);
    EXPECT_EQ(GameWorld->Routines().WaitingCount(), 0u);
}

}  // namespace
}  // namespace Zentor::Engine
