// Points in time and lengths of time, both in 100 ns ticks so that every date from year 1 to 9999 fits exactly.
#pragma once

#include "foundation/json/JsonFwd.h"
#include "foundation/time/Clock.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Commons {

/// A signed length of time in ticks. Sums and scalings that leave the 64-bit range raise OverflowException.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = Clock::TicksPerMillisecond;
    static constexpr std::int64_t TicksPerSecond = Clock::TicksPerSecond;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// Whole and fractional amounts, rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    /// The components of the span; all carry its sign.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }
    TimeSpan Duration() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan& other) const = default;

    /// "[-][d.]hh:mm:ss[.fffffff]", the fraction only when it is not zero.
    std::string ToString() const;
    /// Reads the form that ToString writes (days and fraction optional); FormatException otherwise.
    static TimeSpan Parse(std::string_view text);
    static std::optional<TimeSpan> TryParse(std::string_view text);

private:
    std::int64_t _ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A UTC point in time from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999. Results outside that range raise
/// ArgumentOutOfRangeException. The current time comes from DateTimeProvider, never from here.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    /// 1970-01-01 00:00:00.
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks) {
        if (ticks < 0 || ticks > MaxTicks) {
            ThrowTicksOutOfRange();
        }
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    int DayOfYear() const;
    Zentor::Commons::DayOfWeek DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(_ticks - (_ticks % TimeSpan::TicksPerDay)); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    /// Keeps the time of day; a day past the end of the new month becomes its last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    constexpr auto operator<=>(const DateTime& other) const = default;

    /// Seconds since 1970-01-01, rounded toward minus infinity.
    std::int64_t ToUnixTimeSeconds() const;
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    /// The round-trip text "yyyy-MM-ddTHH:mm:ss.fffffffZ".
    std::string ToString() const;
    /// Reads ISO-8601 text: "yyyy-MM-dd", optionally followed by "T" (or a space) and "HH:mm[:ss[.f...]]", optionally
    /// followed by "Z" or an offset "+hh:mm" / "-hh:mm", which is taken away to give UTC. Text without a zone is UTC.
    static DateTime Parse(std::string_view text);
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    [[noreturn]] static void ThrowTicksOutOfRange();

    std::int64_t _ticks = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{621'355'968'000'000'000};

/// JSON carries both as their ToString text.
void WriteJson(boost::json::value& out, const TimeSpan& value);
void ReadJson(const boost::json::value& in, TimeSpan& value);
void WriteJson(boost::json::value& out, const DateTime& value);
void ReadJson(const boost::json::value& in, DateTime& value);

}  // namespace Zentor::Commons

template <>
struct std::hash<Zentor::Commons::TimeSpan> {
    std::size_t operator()(const Zentor::Commons::TimeSpan& span) const noexcept {
        return std::hash<std::int64_t>{}(span.Ticks());
    }
};

template <>
struct std::hash<Zentor::Commons::DateTime> {
    std::size_t operator()(const Zentor::Commons::DateTime& time) const noexcept {
        return std::hash<std::int64_t>{}(time.Ticks());
    }
};
