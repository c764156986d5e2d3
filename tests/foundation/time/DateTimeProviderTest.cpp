#include "foundation/time/DateTimeProvider.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zentor::Commons {
namespace {

class DateTimeProviderTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Install(_clock); }
    void TearDown() override {
        DateTimeProvider::Reset();
        Clock::Install(nullptr);
    }

    std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>(DateTime(2030, 6, 1).Ticks());
};

DateTime ReadOnAnotherThread() {
    DateTime seen;
    std::thread([&seen] { seen = DateTimeProvider::UtcNow(); }).join();
    return seen;
}

TEST_F(DateTimeProviderTest, PinnedTimeStaysOnItsThread) {
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    DateTimeProvider::SetUtcNow(DateTime(2020, 1, 1));
    _clock->Advance(TimeSpan::TicksPerHour);
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2020, 1, 1));
    EXPECT_EQ(ReadOnAnotherThread(), DateTime(2030, 6, 1, 1, 0, 0));
    DateTimeProvider::Reset();
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1, 1, 0, 0));
}

TEST_F(DateTimeProviderTest, PinningTheMinimumUnpins) {
    DateTimeProvider::SetUtcNow(DateTime(2020, 1, 1));
    DateTimeProvider::SetUtcNow(DateTime::MinValue);
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    // Resetting a thread that never pinned anything leaves it reading the clock.
    std::thread([] {
        DateTimeProvider::Reset();
        EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    }).join();
}

}  // namespace
}  // namespace Zentor::Commons
