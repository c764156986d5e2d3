// Where new Guids come from. Each thread has its own source, so a test or the offline back-end can make one thread's
// Guids predictable without touching the others.
#pragma once

#include "foundation/identity/Guid.h"

#include <memory>

namespace Zentor::Commons {

class GuidAdapter {
public:
    virtual ~GuidAdapter() = default;

    /// A random (version 4) Guid from the system's secure random source.
    virtual Guid GenerateNew();

    /// The calling thread's source; a plain GuidAdapter until SetCurrent replaces it.
    static GuidAdapter& Current();
    /// Replaces the calling thread's source; null restores a plain one.
    static void SetCurrent(std::shared_ptr<GuidAdapter> adapter);
    static void Reset() { SetCurrent(nullptr); }
    /// A new Guid from the calling thread's source.
    static Guid NewGuid() { return Current().GenerateNew(); }
};

}  // namespace Zentor::Commons
