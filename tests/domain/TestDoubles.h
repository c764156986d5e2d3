// A cache, a scripted generator and a pinned clock for the rule tests.
#pragma once

#include "foundation/caching/ICache.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/math/Random.h"
#include "foundation/time/DateTimeProvider.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Testing {

/// A cache whose entries expire by the pinned time.
class MemoryCache final : public Commons::ICache {
public:
    // The expiry is fixed at the moment of writing as pinned time plus span. Writing a key again
    // replaces value and expiry together, so a write without an expiration makes an expiring entry
    // permanent.
    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override {
        _entries[key] = Entry{std::move(value), ExpiryOf(expiration)};
    }
    std::optional<boost::json::value> GetValue(const std::string& key) override {
        auto found = Live(key);
        return found ? std::optional<boost::json::value>(found->Value) : std::nullopt;
    }
    // A missing or expired key starts at initialValue and the offset is not applied: with offset 5
    // and initialValue 1, the first call returns 1 and the second 6. The stored value must be a
    // signed 64-bit JSON integer, since as_int64 throws on other kinds.
    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        auto found = Live(key);
        const std::int64_t value = found ? found->Value.as_int64() + offset : initialValue;
        // Writing through SetValue restarts the expiry on each call, counted from the current
        // pinned time.
        SetValue(key, boost::json::value(value), expiration);
        return value;
    }
    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        // Only the offset is negated, so a missing key still starts at exactly initialValue.
        return Increment(key, -offset, expiration, initialValue);
    }
    void Delete(const std::string& key) override { _entries.erase(key); }
    bool ContainsKey(const std::string& key) override { return Live(key) != nullptr; }
    // Locks share the map with ordinary values, so a live entry of either sort under the key
    // blocks the lock. An expired lock counts as free and is overwritten with the new token.
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override {
        if (Live(key)) {
            return false;
        }
        SetValue(key, boost::json::value(token), expiration);
        return true;
    }
    // Releasing a lock that has lapsed or never existed does nothing, whatever the token. The
    // token is compared only while the entry is live, so a holder cannot release a lock that
    // someone else has since taken.
    void Release(const std::string& key, const std::string& token) override {
        auto found = Live(key);
        if (!found) {
            return;
        }
        if (found->Value.as_string() != token) {
            throw Commons::ArgumentException("Token does not match the lock");
        }
        _entries.erase(key);
    }

    // Expired entries still count here: Live hides them but leaves them in the map until they are
    // deleted or overwritten.
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        boost::json::value Value;
        std::optional<Commons::DateTime> Expiry;
    };

    static std::optional<Commons::DateTime> ExpiryOf(std::optional<Commons::TimeSpan> expiration) {
        if (!expiration) {
            return std::nullopt;
        }
        return Commons::DateTimeProvider::UtcNow() + *expiration;
    }
    // An entry written at second 0 with a span of 10 seconds is found at second 9 and gone at
    // second 10. The returned pointer refers into the map and is valid only until that entry is
    // erased.
    const Entry* Live(const std::string& key) const {
        auto found = _entries.find(key);
        if (found == _entries.end()) {
            return nullptr;
        }
        // Gone at its expiry itself, as in the game's and the gateway's caches.
        if (found->second.Expiry && *found->second.Expiry <= Commons::DateTimeProvider::UtcNow()) {
            return nullptr;
        }
        return &found->second;
    }

    std::map<std::string, Entry> _entries;
};

/// Answers every bounded draw from a script, and checks that each answer lies within the bounds asked for.
class ScriptedRandom final : public Commons::IRandom {
public:
    // Answers are taken from the front, and a test may add more between draws.
    std::deque<std::int32_t> Script;

