// What the game's own caches do with an entry whose expiry has passed: it stays until it is replaced or deleted, reads
// as the default, and a counter counts on from 0 rather than starting again at its initial value.
#pragma once

#include "foundation/caching/ICache.h"
#include "foundation/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game::Testing {

inline void ExpectExpiredEntriesStayAndCountFromZero(Commons::ICache& cache, Commons::VirtualClock& clock) {
    using Commons::TimeSpan;
    cache.Set("k", std::string("value"), TimeSpan::FromSeconds(10));
    clock.Advance(TimeSpan::FromSeconds(9).Ticks());
    EXPECT_EQ(cache.Get<std::string>("k"), "value");
    clock.Advance(TimeSpan::FromSeconds(1).Ticks());
    EXPECT_EQ(cache.Get<std::string>("k"), "");
    EXPECT_TRUE(cache.ContainsKey("k")) << "expired, the key is still there";
    cache.Delete("k");
    EXPECT_FALSE(cache.ContainsKey("k"));

    EXPECT_EQ(cache.Increment("streak", 5, TimeSpan::FromMinutes(1), 0), 0) << "never there: the initial value";
    EXPECT_EQ(cache.Increment("streak", 5, TimeSpan::FromMinutes(1), 0), 5);
    clock.Advance(TimeSpan::FromMinutes(2).Ticks());
    EXPECT_EQ(cache.Increment("streak", 5, TimeSpan::FromMinutes(1), 0), 5) << "expired: 0 and the offset";
    EXPECT_EQ(cache.Decrement("streak", 2, TimeSpan::FromMinutes(1), 100), 3);
    clock.Advance(TimeSpan::FromMinutes(2).Ticks());
    EXPECT_EQ(cache.Decrement("streak", 2, TimeSpan::FromMinutes(1), 100), -2);
}

}  // namespace Zentor::Tidereach::Game::Testing
