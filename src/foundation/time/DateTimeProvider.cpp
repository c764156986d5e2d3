#include "foundation/time/DateTimeProvider.h"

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

void DateTimeProvider::SetUtcNow(DateTime value) {
    DateTimeProviderState::PinnedUtcNow = value;
}

void DateTimeProvider::Reset() {
    DateTimeProviderState::PinnedUtcNow = DateTime::MinValue;
}

}  // namespace Zentor::Commons
