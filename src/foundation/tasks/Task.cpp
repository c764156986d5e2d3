/*
 * Settles how a coroutine's wait ends and how its outcome reaches those who wait. A wait is
 * recorded as a Suspension, and whichever of waker and cancellation claims it first decides what
 * becomes of the frame. Outcomes live in StateBase, where Complete accepts the first one, wakes
 * blocked threads and then runs the continuations on the completing thread. Locks are released
 * before frames are destroyed or continuations run, since both may take the same locks again.
 */
#include "foundation/tasks/Task.h"

#include "foundation/errors/ErrorReporter.h"
#include "foundation/time/Clock.h"

namespace Zentor::Commons {
namespace TaskDetail {
namespace {

/// A suspension handed to a scheduler. Work that the scheduler drops without running it (a queue cleared at quit, a
/// pool that has stopped) would leave the coroutine suspended with nothing left to end it: it is destroyed instead.
class QueuedSuspension {
public:
    explicit QueuedSuspension(std::shared_ptr<Suspension> suspension) : _suspension(std::move(suspension)) {}
    ~QueuedSuspension() { _suspension->Cancel(); }
    // std::function needs a copyable callable, so the queued lambdas hold this through a
    // shared_ptr; Cancel then runs once, when the last copy goes.
    QueuedSuspension(const QueuedSuspension&) = delete;
    QueuedSuspension& operator=(const QueuedSuspension&) = delete;

