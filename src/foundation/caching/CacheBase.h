// The base of the cache implementations: the contract plus a health check that writes and reads back a key of its own.
#pragma once

#include "foundation/caching/ICache.h"

#include <string>

namespace Zentor::Commons {

/// Anything whose health a status page or start-up check can ask about.
class IHealthCheckService {
public:
    virtual ~IHealthCheckService() = default;
    virtual bool IsHealthy() = 0;
};

class CacheBase : public ICache, public IHealthCheckService {
public:
    /// Stores the heartbeat key under itself, without expiry, and tells whether it reads back unchanged.
    bool IsHealthy() override;

protected:
    /// The heartbeat key is a new Guid from the calling thread's GuidAdapter, so that caches sharing a store do not
    /// read each other's heartbeats.
    CacheBase();

private:
    const std::string _heartbeatKey;
};

}  // namespace Zentor::Commons
