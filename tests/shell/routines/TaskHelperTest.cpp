/*
 * Tests a polling wait whose condition is checked on a worker thread while its delays run on the
 * main frame scheduler. The fixture's pump alternates between letting the worker finish a check,
 * running a frame and jumping the clock to the next delay. Elapsed time is therefore exact and
 * independent of the machine's speed. The check counters are atomic because worker and test thread
 * both touch them.
 */
#include "shell/routines/TaskHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/WorldFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

/// Drives the frame loop the way the game does, jumping the clock to the next delay once nothing else is left.
class TaskHelperTest : public Engine::Testing::WorldFixture {
protected:
    /// Runs until the task is done or steps frames have passed; waits (yielding) for the worker's check in between.
    void Pump(const Commons::Task<>& task, int steps) {
        auto& main = Commons::FrameScheduler::Main();
        for (int step = 0; step < steps && !task.IsCompleted(); ++step) {
            // The check runs outside the frame loop, so the pump yields until it has finished the
            // task or queued a continuation. The spin limit turns a lost continuation into a test
            // failure instead of a hang.
            for (long spins = 0; !task.IsCompleted() && !main.HasPending(); ++spins) {
                ASSERT_LT(spins, 100'000'000) << "the wait neither finished nor queued any work";
                std::this_thread::yield();
            }
            // A zero-length frame runs the queued work without moving the clock, so the due time
            // read next belongs to the delay just started.
            GameWorld->RunFrame(0.0);
            auto due = main.NextDueTicks();
            if (!task.IsCompleted() && due && *due > Clock->UtcTicks()) {
                auto advance = *due - Clock->UtcTicks();
                Clock->Advance(advance);
                GameWorld->RunFrame(static_cast<double>(advance) / Commons::Clock::TicksPerSecond);
            }
        }
    }

    std::int64_t Now() const { return Clock->UtcTicks(); }
};

TEST_F(TaskHelperTest, AConditionThatHoldsCompletesAfterOneCheckWithoutAStep) {
    std::atomic<int> checks = 0;
    auto start = Now();
    auto wait = TaskHelper::WaitUntil([&checks] { return ++checks > 0; });
    Pump(wait, 10);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(Now(), start);
    EXPECT_NO_THROW(wait.Get());
}

TEST_F(TaskHelperTest, PollsAtItsStepUntilTheConditionHolds) {
    std::atomic<int> checks = 0;
    auto start = Now();
    auto wait = TaskHelper::WaitUntil([&checks] { return ++checks >= 4; }, {}, 25);
    Pump(wait, 100);
    EXPECT_NO_THROW(wait.Get());
    EXPECT_EQ(checks, 4);
    // The first check comes at once, so four checks are separated by three steps: 3 * 25 = 75 ms.
    EXPECT_EQ(Now() - start, 75 * Commons::Clock::TicksPerMillisecond);
}

TEST_F(TaskHelperTest, ATimeOutFailsTheWaitAndStopsThePolling) {
    std::atomic<int> checks = 0;
    auto start = Now();
    // The condition can never hold, since the counter only rises from 1. The timeout of 100 ms is
    // deliberately no multiple of the 30 ms step: the last delay is cut to 10 ms and one final
    // check is made at the deadline.
    auto wait = TaskHelper::WaitUntil([&checks] { return ++checks < 0; }, {}, 30, 100);
    Pump(wait, 100);
    EXPECT_THROW(wait.Get(), Commons::TimeoutException);
    EXPECT_EQ(Now() - start, 100 * Commons::Clock::TicksPerMillisecond);
    auto seen = checks.load();
    EXPECT_EQ(seen, 5);  // at 0, 30, 60, 90 and 100 ms
    // Another half second of frames would show up as further checks if the polling had survived
    // the failure.
    RunFrames(10, 0.05);
    EXPECT_EQ(checks, seen);
}

TEST_F(TaskHelperTest, AFailingConditionFailsTheWaitWithItsError) {
    std::atomic<int> checks = 0;
    auto wait = TaskHelper::WaitUntil([&checks]() -> bool {
        ++checks;
        throw Commons::IOException("the bundle is unreadable");
    });
    Pump(wait, 10);
    EXPECT_THROW(wait.Get(), Commons::IOException);
    RunFrames(10, 0.05);
    EXPECT_EQ(checks, 1);
}

TEST_F(TaskHelperTest, AStoppedTokenCancelsTheWait) {
    std::stop_source source;
    std::atomic<int> checks = 0;
    auto wait = TaskHelper::WaitUntil(
        [&checks, &source] {
            // The stop is requested from inside the third check, which still returns false. The
            // wait must then end as cancelled without a fourth check.
            if (++checks == 3) {
                source.request_stop();
            }
            return false;
        },
        source.get_token(), 10);
    Pump(wait, 100);
    EXPECT_THROW(wait.Get(), Commons::OperationCanceledException);
    EXPECT_EQ(checks, 3);
}

TEST_F(TaskHelperTest, AStepOfZeroChecksOnceAFrameRatherThanSpinning) {
    std::atomic<int> checks = 0;
    std::atomic<bool> ready = false;
    auto wait = TaskHelper::WaitUntil(
        [&checks, &ready] {
            ++checks;
            return ready.load();
        },
        {}, 0);
    Pump(wait, 5);
    EXPECT_FALSE(wait.IsCompleted());
    // Five pump steps allow the immediate check and at most one more for each frame, so 6 is the
    // upper bound.
    EXPECT_LE(checks, 6);
    ready = true;
    Pump(wait, 5);
    EXPECT_NO_THROW(wait.Get());
}

TEST_F(TaskHelperTest, RejectsBadArguments) {
    EXPECT_THROW(TaskHelper::WaitUntil({}), Commons::ArgumentNullException);
    EXPECT_THROW(TaskHelper::WaitUntil([] { return true; }, {}, -1), Commons::ArgumentOutOfRangeException);
    EXPECT_THROW(TaskHelper::WaitUntil([] { return true; }, {}, 25, -2), Commons::ArgumentOutOfRangeException);
}

Commons::Task<std::thread::id> ThreadAfterMarker() {
    co_await BringToMainThread{};
    co_return std::this_thread::get_id();
}

TEST_F(TaskHelperTest, TheMarkerStaysOnTheThreadThatAwaitsIt) {
    // The inner wait is blocked on within the worker's own lambda, so both ids are taken there;
    // they would differ if awaiting the marker moved the coroutine to another thread.
    auto [worker, after] =
        Commons::Sync([] { return std::pair(std::this_thread::get_id(), ThreadAfterMarker().Get()); });
    EXPECT_EQ(worker, after);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
