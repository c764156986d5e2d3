/*
 * Waits for time-outs and tasks, and logs the errors of failed tasks. AsRoutine polls a task and
 * ends in TryLogException, which hands a failure to LogException to log together with its nested
 * errors.
 */
#include "shell/routines/TaskExtensions.h"

#include "engine/routines/Routine.h"
#include "shell/logging/Log.h"

#include <chrono>

namespace Zentor::Tidereach::Game {

Commons::Task<> TaskExtensionsDetail::WatchTimeout(Commons::TimeSpan timeout,
                                                   std::shared_ptr<Commons::TaskSource<bool>> source) {
    // A tick is 100 nanoseconds: 10,000 ticks become 1,000,000 ns, or 1 ms.
    co_await Commons::Delay(std::chrono::nanoseconds(timeout.Ticks() * 100));
    // WatchCompletion shares this source, and the first result set is the one that counts.
    source->TrySetResult(false);
}

Commons::Task<> TaskExtensions::AsRoutine(Commons::Task<> task) {
    while (!task.IsCompleted()) {
        co_await Engine::NextFrame();
    }
    TryLogException(task);
}

void TaskExtensions::TryLogException(const Commons::Task<>& task) {
    if (task.IsCompleted() && task.IsFaulted() && task.Error()) {
        LogException(task.Error(), true);
    }
}

void TaskExtensions::LogException(const std::exception_ptr& error, bool includeInner) {
    Log::Instance().Error(error);
    if (!includeInner) {
        return;
    }
    std::exception_ptr inner;
    // An exception_ptr can be inspected only by rethrowing it.
    try {
        std::rethrow_exception(error);
    } catch (const Commons::Exception& exception) {
        inner = exception.Inner();
    } catch (...) {  // NOLINT(bugprone-empty-catch): an error of another family carries no inner one
    }
    // An error A holding B, which holds C, is logged as A, B, C; the loop ends at the first error
    // without an inner one.
    while (inner) {
        Log::Instance().Error(inner);
        std::exception_ptr next;
        try {
            std::rethrow_exception(inner);
        } catch (const Commons::Exception& exception) {
            next = exception.Inner();
        } catch (...) {  // NOLINT(bugprone-empty-catch): as above
        }
        inner = next;
    }
}

}  // namespace Zentor::Tidereach::Game
