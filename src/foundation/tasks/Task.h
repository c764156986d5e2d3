// Task<T>: the game's one coroutine type, for asynchronous operations and frame-stepped routines alike.
//
// - A task starts at once and runs until its first real wait.
// - `co_await task` gives its value or rethrows its error; the awaiting coroutine resumes through the scheduler of the
//   thread that awaited (the main thread's frame queue, or the worker pool).
// - A member coroutine of an object that owns a Lifetime (or a coroutine whose first parameter is such an object or a
//   Lifetime&) is bound to it: once the owner ends, the coroutine is never resumed again and its frame is destroyed.
//   Waiting for it then fails with OperationCanceledException.
// - Cancelling a coroutine (or destroying it through its owner) also cancels the task it is waiting for, when nobody
//   else holds that task.
// - A failed task that nobody ever looked at is reported through ReportError when it is dropped.
// - A lambda coroutine keeps its captures in the closure, not in the coroutine: keep the closure alive while the
//   coroutine runs, or pass what it needs as (by-value) parameters.
#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/errors/Exceptions.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Commons {

template <class T = void>
class Task;
template <class T = void>
class TaskSource;

namespace TaskDetail {

class PromiseBase;

/// Ties a coroutine to whatever may cancel it (its owner's lifetime, Task::Cancel) without keeping it alive.
struct CancelLink {
    std::mutex Mutex;
    PromiseBase* Promise = nullptr;

    void Cancel();
};

/// One suspension of one coroutine. Whoever claims it first (the waker or a cancellation) decides: resume or destroy.
class Suspension : public std::enable_shared_from_this<Suspension> {
public:
    Suspension(std::coroutine_handle<> handle, PromiseBase* promise) : _handle(handle), _promise(promise) {}

    /// Resumes the coroutine, or destroys it if it has been cancelled meanwhile. Does nothing if already claimed.
    void Resume();
    /// Takes the suspension back for the coroutine itself; false when a waker or a cancellation has it already.
    bool TryClaim() noexcept { return !_claimed.exchange(true, std::memory_order_acq_rel); }
    /// Destroys the suspended coroutine. Does nothing if already claimed.
    void Cancel();
    /// Resumes through scheduler, or inline when it is null.
    void ResumeOn(Scheduler* scheduler);

private:
    std::atomic<bool> _claimed{false};
    std::coroutine_handle<> _handle;
    PromiseBase* _promise;
};

/// What every promise of ours shares: cancellation and the record of its current suspension.
class PromiseBase {
public:
    PromiseBase() : _link(std::make_shared<CancelLink>()) { _link->Promise = this; }
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    /// Called by an awaitable in await_suspend: records the suspension that its waker must resume.
    std::shared_ptr<Suspension> Suspend(std::coroutine_handle<> handle);
    /// Forgets suspension once it has been claimed.
    void Forget(const Suspension* suspension);

    bool IsCancelRequested() const noexcept { return _cancelRequested.load(std::memory_order_acquire); }
    const std::shared_ptr<CancelLink>& Link() const noexcept { return _link; }

protected:
    void BindTo(Lifetime& lifetime);

private:
    friend struct CancelLink;
    friend class Suspension;
    /// Marks the coroutine cancelled and hands back its current suspension, if it has one, to be cancelled.
    std::shared_ptr<Suspension> RequestCancel();

    std::shared_ptr<CancelLink> _link;
    std::mutex _mutex;
    std::shared_ptr<Suspension> _current;
    std::atomic<bool> _cancelRequested{false};
};

enum class Status { Running, Succeeded, Failed, Canceled };

/// The shared result of one task.
class StateBase {
public:
    virtual ~StateBase();

    bool IsDone() const noexcept { return _done.load(std::memory_order_acquire); }
    Status CurrentStatus() const;
    std::exception_ptr Error() const;

    /// Runs continuation once the task is done; false (and nothing registered) when it is done already.
    bool AddContinuation(std::function<void()> continuation);
    /// Blocks the calling thread until done.
    void Wait();
    /// Throws the task's error, if it failed or was cancelled.
    void ThrowIfFailed();

    bool TryFail(std::exception_ptr error);
    bool TryCancel();
    /// Cancels the coroutine that computes this task (if any).
    void RequestCancel();

    std::shared_ptr<CancelLink> Link;
    std::atomic<int> Handles{0};

protected:
    /// Completes with status, running the continuations; false when already done. Call with the lock not held.
    bool Complete(Status status, std::exception_ptr error, const std::function<void()>& store);
    bool BeginStore();

