/*
 * Keeps one process-wide clock behind a mutex and lets it be replaced. The pointer and the mutex
 * are function-local statics, built on first use, so start-up order between source files does not
 * matter.
 */
#include "foundation/time/Clock.h"

#include <chrono>
#include <mutex>

namespace Zentor::Commons {
namespace {

// Ticks between 0001-01-01 and the Unix epoch.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

std::shared_ptr<Clock>& InstalledClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::int64_t SystemClock::UtcTicks() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 ns, hence the division by 100.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

Clock& Clock::Current() {
    std::lock_guard lock(ClockMutex());
    return *InstalledClock();
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(ClockMutex());
    // The stored pointer is never left null, which Current relies on when it dereferences it.
    InstalledClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace Zentor::Commons