    std::int32_t Next() override { return Take(0, 2147483647); }
    std::int32_t Next(std::int32_t maxValue) override { return Take(0, maxValue); }
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override { return Take(minValue, maxValue); }
    // This and the overrides below leave the script untouched, so code drawing through them does
    // not shift the answers meant for the 32-bit draws.
    std::int64_t NextInt64(std::int64_t minValue, std::int64_t) override { return minValue; }
    Commons::FixedPoint NextFixedPoint(Commons::FixedPoint minValue, Commons::FixedPoint) override { return minValue; }
    void NextBytes(std::span<std::uint8_t>) override {}
    double NextDouble() override { return 0; }
    std::uint32_t Seed() const override { return 0; }

private:
    // The upper bound is exclusive. A range of one value, such as Take(3, 3), returns 3 without
    // using up an answer, and an exhausted script falls back to minValue.
    std::int32_t Take(std::int32_t minValue, std::int32_t maxValue) {
        if (maxValue < minValue) {
            throw Commons::ArgumentOutOfRangeException("maxValue");
        }
        if (minValue == maxValue) {
            return minValue;
        }
        if (Script.empty()) {
            return minValue;
        }
        const std::int32_t value = Script.front();
        // The answer is removed before it is checked, so a draw that throws has still used it up.
        Script.pop_front();
        if (value < minValue || value >= maxValue) {
            throw Commons::InvalidOperationException("Scripted draw out of bounds.");
        }
        return value;
    }
};

/// Hands out one shared scripted generator.
class ScriptedRandomFactory final : public Commons::IRandomFactory {
public:
    std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();

    // The seed is ignored. Every generator handed out draws from the same script, so answers are
    // used in the order of the calls, whichever generator makes them.
    std::unique_ptr<Commons::IRandom> Create(std::uint32_t) const override {
        return std::make_unique<Forward>(*Random);
    }
    std::unique_ptr<Commons::IRandom> Create() const override { return std::make_unique<Forward>(*Random); }

private:
    // Callers receive a unique_ptr they own, while the scripted generator stays with the factory.
    // The wrapper therefore holds only a reference, and the target must outlive it.
    class Forward final : public Commons::IRandom {
    public:
        explicit Forward(ScriptedRandom& target) : _target(target) {}
        std::int32_t Next() override { return _target.Next(); }
        std::int32_t Next(std::int32_t maxValue) override { return _target.Next(maxValue); }
        std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
            return _target.Next(minValue, maxValue);
        }
        std::int64_t NextInt64(std::int64_t minValue, std::int64_t maxValue) override {
            return _target.NextInt64(minValue, maxValue);
        }
        Commons::FixedPoint NextFixedPoint(Commons::FixedPoint minValue, Commons::FixedPoint maxValue) override {
            return _target.NextFixedPoint(minValue, maxValue);
        }
        void NextBytes(std::span<std::uint8_t> buffer) override { _target.NextBytes(buffer); }
        double NextDouble() override { return _target.NextDouble(); }
        std::uint32_t Seed() const override { return 0; }

    private:
        ScriptedRandom& _target;
    };
};

/// Pins the thread's time for a test and unpins it afterwards.
class PinnedTime {
public:
    explicit PinnedTime(Commons::DateTime now) { Set(now); }
    ~PinnedTime() { Commons::DateTimeProvider::Reset(); }
    // A copy would reset the clock in its own destructor while the first object still expects its
    // time to be pinned.
    PinnedTime(const PinnedTime&) = delete;
    PinnedTime& operator=(const PinnedTime&) = delete;

    void Set(Commons::DateTime now) {
        _now = now;
        Commons::DateTimeProvider::SetUtcNow(now);
    }
    // Steps add up from the last time set here: pinned at 0, advancing by 5 and then 10 seconds
    // gives 15. Entries of MemoryCache expire through such steps, without waiting.
    void Advance(Commons::TimeSpan span) { Set(_now + span); }
    Commons::DateTime Now() const { return _now; }

private:
    Commons::DateTime _now;
};

}  // namespace Zentor::Tidereach::Testing
