// The process's cache: values in memory, each with an optional expiry, lost at quit. The resource exchange counts the
// day's purchases in it.
#pragma once

#include "foundation/caching/CacheBase.h"
#include "foundation/time/DateTime.h"

#include <boost/json/value.hpp>

#include <mutex>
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

/// The cache contract over a MemoryCache. Every operation runs under the one lock, since workers read and count too.
class MemoryCacheWrapper final : public Commons::CacheBase {
public:
    MemoryCacheWrapper() = default;

    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override;
    std::optional<boost::json::value> GetValue(const std::string& key) override;
    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    void Delete(const std::string& key) override;
    /// Present and not expired, as the contract has it.
    bool ContainsKey(const std::string& key) override;
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override;
    void Release(const std::string& key, const std::string& token) override;

private:
    std::int64_t AddToCounter(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                              std::int64_t initialValue);
    void Store(const std::string& key, boost::json::value value, std::optional<Commons::TimeSpan> expiration);

    MemoryCache _memoryCache;
    std::mutex _lock;
};

}  // namespace Zentor::Tidereach::Game
