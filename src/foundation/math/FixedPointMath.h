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
/// MinValue gives MaxValue.
constexpr FixedPoint Abs(FixedPoint value) noexcept {
    return value.RawValue() < 0 ? -value : value;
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

namespace FixedPointMathDetail {

// sum / count rounded to the nearest raw step, halves away from zero, as the division operator rounds; then clamped.
// The sum is exact, so that items near the limits don't saturate on the way.
constexpr FixedPoint RoundedQuotient(__int128 sum, std::int64_t count) noexcept {
    unsigned __int128 magnitude = sum < 0 ? -static_cast<unsigned __int128>(sum) : static_cast<unsigned __int128>(sum);
    auto divisor = static_cast<unsigned __int128>(count);
    unsigned __int128 quotient = (2 * magnitude + divisor) / (2 * divisor);
    auto limit = static_cast<unsigned __int128>(FixedPoint::MaxRaw);
    auto clamped = static_cast<std::int64_t>(quotient > limit ? limit : quotient);
    return FixedPoint::FromRawUnchecked(sum < 0 ? -clamped : clamped);
}

}  // namespace FixedPointMathDetail

/// The mean, rounded to the nearest raw step (halves away from zero). NoElementsException for an empty sequence.
template <FixedPointRange Range>
FixedPoint Average(Range&& source) {
    __int128 sum = 0;
    std::int64_t count = 0;
    for (FixedPoint item : source) {
        sum += item.RawValue();
        ++count;
    }
    if (count == 0) {
        throw NoElementsException("Sequence contains no elements");
    }
    return FixedPointMathDetail::RoundedQuotient(sum, count);
}

/// The middle item, or the mean of the two middle items. NoElementsException for an empty sequence.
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
    __int128 sum = static_cast<__int128>(sorted[lower].RawValue()) + sorted[upper].RawValue();
    return FixedPointMathDetail::RoundedQuotient(sum, 2);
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
