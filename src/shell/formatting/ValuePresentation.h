// The number, percentage and duration texts that screens show.
#pragma once

#include "foundation/math/FixedPoint.h"
#include "foundation/time/DateTime.h"

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game {

class ValuePresentationExtensions {
public:
    /// Whole numbers in groups of three digits joined by one blank, minus sign in front: 1234567 is "1 234 567".
    static std::string ToPresentation(std::int64_t value);
    static std::string ToPresentation(std::int32_t value) { return ToPresentation(static_cast<std::int64_t>(value)); }
    /// Rounded to the nearest whole number first, halves to the even neighbour.
    static std::string ToPresentation(float value);
    static std::string ToPresentation(Commons::FixedPoint value);
};

class ValueExtensions {
public:
    /// Groups of three digits joined by commas: 1234567 is "1,234,567".
    static std::string ToNumericPresentation(std::int32_t value);
    /// The fraction times 100, rounded down, with "%": 0.456 is "45%".
    static std::string ToPercentagePresentation(float percentage);
    /// value of maxValue as a percentage; "0%" when maxValue is 0.
    static std::string ToPercentagePresentation(std::int32_t value, std::int32_t maxValue);
    static std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max);
    static float Clamp(float value, float min, float max);
};

class FloatExtensions {
public:
    /// Seconds as whole milliseconds, truncated toward zero.
    static std::int32_t ToMilliseconds(float inSeconds);
};

class TimeSpanExtensions {
public:
    static constexpr const char* HOURS_SUFFIX = "h";
    static constexpr const char* MINUTES_SUFFIX = "m";
    static constexpr const char* SECONDS_SUFFIX = "s";

    /// "01h 02m 03s", "05m 00s", "45s"; whole days are not shown and zero is an empty text.
    static std::string ToPresentation(Commons::TimeSpan span);
};

}  // namespace Zentor::Tidereach::Game
