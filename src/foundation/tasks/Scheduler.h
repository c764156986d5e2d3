// Where work runs: the main thread's frame queue and the worker pool.
//
// A coroutine that awaits something resumes through the scheduler of the thread that awaited it, so code written on
// the main thread stays on the main thread. A thread without a scheduler resumes inline, on whichever thread finished
// the awaited work.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

namespace Zentor::Commons {

class Scheduler {
public:
    virtual ~Scheduler() = default;
    /// Queues work to run on this scheduler's thread(s), in arrival order. Safe from any thread.
    virtual void Post(std::function<void()> work) = 0;

    /// The scheduler of the calling thread, or null.
    static Scheduler* Current() noexcept;
    /// Makes scheduler the calling thread's own and returns the previous one.
    static Scheduler* SetCurrent(Scheduler* scheduler) noexcept;
};

/// The main thread's queue. The frame loop (or a test) calls RunPending once a frame; it runs what is due: first the
/// delays whose time has come, then everything posted, including what that work posts in turn.
class FrameScheduler final : public Scheduler {
public:
    void Post(std::function<void()> work) override;
    /// Queues work for when the clock reaches dueTicks.
    void PostAt(std::int64_t dueTicks, std::function<void()> work);

    /// Runs all due work on the calling thread and returns how many items ran. Errors are reported, not thrown.
    std::size_t RunPending();
    bool HasPending() const;
    /// The earliest due time of a queued delay, or none.
    std::optional<std::int64_t> NextDueTicks() const;
    /// Drops everything queued without running it (at quit).
    void Clear();

    /// The main thread's scheduler.
    static FrameScheduler& Main();

private:
    struct Timer {
        std::int64_t Due;
        std::uint64_t Order;
        std::function<void()> Work;
        bool operator>(const Timer& other) const { return Due != other.Due ? Due > other.Due : Order > other.Order; }
    };

    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _queue;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> _timers;
    std::uint64_t _timerOrder = 0;
};

/// Threads for requests and battle actions. A worker that blocks waiting for a task lends its place to a new thread,
/// so blocking waits never starve the pool.
class WorkerPool final : public Scheduler {
public:
    explicit WorkerPool(unsigned threadCount);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues work; after Shutdown, work is dropped.
    void Post(std::function<void()> work) override;
    /// Finishes the queued work and joins every thread. Called at quit; safe to call twice.
    void Shutdown();

    /// Whether work is queued or a thread is on some (running it, or blocked waiting inside it).
    bool IsBusy();

    /// Called around a blocking wait on one of this pool's threads.
    void BeginBlocking();
    void EndBlocking();

    /// The process-wide pool.
    static WorkerPool& Shared();
    /// The pool whose thread is calling, or null.
    static WorkerPool* OfCurrentThread() noexcept;

private:
    void StartThread();
    void RunThread();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    unsigned _idle = 0;
    unsigned _blocked = 0;
    bool _stopping = false;
};

}  // namespace Zentor::Commons
