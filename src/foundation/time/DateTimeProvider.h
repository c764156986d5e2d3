// The rules' and repositories' "now". A thread can pin it, so that tests and the offline back-end run at a fixed time
// without disturbing other threads.
#pragma once

#include "foundation/time/DateTime.h"

namespace Zentor::Commons {

class DateTimeProvider {
public:
    /// The calling thread's pinned time when it has one, otherwise the installed Clock's.
    static DateTime UtcNow();
    /// UtcNow as the system's time zone shows it on a wall clock: the date and time a player reads on the device,
    /// for authored moments that mean "from this local date" rather than a point in UTC.
    static DateTime LocalNow();
    /// How far the system's wall clock is ahead of UTC at that moment (negative west of Greenwich); zero when the
    /// system cannot tell.
    static TimeSpan LocalOffset(DateTime utc);
    /// Pins the calling thread's time; DateTime::MinValue unpins it.
    static void SetUtcNow(DateTime value);
    /// Unpins the calling thread's time.
    static void Reset();
};

}  // namespace Zentor::Commons
