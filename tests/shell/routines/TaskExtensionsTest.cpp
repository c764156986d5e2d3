/*
 * Races tasks that the test completes by hand against a timeout measured on the fixture's clock.
 * The wrapped task is observed when frames run, so the tests set a result or move the clock first,
 * then run a frame, then read the outcome. Reading it rethrows the task's own error or the
 * timeout.
 */
#include "shell/routines/TaskExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"

namespace Zentor::Tidereach::Game {
namespace TaskExtensionsTestFile {

using Commons::TimeSpan;

class TaskExtensionsTest : public Engine::Testing::WorldFixture {};

}  // namespace TaskExtensionsTestFile

using Commons::TimeSpan;
using TaskExtensionsTestFile::TaskExtensionsTest;

TEST_F(TaskExtensionsTest, ATaskThatFinishesInTimeGivesItsResultOrItsOwnError) {
    Commons::TaskSource<int> value;
    auto withValue = TaskExtensions::WithTimeout(value.GetTask(), TimeSpan::FromSeconds(1));
    RunFrames(3);
    EXPECT_FALSE(withValue.IsCompleted());
    value.SetResult(7);
    RunFrames(1);
    ASSERT_TRUE(withValue.IsCompleted());
    EXPECT_EQ(withValue.Get(), 7);

    Commons::TaskSource<> failing;
    auto withError = TaskExtensions::WithTimeout(failing.GetTask(), TimeSpan::FromSeconds(1));
    failing.SetException(std::make_exception_ptr(Commons::IOException("lost")));
    RunFrames(1);
    ASSERT_TRUE(withError.IsCompleted());
    EXPECT_THROW(withError.Get(), Commons::IOException) << "a failure is never reported as success";
}

TEST_F(TaskExtensionsTest, ATaskStillRunningAtTheDeadlineTimesOut) {
    Commons::TaskSource<> never;
    auto waiting = TaskExtensions::WithTimeout(never.GetTask(), TimeSpan::FromMilliseconds(500));
    // 14 frames are about 467 ms, below the 500 ms limit; two more reach about 533 ms.
    RunFrames(14);  // 14 frames of a thirtieth of a second: not yet
    EXPECT_FALSE(waiting.IsCompleted());
    RunFrames(2);
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_THROW(waiting.Get(), Commons::TimeoutException);
    // The source is completed after its waiter has already timed out, which must be harmless.
    never.SetResult();
}

TEST_F(TaskExtensionsTest, ACompletedTaskWinsOverTheTimeOut) {
    auto done = TaskExtensions::WaitUntilFinishedOrTimeoutAsync(Commons::CompletedTask(), TimeSpan::FromSeconds(0));
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_NO_THROW(done.Get());

    // Finishing in the very frame the deadline falls in still counts as finished.
    Commons::TaskSource<> late;
    auto racing = TaskExtensions::WithTimeout(late.GetTask(), TimeSpan::FromMilliseconds(100));
    // The clock is moved by hand before the result is set, so that the next frame finds both the
    // deadline passed and the task finished. Running a frame first would let the timeout win.
    Clock->Advance(TimeSpan::FromMilliseconds(100).Ticks());
    late.SetResult();
    GameWorld->RunFrame(0.1);
    ASSERT_TRUE(racing.IsCompleted());
    EXPECT_NO_THROW(racing.Get());

    // With no time allowed, a pending task times out within the call itself; no frame is run
    // before the result is read.
    auto zero = TaskExtensions::WaitUntilFinishedOrTimeoutAsync(Commons::TaskSource<>().GetTask(), TimeSpan());
    EXPECT_THROW(zero.Get(), Commons::TimeoutException);
}

}  // namespace Zentor::Tidereach::Game
