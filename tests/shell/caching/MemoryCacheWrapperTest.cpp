/*
 * Runs the shared cache contract against the in-memory cache, then adds tests for expiry, deletion
 * and empty keys. The added tests share a virtual clock that stands still until a test advances
 * it, so minutes and days pass without waiting. The cache reads the installed clock, which is why
 * the fixture installs it before each test body.
 */
#include "shell/caching/MemoryCacheWrapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/caching/CacheContract.h"
#include "foundation/time/Clock.h"
#include "shell/caching/ExpiredEntries.h"

namespace Zentor::Commons {
INSTANTIATE_TYPED_TEST_SUITE_P(MemoryCacheWrapper, CacheContract,
                               ::testing::Types<Tidereach::Game::MemoryCacheWrapper>);
}  // namespace Zentor::Commons

namespace Zentor::Tidereach::Game {
namespace MemoryCacheWrapperTestFile {

using Commons::TimeSpan;

class MemoryCacheWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { Commons::Clock::Install(Clock); }
    // Takes the virtual clock out again, so that later tests in the same process do not run on it.
    void TearDown() override { Commons::Clock::Install(nullptr); }

    std::shared_ptr<Commons::VirtualClock> Clock =
        std::make_shared<Commons::VirtualClock>(Commons::DateTime(2030, 1, 1).Ticks());
    MemoryCacheWrapper Cache;
};

TEST_F(MemoryCacheWrapperTest, AValueWithoutExpiryStaysReadableAndTheCacheIsHealthy) {
    Cache.Set("purchases", std::int64_t{3});
    Clock->Advance(TimeSpan::FromDays(400).Ticks());
    EXPECT_EQ(Cache.Get<std::int64_t>("purchases"), 3);
    EXPECT_TRUE(Cache.IsHealthy());
}

TEST_F(MemoryCacheWrapperTest, SetAndDeleteDropAnEarlierExpiry) {
    Cache.Set("offer", 1, TimeSpan::FromMinutes(1));
    // Set without an expiry must also clear the one-minute expiry of the first Set, or the read
    // two minutes later would give the default.
    Cache.Set("offer", 2);
    Clock->Advance(TimeSpan::FromMinutes(2).Ticks());
    EXPECT_EQ(Cache.Get<int>("offer"), 2);

    Cache.Set("counter", 5, TimeSpan::FromMinutes(1));
    Cache.Delete("counter");
    // The key is gone, so this gives the initial value 1 and not 5 + 1. Two minutes later the
    // count is 1 + 1 = 2; a leftover expiry would make it 0 + 1 = 1.
    EXPECT_EQ(Cache.Increment("counter", 1, std::nullopt, 1), 1);
    Clock->Advance(TimeSpan::FromMinutes(2).Ticks());
    EXPECT_EQ(Cache.Increment("counter", 1, std::nullopt, 1), 2) << "the deleted value's expiry must not outlive it";
}

TEST_F(MemoryCacheWrapperTest, AnExpiredEntryStaysAndItsCounterCountsOnFromZero) {
    Testing::ExpectExpiredEntriesStayAndCountFromZero(Cache, *Clock);
}

TEST_F(MemoryCacheWrapperTest, KeysMustBeGiven) {
    EXPECT_THROW(Cache.Set("", 1), Commons::ArgumentNullException);
    EXPECT_THROW(Cache.Get<int>(""), Commons::ArgumentNullException);
    EXPECT_THROW(Cache.Delete(""), Commons::ArgumentNullException);
}

}  // namespace MemoryCacheWrapperTestFile
}  // namespace Zentor::Tidereach::Game
