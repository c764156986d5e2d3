// Waits for a condition without blocking the main thread: the condition runs on a worker, and the pause between two
// checks is a delay on the game's clock, so no thread spins while it waits.
#pragma once

#include "foundation/tasks/Task.h"

#include <coroutine>
#include <functional>
#include <stop_token>

namespace Zentor::Tidereach::Game {

class TaskHelper {
public:
    /// Completes once condition() is true. It is checked at once, then every frequency milliseconds (0: every frame);
    /// what it reads must be safe to read from a worker. The task fails with the condition's own error, with
    /// TimeoutException once timeout milliseconds have passed (-1: never), and with OperationCanceledException when
    /// the token is stopped; in each case the polling stops.
    static Commons::Task<> WaitUntil(std::function<bool()> condition, std::stop_token token = {}, int frequency = 25,
                                     int timeout = -1);
};

/// Awaiting it completes at once and stays on the thread that awaited: a marker for code that is already where it
/// must be.
struct BringToMainThread {
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<> /*handle*/) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace Zentor::Tidereach::Game
