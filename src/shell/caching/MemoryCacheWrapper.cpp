#include "shell/caching/MemoryCacheWrapper.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

#include <limits>

namespace Zentor::Tidereach::Game {

namespace MemoryCacheDetail {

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

}  // namespace MemoryCacheDetail

void MemoryCache::Set(const std::string& key, boost::json::value value,
                      std::optional<Commons::DateTime> expirationDate) {
    MemoryCacheDetail::CheckKey(key);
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
    MemoryCacheDetail::CheckKey(key);
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        return false;
    }
    const auto& expiration = found->second.ExpirationDate;
    return !expiration || Commons::DateTimeProvider::UtcNow() < *expiration;
}

bool MemoryCache::ContainsKey(const std::string& key) const {
    MemoryCacheDetail::CheckKey(key);
    return _entries.contains(key);
}

void MemoryCache::Delete(const std::string& key) {
    MemoryCacheDetail::CheckKey(key);
    _entries.erase(key);
}

void MemoryCacheWrapper::SetValue(const std::string& key, boost::json::value value,
                                  std::optional<Commons::TimeSpan> expiration) {
    std::lock_guard guard(_lock);
    Store(key, std::move(value), expiration);
}

std::optional<boost::json::value> MemoryCacheWrapper::GetValue(const std::string& key) {
    std::lock_guard guard(_lock);
    return _memoryCache.Get(key);
}

std::int64_t MemoryCacheWrapper::Increment(const std::string& key, std::int64_t offset,
                                           std::optional<Commons::TimeSpan> expiration, std::int64_t initialValue) {
    return AddToCounter(key, offset, expiration, initialValue);
}

std::int64_t MemoryCacheWrapper::Decrement(const std::string& key, std::int64_t offset,
                                           std::optional<Commons::TimeSpan> expiration, std::int64_t initialValue) {
    // Wrapping, like every counter of the game: the negation of the smallest offset is itself.
    return AddToCounter(key, static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(offset)), expiration,
                        initialValue);
}

void MemoryCacheWrapper::Delete(const std::string& key) {
    std::lock_guard guard(_lock);
    _memoryCache.Delete(key);
}

bool MemoryCacheWrapper::ContainsKey(const std::string& key) {
    std::lock_guard guard(_lock);
    return _memoryCache.HasValidValue(key);
}

bool MemoryCacheWrapper::Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) {
    std::lock_guard guard(_lock);
    if (_memoryCache.HasValidValue(key)) {
        return false;
    }
    Store(key, boost::json::value(token), expiration);
    return true;
}

void MemoryCacheWrapper::Release(const std::string& key, const std::string& token) {
    std::lock_guard guard(_lock);
    auto held = _memoryCache.Get(key);
    if (!held) {
        return;
    }
    if (!held->is_string() || held->as_string() != token) {
        throw Commons::ArgumentException("Token does not match the lock", "token");
    }
    _memoryCache.Delete(key);
}

std::int64_t MemoryCacheWrapper::AddToCounter(const std::string& key, std::int64_t offset,
                                              std::optional<Commons::TimeSpan> expiration, std::int64_t initialValue) {
    std::lock_guard guard(_lock);
    auto stored = _memoryCache.Get(key);
    std::int64_t next = initialValue;
    if (stored) {
        auto current = MemoryCacheDetail::ReadCounter(key, *stored);
        next = static_cast<std::int64_t>(static_cast<std::uint64_t>(current) + static_cast<std::uint64_t>(offset));
    }
    Store(key, boost::json::value(next), expiration);
    return next;
}

void MemoryCacheWrapper::Store(const std::string& key, boost::json::value value,
                               std::optional<Commons::TimeSpan> expiration) {
    std::optional<Commons::DateTime> expirationDate;
    if (expiration) {
        expirationDate = Commons::DateTimeProvider::UtcNow() + *expiration;
    }
    _memoryCache.Set(key, std::move(value), expirationDate);
}

}  // namespace Zentor::Tidereach::Game