    Suspension& Get() const noexcept { return *_suspension; }

private:
    std::shared_ptr<Suspension> _suspension;
};

}  // namespace

void CancelLink::Cancel() {
    std::shared_ptr<Suspension> suspension;
    {
        std::lock_guard lock(Mutex);
        // The promise can't go away while the lock is held, because its destructor takes the lock
        // first. Null means the coroutine has ended.
        if (Promise) {
            suspension = Promise->RequestCancel();
        }
    }
    // Outside the lock: destroying the frame destroys the promise, which takes the lock to detach.
    if (suspension) {
        suspension->Cancel();
    }
}

void Suspension::Resume() {
    if (!TryClaim()) {
        return;
    }
    // RequestCancel may have set the flag and then lost the claim to this waker. Its Cancel does
    // nothing in that case, so the frame has to go here.
    if (_promise->IsCancelRequested()) {
        _handle.destroy();
        return;
    }
    // Comes before resume, which may run the coroutine to its end and destroy the promise.
    _promise->Forget(this);
    _handle.resume();
}

void Suspension::Cancel() {
    if (TryClaim()) {
        _handle.destroy();
    }
}

void Suspension::ResumeOn(Scheduler* scheduler) {
    if (scheduler) {
        // Once resumed it is claimed, and the queued suspension's end does nothing.
        scheduler->Post([queued = std::make_shared<QueuedSuspension>(shared_from_this())] { queued->Get().Resume(); });
    } else {
        Resume();
    }
}

PromiseBase::~PromiseBase() {
    std::lock_guard lock(_link->Mutex);
    _link->Promise = nullptr;
}

std::shared_ptr<Suspension> PromiseBase::Suspend(std::coroutine_handle<> handle) {
    auto suspension = std::make_shared<Suspension>(handle, this);
    bool cancelled;
    {
        // RequestCancel sets the flag before it takes this lock. So either it finds the new
        // suspension or the flag is seen here; if both happen, the claim lets only one act.
        std::lock_guard lock(_mutex);
        _current = suspension;
        cancelled = IsCancelRequested();
    }
    // Cancelled while it ran: end it as soon as it has suspended.
    if (cancelled) {
        if (auto* scheduler = Scheduler::Current()) {
            scheduler->Post([queued = std::make_shared<QueuedSuspension>(suspension)] { queued->Get().Cancel(); });
        }
    }
    return suspension;
}

void PromiseBase::Forget(const Suspension* suspension) {
    std::lock_guard lock(_mutex);
    if (_current.get() == suspension) {
        _current.reset();
    }
}

std::shared_ptr<Suspension> PromiseBase::RequestCancel() {
    _cancelRequested.store(true, std::memory_order_release);
    std::lock_guard lock(_mutex);
    return std::exchange(_current, nullptr);
}

void PromiseBase::BindTo(Lifetime& lifetime) {
    // Weak, so the lifetime doesn't keep the link of a finished coroutine alive.
    std::weak_ptr<CancelLink> link = _link;
    lifetime.OnEnd(
        [link] {
            if (auto alive = link.lock()) {
                alive->Cancel();
            }
        },
        std::weak_ptr<const void>(_link));
}

StateBase::~StateBase() {
    if (_status == Status::Failed && !_observed) {
        ReportError(_error, "a task failed and nobody waited for it");
    }
}

Status StateBase::CurrentStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

std::exception_ptr StateBase::Error() const {
    std::lock_guard lock(_mutex);
    // Reading the error counts as looking at it, so the destructor won't report it.
    const_cast<StateBase*>(this)->_observed = true;
    return _error;
}

bool StateBase::AddContinuation(std::function<void()> continuation) {
    std::lock_guard lock(_mutex);
    // Complete sets _done and takes the list under the same lock, so a continuation is either run
    // by it or refused here, and then the caller must go on by itself.
    if (_done.load(std::memory_order_relaxed)) {
        return false;
    }
    _continuations.push_back(std::move(continuation));
    return true;
}

void StateBase::Wait() {
    if (IsDone()) {
        return;
    }
    // Announced before sleeping, so the pool can start a replacement; otherwise two workers
    // waiting for tasks queued behind them would block a pool of two for good.
    auto* pool = WorkerPool::OfCurrentThread();
    if (pool) {
        pool->BeginBlocking();
    }
    {
        std::unique_lock lock(_mutex);
        _doneSignal.wait(lock, [this] { return _done.load(std::memory_order_relaxed); });
    }
    if (pool) {
        pool->EndBlocking();
    }
}

void StateBase::ThrowIfFailed() {
    std::exception_ptr error;
    Status status;
    {
        std::lock_guard lock(_mutex);
        _observed = true;
        error = _error;
        status = _status;
    }
    if (status == Status::Canceled) {
        if (error) {
            std::rethrow_exception(error);
        }
        throw OperationCanceledException();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

bool StateBase::TryFail(std::exception_ptr error) {
    return Complete(Status::Failed, std::move(error), [] {});
}

bool StateBase::TryCancel() {
    return Complete(Status::Canceled, nullptr, [] {});
}

void StateBase::RequestCancel() {
    if (Link) {
        Link->Cancel();
    }
}

bool StateBase::Complete(Status status, std::exception_ptr error, const std::function<void()>& store) {
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(_mutex);
        if (_done.load(std::memory_order_relaxed)) {
            return false;
        }
        // Stored before _done is set with release order, so whoever sees IsDone return true also
        // sees the value.
        store();
        _status = status;
        _error = std::move(error);
        continuations.swap(_continuations);
        _done.store(true, std::memory_order_release);
    }
    _doneSignal.notify_all();
    if (!continuations.empty()) {
        // Whoever continues receives the result, and with it the error.
        std::lock_guard lock(_mutex);
        _observed = true;
    }
    for (auto& continuation : continuations) {
        continuation();
    }
    return true;
}

}  // namespace TaskDetail

Task<> CompletedTask() {
    TaskSource<> source;
    source.TrySetResult();
    return source.GetTask();
}

Task<> Delay(std::chrono::nanoseconds duration) {
    TaskSource<> source;
    // One tick is 100 ns: 1.5 ms gives 15000 ticks, 250 ns gives 2, and a negative duration counts
    // as 0.
    auto ticks = std::max<std::int64_t>(0, duration.count() / 100);
    FrameScheduler::Main().PostAt(Clock::Current().UtcTicks() + ticks, [source]() mutable { source.TrySetResult(); });
    return source.GetTask();
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            // Waiting in turn takes only as long as the slowest, as the tasks run independently of
            // this loop: delays of 3 s and 1 s take 3 s, not 4.
            co_await task;
        } catch (...) {
            // First by position, not by time: if task 0 fails after 5 s and task 1 after 1 s, task
            // 0's error is thrown and the other is dropped.
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace Zentor::Commons
