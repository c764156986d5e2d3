/*
 * Stores each value as serialized JSON under its own key and its expiry as text under a companion
 * key. Set and Delete touch both keys so that they stay in step; Get checks the expiry first and
 * parses the value only while it is valid. Reading never removes anything, so an expired entry
 * keeps its place in the store.
 */
#include "shell/caching/PreferencesCache.h"

#include "engine/platform/Storage.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace Zentor::Tidereach::Game {

namespace PreferencesCacheDetail {

// The expiry of "daily" lies under "daily_ExpirationDate", in the same store as the values.
std::string ExpirationKey(const std::string& key) {
    return key + PreferencesCache::ExpirationKeySuffix;
}

}  // namespace PreferencesCacheDetail

void PreferencesCache::Set(const std::string& key, const boost::json::value& value,
                           std::optional<Commons::DateTime> expirationDate) {
    CheckCacheKey(key);
    if (value.is_null()) {
        throw Commons::ArgumentNullException("value");
    }
    _store->SetString(key, boost::json::serialize(value));
    if (expirationDate) {
        _store->SetString(PreferencesCacheDetail::ExpirationKey(key), expirationDate->ToString());
    } else {
        // An expiry left over from the earlier value would otherwise end this one, which has none.
        _store->DeleteKey(PreferencesCacheDetail::ExpirationKey(key));
    }
}

std::optional<boost::json::value> PreferencesCache::Get(const std::string& key) const {
    if (!HasValidValue(key)) {
        return std::nullopt;
    }
    // The dereference below relies on HasValidValue having just found the key.
    auto text = _store->GetString(key);
    boost::system::error_code error;
    auto value = boost::json::parse(*text, error);
    if (error) {
        throw Commons::FormatException("The cached value under '" + key + "' is not JSON: " + error.message());
    }
    return value;
}

bool PreferencesCache::HasValidValue(const std::string& key) const {
    CheckCacheKey(key);
    if (!_store->HasKey(key)) {
        return false;
    }
    auto expiration = _store->GetString(PreferencesCacheDetail::ExpirationKey(key));
    if (!expiration) {
        return true;
    }
    auto moment = Commons::DateTime::TryParse(*expiration);
    // An unreadable expiry counts neither as expired nor as endless; it raises an error that names
    // the key.
    if (!moment) {
        throw Commons::FormatException("The expiry of the cached value under '" + key + "' cannot be read: '" +
                                       *expiration + "'.");
    }
    return Commons::DateTimeProvider::UtcNow() < *moment;
}

void PreferencesCache::Delete(const std::string& key) {
    CheckCacheKey(key);
    _store->DeleteKey(key);
    _store->DeleteKey(PreferencesCacheDetail::ExpirationKey(key));
}

bool PreferencesCache::ContainsKey(const std::string& key) const {
    CheckCacheKey(key);
    return _store->HasKey(key);
}

}  // namespace Zentor::Tidereach::Game