    mutable std::mutex _mutex;

private:
    std::condition_variable _doneSignal;
    std::atomic<bool> _done{false};
    bool _observed = false;
    Status _status = Status::Running;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

template <class T>
class State final : public StateBase {
public:
    bool TrySucceed(T value) {
        return Complete(Status::Succeeded, nullptr, [&] { _value.emplace(std::move(value)); });
    }
    /// The value, moved out when take is set.
    T Result(bool take) {
        ThrowIfFailed();
        if (take) {
            return std::move(*_value);
        }
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class State<void> final : public StateBase {
public:
    bool TrySucceed() {
        return Complete(Status::Succeeded, nullptr, [] {});
    }
    void Result(bool) { ThrowIfFailed(); }
};

/// Resumes the awaiting coroutine once state is done, through the scheduler of the thread that awaited.
template <class T>
class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<State<T>> state, bool take) : _state(std::move(state)), _take(take) {}
    TaskAwaiter(TaskAwaiter&& other) noexcept
        : _state(std::move(other._state)), _take(other._take), _suspended(std::exchange(other._suspended, false)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(TaskAwaiter&&) = delete;

    ~TaskAwaiter() {
        // The awaiting coroutine was destroyed while it waited: what it waited for is of no use to anyone else.
        // Only a task handed over whole (`co_await Load()`, `co_await std::move(task)`) is known to be ours: one
        // awaited by reference may be the only handle of a service that others wait on later.
        if (_take && _suspended && _state && !_state->IsDone() && _state->Handles.load() <= 1) {
            _state->RequestCancel();
        }
    }

    bool await_ready() const noexcept { return _state->IsDone(); }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        if constexpr (std::is_base_of_v<PromiseBase, Promise>) {
            auto suspension = handle.promise().Suspend(handle);
            auto* scheduler = Scheduler::Current();
            _suspended = true;
            if (_state->AddContinuation([suspension, scheduler] { suspension->ResumeOn(scheduler); })) {
                return true;  // from here on the coroutine may already run elsewhere: touch nothing
            }
            if (!suspension->TryClaim()) {
                return true;  // a cancellation has claimed it and destroys the frame
            }
            _suspended = false;
            handle.promise().Forget(suspension.get());
            return false;
        } else {
            auto* scheduler = Scheduler::Current();
            std::coroutine_handle<> plain = handle;
            return _state->AddContinuation([plain, scheduler] {
                if (scheduler) {
                    scheduler->Post([plain] { plain.resume(); });
                } else {
                    plain.resume();
                }
            });
        }
    }

    T await_resume() {
        _suspended = false;
        return _state->Result(_take && _state->Handles.load() <= 1);
    }

private:
    std::shared_ptr<State<T>> _state;
    bool _take;
    bool _suspended = false;
};

template <class T>
class Promise;

/// Ends a coroutine: releases its frame first, then publishes its result, so that nothing of the frame outlives it.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) noexcept {
        auto publish = handle.promise().TakePublisher();
        handle.destroy();
        publish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class PromiseCommon : public PromiseBase {
public:
    PromiseCommon() = default;
    /// A member coroutine of an object with a lifetime ends with that object.
    template <class Owner, class... Args>
        requires HasLifetime<Owner>
    explicit PromiseCommon(Owner& owner, Args&...) {
        BindTo(owner.GetLifetime());
    }
    template <class... Args>
    explicit PromiseCommon(Lifetime& lifetime, Args&...) {
        BindTo(lifetime);
    }

    ~PromiseCommon() {
        // Destroyed before finishing: the coroutine was cancelled.
        if (_state) {
            _state->TryCancel();
        }
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { _error = std::current_exception(); }

    /// The result leaves the frame with the state, which the final awaiter publishes after the frame is gone.
    std::function<void()> TakePublisher() noexcept {
        return [state = std::move(_state), error = _error, value = std::move(_value)]() mutable {
            if (error) {
                state->TryFail(error);
            } else if constexpr (std::is_void_v<T>) {
                (void)value;
                state->TrySucceed();
            } else {
                state->TrySucceed(std::move(*value));
            }
        };
    }

protected:
    std::shared_ptr<State<T>> _state = std::make_shared<State<T>>();
    std::exception_ptr _error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> _value{};
};

template <class T>
class Promise final : public PromiseCommon<T> {
public:
    using PromiseCommon<T>::PromiseCommon;
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->_value.emplace(std::forward<U>(value));
    }
};

template <>
class Promise<void> final : public PromiseCommon<void> {
public:
    using PromiseCommon<void>::PromiseCommon;
    void return_void() noexcept {}
};

}  // namespace TaskDetail

/// The handle of one asynchronous operation. Copies share the operation.
template <class T>
class Task {
public:
    using promise_type = TaskDetail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskDetail::State<T>> state) : _state(std::move(state)) { Hold(); }
    Task(const Task& other) : _state(other._state) { Hold(); }
    Task(Task&& other) noexcept : _state(std::move(other._state)) {}
    Task& operator=(Task other) noexcept {
        Release();
        _state = std::move(other._state);
        return *this;
    }
    ~Task() { Release(); }

    /// False for a default-made task.
    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsCompleted() const noexcept { return _state && _state->IsDone(); }
    bool IsSucceeded() const { return Status() == TaskDetail::Status::Succeeded; }
    bool IsFaulted() const { return Status() == TaskDetail::Status::Failed; }
    bool IsCanceled() const { return Status() == TaskDetail::Status::Canceled; }
    /// The error of a failed or cancelled task, else null.
    std::exception_ptr Error() const { return State().Error(); }

