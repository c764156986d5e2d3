/*
 * Holds the checks the cache tables share: a key must not be empty, and a counter must be a JSON
 * integer that fits a signed 64-bit number.
 */
#include "shell/caching/TableCacheWrapper.h"

#include <limits>

namespace Zentor::Tidereach::Game {

void CheckCacheKey(const std::string& key) {
    if (key.empty()) {
        throw Commons::ArgumentNullException("key");
    }
}

std::int64_t ReadCacheCounter(const std::string& key, const boost::json::value& value) {
    if (value.is_int64()) {
        return value.as_int64();
    }
    // An unsigned value passes up to 9223372036854775807; one more is refused.
    if (value.is_uint64() &&
        value.as_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(value.as_uint64());
    }
    throw Commons::InvalidCastException("The value under '" + key + "' is not a whole number.");
}

}  // namespace Zentor::Tidereach::Game
