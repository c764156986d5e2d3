/*
 * Checks the free functions over FixedPoint, a signed 64-bit raw value with 32 fractional bits
 * whose range is narrower than 64 bits. Fixed tables cover the edges, such as the range limits,
 * halves and zero. Random runs with fixed seeds then compare SafeMul and Sqrt with
 * arbitrary-precision integers, and Average and Median with plain formulas. Logarithms and powers
 * are held against the floating functions within a tolerance, since they are approximations.
 */
#include "foundation/math/FixedPointMath.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <random>
#include <vector>

namespace FixedPointMathTestSupport {

using Zentor::Commons::ArgumentOutOfRangeException;
using Zentor::Commons::DivideByZeroException;
using Zentor::Commons::FixedPoint;
using Zentor::Commons::NoElementsException;
using BigInt = boost::multiprecision::cpp_int;
namespace Math = Zentor::Commons;

// Takes the raw value without a range check, so the tests can also feed values beyond MaxRaw, up
// to INT64_MIN and INT64_MAX.
FixedPoint Raw(std::int64_t raw) {
    return FixedPoint::FromRawUnchecked(raw);
}

FixedPoint Number(double value) {
    return FixedPoint::FromDouble(value);
}

TEST(FixedPointMathTest, RoundingAndSign) {
    struct Case {
        double Value;
        double Round;
        double Floor;
        double Ceiling;
    };
    // Round takes halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The row with
    // 2.500000001 lies about four raw steps above the half, enough to give 3. Floor goes toward
    // negative infinity, so -0.5 gives -1.
    for (auto [value, round, floor, ceiling] : std::vector<Case>{{2.5, 2, 2, 3},
                                                                 {3.5, 4, 3, 4},
                                                                 {-2.5, -2, -3, -2},
                                                                 {2.500000001, 3, 2, 3},
                                                                 {2, 2, 2, 2},
                                                                 {2.1, 2, 2, 3},
                                                                 {-0.5, 0, -1, 0},
                                                                 {-2.7, -3, -3, -2}}) {
        EXPECT_EQ(Math::Round(Number(value)), Number(round)) << value;
        EXPECT_EQ(Math::Floor(Number(value)), Number(floor)) << value;
        EXPECT_EQ(Math::Ceiling(Number(value)), Number(ceiling)) << value;
    }
    // The limit is just under 214748364.8, so the next whole number lies outside the range and the
    // result stays at the limit.
    EXPECT_EQ(Math::Ceiling(FixedPoint::MaxValue), FixedPoint::MaxValue);
    EXPECT_EQ(Math::Abs(FixedPoint::MinValue), FixedPoint::MaxValue);
    EXPECT_EQ(Math::Abs(FixedPoint(-3)), FixedPoint(3));
    // Beyond the range (the integer constructor doesn't clamp) the magnitude is still clamped.
    EXPECT_EQ(Math::Abs(FixedPoint(2147483647)), FixedPoint::MaxValue);
    EXPECT_EQ(Math::Abs(FixedPoint(-2147483647)), FixedPoint::MaxValue);
    // INT64_MIN has no positive counterpart in 64 bits, so a plain negation would overflow.
    EXPECT_EQ(Math::Abs(Raw(INT64_MIN)), FixedPoint::MaxValue);
    EXPECT_EQ(Math::Sign(Raw(-1)), -1);
    EXPECT_EQ(Math::Sign(FixedPoint::Zero), 0);
    EXPECT_EQ(Math::Sign(Raw(1)), 1);
}

TEST(FixedPointMathTest, CheckedArithmeticSaturatesWhereOperatorsWrap) {
    EXPECT_EQ(Math::SafeAdd(FixedPoint::MaxValue, FixedPoint::One), FixedPoint::MaxValue);
    // The raw sum leaves 64 bits. The + operator wraps first and clamps afterwards, which would
    // turn this into the negative limit.
    EXPECT_EQ(Math::SafeAdd(Raw(INT64_MAX), Raw(1)), FixedPoint::MaxValue);
    EXPECT_EQ(Math::SafeAdd(Raw(INT64_MIN), Raw(-1)), FixedPoint::MinValue);
    EXPECT_EQ(Math::SafeSub(Raw(INT64_MIN), Raw(1)), FixedPoint::MinValue);
    EXPECT_EQ(Math::SafeSub(Raw(INT64_MAX), Raw(-1)), FixedPoint::MaxValue);
    EXPECT_EQ(Math::SafeSub(FixedPoint(5), FixedPoint(7)), FixedPoint(-2));
    EXPECT_EQ(Math::SafeMul(FixedPoint::MaxValue, FixedPoint::Two), FixedPoint::MaxValue);
    EXPECT_EQ(Math::SafeMul(FixedPoint::MaxValue, FixedPoint(-2)), FixedPoint::MinValue);
    EXPECT_EQ(Math::SafeMul(FixedPoint(1 << 20), FixedPoint(1 << 20)), FixedPoint::MaxValue);
    // The raw product is 2^104, and 2^72 after the shift by 32. The operator keeps the low 64 bits
    // of that, all of them zero.
    EXPECT_EQ(FixedPoint(1 << 20) * FixedPoint(1 << 20), FixedPoint::Zero);

    // Inside the range SafeMul is the operator; beyond it, it saturates by the sign of the exact product.
    std::mt19937_64 engine(11);
    for (int index = 0; index < 20000; ++index) {
        // The shift of 4 to 63 bits spreads the magnitudes from large to tiny, so that both
        // saturating and ordinary products occur. It is arithmetic and keeps the sign.
        FixedPoint x = Raw(FixedPoint::Normalize(static_cast<std::int64_t>(engine()) >> (4 + engine() % 60)));
        FixedPoint y = Raw(FixedPoint::Normalize(static_cast<std::int64_t>(engine()) >> (4 + engine() % 60)));
        // Each raw value carries 32 fractional bits and their product 64, so 32 are shifted out to
        // get back to the raw scale.
        BigInt exact = (BigInt(x.RawValue()) * y.RawValue()) >> 32;
        SCOPED_TRACE(testing::Message() << x.RawValue() << " * " << y.RawValue());
        if (exact >= FixedPoint::MaxRaw) {
            ASSERT_EQ(Math::SafeMul(x, y), FixedPoint::MaxValue);
        } else if (exact <= FixedPoint::MinRaw) {
            ASSERT_EQ(Math::SafeMul(x, y), FixedPoint::MinValue);
        } else {
            // Strictly between the limits the product fits in 64 bits, so the operator can neither
            // wrap nor clamp.
            ASSERT_EQ(Math::SafeMul(x, y), x * y);
        }
    }
}

TEST(FixedPointMathTest, BitwiseModNeverFails) {
    EXPECT_EQ(Math::BitwiseMod(FixedPoint(7), FixedPoint(2)), FixedPoint(1));
    EXPECT_EQ(Math::BitwiseMod(FixedPoint(-7), FixedPoint(2)), FixedPoint(-1));
    // A zero divisor returns the dividend, where the % operator throws.
    EXPECT_EQ(Math::BitwiseMod(FixedPoint(7), FixedPoint::Zero), FixedPoint(7));
    // In C++ the integer remainder of INT64_MIN and -1 is undefined, because the quotient 2^63
    // doesn't fit, so this pair needs handling of its own.
    EXPECT_EQ(Math::BitwiseMod(Raw(INT64_MIN), Raw(-1)), FixedPoint::Zero);
}

TEST(FixedPointMathTest, SquareRootIsNearestRawStep) {
    EXPECT_EQ(Math::Sqrt(FixedPoint::One), FixedPoint::One);
    EXPECT_EQ(Math::Sqrt(FixedPoint(4)), FixedPoint::Two);
    EXPECT_EQ(Math::Sqrt(FixedPoint::Two).RawValue(), 6074001000);
    // Raw 1 is 2^-32. Its root is 2^-16, which is raw 2^16 = 65536.
    EXPECT_EQ(Math::Sqrt(Raw(1)).RawValue(), 65536);
    EXPECT_EQ(Math::Sqrt(FixedPoint::Zero), FixedPoint::Zero);
    EXPECT_THROW(Math::Sqrt(Raw(-1)), ArgumentOutOfRangeException);

    std::mt19937_64 engine(5);
    // 0x3FFFFFFFFFFFFFFF lies above MaxRaw, so the root is held to the same precision beyond the
    // range.
    std::vector<std::int64_t> raws = {FixedPoint::MaxRaw, 0xFFFFFFFF, 0x100000000, 0x3FFFFFFFFFFFFFFF, 2, 3};
    for (int index = 0; index < 20000; ++index) {
        // The shift is done on the unsigned value and by at least one bit, so the result is never
        // negative; a negative raw value would make Sqrt throw.
        raws.push_back(FixedPoint::Normalize(static_cast<std::int64_t>(engine() >> (1 + engine() % 63))));
    }
    for (std::int64_t raw : raws) {
        // The nearest integer to sqrt(raw * 2^32): floor(sqrt(4 * raw * 2^32)) rounded by its last bit.
        BigInt doubled = boost::multiprecision::sqrt(BigInt(raw) << 34);
        // For raw 2 the root of 2 * 2^34 is 185363 rounded down, and (185363 + 1) >> 1 gives
        // 92682, the nearest integer to 92681.9.
        auto expected = static_cast<std::int64_t>((doubled + 1) >> 1);
        ASSERT_EQ(Math::Sqrt(Raw(raw)).RawValue(), expected) << raw;
    }
}

TEST(FixedPointMathTest, PowersAndLogarithms) {
    struct Case {
        FixedPoint Actual;
        FixedPoint Expected;
    };
    // 2^31 is beyond the range and saturates. The row for -31 expects raw 20, which equals One
    // divided by that saturated limit (2^32 / 214748364.8), whereas 2^-31 itself would be raw 2.
    for (auto [actual, expected] : std::vector<Case>{{Math::Pow2(FixedPoint::Zero), FixedPoint::One},
                                                     {Math::Pow2(FixedPoint::One), FixedPoint::Two},
                                                     {Math::Pow2(-FixedPoint::One), FixedPoint::Half},
                                                     {Math::Pow2(FixedPoint(10)), FixedPoint(1024)},
                                                     {Math::Pow2(FixedPoint(31)), FixedPoint::MaxValue},
                                                     {Math::Pow2(FixedPoint(-31)), Raw(20)},
                                                     {Math::Log2(FixedPoint::One), FixedPoint::Zero},
                                                     {Math::Log2(FixedPoint::Two), FixedPoint::One},
                                                     {Math::Log2(FixedPoint(8)), FixedPoint(3)},
                                                     {Math::Pow(FixedPoint::Two, FixedPoint(10)), FixedPoint(1024)},
                                                     {Math::Pow(FixedPoint::Zero, FixedPoint::Zero), FixedPoint::One},
                                                     {Math::Pow(FixedPoint(7), FixedPoint::Zero), FixedPoint::One},
                                                     {Math::Pow(FixedPoint::Zero, FixedPoint::Two), FixedPoint::Zero},
                                                     {Math::Pow(FixedPoint::One, FixedPoint(-5)), FixedPoint::One}}) {
        EXPECT_EQ(actual.RawValue(), expected.RawValue());
    }
    // The one raw value that negation leaves negative must not shift by a negative count (the sanitizer build traps).
    EXPECT_EQ(Math::Pow2(Raw(INT64_MIN)), Math::Pow2(Raw(INT64_MIN)));
    // Zero to a negative power counts as a division by zero. A negative base is refused even when
    // the exponent is whole.
    EXPECT_THROW(Math::Pow(FixedPoint::Zero, -FixedPoint::One), DivideByZeroException);
    EXPECT_THROW(Math::Pow(FixedPoint(-2), FixedPoint::Two), ArgumentOutOfRangeException);
    EXPECT_THROW(Math::Log2(FixedPoint::Zero), ArgumentOutOfRangeException);
    try {
        Math::Ln(Raw(-1));
        FAIL();
    } catch (const ArgumentOutOfRangeException& error) {
        // Caught by hand because EXPECT_THROW checks only the type, not the parameter name or the
        // message.
        EXPECT_EQ(error.ParamName, "x");
        EXPECT_STREQ(error.what(), "Non-positive value passed to Ln");
    }

    // Against the floating functions, a few millionths apart at most.
    for (double value : {0.001, 0.3, 1.7, 3.0, 100.5, 123456.0}) {
        EXPECT_NEAR(Math::Log2(Number(value)).ToDouble(), std::log2(value), 1e-6) << value;
        EXPECT_NEAR(Math::Ln(Number(value)).ToDouble(), std::log(value), 1e-6) << value;
    }
    for (double value : {-20.25, -3.3, -0.5, 0.1, 0.75, 4.2, 17.9}) {
        double expected = std::exp2(value);
        // The tolerance is absolute up to 1 and relative above it: for 17.9 the result is near
        // 244589, so about 0.24 is allowed.
        EXPECT_NEAR(Math::Pow2(Number(value)).ToDouble(), expected, 1e-6 * std::max(1.0, expected)) << value;
    }
    EXPECT_NEAR(Math::Pow(Number(1.5), Number(2.5)).ToDouble(), std::pow(1.5, 2.5), 1e-5);
}

TEST(FixedPointMathTest, SequenceStatistics) {
    auto numbers = [](std::initializer_list<double> values) {
        std::vector<FixedPoint> result;
        for (double value : values) {
            result.push_back(Number(value));
        }
        return result;
    };
    EXPECT_EQ(Math::Sum(numbers({1, 2, 3.5})), Number(6.5));
    EXPECT_EQ(Math::Sum(std::vector<FixedPoint>{}), FixedPoint::Zero);
    // Adding One to the limit changes nothing, but subtracting it afterwards counts, so the order
    // of the items matters.
    EXPECT_EQ(Math::Sum(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::One, -FixedPoint::One}),
              FixedPoint::MaxValue - FixedPoint::One);
    EXPECT_EQ(Math::Average(numbers({1, 2})), Number(1.5));
    EXPECT_EQ(Math::Median(numbers({1, 3, 2})), Number(2));
    EXPECT_EQ(Math::Median(numbers({1, 2, 3, 4})), Number(2.5));
    EXPECT_EQ(Math::Median(numbers({7})), Number(7));
    // Rounded like the division operator: half a raw step goes away from zero.
    EXPECT_EQ(Math::Average(std::vector<FixedPoint>{Raw(1), Raw(2)}), Raw(2));
    EXPECT_EQ(Math::Average(std::vector<FixedPoint>{Raw(-1), Raw(-2)}), Raw(-2));
    EXPECT_EQ(Math::Median(std::vector<FixedPoint>{Raw(-3), Raw(0)}), Raw(-2));
    EXPECT_EQ(Math::Average(numbers({1, 2, 4})), FixedPoint(7) / FixedPoint(3));
    // The sums saturate on the way, in sequence order, so values near the limits lose their mean.
    FixedPoint halfMaximum = FixedPoint::MaxValue / FixedPoint::Two;
    std::vector<FixedPoint> large = {FixedPoint::MaxValue, FixedPoint::MaxValue, FixedPoint(3)};
    // Even with an odd count the middle value is added to itself and then halved. MaxValue +
    // MaxValue saturates to MaxValue, so half of it remains.
    EXPECT_EQ(Math::Median(large), halfMaximum);
    EXPECT_EQ(Math::Average(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::MaxValue}), halfMaximum);
    // The two minima saturate to MinValue, and adding MaxValue then gives zero. In the other
    // order, below, the first two cancel and MinValue is left to divide.
    EXPECT_EQ(Math::Average(std::vector<FixedPoint>{FixedPoint::MinValue, FixedPoint::MinValue, FixedPoint::MaxValue}),
              FixedPoint::Zero);
    EXPECT_EQ(Math::Average(std::vector<FixedPoint>{FixedPoint::MaxValue, FixedPoint::MinValue, FixedPoint::MinValue}),
              FixedPoint::MinValue / FixedPoint(3));
    // Both values occur twice; the result, 1, is the first one seen and also the smaller.
    EXPECT_EQ(Math::Mode(numbers({1, 2, 2, 1})), Number(1));
    EXPECT_EQ(Math::Mode(numbers({3, 1, 2, 2, 1, 2})), Number(2));

    // Wherever the running sum stays inside the range, the results are the plain saturating formulas to the bit.
    std::mt19937_64 engine(3);
    for (int round = 0; round < 500; ++round) {
        // One to six items, never none, because Average and Median throw on an empty sequence.
        std::vector<FixedPoint> items(1 + engine() % 6);
        for (FixedPoint& item : items) {
            // A shift of at least 8 keeps each magnitude within 2^55, so six items add up to less
            // than MaxRaw and the sum can't saturate.
            item = Raw(static_cast<std::int64_t>(engine()) >> (8 + engine() % 50));
        }
        FixedPoint count = FixedPoint(static_cast<std::int32_t>(items.size()));
        ASSERT_EQ(Math::Average(items), Math::Sum(items) / count);
        std::vector<FixedPoint> sorted = items;
        std::ranges::sort(sorted);
        // With three items both indexes are 1; with four they are 1 and 2.
        FixedPoint middle = (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / FixedPoint::Two;
        ASSERT_EQ(Math::Median(items), middle);
    }

    std::vector<FixedPoint> empty;
    // An empty sum is zero, but an empty sequence has no mean, median or mode to return.
    EXPECT_THROW(Math::Average(empty), NoElementsException);
    EXPECT_THROW(Math::Median(empty), NoElementsException);
    EXPECT_THROW(Math::Mode(empty), NoElementsException);
}

}  // namespace FixedPointMathTestSupport
