// The rules' and repositories' "now". A thread can pin it, so that tests and the offline back-end run at a fixed time
// without disturbing other threads.
#pragma once

#include "foundation/time/DateTime.h"

namespace Zentor::Commons {

class DateTimeProvider {
public:
    /// The calling thread's pinned time when it has one, otherwise the installed Clock's.
    static DateTime UtcNow();
    /// Pins the calling thread's time; DateTime::MinValue unpins it.
    static void SetUtcNow(DateTime value);
    /// Unpins the calling thread's time.
    static void Reset();
};

}  // namespace Zentor::Commons
