// Functions on FixedPoint beyond its operators: rounding, overflow-checked arithmetic, powers, logarithms, the square
// root, and the statistics of a sequence. Like the operators they are exact to the bit and saturate.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "foundation/errors/Exceptions.h"
#include "foundation/math/FixedPoint.h"

namespace Zentor::Commons {

/// -1, 0 or 1.
constexpr std::int32_t Sign(FixedPoint value) noexcept {
    return (value.RawValue() > 0) - (value.RawValue() < 0);
}
/// The magnitude, clamped: MinValue gives MaxValue, and so do the raw values beyond the range that the integer
/// constructor can make (negation alone would leave -2^63 negative).
constexpr FixedPoint Abs(FixedPoint value) noexcept {
    std::int64_t raw = value.RawValue();
    std::uint64_t magnitude =
        raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    auto limit = static_cast<std::uint64_t>(FixedPoint::MaxRaw);
    return FixedPoint::FromRawUnchecked(static_cast<std::int64_t>(magnitude > limit ? limit : magnitude));
}
/// Toward minus infinity.
constexpr FixedPoint Floor(FixedPoint value) noexcept {
    return FixedPoint::FromRawInternal(value.RawValue() & ~std::int64_t{0xFFFFFFFF});
}
FixedPoint Ceiling(FixedPoint value) noexcept;
/// The nearest integer, halves to the even neighbour.
FixedPoint Round(FixedPoint value) noexcept;

/// x + y with overflow detection: a sum whose sign flipped saturates instead of wrapping.
FixedPoint SafeAdd(FixedPoint x, FixedPoint y) noexcept;
FixedPoint SafeSub(FixedPoint x, FixedPoint y) noexcept;
/// x * y with overflow detection: saturates where the operator would wrap (2^20 * 2^20 gives MaxValue).
FixedPoint SafeMul(FixedPoint x, FixedPoint y) noexcept;
/// The raw wrapping sum; sets `overflow` (never clears it) when the sign bits of x, y and the sum hold an odd number of
/// ones, as SafeMul needs it.
std::int64_t AddOverflowHelper(std::int64_t x, std::int64_t y, bool& overflow) noexcept;
/// The truncated remainder of the raw values, sign of x; a zero y gives x and never fails.
FixedPoint BitwiseMod(FixedPoint x, FixedPoint y) noexcept;

/// b to the power exp; 0 to the power 0 is 1. DivideByZeroException for zero to a negative power,
/// ArgumentOutOfRangeException for a negative base.
FixedPoint Pow(FixedPoint b, FixedPoint exp);
/// 2 to the power x, by its series; the limits are MaxValue above 31 and raw 20 below -31.
FixedPoint Pow2(FixedPoint x);
/// ArgumentOutOfRangeException ("x") for a value that is not positive.
FixedPoint Log2(FixedPoint x);
FixedPoint Ln(FixedPoint x);
/// Rounded to the nearest raw step. ArgumentOutOfRangeException ("x") for a negative value.
FixedPoint Sqrt(FixedPoint x);

template <typename Range>
concept FixedPointRange =
    std::ranges::input_range<Range> && std::same_as<std::ranges::range_value_t<Range>, FixedPoint>;

/// Zero plus every item in order, saturating at each step.
template <FixedPointRange Range>
FixedPoint Sum(Range&& source) {
    FixedPoint sum = FixedPoint::Zero;
    for (FixedPoint item : source) {
        sum = sum + item;
    }
    return sum;
}

/// The running saturating sum divided by the count, which is itself counted in FixedPoint steps. The sum saturates on
/// the way, exactly as the server's replay of a battle computes it, so the mean of two MaxValues is MaxValue / 2.
/// NoElementsException for an empty sequence.
template <FixedPointRange Range>
FixedPoint Average(Range&& source) {
    FixedPoint sum = FixedPoint::Zero;
    FixedPoint count = FixedPoint::Zero;
    for (FixedPoint item : source) {
        sum = sum + item;
        count = count + FixedPoint::One;
    }
    if (count == FixedPoint::Zero) {
        throw NoElementsException("Sequence contains no elements");
    }
    return sum / count;
}

/// The middle item, or the saturating sum of the two middle items halved: like Average it matches the replay to the
/// bit, so the median of two values above MaxValue / 2 is not their value. NoElementsException for an empty sequence.
template <FixedPointRange Range>
FixedPoint Median(Range&& source) {
    std::vector<FixedPoint> sorted;
    std::ranges::copy(source, std::back_inserter(sorted));
    if (sorted.empty()) {
        throw NoElementsException("Sequence contains no elements");
    }
    // Equal values are indistinguishable, so an unstable sort gives the same list.
    std::ranges::sort(sorted);
    std::size_t lower = (sorted.size() - 1) / 2;
    std::size_t upper = sorted.size() / 2;
    return (sorted[lower] + sorted[upper]) / FixedPoint::Two;
}

/// The most frequent item; of equally frequent ones, the one that appears first. NoElementsException when empty.
template <FixedPointRange Range>
FixedPoint Mode(Range&& source) {
    std::vector<FixedPoint> values;
    std::vector<std::size_t> counts;
    std::unordered_map<FixedPoint, std::size_t> indexOf;
    for (FixedPoint item : source) {
        auto [position, added] = indexOf.try_emplace(item, values.size());
        if (added) {
            values.push_back(item);
            counts.push_back(0);
        }
        ++counts[position->second];
    }
    if (values.empty()) {
        throw NoElementsException("Sequence contains no elements");
    }
    std::size_t best = 0;
    for (std::size_t index = 1; index < values.size(); ++index) {
        best = counts[index] > counts[best] ? index : best;
    }
    return values[best];
}

}  // namespace Zentor::Commons
