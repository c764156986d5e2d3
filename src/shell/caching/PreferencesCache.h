// A cache whose values and expiry survive a restart: entries live in the device's preference store as JSON text, each
// with an optional companion key holding the moment it expires.
#pragma once

#include "foundation/caching/CacheBase.h"
#include "foundation/time/DateTime.h"

#include <boost/json/value.hpp>

#include <mutex>
#include <optional>
#include <string>

namespace Zentor::Engine {
class PreferenceStore;
}

namespace Zentor::Tidereach::Game {

/// The raw entries in the store. An entry without an expiry key stays until it is replaced or deleted; the expiry is
/// written as invariant UTC text, so a change of the device's language can't make it unreadable.
class PreferencesCache {
public:
    static constexpr const char* ExpirationKeySuffix = "_ExpirationDate";

    explicit PreferencesCache(Engine::PreferenceStore& store) : _store(&store) {}

    /// Replaces the entry; an earlier expiry goes with the old value.
    void Set(const std::string& key, const boost::json::value& value, std::optional<Commons::DateTime> expirationDate);
    /// The stored value while it is valid. Corrupt text raises FormatException.
    std::optional<boost::json::value> Get(const std::string& key) const;
    /// The key exists and has not expired.
    bool HasValidValue(const std::string& key) const;
    /// Removes the entry and its expiry.
    void Delete(const std::string& key);
    /// The key exists, expired or not.
    bool ContainsKey(const std::string& key) const;

private:
    Engine::PreferenceStore* _store;
};

/// The cache contract over a preference store. The store is not thread-safe, so every operation, not only the
/// read-modify-write ones, runs under the one lock.
class PreferencesCacheWrapper final : public Commons::CacheBase {
public:
    explicit PreferencesCacheWrapper(Engine::PreferenceStore& store) : _preferencesCache(store) {}

    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override;
    std::optional<boost::json::value> GetValue(const std::string& key) override;
    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override;
    void Delete(const std::string& key) override;
    bool ContainsKey(const std::string& key) override;
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override;
    void Release(const std::string& key, const std::string& token) override;

private:
    std::int64_t AddToCounter(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                              std::int64_t initialValue);
    void Store(const std::string& key, const boost::json::value& value, std::optional<Commons::TimeSpan> expiration);

    PreferencesCache _preferencesCache;
    std::mutex _lock;
};

}  // namespace Zentor::Tidereach::Game
