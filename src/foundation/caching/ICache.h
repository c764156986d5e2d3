// The key-value cache that the rules keep purchase counters, pity counters, merchant stock and short locks in. Values
// are stored as JSON values, so that a cache over a text store holds them as well as one in memory.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTime.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Commons {

/// Implementations serialise Increment, Decrement, Lock and Release under one lock, so counters and locks are safe
/// from several threads; the other operations rely on the store underneath.
class ICache {
public:
    virtual ~ICache() = default;

    /// Stores value under key, replacing an earlier one; it disappears after expiration, or never without one.
    virtual void SetValue(const std::string& key, boost::json::value value, std::optional<TimeSpan> expiration) = 0;
    /// The value stored under key, or nothing when the key is absent or has expired.
    virtual std::optional<boost::json::value> GetValue(const std::string& key) = 0;
    /// A stored 64-bit number becomes that number plus offset; an absent key becomes initialValue itself, without the
    /// offset. The new number is stored with the given expiration and returned.
    virtual std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<TimeSpan> expiration,
                                   std::int64_t initialValue) = 0;
    /// As Increment, subtracting offset.
    virtual std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<TimeSpan> expiration,
                                   std::int64_t initialValue) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual bool ContainsKey(const std::string& key) = 0;
    /// Takes the lock when key holds no unexpired value, storing token under key for expiration; false, changing
    /// nothing, when the key is taken.
    virtual bool Lock(const std::string& key, const std::string& token, TimeSpan expiration) = 0;
    /// Removes key when it holds token; ArgumentException "Token does not match the lock" when it holds another one
    /// (the lock stays); nothing when the key is absent.
    virtual void Release(const std::string& key, const std::string& token) = 0;

    /// Stores any value that has a JSON form; a value whose form is null (an empty optional or pointer) raises
    /// ArgumentNullException naming "value".
    template <class T>
    void Set(const std::string& key, const T& value, std::optional<TimeSpan> expiration = std::nullopt) {
        boost::json::value json = Json::ToValue(value);
        if (json.is_null()) {
            throw ArgumentNullException("value");
        }
        SetValue(key, std::move(json), expiration);
    }

    /// The stored value as a T, or T's default when the key is absent or has expired. A stored value that is not a T
    /// raises InvalidCastException.
    template <class T>
    T Get(const std::string& key) {
        auto stored = GetValue(key);
        if (!stored) {
            return T{};
        }
        try {
            return Json::FromValue<T>(*stored);
        } catch (const FormatException& error) {
            throw InvalidCastException(
                "The value under '" + key + "' cannot be read as the type asked for: " + error.what(),
                std::current_exception());
        }
    }
};

}  // namespace Zentor::Commons
