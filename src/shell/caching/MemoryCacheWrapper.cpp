/*
 * Keeps JSON values in a hash map, each beside an optional expiry moment that is compared with the
 * clock on every validity check. Nothing here sweeps out expired entries: Get hides them, while
 * ContainsKey still finds them until Set replaces or Delete removes them.
 */
#include "shell/caching/MemoryCacheWrapper.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

namespace Zentor::Tidereach::Game {

void MemoryCache::Set(const std::string& key, boost::json::value value,
                      std::optional<Commons::DateTime> expirationDate) {
    CheckCacheKey(key);
    if (value.is_null()) {
        throw Commons::ArgumentNullException("value");
    }
    _entries.insert_or_assign(key, Entry{std::move(value), expirationDate});
}

std::optional<boost::json::value> MemoryCache::Get(const std::string& key) const {
    if (!HasValidValue(key)) {
        return std::nullopt;
    }
    return _entries.at(key).Value;
}

bool MemoryCache::HasValidValue(const std::string& key) const {
    CheckCacheKey(key);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        return false;
    }
    const auto& expiration = found->second.ExpirationDate;
    // The expiry moment itself already counts as expired: an entry that ends at 12:00:00 is no
    // longer valid at 12:00:00.
    return !expiration || Commons::DateTimeProvider::UtcNow() < *expiration;
}

bool MemoryCache::ContainsKey(const std::string& key) const {
    CheckCacheKey(key);
    return _entries.contains(key);
}

void MemoryCache::Delete(const std::string& key) {
    CheckCacheKey(key);
    _entries.erase(key);
}

}  // namespace Zentor::Tidereach::Game
