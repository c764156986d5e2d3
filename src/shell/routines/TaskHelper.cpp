/*
 * WaitUntil is a plain function, so bad arguments throw from the call itself and not through the
 * task. Poll then alternates a check on a worker with a delay until the condition holds or throws,
 * the token is stopped or the deadline passes.
 */
#include "shell/routines/TaskHelper.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

namespace TaskHelperDetail {

void CheckArguments(const std::function<bool()>& condition, int frequency, int timeout) {
    if (!condition) {
        throw Commons::ArgumentNullException("condition");
    }
    if (frequency < 0) {
        throw Commons::ArgumentOutOfRangeException("frequency", "The polling step cannot be negative.");
    }
    if (timeout < -1) {
        throw Commons::ArgumentOutOfRangeException("timeout", "The time-out is -1 or a number of milliseconds.");
    }
}

void ThrowIfStopped(const std::stop_token& token) {
    if (token.stop_requested()) {
        throw Commons::OperationCanceledException();
    }
}

Commons::Task<> Poll(std::shared_ptr<const std::function<bool()>> condition, std::stop_token token, int frequency,
                     int timeout) {
    // Stays empty for a time-out of -1, which turns off both the deadline test and the shortening
    // of the step.
    std::optional<std::int64_t> deadline;
    if (timeout >= 0) {
        deadline = Commons::Clock::Current().UtcTicks() + timeout * Commons::Clock::TicksPerMillisecond;
    }
    while (true) {
        ThrowIfStopped(token);
        bool holds = co_await Commons::RunOnWorker([condition] { return (*condition)(); });
        if (holds) {
            co_return;
        }
        // A stop can arrive while the worker runs. Testing again here lets it win over a time-out,
        // but a condition that came true has already ended the wait.
        ThrowIfStopped(token);
        auto now = Commons::Clock::Current().UtcTicks();
        if (deadline && now >= *deadline) {
            throw Commons::TimeoutException("The condition was not met within " + std::to_string(timeout) + " ms.");
        }
        auto step = frequency * Commons::Clock::TicksPerMillisecond;
        // The last pause ends at the deadline: with frequency 25 and timeout 60, instant checks
        // fall near 0, 25, 50 and 60 ms, and the one at 60 still succeeds if it holds.
        if (deadline) {
            step = std::min(step, *deadline - now);
        }
        // A step of zero still waits for the next frame, so that the wait never spins.
        co_await Commons::Delay(std::chrono::nanoseconds(step * 100));
    }
}

}  // namespace TaskHelperDetail

Commons::Task<> TaskHelper::WaitUntil(std::function<bool()> condition, std::stop_token token, int frequency,
                                      int timeout) {
    TaskHelperDetail::CheckArguments(condition, frequency, timeout);
    // The worker calls share this one callable, and the pointer each captures keeps it alive.
    return TaskHelperDetail::Poll(std::make_shared<const std::function<bool()>>(std::move(condition)), std::move(token),
                                  frequency, timeout);
}

}  // namespace Zentor::Tidereach::Game
