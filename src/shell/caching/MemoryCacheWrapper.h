// The process's cache: values in memory, each with an optional expiry, lost at quit. The resource exchange counts the
// day's purchases in it.
#pragma once

#include "foundation/time/DateTime.h"
#include "shell/caching/TableCacheWrapper.h"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <unordered_map>

namespace Zentor::Tidereach::Game {

/// The raw table, without a lock of its own. A value without expiry stays until it is replaced or deleted; replacing
/// or deleting a value drops its old expiry too.
class MemoryCache {
public:
    static constexpr const char* EXPIRATION_KEY_SUFFIX = "_ExpirationDate";

    void Set(const std::string& key, boost::json::value value, std::optional<Commons::DateTime> expirationDate);
    /// The value while it is valid, else none.
    std::optional<boost::json::value> Get(const std::string& key) const;
    /// Present and not expired.
    bool HasValidValue(const std::string& key) const;
    /// Present, expired or not.
    bool ContainsKey(const std::string& key) const;
    void Delete(const std::string& key);

private:
    struct Entry {
        boost::json::value Value;
        std::optional<Commons::DateTime> ExpirationDate;
    };
    std::unordered_map<std::string, Entry> _entries;
};

/// The process's cache contract over a MemoryCache.
class MemoryCacheWrapper final : public TableCacheWrapper<MemoryCache> {
public:
    MemoryCacheWrapper() = default;
};

}  // namespace Zentor::Tidereach::Game
