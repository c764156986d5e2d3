/*
 * Checks a cache by a round trip under one key fixed at construction.
 */
#include "foundation/caching/CacheBase.h"

#include "foundation/identity/GuidAdapter.h"

namespace Zentor::Commons {

CacheBase::CacheBase() : _heartbeatKey(GuidAdapter::NewGuid().ToString()) {}

bool CacheBase::IsHealthy() {
    Set(_heartbeatKey, _heartbeatKey);
    // A lost write reads back as an empty string, so the result is false.
    return Get<std::string>(_heartbeatKey) == _heartbeatKey;
}

}  // namespace Zentor::Commons
