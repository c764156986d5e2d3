/*
 * Turns whole numbers, fractions and durations into display text, and holds a few small numeric
 * helpers. The whole-number texts share one grouping helper and differ only in the separator;
 * float and fixed-point values are rounded to 64-bit integers before they reach it. Nothing here
 * keeps state between calls.
 */
#include "shell/formatting/ValuePresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zentor::Tidereach::Game {
namespace ValuePresentationFile {

/// The digits of value with separator between groups of three, and "-" in front of a negative value.
std::string Grouped(std::int64_t value, char separator) {
    // The magnitude as unsigned, so that the smallest 64-bit value has one too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = fmt::format("{}", magnitude);
    std::string text;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A separator goes in wherever the digits still to come are a multiple of three. For
        // 1234567 that is at index 1 (six left) and index 4 (three left); the index test keeps 123
        // from starting with a separator.
        if (index > 0 && (digits.size() - index) % 3 == 0) {
            text += separator;
        }
        text += digits[index];
    }
    return value < 0 ? "-" + text : text;
}

}  // namespace ValuePresentationFile

std::string ValuePresentationExtensions::ToPresentation(std::int64_t value) {
    return ValuePresentationFile::Grouped(value, ' ');
}

std::string ValuePresentationExtensions::ToPresentation(float value) {
    double rounded = std::nearbyint(static_cast<double>(value));  // the default rounding mode: halves to even
    // NaN and the infinities are shown as 0. NaN in particular would pass through the clamp and
    // make the integer conversion undefined.
    if (!std::isfinite(rounded)) {
        rounded = 0.0;
    }
    // Slightly below the 64-bit maximum of about 9.22e18, so the cast stays in range for huge
    // floats of either sign.
    constexpr double limit = 9.2e18;
    return ToPresentation(static_cast<std::int64_t>(std::clamp(rounded, -limit, limit)));
}

std::string ValuePresentationExtensions::ToPresentation(Commons::FixedPoint value) {
    return ToPresentation(value.RoundTo<std::int64_t>());
}

std::string ValueExtensions::ToNumericPresentation(std::int32_t value) {
    return ValuePresentationFile::Grouped(value, ',');
}

std::string ValueExtensions::ToPercentagePresentation(float percentage) {
    float hundredths = percentage * 100.0F;
    // floor goes toward minus infinity, not toward zero: a fraction of -0.005 gives -0.5 and is
    // shown as "-1%".
    return fmt::format("{}%", static_cast<std::int64_t>(std::floor(hundredths)));
}

std::string ValueExtensions::ToPercentagePresentation(std::int32_t value, std::int32_t maxValue) {
    // Guards the division below. For other values, 1 of 3 becomes about 33.33 and is shown as
    // "33%".
    if (maxValue == 0) {
        return "0%";
    }
    return ToPercentagePresentation(static_cast<float>(value) / static_cast<float>(maxValue));
}

std::int32_t ValueExtensions::Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

// A NaN value fails both comparisons and is returned unchanged.
float ValueExtensions::Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

std::int32_t FloatExtensions::ToMilliseconds(float inSeconds) {
    return static_cast<std::int32_t>(inSeconds * 1000.0F);
}

std::string TimeSpanExtensions::ToPresentation(Commons::TimeSpan span) {
    const std::int64_t totalSeconds = span.Ticks() / Commons::TimeSpan::TicksPerSecond;
    // Each unit is what remains after the larger ones: 3723 seconds give 1, 2 and 3. The remainder
    // by 24 drops whole days, so 25 hours give 1 hour.
    const std::int64_t components[] = {(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
    const char* suffixes[] = {HOURS_SUFFIX, MINUTES_SUFFIX, SECONDS_SUFFIX};
    std::string text;
    for (int index = 0; index < 3; ++index) {
        // Leading zero units are skipped, but after the first one written all smaller ones follow:
        // 300 seconds give "05m 00s", not "05m".
        if (components[index] > 0 || !text.empty()) {
            if (!text.empty()) {
                text += ' ';
            }
            text += fmt::format("{:02}{}", components[index], suffixes[index]);
        }
    }
    return text;
}

}  // namespace Zentor::Tidereach::Game
