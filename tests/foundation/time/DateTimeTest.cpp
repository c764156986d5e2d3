/*
 * Fixes the behaviour of DateTime and TimeSpan: calendar fields, range checks, arithmetic, text
 * and JSON. Both types count ticks of 100 nanoseconds, DateTime from the start of year 1, and the
 * expected values follow from that count. Text carries up to seven decimals, one for each power of
 * ten down to the tick, which is what makes exact round trips possible.
 */
#include "foundation/time/DateTime.h"

#include "foundation/errors/Exceptions.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace Zentor::Commons {
namespace {

TEST(DateTime, CalendarFieldsMatchTheTicks) {
    struct Case {
        int Year, Month, Day;
        std::int64_t Ticks;
        DayOfWeek Weekday;
    };
    // The cases take both ends of the calendar, the Unix epoch and a leap day in a century year.
    // For 1970 the ticks make 719162 whole days; divided by 7 that leaves 3, and three days after
    // Monday is Thursday.
    for (const Case& c :
         {Case{1, 1, 1, 0, DayOfWeek::Monday}, Case{1970, 1, 1, 621'355'968'000'000'000, DayOfWeek::Thursday},
          Case{2000, 2, 29, 630'873'792'000'000'000, DayOfWeek::Tuesday},
          Case{9999, 12, 31, 3'155'378'112'000'000'000, DayOfWeek::Friday}}) {
        SCOPED_TRACE(c.Year);
        DateTime time(c.Year, c.Month, c.Day);
        EXPECT_EQ(time.Ticks(), c.Ticks);
        EXPECT_EQ(time.Year(), c.Year);
        EXPECT_EQ(time.Month(), c.Month);
        EXPECT_EQ(time.Day(), c.Day);
        EXPECT_EQ(time.DayOfWeek(), c.Weekday);
    }
    DateTime time(2024, 3, 5, 13, 7, 9, 250);
    EXPECT_EQ(time.Hour(), 13);
    EXPECT_EQ(time.Minute(), 7);
    EXPECT_EQ(time.Second(), 9);
    EXPECT_EQ(time.Millisecond(), 250);
    // 2024 is a leap year: 31 days of January, 29 of February and 5 of March make 65.
    EXPECT_EQ(time.DayOfYear(), 65);
    EXPECT_EQ(time.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(time.TimeOfDay(), TimeSpan(0, 13, 7, 9, 250));
    // The maximum is the last tick of 9999-12-31, one short of a whole day after its midnight.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31).Ticks() + TimeSpan::TicksPerDay - 1);
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    // One tick beyond either end throws instead of wrapping round or stopping at the limit.
    EXPECT_THROW(DateTime::MaxValue + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticAndMonths) {
    DateTime start(2024, 1, 31, 10, 0, 0);
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    // A day the target month lacks becomes that month's last day: January 31 gives February 29 in
    // 2024, November 30 two months back, and February 28 in 2025.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(start.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_LT(start, start.AddTicks(1));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
    // Half a second before the epoch is -0.5 seconds and rounds down to -1; cutting off the
    // fraction would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'500), DateTime(1970, 1, 1, 0, 0, 1, 500));
}

TEST(DateTime, TextRoundTripsEveryTick) {
    // The added 1234567 ticks fill all seven decimals, so a digit lost in writing or reading would
    // show.
    for (DateTime time : {DateTime::MinValue, DateTime::MaxValue, DateTime(2024, 3, 5, 13, 7, 9).AddTicks(1234567)}) {
        SCOPED_TRACE(time.ToString());
        EXPECT_EQ(DateTime::Parse(time.ToString()), time);
    }
    EXPECT_EQ(DateTime(2024, 3, 5, 13, 7, 9, 250).ToString(), "2024-03-05T13:07:09.2500000Z");
}

TEST(DateTime, ParsesCommonIsoFormsAsUtc) {
    const DateTime expected(2024, 3, 5, 13, 7, 0);
    // Offsets are taken off to reach UTC: 15:07 at +02:00 and 08:37 at -04:30 are both 13:07. Text
    // without an offset is read as UTC. The 9 in the eighth decimal is below one tick and is
    // dropped, not rounded up.
    for (const char* text :
         {"2024-03-05T13:07:00Z", "2024-03-05T13:07", "2024-03-05 13:07:00.0000000", "2024-03-05T15:07:00+02:00",
          "2024-03-05T08:37:00-0430", "2024-03-05T13:07:00.00000009Z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTime::Parse(text), expected);
    }
    EXPECT_EQ(DateTime::Parse("2024-03-05"), DateTime(2024, 3, 5));
    EXPECT_EQ(DateTime::Parse("2024-03-05T13:07:00.5Z"), expected.AddMilliseconds(500));
    // One text has a valid form but lies outside the range: midnight of 0001-01-01 at +01:00 is an
    // hour before the first moment in UTC. The others break the format or a field's limits.
    for (const char* text : {"", "2024-3-5", "2023-02-29", "2024-03-05T25:00", "2024-03-05T13:07:00+15:00",
                             "2024-03-05T13:07:00Zjunk", "0001-01-01T00:00:00+01:00", "2024-03-05T13:07:00."}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParse(text).has_value());
        EXPECT_THROW(DateTime::Parse(text), FormatException);
    }
}

TEST(TimeSpan, ComponentsAndArithmetic) {
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // Negating a span negates its components too, so they can be read without looking up the sign
    // separately.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(30) + TimeSpan::FromSeconds(30), TimeSpan::FromMinutes(1));
    EXPECT_EQ(TimeSpan::FromHours(2) * 1.5, TimeSpan::FromHours(3));
    EXPECT_EQ(TimeSpan::FromHours(3) / 2, TimeSpan(1, 30, 0));
    EXPECT_EQ((-span).Duration(), span);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), OverflowException);
    // The minimum lies one tick further from zero than the maximum, so it has no positive
    // counterpart.
    EXPECT_THROW(-TimeSpan::MinValue, OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowException);
    // Too many days in the constructor count as a bad argument, while overflow in arithmetic and
    // in the From functions is an OverflowException.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), ArgumentOutOfRangeException);
}

TEST(TimeSpan, TextRoundTrips) {
    struct Case {
        TimeSpan Span;
        const char* Text;
    };
    // Days and decimals are written only when they are not zero, and decimals then take seven
    // digits: 5 milliseconds are 50000 ticks, hence ".0050000". The minimum must be parsed with
    // its sign in mind, as its digits alone exceed the maximum; the list below refuses the same
    // digits without the minus.
    for (const Case& c :
         {Case{TimeSpan::Zero, "00:00:00"}, Case{TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
          Case{-TimeSpan::FromMinutes(90), "-01:30:00"}, Case{TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
          Case{TimeSpan::MaxValue, "10675199.02:48:05.4775807"}}) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Span.ToString(), c.Text);
        EXPECT_EQ(TimeSpan::Parse(c.Text), c.Span);
    }
    for (const char* text : {"", "1:00:00", "00:60:00", "1.", "10675199.02:48:05.4775808", "00:00:00 "}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TimeSpan::Parse(text), FormatException);
    }
}

TEST(DateTime, JsonIsTheRoundTripText) {
    boost::json::value json;
    const DateTime time(2020, 1, 1);
    WriteJson(json, time);
    EXPECT_EQ(json, boost::json::value("2020-01-01T00:00:00.0000000Z"));
    DateTime read;
    ReadJson(json, read);
    EXPECT_EQ(read, time);
    TimeSpan span;
    WriteJson(json, TimeSpan::FromSeconds(30));
    ReadJson(json, span);
    EXPECT_EQ(span, TimeSpan::FromSeconds(30));
    // A wrong JSON kind and unreadable text fail alike, so a caller has one exception type to
    // handle.
    EXPECT_THROW(ReadJson(boost::json::value(3), read), FormatException);
    EXPECT_THROW(ReadJson(boost::json::value("yesterday"), read), FormatException);
}

}  // namespace
}  // namespace Zentor::Commons
