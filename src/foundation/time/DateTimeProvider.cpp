#include "foundation/time/DateTimeProvider.h"

#include <ctime>

namespace Zentor::Commons {
namespace DateTimeProviderState {

// The minimum value means that the thread has not pinned its time.
thread_local DateTime PinnedUtcNow = DateTime::MinValue;

}  // namespace DateTimeProviderState

DateTime DateTimeProvider::UtcNow() {
    if (DateTimeProviderState::PinnedUtcNow != DateTime::MinValue) {
        return DateTimeProviderState::PinnedUtcNow;
    }
    return DateTime(Clock::Current().UtcTicks());
}

DateTime DateTimeProvider::LocalNow() {
    const DateTime utc = UtcNow();
    const TimeSpan offset = LocalOffset(utc);
    // At either end of the calendar the wall clock stays at the end rather than leaving the range.
    if (offset > TimeSpan::Zero && utc > DateTime::MaxValue - offset) {
        return DateTime::MaxValue;
    }
    if (offset < TimeSpan::Zero && utc - DateTime::MinValue < -offset) {
        return DateTime::MinValue;
    }
    return utc + offset;
}

TimeSpan DateTimeProvider::LocalOffset(DateTime utc) {
    const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixTimeSeconds());
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return TimeSpan::Zero;
    }
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void DateTimeProvider::SetUtcNow(DateTime value) {
    DateTimeProviderState::PinnedUtcNow = value;
}

void DateTimeProvider::Reset() {
    DateTimeProviderState::PinnedUtcNow = DateTime::MinValue;
}

}  // namespace Zentor::Commons
