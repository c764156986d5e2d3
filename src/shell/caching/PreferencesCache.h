// A cache whose values and expiry survive a restart: entries live in the device's preference store as JSON text, each
// with an optional companion key holding the moment it expires.
#pragma once

#include "foundation/time/DateTime.h"
#include "shell/caching/TableCacheWrapper.h"

#include <boost/json/value.hpp>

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

/// The cache contract over a preference store.
class PreferencesCacheWrapper final : public TableCacheWrapper<PreferencesCache> {
public:
    explicit PreferencesCacheWrapper(Engine::PreferenceStore& store) : TableCacheWrapper(store) {}
};

}  // namespace Zentor::Tidereach::Game
