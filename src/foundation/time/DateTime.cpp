/*
 * Implements spans and UTC dates as signed 64-bit counts of 100 ns ticks, with their arithmetic,
 * text forms and JSON forms. Calendar fields are not stored: they are worked out from the day
 * number by a pair of inverse conversions between dates and days. Parsing runs a small cursor over
 * the text, and the throwing Parse methods wrap the TryParse ones. JSON goes through the same
 * text, so a change to ToString must stay readable by TryParse. Sums that could leave 64 bits are
 * checked or done in 128 bits before a value is built.
 */
#include "foundation/time/DateTime.h"

#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace Zentor::Commons {
namespace DateTimeCalendar {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t DaysToUnixEpoch = 719'162;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted by 399 first to round down;
    // yearOfEra then stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - (era * 400));
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0, 31, 61, 92
    // and so on. January is month 10 and gives 306.
    const unsigned dayOfYear = ((153 * (month > 2 ? month - 3 : month + 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = (yearOfEra * 365) + (yearOfEra / 4) - (yearOfEra / 100) + dayOfYear;
    // An era of 400 years has 146,097 days. 1970-01-01 becomes year 1969, era 4, year of era 369
    // and day of era 135,080; 584,388 + 135,080 - 719,468 is 0, and adding DaysToUnixEpoch gives
    // 719,162.
    return (era * 146'097) + static_cast<std::int64_t>(dayOfEra) - 719'468 + DaysToUnixEpoch;
}

struct Civil {
    int Year;
    int Month;
    int Day;
};

// Reverses DaysFromCivil step by step, so the two must change together.
Civil CivilFromDays(std::int64_t days) {
    // Moves the origin from 0001-01-01 back by 306 days to 0000-03-01, the start of an era.
    days += 719'468 - DaysToUnixEpoch;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const auto dayOfEra = static_cast<unsigned>(days - (era * 146'097));
    // Takes out the leap days before dividing by 365. On the last day of an era, 146,096, this
    // gives 146,096 - 100 + 4 - 1 = 145,999 and so year 399; a plain division would give 400.
    const unsigned yearOfEra = (dayOfEra - (dayOfEra / 1460) + (dayOfEra / 36'524) - (dayOfEra / 146'096)) / 365;
    const unsigned dayOfYear = dayOfEra - ((365 * yearOfEra) + (yearOfEra / 4) - (yearOfEra / 100));
    // Inverts the month formula above: day 306 gives 1532 / 153 = 10, which is January, and the
    // next line makes it day 1.
    const unsigned shiftedMonth = ((5 * dayOfYear) + 2) / 153;
    const unsigned day = dayOfYear - (((153 * shiftedMonth) + 2) / 5) + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February go back to the calendar year they were moved out of.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + (era * 400) + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

}  // namespace DateTimeCalendar

namespace TimeSpanChecks {

TimeSpan FromDouble(double value, std::int64_t ticksPerUnit) {
    // NaN is tested on its own so that it raises ArgumentException; the range check below would
    // report it as an overflow.
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "value");
    }
    // Rounds to the nearest tick, halves away from zero: 1.5 ticks become 2 and -1.5 become -2.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 itself is not representable, so the bound is exclusive.
    if (!(ticks < 9.2233720368547758e18 && ticks >= -9.2233720368547758e18)) {
        // Infinities end here too. The check has to precede the cast, since converting an
        // out-of-range double to an integer is undefined behaviour.
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Narrows a 128-bit sum to a span. An excess raises ArgumentOutOfRangeException here, not the
// OverflowException that FromDouble and the operators use.
TimeSpan FromWide(__int128 ticks) {
    if (ticks > std::numeric_limits<std::int64_t>::max() || ticks < std::numeric_limits<std::int64_t>::min()) {
        throw ArgumentOutOfRangeException("ticks", "TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace TimeSpanChecks

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts need not lie in their usual ranges and may differ in sign: 90 minutes is an hour and a
// half. They are summed in 128 bits, so only the total has to fit; a large day count may be
// balanced by negative hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(TimeSpanChecks::FromWide(
                 (static_cast<__int128>(days) * TicksPerDay) + (static_cast<__int128>(hours) * TicksPerHour) +
                 (static_cast<__int128>(minutes) * TicksPerMinute) + (static_cast<__int128>(seconds) * TicksPerSecond) +
                 (static_cast<__int128>(milliseconds) * TicksPerMillisecond))
                 .Ticks()) {}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpanChecks::FromDouble(days, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpanChecks::FromDouble(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpanChecks::FromDouble(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpanChecks::FromDouble(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpanChecks::FromDouble(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (_ticks == std::numeric_limits<std::int64_t>::min()) {
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    // The builtin reports overflow by its return value, without the undefined behaviour of a plain
    // signed addition.
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == std::numeric_limits<std::int64_t>::min()) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-_ticks);
}

// The tick count passes through a double, which holds whole numbers exactly up to 2^53, about 28
// years of ticks. The unit of 1 means the product is already in ticks.
TimeSpan TimeSpan::operator*(double factor) const {
    return TimeSpanChecks::FromDouble(static_cast<double>(_ticks) * factor, 1);
}

// A zero divisor is not tested here: a nonzero span gives infinity and so OverflowException, while
// a zero span gives NaN and so ArgumentException.
TimeSpan TimeSpan::operator/(double divisor) const {
    return TimeSpanChecks::FromDouble(static_cast<double>(_ticks) / divisor, 1);
}

// Writes "[-][d.]hh:mm:ss[.fffffff]", a form that TryParse accepts. Minus one day, two hours and
// half a second gives "-1.02:00:00.5000000", and zero gives "00:00:00".
std::string TimeSpan::ToString() const {
    // The magnitude of MinValue does not fit a signed 64-bit number.
    const std::uint64_t magnitude =
        _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t hours = (magnitude / TicksPerHour) % 24;
    const std::uint64_t minutes = (magnitude / TicksPerMinute) % 60;
    const std::uint64_t seconds = (magnitude / TicksPerSecond) % 60;
    const std::uint64_t fraction = magnitude % TicksPerSecond;
    std::string text = _ticks < 0 ? "-" : "";
    if (days != 0) {
        text += fmt::format("{}.", days);
    }
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0) {
        // The fraction is padded to seven digits because its leading zeros count: 500 ticks are
        // ".0000500".
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

}  // namespace Zentor::Commons

namespace Zentor::Commons {
namespace DateTimeText {

// A reader over the text that fails softly: every Take returns false and leaves the rest unread on a mismatch.
struct Cursor {
    // The unread part of the text. It views the caller's characters, and copying the cursor is
    // enough to remember a position.
    std::string_view Rest;

    bool TakeChar(char expected) {
        if (Rest.empty() || Rest.front() != expected) {
            return false;
        }
        Rest.remove_prefix(1);
        return true;
    }

    bool TakeDigits(std::size_t count, int& value) {
        // Checking the length first keeps the loop within the text. The value and the position
        // change only once all the digits have been accepted.
        if (Rest.size() < count) {
            return false;
        }
        int result = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (Rest[i] < '0' || Rest[i] > '9') {
                return false;
            }
            result = (result * 10) + (Rest[i] - '0');
        }
        Rest.remove_prefix(count);
        value = result;
        return true;
    }

    // Up to 18 digits of a count, for the days of a span.
    bool TakeNumber(std::int64_t& value) {
        std::size_t length = 0;
        std::int64_t result = 0;
        while (length < Rest.size() && Rest[length] >= '0' && Rest[length] <= '9') {
            // Eighteen digits stay below 2^63, so the result cannot overflow; a nineteenth makes
            // the number fail.
            if (length == 18) {
                return false;
            }
            result = (result * 10) + (Rest[length] - '0');
            ++length;
        }
        Rest.remove_prefix(length);
        value = result;
        return length > 0;
    }

    // The digits of a fraction of a second as ticks; digits past the seventh are below a tick and are dropped.
    bool TakeFraction(std::int64_t& ticks) {
        std::size_t length = 0;
        std::int64_t result = 0;
        while (length < Rest.size() && Rest[length] >= '0' && Rest[length] <= '9') {
            if (length < 7) {
                result = (result * 10) + (Rest[length] - '0');
            }
            // Dropped digits are still counted, so that they are consumed and the padding below is
            // skipped.
            ++length;
        }
        if (length == 0) {
            return false;
        }
        // Scales a short fraction up to ticks: "5" becomes 5,000,000, while "12345678" is cut to
        // 1,234,567 and needs no padding.
        for (std::size_t pad = length; pad < 7; ++pad) {
            result *= 10;
        }
        Rest.remove_prefix(length);
        ticks = result;
        return true;
    }

    // "hh:mm:ss" or, when seconds are optional, "hh:mm", then an optional fraction after '.'.
    bool TakeTimeOfDay(bool secondsRequired, std::int64_t& ticks) {
        int hour = 0;
        int minute = 0;
        int second = 0;
        std::int64_t fraction = 0;
        // Characters taken before a later mismatch stay taken, so a caller must give up or go back
        // to a saved copy.
        if (!TakeDigits(2, hour) || !TakeChar(':') || !TakeDigits(2, minute)) {
            return false;
        }
        if (TakeChar(':')) {
            // A point must be followed by at least one digit, and it is looked for only after
            // seconds; in "10:30.5" the ".5" is left unread.
            if (!TakeDigits(2, second) || (TakeChar('.') && !TakeFraction(fraction))) {
                return false;
            }
        } else if (secondsRequired) {
            return false;
        }
        // Neither "24:00" nor a leap second written as 60 is accepted.
        if (hour > 23 || minute > 59 || second > 59) {
            return false;
        }
        ticks = (hour * TimeSpan::TicksPerHour) + (minute * TimeSpan::TicksPerMinute) +
                (second * TimeSpan::TicksPerSecond) + fraction;
        return true;
    }

    // "Z", "+hh:mm" or "-hh:mm" as the ticks to add to reach UTC; nothing at all counts as UTC.
    bool TakeZone(std::int64_t& ticksToUtc) {
        ticksToUtc = 0;
        if (Rest.empty() || TakeChar('Z') || TakeChar('z')) {
            return true;
        }
        // The sign is read before TakeChar consumes it. Rest is not empty at this point, since
        // that case has returned above.
        const bool ahead = Rest.front() == '+';
        if (!TakeChar('+') && !TakeChar('-')) {
            return false;
        }
        int hours = 0;
        int minutes = 0;
        if (!TakeDigits(2, hours)) {
            return false;
        }
        TakeChar(':');  // "+0100" is as good as "+01:00"
        if (!TakeDigits(2, minutes) || hours > 14 || minutes > 59) {
            return false;
        }
        const std::int64_t offset = (hours * TimeSpan::TicksPerHour) + (minutes * TimeSpan::TicksPerMinute);
        // The sign is turned round because local time ahead of UTC must be reduced: "+02:00" gives
        // -72,000,000,000 ticks.
        ticksToUtc = ahead ? -offset : offset;
        return true;
    }
};

}  // namespace DateTimeText

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    DateTimeText::Cursor cursor{text};
    const bool negative = cursor.TakeChar('-');
    std::int64_t days = 0;
    // A leading number followed by '.' is a count of days; otherwise the text starts with the hours.
    auto afterSign = cursor;
    if (!(cursor.TakeNumber(days) && cursor.TakeChar('.'))) {
        // In "12:30:00" the 12 was read as a number but no point follows, so the cursor goes back
        // and the 12 is read again as hours. The days must be cleared as well, because TakeNumber
        // has already written to them.
        cursor = afterSign;
        days = 0;
    }
    std::int64_t timeOfDay = 0;
    // Seconds are required and nothing may follow them, so "12:30" and a bare count of days are
    // both refused.
    if (!cursor.TakeTimeOfDay(true, timeOfDay) || !cursor.Rest.empty()) {
        return std::nullopt;
    }
    // Up to 18 digits of days times the ticks of a day exceeds 64 bits, but fits easily in 128.
    const __int128 ticks = (static_cast<__int128>(days) * TicksPerDay) + timeOfDay;
    // The sign is applied before the range check because the negative range reaches one tick
    // further; this lets the text of the smallest span be read back.
    const __int128 signedTicks = negative ? -ticks : ticks;
    if (signedTicks > std::numeric_limits<std::int64_t>::max() ||
        signedTicks < std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return TimeSpan(static_cast<std::int64_t>(signedTicks));
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    auto span = TryParse(text);
    if (!span) {
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
    }
    return *span;
}

void DateTime::ThrowTicksOutOfRange() {
    throw ArgumentOutOfRangeException("ticks",
                                      "Ticks must be between DateTime.MinValue.Ticks and "
                                      "DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The order matters: year and month are checked before DaysInMonth is called, as it raises
    // errors of its own for bad ones.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const std::int64_t days =
        DateTimeCalendar::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    _ticks = (days * TimeSpan::TicksPerDay) + (hour * TimeSpan::TicksPerHour) + (minute * TimeSpan::TicksPerMinute) +
             (second * TimeSpan::TicksPerSecond) + (millisecond * TimeSpan::TicksPerMillisecond);
}

int DateTime::Year() const {
    return DateTimeCalendar::CivilFromDays(_ticks / TimeSpan::TicksPerDay).Year;
}

int DateTime::Month() const {
    return DateTimeCalendar::CivilFromDays(_ticks / TimeSpan::TicksPerDay).Month;
}

int DateTime::Day() const {
    return DateTimeCalendar::CivilFromDays(_ticks / TimeSpan::TicksPerDay).Day;
}

// Subtracts the day number of 1 January of the same year and adds 1, so 1 January is 1 and 1
// February is 32.
int DateTime::DayOfYear() const {
    const int year = Year();
    return static_cast<int>((_ticks / TimeSpan::TicksPerDay) - DateTimeCalendar::DaysFromCivil(year, 1, 1)) + 1;
}

// The cast relies on days of the week numbered from Sunday as 0. For 1970-01-01, (719,162 + 1) % 7
// is 4, a Thursday.
Zentor::Commons::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Zentor::Commons::DayOfWeek>(((_ticks / TimeSpan::TicksPerDay) + 1) % 7);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    // The year is looked at only for February, so a year out of range raises an error for that
    // month alone.
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t ticks = 0;
    // The overflow flag is tested first, because the sum has wrapped when it is set.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("value",
                                          "The added or subtracted value results in an un-representable "
                                          "DateTime.");
    }
    return DateTime(ticks);
}

DateTime DateTime::AddMonths(int months) const {
    const auto date = DateTimeCalendar::CivilFromDays(_ticks / TimeSpan::TicksPerDay);
    // Counts months from year 0 with January as 0, so that years carry over by plain division.
    // January 2024 plus one month is 24,289, which splits into year 2024 and remainder 1,
    // February.
    const std::int64_t monthIndex = (static_cast<std::int64_t>(date.Year) * 12) + (date.Month - 1) + months;
    const std::int64_t year = monthIndex / 12;
    const int month = static_cast<int>(monthIndex % 12) + 1;
    if (monthIndex < 0 || year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("months",
                                          "The added or subtracted value results in an un-representable "
                                          "DateTime.");
    }
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. Going back one month then gives 29 January, not the 31st.
    const int day = std::min(date.Day, DaysInMonth(static_cast<int>(year), month));
    const std::int64_t days =
        DateTimeCalendar::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The time of day is carried over unchanged.
    return DateTime((days * TimeSpan::TicksPerDay) + (_ticks % TimeSpan::TicksPerDay));
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    const std::int64_t sinceEpoch = _ticks - UnixEpoch.Ticks();
    const std::int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    // Rounds down, where division alone would round toward zero: half a second before the epoch is
    // -5,000,000 ticks, quotient 0, and must give -1.
    return sinceEpoch % TimeSpan::TicksPerSecond < 0 ? seconds - 1 : seconds;
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // The bounds are the first second of year 1 and the last second of year 9999. Checking them
    // before multiplying also keeps the product within 64 bits.
    constexpr std::int64_t MinSeconds = -62'135'596'800;
    constexpr std::int64_t MaxSeconds = 253'402'300'799;
    if (seconds < MinSeconds || seconds > MaxSeconds) {
        throw ArgumentOutOfRangeException("seconds");
    }
    return DateTime(UnixEpoch.Ticks() + (seconds * TimeSpan::TicksPerSecond));
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t MinMilliseconds = -62'135'596'800'000;
    // Ends in 999 so that the last millisecond of year 9999 is still accepted.
    constexpr std::int64_t MaxMilliseconds = 253'402'300'799'999;
    if (milliseconds < MinMilliseconds || milliseconds > MaxMilliseconds) {
        throw ArgumentOutOfRangeException("milliseconds");
    }
    return DateTime(UnixEpoch.Ticks() + (milliseconds * TimeSpan::TicksPerMillisecond));
}

// The width is fixed, with seven fraction digits and a "Z", so these texts sort in order of time.
std::string DateTime::ToString() const {
    const auto date = DateTimeCalendar::CivilFromDays(_ticks / TimeSpan::TicksPerDay);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", date.Year, date.Month, date.Day, Hour(), Minute(),
                       Second(), _ticks % TimeSpan::TicksPerSecond);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    DateTimeText::Cursor cursor{text};
    int year = 0;
    int month = 0;
    int day = 0;
    if (!cursor.TakeDigits(4, year) || !cursor.TakeChar('-') || !cursor.TakeDigits(2, month) || !cursor.TakeChar('-') ||
        !cursor.TakeDigits(2, day)) {
        return std::nullopt;
    }
    // Must come before DaysFromCivil, which does no checking. Four digits cannot exceed 9999, so
    // only the lower bound of the year is tested, and it is tested before DaysInMonth could throw.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    std::int64_t timeOfDay = 0;
    // The time is optional, and a date alone means midnight. Once a "T" or a space has been taken,
    // though, a valid time must follow.
    if ((cursor.TakeChar('T') || cursor.TakeChar(' ')) && !cursor.TakeTimeOfDay(false, timeOfDay)) {
        return std::nullopt;
    }
    std::int64_t ticksToUtc = 0;
    if (!cursor.TakeZone(ticksToUtc) || !cursor.Rest.empty()) {
        return std::nullopt;
    }
    const std::int64_t days =
        DateTimeCalendar::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // "2024-01-01T01:00+02:00" gives 23:00 UTC on 31 December 2023.
    const std::int64_t ticks = (days * TimeSpan::TicksPerDay) + timeOfDay + ticksToUtc;
    // A valid date can still leave the range through its zone: "0001-01-01T00:00+01:00" falls an
    // hour before the first tick.
    if (ticks < 0 || ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks);
}

DateTime DateTime::Parse(std::string_view text) {
    auto time = TryParse(text);
    if (!time) {
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    }
    return *time;
}

namespace DateTimeJson {

// Returns a view into the JSON value's own string, so that value must outlive its use. Anything
// but a string, null included, raises FormatException with the type name.
std::string_view Text(const boost::json::value& in, const char* typeName) {
    if (!in.is_string()) {
        throw FormatException(std::string("A ") + typeName + " must be written as text.");
    }
    const auto& text = in.get_string();
    return {text.data(), text.size()};
}

}  // namespace DateTimeJson

void WriteJson(boost::json::value& out, const TimeSpan& value) {
    out = value.ToString();
}

void ReadJson(const boost::json::value& in, TimeSpan& value) {
    // Parse throws before the assignment, so a bad text leaves the target as it was.
    value = TimeSpan::Parse(DateTimeJson::Text(in, "TimeSpan"));
}

void WriteJson(boost::json::value& out, const DateTime& value) {
    out = value.ToString();
}

void ReadJson(const boost::json::value& in, DateTime& value) {
    // Offsets are accepted on reading, but WriteJson writes UTC, so the original offset does not
    // survive a round trip.
    value = DateTime::Parse(DateTimeJson::Text(in, "DateTime"));
}

}  // namespace Zentor::Commons
