/*
 * Runs queued work either on the thread that calls RunPending or on a pool of worker threads. Each
 * queue has a mutex that is held to add or take an item, but not while the item runs, so work may
 * post more work. A pool thread registers the pool as its current scheduler, and code running
 * there posts back to the pool through it. Shutdown lets the workers empty their queue before they
 * end, while Clear throws the frame queue away.
 */
#include "foundation/tasks/Scheduler.h"

#include <algorithm>

#include "foundation/errors/ErrorReporter.h"
#include "foundation/time/Clock.h"

namespace Zentor::Commons {
namespace {

thread_local Scheduler* currentScheduler = nullptr;
thread_local WorkerPool* currentPool = nullptr;

// More threads than this would mean that blocking waits form a chain that never ends; refuse to grow further.
constexpr unsigned MaximumWorkerThreads = 256;

// Keeps an exception from leaving a worker's thread function, which would terminate the process,
// and from cutting RunPending short.
void RunReporting(std::function<void()>& work, std::string_view context) {
    try {
        work();
    } catch (...) {
        ReportError(std::current_exception(), context);
    }
}

}  // namespace

Scheduler* Scheduler::Current() noexcept {
    return currentScheduler;
}

Scheduler* Scheduler::SetCurrent(Scheduler* scheduler) noexcept {
    auto* previous = currentScheduler;
    currentScheduler = scheduler;
    return previous;
}

void FrameScheduler::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void FrameScheduler::PostAt(std::int64_t dueTicks, std::function<void()> work) {
    std::lock_guard lock(_mutex);
    // The counter settles ties: two delays due at 500 with orders 1 and 2 come out in the order
    // they were posted.
    _timers.push(Timer{dueTicks, ++_timerOrder, std::move(work)});
}

std::size_t FrameScheduler::RunPending() {
    // Read once, so a delay that running work adds waits for the next call, even if it is due
    // already.
    auto now = Clock::Current().UtcTicks();
    {
        // Delays that are due join the queue in the order of their due times.
        std::lock_guard lock(_mutex);
        while (!_timers.empty() && _timers.top().Due <= now) {
            // top() is const, hence the cast. Only Work is moved out; Due and Order, which pop()
            // compares, stay intact.
            _queue.push_back(std::move(const_cast<Timer&>(_timers.top()).Work));
            _timers.pop();
        }
    }
    std::size_t count = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty()) {
                return count;
            }
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        RunReporting(work, "frame scheduler");
        ++count;
    }
}

bool FrameScheduler::HasPending() const {
    std::lock_guard lock(_mutex);
    return !_queue.empty() || !_timers.empty();
}

std::optional<std::int64_t> FrameScheduler::NextDueTicks() const {
    std::lock_guard lock(_mutex);
    if (_timers.empty()) {
        return std::nullopt;
    }
    return _timers.top().Due;
}

void FrameScheduler::Clear() {
    // Destroyed outside the lock: dropping work may end coroutines whose waiters post again, and what they post is
    // dropped in turn until nothing is left.
    for (;;) {
        std::deque<std::function<void()>> queue;
        decltype(_timers) timers;
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty() && _timers.empty()) {
                return;
            }
            queue.swap(_queue);
            timers.swap(_timers);
        }
    }
}

FrameScheduler& FrameScheduler::Main() {
    static FrameScheduler scheduler;
    return scheduler;
}

WorkerPool::WorkerPool(unsigned threadCount) {
    std::lock_guard lock(_mutex);
    for (unsigned i = 0; i < std::max(1u, threadCount); ++i) {
        StartThread();
    }
}

WorkerPool::~WorkerPool() {
    Shutdown();
}

void WorkerPool::StartThread() {
    _threads.emplace_back([this] { RunThread(); });
}

void WorkerPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so that a worker which has just found nothing to do can't miss the
        // wake-up that follows.
        _stopping = true;
    }
    _wake.notify_all();
    // Threads may be started while others finish their last work; join until none is left.
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            // Taken out so that joining happens without the lock, which the workers need in order
            // to finish.
            threads.swap(_threads);
        }
        if (threads.empty()) {
            return;
        }
        for (auto& thread : threads) {
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach();
            } else {
                thread.join();
            }
        }
        threads.clear();
    }
}

bool WorkerPool::IsBusy() {
    std::lock_guard lock(_mutex);
    // A started thread counts as busy until it first waits in RunThread, since _idle is raised
    // only there.
    return !_queue.empty() || _idle < _threads.size();
}

void WorkerPool::BeginBlocking() {
    std::lock_guard lock(_mutex);
    ++_blocked;
    // With no idle thread, nobody might be left to run the work this wait depends on. If both
    // threads of a pool of two are working and one starts to wait, a third is started; with one
    // idle, none is. Extra threads stay until Shutdown.
    if (_idle == 0 && !_stopping && _threads.size() < MaximumWorkerThreads) {
        StartThread();
    }
}

void WorkerPool::EndBlocking() {
    std::lock_guard lock(_mutex);
    --_blocked;
}

void WorkerPool::RunThread() {
    currentPool = this;
    Scheduler::SetCurrent(this);
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            ++_idle;
            // The condition is checked before sleeping too, so work posted earlier is found
            // without a notification.
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            --_idle;
            if (_queue.empty()) {
                return;  // stopping, and nothing left to finish
            }
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        RunReporting(work, "worker pool");
    }
}

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may give 0 when it can't tell, which becomes 2; 6 stays 6 and 16
    // becomes 8.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    return pool;
}

WorkerPool* WorkerPool::OfCurrentThread() noexcept {
    return currentPool;
}

}  // namespace Zentor::Commons
