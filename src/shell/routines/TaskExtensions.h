// Bridges between tasks, routines and time-outs.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Task.h"
#include "foundation/time/DateTime.h"

#include <exception>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

namespace TaskExtensionsDetail {

/// Completes source with true once task has ended, whichever way it ended.
template <class T>
Commons::Task<> WatchCompletion(Commons::Task<T> task, std::shared_ptr<Commons::TaskSource<bool>> source) {
    try {
        co_await task;
    } catch (...) {  // NOLINT(bugprone-empty-catch): only the ending matters here; the caller reads the outcome
    }
    source->TrySetResult(true);
}

/// Completes source with false once timeout has passed on the game's clock.
Commons::Task<> WatchTimeout(Commons::TimeSpan timeout, std::shared_ptr<Commons::TaskSource<bool>> source);

}  // namespace TaskExtensionsDetail

class TaskExtensions {
public:
    /// Completes once task has ended; TimeoutException when timeout passes first. A task that has ended counts as
    /// ended even at the very moment of the time-out, and even with a zero time-out. Nothing polls: the wait ends
    /// on the task's own completion or on one timer of the frame scheduler.
    template <class T>
    static Commons::Task<> WaitUntilFinishedOrTimeoutAsync(Commons::Task<T> task, Commons::TimeSpan timeout) {
        if (task.IsCompleted()) {
            co_return;
        }
        if (timeout.Ticks() <= 0) {
            throw Commons::TimeoutException("The operation has timed out.");
        }
        auto source = std::make_shared<Commons::TaskSource<bool>>();
        auto watcher = TaskExtensionsDetail::WatchCompletion(task, source);
        auto timer = TaskExtensionsDetail::WatchTimeout(timeout, source);
        bool finished = co_await source->GetTask();
        // Whichever lost the race is still waiting: end it, so that neither its frame nor the timer outlives the wait.
        watcher.Cancel();
        timer.Cancel();
        if (!finished && !task.IsCompleted()) {
            throw Commons::TimeoutException("The operation has timed out.");
        }
    }

    /// Waits for task within timeout; the task's own error is passed on.
    static Commons::Task<> WithTimeout(Commons::Task<> task, Commons::TimeSpan timeout) {
        co_await WaitUntilFinishedOrTimeoutAsync(task, timeout);
        co_await task;
    }

    /// The task's result within timeout; the task's own error is passed on.
    template <class T>
    static Commons::Task<T> WithTimeout(Commons::Task<T> task, Commons::TimeSpan timeout) {
        co_await WaitUntilFinishedOrTimeoutAsync(task, timeout);
        co_return co_await task;
    }

    /// A routine that checks once a frame whether task has ended, and then logs its error if it failed.
    static Commons::Task<> AsRoutine(Commons::Task<> task);

    /// Logs the error of a task that has failed; nothing for any other task.
    static void TryLogException(const Commons::Task<>& task);

    /// Logs error (message, line break, stack trace), then, when includeInner, each error nested in it in turn.
    static void LogException(const std::exception_ptr& error, bool includeInner);
};

}  // namespace Zentor::Tidereach::Game
