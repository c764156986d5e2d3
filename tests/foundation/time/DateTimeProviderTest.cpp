/*
 * Checks how the provider picks its time: a moment pinned on the calling thread wins, otherwise
 * the installed clock answers. The fixture installs a virtual clock that moves only when a test
 * advances it, so exact times can be expected.
 */
#include "foundation/time/DateTimeProvider.h"

#include "foundation/time/SystemTimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace Zentor::Commons {
namespace {

class DateTimeProviderTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Install(_clock); }
    // Pin and clock both outlive the fixture object, so they are cleared here to keep them out of
    // the next test.
    void TearDown() override {
        DateTimeProvider::Reset();
        Clock::Install(nullptr);
    }

    std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>(DateTime(2030, 6, 1).Ticks());
};

// The join comes before the return, so the new thread has finished writing to the local variable
// by the time it is read.
DateTime ReadOnAnotherThread() {
    DateTime seen;
    std::thread([&seen] { seen = DateTimeProvider::UtcNow(); }).join();
    return seen;
}

TEST_F(DateTimeProviderTest, PinnedTimeStaysOnItsThread) {
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    DateTimeProvider::SetUtcNow(DateTime(2020, 1, 1));
    // The hour passes while this thread is pinned: it still sees 2020, the other thread sees
    // 01:00, and after Reset this one sees 01:00 too.
    _clock->Advance(TimeSpan::TicksPerHour);
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2020, 1, 1));
    EXPECT_EQ(ReadOnAnotherThread(), DateTime(2030, 6, 1, 1, 0, 0));
    DateTimeProvider::Reset();
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1, 1, 0, 0));
}

TEST_F(DateTimeProviderTest, PinningTheMinimumUnpins) {
    DateTimeProvider::SetUtcNow(DateTime(2020, 1, 1));
    // DateTime::MinValue serves as the mark for "not pinned", so that moment itself cannot be
    // pinned.
    DateTimeProvider::SetUtcNow(DateTime::MinValue);
    EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    // Resetting a thread that never pinned anything leaves it reading the clock.
    std::thread([] {
        DateTimeProvider::Reset();
        EXPECT_EQ(DateTimeProvider::UtcNow(), DateTime(2030, 6, 1));
    }).join();
}

struct LocalCase {
    const char* Zone;
    DateTime Utc;
    DateTime Local;
};

TEST_F(DateTimeProviderTest, LocalNowIsTheWallClockOfTheSystemsZoneAtThatMoment) {
    // POSIX zones: "EST5EDT" is five hours behind UTC, four in its summer.
    const LocalCase localCases[] = {
        {"UTC0", DateTime(2030, 6, 1, 0, 30, 0), DateTime(2030, 6, 1, 0, 30, 0)},
        {"JST-9", DateTime(2030, 6, 1, 0, 30, 0), DateTime(2030, 6, 1, 9, 30, 0)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2030, 6, 1, 0, 30, 0), DateTime(2030, 5, 31, 20, 30, 0)},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2030, 1, 1, 3, 0, 0), DateTime(2029, 12, 31, 22, 0, 0)},
        {"JST-9", DateTime::MaxValue, DateTime::MaxValue},
    };
    for (const auto& example : localCases) {
        SCOPED_TRACE(std::string(example.Zone) + " at " + example.Utc.ToString());
        // Rebuilt for each case, since the zone is process-wide and its destructor restores the
        // former one. In the last case nine hours more would pass the end of the range, and the
        // local time stays at MaxValue.
        Testing::SystemTimeZone zone(example.Zone);
        DateTimeProvider::SetUtcNow(example.Utc);
        EXPECT_EQ(DateTimeProvider::LocalNow(), example.Local);
        EXPECT_EQ(DateTimeProvider::UtcNow(), example.Utc) << "UTC stays what it is";
    }
}

}  // namespace
}  // namespace Zentor::Commons
