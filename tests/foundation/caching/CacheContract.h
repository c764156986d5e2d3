// The behaviour every ICache implementation owes its callers, as a typed test suite. An implementation's tests run it
// with:
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(MemoryCache, CacheContract, ::testing::Types<MemoryCache>);
//
// The cache must be default-constructible (or specialise CacheContractFactory) and read the time from Clock::Current()
// (directly or through DateTimeProvider), which the suite replaces with a VirtualClock.
#pragma once

#include "foundation/caching/CacheBase.h"
#include "foundation/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zentor::Commons {

// Specialise this for a cache whose constructor needs arguments; the fixture obtains its cache
// only from here.
template <class Cache>
struct CacheContractFactory {
    static std::unique_ptr<Cache> Create() { return std::make_unique<Cache>(); }
};

// Gives each test a new cache and a new virtual clock. The clock goes in before the cache is
// created, so a constructor that reads the time already sees it, and the cache is destroyed before
// the clock is taken out.
template <class Cache>
class CacheContract : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Install(_clock);
        _cache = CacheContractFactory<Cache>::Create();
    }
    void TearDown() override {
        _cache.reset();
        Clock::Install(nullptr);
    }

    // A fixed start makes every run see the same times; time then moves when a test calls Advance.
    std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>(DateTime(2030, 1, 1).Ticks());
    std::unique_ptr<Cache> _cache;
};

TYPED_TEST_SUITE_P(CacheContract);

TYPED_TEST_P(CacheContract, SetReplacesAndExpires) {
    // Going through ICache keeps the tests to the common interface, and as its type does not
    // depend on the template parameter, Get<int> needs no extra template keyword.
    ICache& cache = *this->_cache;
    EXPECT_EQ(cache.Get<int>("gems"), 0);
    EXPECT_EQ(cache.Get<std::string>("gems"), "");
    cache.Set("gems", 5);
    cache.Set("gems", 6);
    EXPECT_EQ(cache.Get<int>("gems"), 6);
    // A number is not converted to text; reading it as the wrong type throws.
    EXPECT_THROW(cache.Get<std::string>("gems"), InvalidCastException);

    cache.Set("offer", std::string("daily"), TimeSpan::FromSeconds(30));
    this->_clock->Advance(TimeSpan::FromSeconds(29).Ticks());
    EXPECT_TRUE(cache.ContainsKey("offer"));
    // 29 + 2 = 31 seconds, just past the 30 second expiry.
    this->_clock->Advance(TimeSpan::FromSeconds(2).Ticks());
    // Whether an expired key is still contained is each cache's own rule.
    EXPECT_EQ(cache.Get<std::string>("offer"), "");

    cache.Delete("gems");
    EXPECT_FALSE(cache.ContainsKey("gems"));
    // An empty optional is refused rather than stored as a null.
    EXPECT_THROW(cache.Set("nothing", std::optional<int>()), ArgumentNullException);
}

TYPED_TEST_P(CacheContract, AnAbsentCounterStartsAtItsInitialValue) {
    ICache& cache = *this->_cache;
    // The first call returns the initial value without adding the offset, so a start of 1 gives 1,
    // 2 and a start of 0 gives 0, 1.
    EXPECT_EQ(cache.Increment("one", 1, std::nullopt, 1), 1);
    EXPECT_EQ(cache.Increment("one", 1, std::nullopt, 1), 2);
    EXPECT_EQ(cache.Increment("zero", 1, std::nullopt, 0), 0);
    EXPECT_EQ(cache.Increment("zero", 1, std::nullopt, 0), 1);
    EXPECT_EQ(cache.Decrement("ten", 5, std::nullopt, 10), 10);
    EXPECT_EQ(cache.Decrement("ten", 5, std::nullopt, 10), 5);
    EXPECT_EQ(cache.Get<std::int64_t>("ten"), 5);

    EXPECT_EQ(cache.Increment("pity", 1, TimeSpan::FromMinutes(1), 1), 1);
    this->_clock->Advance(TimeSpan::FromMinutes(2).Ticks());
    // Two minutes outlast the one minute expiry, so the count restarts at 1 instead of reaching 2.
    EXPECT_EQ(cache.Increment("pity", 1, TimeSpan::FromMinutes(1), 1), 1);
}

TYPED_TEST_P(CacheContract, LocksBelongToTheirToken) {
    ICache& cache = *this->_cache;
    EXPECT_TRUE(cache.Lock("stock", "A", TimeSpan::FromSeconds(30)));
    EXPECT_FALSE(cache.Lock("stock", "B", TimeSpan::FromSeconds(30)));
    // Caught by hand because the message is part of the contract as well as the exception type.
    try {
        cache.Release("stock", "B");
        ADD_FAILURE() << "B does not hold the lock";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Token does not match the lock");
    }
    // The failed release must have left A's lock in place.
    EXPECT_FALSE(cache.Lock("stock", "B", TimeSpan::FromSeconds(30)));
    cache.Release("stock", "A");
    EXPECT_FALSE(cache.ContainsKey("stock"));
    cache.Release("stock", "A");  // an absent key is ignored

    EXPECT_TRUE(cache.Lock("stock", "A", TimeSpan::FromSeconds(30)));
    this->_clock->Advance(TimeSpan::FromSeconds(31).Ticks());
    // After 31 seconds A's 30 second lock has lapsed, so B gets it without any release.
    EXPECT_TRUE(cache.Lock("stock", "B", TimeSpan::FromSeconds(30)));
}

TYPED_TEST_P(CacheContract, AWorkingCacheIsHealthy) {
    EXPECT_TRUE(this->_cache->IsHealthy());
}

// A test added above must be listed here too, since GoogleTest requires every test of the suite to
// be registered.
REGISTER_TYPED_TEST_SUITE_P(CacheContract, SetReplacesAndExpires, AnAbsentCounterStartsAtItsInitialValue,
                            LocksBelongToTheirToken, AWorkingCacheIsHealthy);

}  // namespace Zentor::Commons