    /// Blocks until done. On the main thread only for work that doesn't need the main thread to finish.
    void Wait() const { State().Wait(); }
    /// Blocks until done and gives the value, or throws the error.
    T Get() const {
        State().Wait();
        return State().Result(false);
    }

    /// Cancels the coroutine behind this task: it is not resumed again, and waiting for it fails.
    void Cancel() const { State().RequestCancel(); }

    TaskDetail::TaskAwaiter<T> operator co_await() const& { return {CheckedState(), false}; }
    TaskDetail::TaskAwaiter<T> operator co_await() && { return {CheckedState(), true}; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto state = std::make_shared<TaskDetail::State<T>>();
        state->TrySucceed(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<TaskDetail::State<T>>();
        state->TryFail(std::move(error));
        return Task(std::move(state));
    }

private:
    TaskDetail::Status Status() const { return State().CurrentStatus(); }
    TaskDetail::State<T>& State() const { return *CheckedState(); }
    const std::shared_ptr<TaskDetail::State<T>>& CheckedState() const {
        if (!_state) {
            throw InvalidOperationException("The task is empty.");
        }
        return _state;
    }
    void Hold() {
        if (_state) {
            _state->Handles.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void Release() {
        if (_state) {
            _state->Handles.fetch_sub(1, std::memory_order_relaxed);
        }
    }

    std::shared_ptr<TaskDetail::State<T>> _state;
};

/// A task that is already done.
Task<> CompletedTask();

/// Completes a task by hand: the bridge from callbacks to tasks.
template <class T>
class TaskSource {
public:
    TaskSource() : _state(std::make_shared<TaskDetail::State<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class... Value>
    bool TrySetResult(Value&&... value) {
        return _state->TrySucceed(std::forward<Value>(value)...);
    }
    bool TrySetException(std::exception_ptr error) { return _state->TryFail(std::move(error)); }
    bool TrySetCanceled() { return _state->TryCancel(); }

    template <class... Value>
    void SetResult(Value&&... value) {
        ThrowIfDone(TrySetResult(std::forward<Value>(value)...));
    }
    void SetException(std::exception_ptr error) { ThrowIfDone(TrySetException(std::move(error))); }

    bool IsDone() const noexcept { return _state->IsDone(); }

    /// Completes with what function returns, or with what it throws.
    template <class Function>
    void Complete(Function& function) {
        try {
            if constexpr (std::is_void_v<T>) {
                function();
                TrySetResult();
            } else {
                TrySetResult(function());
            }
        } catch (...) {
            TrySetException(std::current_exception());
        }
    }

private:
    static void ThrowIfDone(bool set) {
        if (!set) {
            throw InvalidOperationException("The task has already completed.");
        }
    }

    std::shared_ptr<TaskDetail::State<T>> _state;
};

/// Runs function on the worker pool; the task gives its result.
template <class Function>
auto RunOnWorker(Function function) -> Task<std::invoke_result_t<Function&>> {
    using Result = std::invoke_result_t<Function&>;
    TaskSource<Result> source;
    WorkerPool::Shared().Post([source, function = std::move(function)]() mutable { source.Complete(function); });
    return source.GetTask();
}

namespace TaskDetail {
template <class T>
struct TaskResult {
    using Type = T;
};
template <class T>
struct TaskResult<Task<T>> {
    using Type = T;
};
}  // namespace TaskDetail

/// Runs function on the worker pool and blocks until its result is there; its error is raised as it is. A function
/// that returns a task is waited for until that task has finished too.
template <class Function>
auto Sync(Function function) -> typename TaskDetail::TaskResult<std::invoke_result_t<Function&>>::Type {
    using Result = std::invoke_result_t<Function&>;
    if constexpr (std::is_same_v<Result, typename TaskDetail::TaskResult<Result>::Type>) {
        return RunOnWorker(std::move(function)).Get();
    } else {
        return RunOnWorker(std::move(function)).Get().Get();
    }
}

/// Queues function on the calling thread's scheduler (the frame queue on the main thread) and returns its task.
template <class Function>
auto RunFromCurrent(Function function) -> Task<std::invoke_result_t<Function&>> {
    using Result = std::invoke_result_t<Function&>;
    auto* scheduler = Scheduler::Current();
    if (!scheduler) {
        throw InvalidOperationException("The current thread has no scheduler to run the work on.");
    }
    TaskSource<Result> source;
    scheduler->Post([source, function = std::move(function)]() mutable { source.Complete(function); });
    return source.GetTask();
}

/// Completes after duration of the clock's time. It needs the main thread's frame scheduler to run.
Task<> Delay(std::chrono::nanoseconds duration);

/// Completes when every task has; fails with the first error met, after all have finished.
Task<> WhenAll(std::vector<Task<>> tasks);

namespace TaskDetail {

template <class T>
Task<T> PromiseCommon<T>::get_return_object() {
    _state->Link = Link();
    return Task<T>(_state);
}

}  // namespace TaskDetail

}  // namespace Zentor::Commons
