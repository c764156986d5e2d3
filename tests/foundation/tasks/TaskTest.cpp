/*
 * Checks how coroutine tasks start, resume, fail and get cancelled. A task runs on its caller
 * until it has to wait; its resumption is then queued on the frame scheduler, which the tests run
 * by hand, so they decide when each step happens. TaskSource acts as a gate a test opens itself,
 * and Screen and DestroyedFlag make a wrong resumption or a destroyed frame visible. The main
 * queue, error reporter and clock are global, so the fixture resets them around each test.
 */
#include "foundation/tasks/Task.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/errors/ErrorReporter.h"
#include "foundation/time/Clock.h"

namespace Zentor::Commons {
namespace {

/// Runs the test body as the main thread: the frame scheduler is this thread's, and Pump runs it.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = Scheduler::SetCurrent(&FrameScheduler::Main());
        // The reporter captures this, so TearDown has to replace it before the fixture is
        // destroyed.
        SetErrorReporter([this](const std::exception_ptr& error, std::string_view) { Reported.push_back(error); });
    }
    void TearDown() override {
        // Cleared first, because dropping queued work can end coroutines, and those should still
        // find this test's scheduler and reporter in place.
        FrameScheduler::Main().Clear();
        Scheduler::SetCurrent(_previous);
        SetErrorReporter({});
        Clock::Install(nullptr);
    }

    /// Runs the main queue until task is done (or a generous number of rounds has passed).
    template <class T>
    void PumpUntil(const Task<T>& task) {
        // The yield gives worker threads time to finish. The limit on rounds ends the loop for a
        // task that never completes.
        for (int round = 0; round < 10000 && !task.IsCompleted(); ++round) {
            FrameScheduler::Main().RunPending();
            std::this_thread::yield();
        }
        // One more pass runs what was queued around the moment of completion.
        FrameScheduler::Main().RunPending();
    }

    std::vector<std::exception_ptr> Reported;

private:
    Scheduler* _previous = nullptr;
};

Task<int> Answer() {
    co_return 42;
}

Task<int> Doubled(Task<int> inner) {
    co_return 2 * co_await inner;
}

TEST_F(TaskTest, StartsAtOnceAndCompletesWithoutWaiting) {
    // Neither coroutine meets an unfinished task, so the result 2 * 42 is there without running
    // the queue.
    auto task = Doubled(Answer());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 84);
}

