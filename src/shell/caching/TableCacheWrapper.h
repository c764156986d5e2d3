// The cache contract over a raw table of expiring values. The memory cache and the preference cache differ only in
// where their entries live; counters, locks and expiry arithmetic are the same, so they are written once here.
#pragma once

#include "foundation/caching/CacheBase.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeProvider.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

/// Refuses an empty key, as every cache of the game does.
void CheckCacheKey(const std::string& key);
/// A stored counter as a whole number; anything else under the key raises InvalidCastException.
std::int64_t ReadCacheCounter(const std::string& key, const boost::json::value& value);

/// `Table` offers Set(key, value, optional expiry moment), Get(key) (none once expired), HasValidValue(key),
/// ContainsKey(key) (expired or not) and Delete(key). Every operation runs under the one lock: workers read and count
/// too, and neither table is thread-safe on its own.
template <class Table>
class TableCacheWrapper : public Commons::CacheBase {
public:
    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override {
        std::lock_guard guard(_lock);
        Store(key, std::move(value), expiration);
    }

    std::optional<boost::json::value> GetValue(const std::string& key) override {
        std::lock_guard guard(_lock);
        return _table.Get(key);
    }

    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        return AddToCounter(key, offset, expiration, initialValue);
    }

    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        // Wrapping, like every counter of the game: the negation of the smallest offset is itself.
        return AddToCounter(key, static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(offset)), expiration,
                            initialValue);
    }

    void Delete(const std::string& key) override {
        std::lock_guard guard(_lock);
        _table.Delete(key);
    }

    /// Present, expired or not: an expired value reads as the default until it is replaced or deleted.
    bool ContainsKey(const std::string& key) override {
        std::lock_guard guard(_lock);
        return _table.ContainsKey(key);
    }

    /// Takes the lock unless a valid one is held; an expired lock is free.
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override {
        std::lock_guard guard(_lock);
        if (_table.HasValidValue(key)) {
            return false;
        }
        Store(key, boost::json::value(token), expiration);
        return true;
    }

    void Release(const std::string& key, const std::string& token) override {
        std::lock_guard guard(_lock);
        auto held = _table.Get(key);
        if (!held) {
            return;
        }
        if (!held->is_string() || held->as_string() != token) {
            throw Commons::ArgumentException("Token does not match the lock", "token");
        }
        _table.Delete(key);
    }

protected:
    template <class... TableArguments>
    explicit TableCacheWrapper(TableArguments&&... arguments) : _table(std::forward<TableArguments>(arguments)...) {}

private:
    std::int64_t AddToCounter(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                              std::int64_t initialValue) {
        std::lock_guard guard(_lock);
        // The initial value is for a counter that was never there; one that has expired counts on from 0.
        std::int64_t next = initialValue;
        if (_table.ContainsKey(key)) {
            auto stored = _table.Get(key);
            auto current = stored ? ReadCacheCounter(key, *stored) : std::int64_t{0};
            next = static_cast<std::int64_t>(static_cast<std::uint64_t>(current) + static_cast<std::uint64_t>(offset));
        }
        Store(key, boost::json::value(next), expiration);
        return next;
    }

    void Store(const std::string& key, boost::json::value value, std::optional<Commons::TimeSpan> expiration) {
        std::optional<Commons::DateTime> expirationDate;
        if (expiration) {
            expirationDate = Commons::DateTimeProvider::UtcNow() + *expiration;
        }
        _table.Set(key, std::move(value), expirationDate);
    }

    Table _table;
    std::mutex _lock;
};

}  // namespace Zentor::Tidereach::Game
