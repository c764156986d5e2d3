#include "shell/caching/PreferencesCache.h"

#include "engine/platform/Storage.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <limits>

namespace Zentor::Tidereach::Game {

namespace PreferencesCacheDetail {

std::string ExpirationKey(const std::string& key) {
    return key + PreferencesCache::ExpirationKeySuffix;
}

void CheckKey(const std::string& key) {
    if (key.empty()) {
        throw Commons::ArgumentNullException("key");
    }
}

std::int64_t ReadCounter(const std::string& key, const boost::json::value& value) {
    if (value.is_int64()) {
        return value.as_int64();
    }
    if (value.is_uint64() &&
        value.as_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(value.as_uint64());
    }
    throw Commons::InvalidCastException("The value under '" + key + "' is not a whole number.");
}

}  // namespace PreferencesCacheDetail

void PreferencesCache::Set(const std::string& key, const boost::json::value& value,
                           std::optional<Commons::DateTime> expirationDate) {
    PreferencesCacheDetail::CheckKey(key);
    if (value.is_null()) {
        throw Commons::ArgumentNullException("value");
    }
    _store->SetString(key, boost::json::serialize(value));
    if (expirationDate) {
        _store->SetString(PreferencesCacheDetail::ExpirationKey(key), expirationDate->ToString());
    } else {
        _store->DeleteKey(PreferencesCacheDetail::ExpirationKey(key));
    }
}

std::optional<boost::json::value> PreferencesCache::Get(const std::string& key) const {
    if (!HasValidValue(key)) {
        return std::nullopt;
    }
    auto text = _store->GetString(key);
    boost::system::error_code error;
    auto value = boost::json::parse(*text, error);
    if (error) {
        throw Commons::FormatException("The cached value under '" + key + "' is not JSON: " + error.message());
    }
    return value;
}

bool PreferencesCache::HasValidValue(const std::string& key) const {
    PreferencesCacheDetail::CheckKey(key);
    if (!_store->HasKey(key)) {
        return false;
    }
    auto expiration = _store->GetString(PreferencesCacheDetail::ExpirationKey(key));
    if (!expiration) {
        return true;
    }
    auto moment = Commons::DateTime::TryParse(*expiration);
    if (!moment) {
        throw Commons::FormatException("The expiry of the cached value under '" + key + "' cannot be read: '" +
                                       *expiration + "'.");
    }
    return Commons::DateTimeProvider::UtcNow() < *moment;
}

void PreferencesCache::Delete(const std::string& key) {
    PreferencesCacheDetail::CheckKey(key);
    _store->DeleteKey(key);
    _store->DeleteKey(PreferencesCacheDetail::ExpirationKey(key));
}

bool PreferencesCache::ContainsKey(const std::string& key) const {
    PreferencesCacheDetail::CheckKey(key);
    return _store->HasKey(key);
}

void PreferencesCacheWrapper::SetValue(const std::string& key, boost::json::value value,
                                       std::optional<Commons::TimeSpan> expiration) {
    std::lock_guard guard(_lock);
    Store(key, value, expiration);
}

std::optional<boost::json::value> PreferencesCacheWrapper::GetValue(const std::string& key) {
    std::lock_guard guard(_lock);
    return _preferencesCache.Get(key);
}

std::int64_t PreferencesCacheWrapper::Increment(const std::string& key, std::int64_t offset,
                                                std::optional<Commons::TimeSpan> expiration,
                                                std::int64_t initialValue) {
    return AddToCounter(key, offset, expiration, initialValue);
}

std::int64_t PreferencesCacheWrapper::Decrement(const std::string& key, std::int64_t offset,
                                                std::optional<Commons::TimeSpan> expiration,
                                                std::int64_t initialValue) {
    // Wrapping, as counters do everywhere in the game: the negation of the smallest offset is itself.
    return AddToCounter(key, static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(offset)), expiration,
                        initialValue);
}

void PreferencesCacheWrapper::Delete(const std::string& key) {
    std::lock_guard guard(_lock);
    _preferencesCache.Delete(key);
}

bool PreferencesCacheWrapper::ContainsKey(const std::string& key) {
    std::lock_guard guard(_lock);
    return _preferencesCache.HasValidValue(key);
}

bool PreferencesCacheWrapper::Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) {
    std::lock_guard guard(_lock);
    if (_preferencesCache.HasValidValue(key)) {
        return false;
    }
    Store(key, boost::json::value(token), expiration);
    return true;
}

void PreferencesCacheWrapper::Release(const std::string& key, const std::string& token) {
    std::lock_guard guard(_lock);
    auto held = _preferencesCache.Get(key);
    if (!held) {
        return;
    }
    if (!held->is_string() || held->as_string() != token) {
        throw Commons::ArgumentException("Token does not match the lock", "token");
    }
    _preferencesCache.Delete(key);
}

std::int64_t PreferencesCacheWrapper::AddToCounter(const std::string& key, std::int64_t offset,
                                                   std::optional<Commons::TimeSpan> expiration,
                                                   std::int64_t initialValue) {
    std::lock_guard guard(_lock);
    auto stored = _preferencesCache.Get(key);
    std::int64_t next = initialValue;
    if (stored) {
        auto current = PreferencesCacheDetail::ReadCounter(key, *stored);
        next = static_cast<std::int64_t>(static_cast<std::uint64_t>(current) + static_cast<std::uint64_t>(offset));
    }
    Store(key, boost::json::value(next), expiration);
    return next;
}

void PreferencesCacheWrapper::Store(const std::string& key, const boost::json::value& value,
                                    std::optional<Commons::TimeSpan> expiration) {
    std::optional<Commons::DateTime> expirationDate;
    if (expiration) {
        expirationDate = Commons::DateTimeProvider::UtcNow() + *expiration;
    }
    _preferencesCache.Set(key, value, expirationDate);
}

}  // namespace Zentor::Tidereach::Game