TEST_F(TaskTest, WorkerResultResumesOnTheMainThread) {
    auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    std::thread::id resumedOn;
    // The closure holds the captures, so it must outlive the coroutine.
    auto body = [&]() -> Task<int> {
        int value = co_await RunOnWorker([&] {
            workerThread = std::this_thread::get_id();
            return 7;
        });
        // Recorded after the co_await, so it shows which thread continued the coroutine and not
        // which one computed the value.
        resumedOn = std::this_thread::get_id();
        co_return value + 1;
    };
    auto task = body();
    PumpUntil(task);
    EXPECT_EQ(task.Get(), 8);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(TaskTest, ErrorsTravelToTheAwaiterWithTheirKind) {
    // The exception is thrown on a worker, raised again at the co_await, and stored in the outer
    // task, still with its own type.
    auto task = [&]() -> Task<> { co_await RunOnWorker([]() -> int { throw ForbiddenException("not yours"); }); }();
    PumpUntil(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Get(), ForbiddenException);
    // An error that somebody received is not reported as well; the next test shows the opposite
    // case.
    EXPECT_TRUE(Reported.empty());
}

TEST_F(TaskTest, AFailureNobodyWaitedForIsReported) {
    {
        auto task = []() -> Task<> {
            // This throw always comes first, but the co_return after it makes the lambda a
            // coroutine, so the error is kept in the task instead of leaving the call.
            throw ApplicationException("lost");
            co_return;
        }();
    }
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(DescribeError(Reported[0]), "lost");
}

/// Counts what happens to it, so that a test can see that nothing reached it after it was gone.
struct Screen {
    explicit Screen(int& resumed) : Resumed(resumed) {}
    Lifetime& GetLifetime() { return _lifetime; }

    Task<> WaitThenTouch(Task<> gate) {
        co_await gate;
        ++Resumed;  // a destroyed screen must never get here
        ++_touches;
    }

    // Refers to a counter in the test, which can still be read after the screen is gone.
    int& Resumed;

private:
    int _touches = 0;
    // Declared last and therefore destroyed first, so coroutines are ended while the other members
    // still exist.
    Lifetime _lifetime;
};

struct DestroyedFlag {
    bool& Flag;
    // Runs when the coroutine frame holding the flag is destroyed, whether or not the coroutine
    // was ever resumed.
    ~DestroyedFlag() { Flag = true; }
};

TEST_F(TaskTest, AMemberCoroutineEndsWithItsOwner) {
    int resumed = 0;
    TaskSource<> gate;
    auto screen = std::make_unique<Screen>(resumed);
    auto task = screen->WaitThenTouch(gate.GetTask());
    screen.reset();  // the owner ends while its coroutine waits
    EXPECT_TRUE(task.IsCanceled());
    // Opening the gate after the owner is gone must find nobody to resume.
    gate.SetResult();
    FrameScheduler::Main().RunPending();
    EXPECT_EQ(resumed, 0);
    EXPECT_THROW(task.Get(), OperationCanceledException);
}

TEST_F(TaskTest, AnOwnerEndingAfterTheWakeIsPostedStillStopsTheCoroutine) {
    int resumed = 0;
    auto screen = std::make_unique<Screen>(resumed);
    auto worker = RunOnWorker([] {});
    worker.Wait();
    std::this_thread::yield();
    TaskSource<> gate;
    auto task = screen->WaitThenTouch(gate.GetTask());
    gate.SetResult();  // the resumption is queued on the main thread
    // The queue already holds the wake-up at this point, so cancellation has to reach a resumption
    // that is posted but has not run.
    screen.reset();
    FrameScheduler::Main().RunPending();
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, ADelayWhoseOwnerDiedNeverResumes) {
    auto clock = std::make_shared<VirtualClock>(1'000'000);
    Clock::Install(clock);
    int resumed = 0;
    auto screen = std::make_unique<Screen>(resumed);
    auto task = screen->WaitThenTouch(Delay(std::chrono::seconds(2)));
    // One of the two seconds has passed, so the delay is still pending. The later advance brings
    // the total to three, past the due time, with the owner already gone.
    clock->Advance(Clock::TicksPerSecond);
    FrameScheduler::Main().RunPending();
    EXPECT_FALSE(task.IsCompleted());
    screen.reset();
    clock->Advance(2 * Clock::TicksPerSecond);
    FrameScheduler::Main().RunPending();
    EXPECT_EQ(resumed, 0);
}

TEST_F(TaskTest, ADelayCompletesWhenTheClockGetsThere) {
    auto clock = std::make_shared<VirtualClock>(1'000'000);
    Clock::Install(clock);
    auto task = Delay(std::chrono::milliseconds(25));
    FrameScheduler::Main().RunPending();
    EXPECT_FALSE(task.IsCompleted());
    // Advancing by exactly the delay is enough; the due moment itself counts as reached.
    clock->Advance(25 * Clock::TicksPerMillisecond);
    FrameScheduler::Main().RunPending();
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TaskTest, CancellingACoroutineCancelsWhatOnlyItWaitedFor) {
    bool innerFrameDestroyed = false;
    TaskSource<> never;
    auto inner = [&](Task<> gate) -> Task<> {
        DestroyedFlag flag{innerFrameDestroyed};
        co_await gate;
    };
    // The inner task is a temporary held by the outer frame alone. Cancelling outer destroys that
    // frame and with it the last interest in inner, whose frame must go too.
    auto body = [&]() -> Task<> { co_await inner(never.GetTask()); };
    auto outer = body();
    outer.Cancel();
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_TRUE(innerFrameDestroyed);
}

TEST_F(TaskTest, ASharedTaskSurvivesOneOfItsAwaitersBeingCancelled) {
    TaskSource<int> source;
    auto shared = Doubled(source.GetTask());
    // The lambda receives a copy of the handle, so the test still holds the shared task after this
    // awaiter is cancelled, and it finishes with 2 * 5.
    auto first = [](Task<int> task) -> Task<int> { co_return co_await task; }(shared);
    first.Cancel();
    source.SetResult(5);
    PumpUntil(shared);  // its continuation runs on this thread's queue
    EXPECT_EQ(shared.Get(), 10);
}

TEST_F(TaskTest, ATaskAwaitedByReferenceSurvivesItsAwaiterBeingCancelled) {
    struct Service {
        Task<int> Loading;
    };
    TaskSource<int> source;
    Service service{Doubled(source.GetTask())};
    // The coroutine awaits the service's own task through a pointer and holds no handle of its
    // own. Cancelling it must not end work that belongs to the service.
    auto screen = [](Service* borrowed) -> Task<int> { co_return co_await borrowed->Loading; }(&service);
    screen.Cancel();
    source.SetResult(5);
    PumpUntil(service.Loading);
    EXPECT_EQ(service.Loading.Get(), 10);
}

Task<> WaitMarked(Task<> gate, bool& destroyed) {
    DestroyedFlag flag{destroyed};
    co_await gate;
}

Task<> EndOwnerThenWait(Lifetime& owner, Task<> gate, bool& destroyed) {
    DestroyedFlag flag{destroyed};
    owner.End();  // cancelled while it runs: it is ended as soon as it suspends
    co_await gate;
}

TEST_F(TaskTest, WorkDroppedFromTheQueueEndsTheCoroutinesItWouldHaveResumed) {
    // Nothing owns these coroutines: only the queued resumption could ever end them.
    bool innerDestroyed = false;
    bool outerDestroyed = false;
    TaskSource<> gate;
    auto inner = WaitMarked(gate.GetTask(), innerDestroyed);
    auto outer = WaitMarked(inner, outerDestroyed);
    gate.SetResult();  // inner's resumption is queued
    FrameScheduler::Main().Clear();
    EXPECT_TRUE(innerDestroyed);
    EXPECT_TRUE(inner.IsCanceled());
    // Its end queued the resumption of its waiter, which the same clearing dropped too.
    EXPECT_TRUE(outerDestroyed);
    EXPECT_TRUE(outer.IsCanceled());
    // Clearing must go on until the queue is empty, as dropping one entry can add another.
    EXPECT_FALSE(FrameScheduler::Main().HasPending());

    bool cancelledDestroyed = false;
    Lifetime owner;
    TaskSource<> never;
    auto cancelled = EndOwnerThenWait(owner, never.GetTask(), cancelledDestroyed);
    // The owner ended while the coroutine was running, and a running frame cannot be destroyed.
    // Its end is left to the queue, so the flag is set only once that is cleared.
    EXPECT_FALSE(cancelledDestroyed);
    FrameScheduler::Main().Clear();
    EXPECT_TRUE(cancelledDestroyed);
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(TaskTest, BlockingWaitsOnWorkersNeverStarveThePool) {
    // More workers block than the pool has threads; each waits for work queued behind it.
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 24; ++i) {
        tasks.push_back(RunOnWorker([i] {
            auto inner = RunOnWorker([i] { return i; });
            // Blocks this worker until the inner job has run, so the pool must keep finding
            // threads for queued work or all of them would wait forever.
            return inner.Get() + 1;
        }));
    }
    int sum = 0;
    for (auto& task : tasks) {
        sum += task.Get();
    }
    // Each job returns i + 1, so the total is 1 + 2 + ... + 24 = 300.
    EXPECT_EQ(sum, 24 * 25 / 2);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsTheFirstError) {
    TaskSource<> a;
    TaskSource<> b;
    auto all = WhenAll({a.GetTask(), b.GetTask()});
    b.SetException(std::make_exception_ptr(TimeoutException("slow")));
    // The failure of b alone does not complete the combined task; it is kept until a has finished
    // too.
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult();
    PumpUntil(all);
    EXPECT_THROW(all.Get(), TimeoutException);
}

TEST_F(TaskTest, SyncRaisesTheErrorItselfAndRunFromCurrentNeedsAScheduler) {
    EXPECT_EQ(Sync([] { return 3; }), 3);
    // A function that returns a task is waited for to its end, on the worker where it started.
    EXPECT_EQ(Sync([]() -> Task<int> { co_return co_await RunOnWorker([] { return 5; }); }), 5);
    EXPECT_THROW(Sync([]() -> int { throw KeyNotFoundException("gone"); }), KeyNotFoundException);
    auto queued = RunFromCurrent([] { return 4; });
    // The function is queued even though the caller is already on the scheduler's thread; it does
    // not run inline.
    EXPECT_FALSE(queued.IsCompleted());
    FrameScheduler::Main().RunPending();
    EXPECT_EQ(queued.Get(), 4);
    // The current scheduler is set per thread and this new thread has none, so there is no queue
    // to post to.
    std::thread bare([] { EXPECT_THROW(RunFromCurrent([] {}), InvalidOperationException); });
    bare.join();
}

TEST_F(TaskTest, TaskSourceCompletesOnce) {
    TaskSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetCanceled());
    // The Try methods report a late completion with false, while SetResult throws. The first
    // result stays in place either way.
    EXPECT_THROW(source.SetResult(2), InvalidOperationException);
    EXPECT_EQ(source.GetTask().Get(), 1);
    // A default-constructed task has no work behind it, so Get throws instead of waiting forever.
    EXPECT_THROW(Task<int>().Get(), InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Commons
