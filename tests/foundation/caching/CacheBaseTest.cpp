/*
 * Runs the shared cache contract against a small in-memory cache, then tests what CacheBase adds
 * on top: the health check and typed values. ReferenceCache keeps JSON values with an optional
 * expiry in a map, and its public operations go through Find and Store under one mutex. Two helper
 * classes bend single steps, one by dropping writes and one by fixing the generated Guid, so that
 * the health check's key and its failure can be observed.
 */
#include "foundation/caching/CacheBase.h"

#include "foundation/caching/CacheContract.h"
#include "foundation/identity/GuidAdapter.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace Zentor::Commons {
namespace {

// The smallest cache that keeps the contract, to show that the suite and the base agree with each other.
class ReferenceCache : public CacheBase {
public:
    void SetValue(const std::string& key, boost::json::value value, std::optional<TimeSpan> expiration) override {
        std::lock_guard lock(_mutex);
        Store(key, std::move(value), expiration);
    }

    std::optional<boost::json::value> GetValue(const std::string& key) override {
        std::lock_guard lock(_mutex);
        const Entry* entry = Find(key);
        // The value is copied out while the mutex is held, since the pointer from Find is only
        // good until the entry is changed or erased.
        return entry == nullptr ? std::nullopt : std::optional(entry->Value);
    }

    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<TimeSpan> expiration,
                           std::int64_t initialValue) override {
        std::lock_guard lock(_mutex);
        const Entry* entry = Find(key);
        // An absent or expired counter takes initialValue as it is, without the offset: stepping
        // down by 5 from an initial 10 gives 10 first, then 5.
        const std::int64_t next = entry == nullptr ? initialValue : entry->Value.to_number<std::int64_t>() + offset;
        // The expiry is written anew on each call, so passing none makes a counter that had one
        // permanent.
        Store(key, next, expiration);
        return next;
    }

    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<TimeSpan> expiration,
                           std::int64_t initialValue) override {
        // Takes no lock here, because Increment locks the same non-recursive mutex.
        return Increment(key, -offset, expiration, initialValue);
    }

    void Delete(const std::string& key) override {
        std::lock_guard lock(_mutex);
        _entries.erase(key);
    }

    bool ContainsKey(const std::string& key) override {
        std::lock_guard lock(_mutex);
        return Find(key) != nullptr;
    }

    bool Lock(const std::string& key, const std::string& token, TimeSpan expiration) override {
        std::lock_guard lock(_mutex);
        // Checking and storing under one mutex hold lets just one of several competing callers
        // win. Locks share the map with ordinary values, so any live value under the key also
        // blocks.
        if (Find(key) != nullptr) {
            return false;
        }
        Store(key, boost::json::value(token), expiration);
        return true;
    }

    void Release(const std::string& key, const std::string& token) override {
        std::lock_guard lock(_mutex);
        const Entry* entry = Find(key);
        if (entry == nullptr) {
            return;
        }
        // A wrong token throws before the erase, so the holder keeps its lock.
        if (entry->Value != boost::json::value(token)) {
            throw ArgumentException("Token does not match the lock", "token");
        }
        _entries.erase(key);
    }

private:
    struct Entry {
        boost::json::value Value;
        // UTC ticks at which the entry ends; empty means it does not expire.
        std::optional<std::int64_t> ExpiresAt;
    };

    // Call with the mutex held. Expired entries are removed here, on access, which is what lets
    // Lock take over a lapsed lock and Increment start afresh.
    const Entry* Find(const std::string& key) {
        auto found = _entries.find(key);
        if (found == _entries.end()) {
            return nullptr;
        }
        // The end tick itself already counts as expired.
        if (found->second.ExpiresAt && Clock::Current().UtcTicks() >= *found->second.ExpiresAt) {
            _entries.erase(found);
            return nullptr;
        }
        return &found->second;
    }

    // Call with the mutex held. Replaces value and expiry together, so nothing of an earlier
    // expiry survives.
    void Store(const std::string& key, boost::json::value value, std::optional<TimeSpan> expiration) {
        std::optional<std::int64_t> expiresAt;
        if (expiration) {
            expiresAt = Clock::Current().UtcTicks() + expiration->Ticks();
        }
        _entries[key] = Entry{std::move(value), expiresAt};
    }

    std::mutex _mutex;
    std::map<std::string, Entry> _entries;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Reference, CacheContract, ::testing::Types<ReferenceCache>);

// Loses what is written through SetValue, so a health check finds nothing to read back.
class ForgetfulReferenceCache : public ReferenceCache {
public:
    void SetValue(const std::string& /*key*/, boost::json::value /*value*/,
                  std::optional<TimeSpan> /*expiration*/) override {}
};

class HeartbeatGuidAdapter : public GuidAdapter {
public:
    Guid GenerateNew() override { return Guid::Parse("0badcafe-0000-0000-0000-000000000001"); }
};

TEST(CacheBase, HealthCheckWritesAndReadsBackItsOwnKey) {
    ForgetfulReferenceCache forgetful;
    EXPECT_FALSE(forgetful.IsHealthy());

    // The fixed adapter is in place only while the cache is constructed. The key is still the
    // fixed Guid when IsHealthy runs after the reset, so it is chosen at construction and not per
    // check.
    GuidAdapter::SetCurrent(std::make_shared<HeartbeatGuidAdapter>());
    ReferenceCache cache;
    GuidAdapter::Reset();
    EXPECT_TRUE(cache.IsHealthy());
    EXPECT_EQ(cache.Get<std::string>("0badcafe-0000-0000-0000-000000000001"), "0badcafe-0000-0000-0000-000000000001");
}

TEST(CacheBase, RecordsRoundTripThroughTheirJsonForm) {
    ReferenceCache cache;
    const Guid id = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    cache.Set("owner", id);
    cache.Set("restock", DateTime(2030, 1, 2));
    EXPECT_EQ(cache.Get<Guid>("owner"), id);
    EXPECT_EQ(cache.Get<DateTime>("restock"), DateTime(2030, 1, 2));
    EXPECT_EQ(cache.Get<Guid>("absent"), Guid::Empty);
    // A stored Guid cannot be read as a DateTime; that mismatch throws, whereas an absent key
    // gives the empty value.
    EXPECT_THROW(cache.Get<DateTime>("owner"), InvalidCastException);
}

}  // namespace
}  // namespace Zentor::Commons
