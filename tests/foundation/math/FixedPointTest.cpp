/*
 * Tests FixedPoint itself: its operators, its conversions to and from integers, floating values,
 * decimals, text and JSON, and the generic ConvertTo and TryConvertTo. Multiplication, addition
 * and division are compared for each pair from a shared operand list with reference functions,
 * which compute the exact result and then apply the same wrapping, rounding and clamping. Division
 * is checked a second time against a 64-bit long division. The other tests use small tables of raw
 * values, where raw 2^32 stands for 1. Rounding and the treatment of values beyond the range
 * differ between the conversions, and the tables fix each of them.
 */
#include "foundation/math/FixedPoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <boost/json/value.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/conversion/ValueConverter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/math/Decimal.h"

namespace FixedPointTestSupport {

using Zentor::Commons::Decimal;
using Zentor::Commons::DivideByZeroException;
using Zentor::Commons::FixedPoint;
using Zentor::Commons::FormatException;
using Zentor::Commons::OverflowException;
using BigInt = boost::multiprecision::cpp_int;

// Skips the range check, since the operators are also tested on raw values beyond MinRaw and
// MaxRaw.
FixedPoint Raw(std::int64_t raw) {
    return FixedPoint::FromRawUnchecked(raw);
}

// The exact results, from arbitrary-precision integers, to hold the inline operators against.
std::int64_t Clamp(const BigInt& value) {
    // Both comparisons happen on the wide integer, so the final cast only sees values that fit in
    // 64 bits.
    if (value > FixedPoint::MaxRaw) {
        return FixedPoint::MaxRaw;
    }
    if (value < FixedPoint::MinRaw) {
        return FixedPoint::MinRaw;
    }
    return static_cast<std::int64_t>(value);
}

// Division of cpp_int truncates toward zero, so an inexact negative quotient is lowered by one: -1
// / 2 gives 0 with a remainder, and the result is -1. Exact quotients stay as they are.
BigInt FloorDivide(const BigInt& numerator, const BigInt& divisor) {
    BigInt quotient = numerator / divisor;
    if ((numerator % divisor != 0) && ((numerator < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

std::int64_t ReferenceProduct(std::int64_t x, std::int64_t y) {
    // Flooring matters for negative products: raw -1 times raw 1 gives -1, not 0.
    BigInt floored = FloorDivide(BigInt(x) * y, BigInt(1) << 32);
    // Taken modulo 2^64 as a signed value before the clamp.
    BigInt modulus = BigInt(1) << 64;
    // The remainder of cpp_int keeps the sign of its dividend, so the modulus is added and reduced
    // again to land in 0 to 2^64 - 1.
    BigInt wrapped = ((floored % modulus) + modulus) % modulus;
    // Values from 2^63 up are the negative half of a signed 64-bit integer.
    if (wrapped >= (BigInt(1) << 63)) {
        wrapped -= modulus;
    }
    return Clamp(wrapped);
}

std::int64_t ReferenceQuotient(std::int64_t x, std::int64_t y) {
    // The absolute value is taken on the wide integer, where the magnitude of INT64_MIN fits.
    BigInt numerator = boost::multiprecision::abs(BigInt(x)) << 32;
    BigInt divisor = boost::multiprecision::abs(BigInt(y));
    // Adds half a divisor before dividing, which rounds halves away from zero once the sign is put
    // back. For raw 3 divided by 2.0, numerator and divisor are 3 * 2^32 and 2 * 2^32, so (6 + 2)
    // / 4 gives 2. The divisor must not be zero.
    BigInt magnitude = (2 * numerator + divisor) / (2 * divisor);
    return Clamp(((x < 0) != (y < 0)) ? BigInt(-magnitude) : magnitude);
}

// The division as the long division on magnitudes with one extra quotient bit, step by step, for the peers that
// compute it without 128-bit arithmetic: the operator must agree with it on every input, also beyond the range.
std::int64_t LongDivisionQuotient(std::int64_t x, std::int64_t y) {
    auto magnitude = [](std::int64_t raw) {
        // Negating as unsigned is defined for INT64_MIN too and gives 2^63.
        return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    };
    bool negative = (x < 0) != (y < 0);
    std::uint64_t remainder = magnitude(x);
    std::uint64_t divisor = magnitude(y);
    // Counts the quotient bits still to be produced below the current one: 32 fractional bits and
    // one more for rounding.
    int position = 33;
    std::uint64_t quotient = 0;
    // Each trailing zero hex digit of the divisor is traded for four bits of position, which
    // leaves the quotient unchanged and the divisor smaller. For 2.0, raw 2^33, eight rounds leave
    // divisor 2 and position 1.
    while ((divisor & 0xF) == 0 && position >= 4) {
        divisor >>= 4;
        position -= 4;
    }
    // Ends early when the remainder is zero, since the lower quotient bits are then all zero. Raw
    // 1 divided by 2.0 shifts once to 2, yields digit 1 at position 0 and stops.
    while (remainder != 0 && position >= 0) {
        // Moves the remainder up as far as it goes without losing bits, but by no more than the
        // positions left.
        int shift = std::min(std::countl_zero(remainder), position);
        remainder <<= shift;
        position -= shift;
        std::uint64_t digit = remainder / divisor;
        remainder %= divisor;
        // A digit with bits above 64 - position would lose them in the shift below. The quotient
        // is then far beyond the range, so the limit with the right sign is returned.
        if ((digit & ~(~std::uint64_t{0} >> position)) != 0) {
            return negative ? FixedPoint::MinRaw : FixedPoint::MaxRaw;
        }
        quotient += digit << position;
        // Can't overflow: the remainder is below the divisor, which is at most 2^63.
        remainder <<= 1;
        --position;
    }
    // Drops the extra bit and rounds by it: quotient 1, meaning half a raw step, becomes 1, and 3
    // becomes 2. The sign follows only afterwards, so halves go away from zero.
    auto result = static_cast<std::int64_t>((quotient + 1) >> 1);
    return FixedPoint::Normalize(negative ? -result : result);
}

std::vector<std::int64_t> Operands() {
    // Picked around the places where behaviour changes: zero, one raw step, the 32-bit boundaries,
    // the range limits with their neighbours, and the 64-bit extremes beyond the range.
    std::vector<std::int64_t> operands = {0,
                                          1,
                                          -1,
                                          2,
                                          3,
                                          FixedPoint::OneAsRaw,
                                          -FixedPoint::OneAsRaw,
                                          FixedPoint::OneAsRaw / 2,
                                          FixedPoint::OneAsRaw + 1,
                                          0x7FFFFFFF,
                                          0x80000000,
                                          0xFFFFFFFF,
                                          0x100000001,
                                          FixedPoint::MaxRaw,
                                          FixedPoint::MinRaw,
                                          FixedPoint::MaxRaw - 1,
                                          FixedPoint::MinRaw + 1,
                                          std::int64_t{1} << 52,
                                          -(std::int64_t{1} << 52),
                                          std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min()};
    std::mt19937_64 engine(20261228);
    for (int index = 0; index < 400; ++index) {
        std::uint64_t bits = engine();
        // A width of 0 to 63 makes small and large magnitudes about equally common. The arithmetic
        // shift keeps the sign, and width 0 leaves values outside the range.
        int width = static_cast<int>(engine() % 64);
        operands.push_back(static_cast<std::int64_t>(bits) >> width);
    }
    return operands;
}

TEST(FixedPointTest, ConstantsAndCreation) {
    EXPECT_EQ(FixedPoint::MaxValue.RawValue(), 922337203685477580);
    EXPECT_EQ(FixedPoint::MinValue.RawValue(), -922337203685477580);
    EXPECT_EQ(FixedPoint::Half.RawValue(), 0x80000000);
    // ln 2 times 2^32 is about 2977044471.8; the constant holds the whole part.
    EXPECT_EQ(FixedPoint::Ln2.RawValue(), 2977044471);
    EXPECT_EQ(FixedPoint(5).RawValue(), 5 * FixedPoint::OneAsRaw);
    // The integer constructor doesn't clamp.
    EXPECT_EQ(FixedPoint(2147483647).RawValue(), 0x7FFFFFFF00000000);
    // Unlike the constructor, FromInt64 clamps to the limits.
    EXPECT_EQ(FixedPoint::FromInt64(3000000000), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromInt64(-3000000000), FixedPoint::MinValue);
    EXPECT_EQ(FixedPoint::FromInt64(-7), FixedPoint(-7));

    EXPECT_EQ(FixedPoint::FromRaw(0), FixedPoint::Zero);
    EXPECT_EQ(FixedPoint::FromRaw(FixedPoint::MaxRaw), FixedPoint::MaxValue);
    // FromRaw refuses a raw value just one step past the limit instead of clamping it.
    EXPECT_THROW(FixedPoint::FromRaw(FixedPoint::MaxRaw + 1), OverflowException);
    try {
        FixedPoint::FromRaw(FixedPoint::MinRaw - 1);
        FAIL();
    } catch (const OverflowException& error) {
        EXPECT_STREQ(error.what(), "Value -922337203685477581 was either too large or too small for an FixedPoint.");
    }
}

TEST(FixedPointTest, OperatorsAgreeWithExactArithmetic) {
    std::vector<std::int64_t> operands = Operands();
    // With 421 operands this runs through about 177000 pairs, so the trace below is what
    // identifies a failing one.
    for (std::int64_t x : operands) {
        for (std::int64_t y : operands) {
            SCOPED_TRACE(testing::Message() << x << " op " << y);
            ASSERT_EQ((Raw(x) * Raw(y)).RawValue(), ReferenceProduct(x, y));
            // The sum wraps at 64 bits before it is clamped. It is formed as unsigned because
            // signed overflow is undefined.
            ASSERT_EQ((Raw(x) + Raw(y)).RawValue(),
                      Clamp(BigInt(
                          static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y)))));
            // A zero divisor throws in the operator and has no value in either reference.
            if (y != 0) {
                ASSERT_EQ((Raw(x) / Raw(y)).RawValue(), ReferenceQuotient(x, y));
                ASSERT_EQ((Raw(x) / Raw(y)).RawValue(), LongDivisionQuotient(x, y));
            }
        }
    }
}

TEST(FixedPointTest, SaturationAndRounding) {
    EXPECT_EQ(FixedPoint::MaxValue + FixedPoint::One, FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::MinValue - FixedPoint::One, FixedPoint::MinValue);
    // The range is symmetric, so negating one limit gives the other exactly.
    EXPECT_EQ(-FixedPoint::MinValue, FixedPoint::MaxValue);
    FixedPoint counter = FixedPoint::MaxValue;
    EXPECT_EQ(++counter, FixedPoint::MaxValue);

    struct Case {
        std::int64_t X;
        std::int64_t Y;
        std::int64_t Quotient;
    };
    const std::int64_t two = 2 * FixedPoint::OneAsRaw;
    const std::int64_t three = 3 * FixedPoint::OneAsRaw;
    // The first three rows are exact halves of a raw step and go away from zero: 0.5 to 1, -0.5 to
    // -1 and 1.5 to 2. One third is 1431655765.33 steps and goes down; two thirds is 2863311530.67
    // and goes up. The last row saturates.
    for (auto [x, y, quotient] : std::vector<Case>{{1, two, 1},
                                                   {-1, two, -1},
                                                   {3, two, 2},
                                                   {FixedPoint::OneAsRaw, three, 1431655765},
                                                   {two, three, 2863311531},
                                                   {FixedPoint::MaxRaw, -1, FixedPoint::MinRaw}}) {
        EXPECT_EQ((Raw(x) / Raw(y)).RawValue(), quotient) << x << " / " << y;
    }
    EXPECT_THROW(FixedPoint::One / FixedPoint::Zero, DivideByZeroException);

    // Products round down, not to nearest, so a tiny negative product stays at -1 while the
    // positive one on the next line vanishes.
    EXPECT_EQ((Raw(-1) * Raw(1)).RawValue(), -1);
    EXPECT_EQ((Raw(1) * Raw(1)).RawValue(), 0);
    EXPECT_EQ((FixedPoint::Half * FixedPoint::Half).RawValue(), 0x40000000);
    // The exact product leaves 64 bits and wraps before the clamp.
    EXPECT_EQ(FixedPoint(1 << 20) * FixedPoint(1 << 20), FixedPoint::Zero);
}

TEST(FixedPointTest, IntegerAndFloatingConversions) {
    // ToInt64 rounds toward negative infinity: -0.5 gives -1 and 0.5 gives 0.
    EXPECT_EQ(Raw(-1).ToInt64(), -1);
    EXPECT_EQ((-FixedPoint::Half).ToInt64(), -1);
    EXPECT_EQ(FixedPoint::Half.ToInt64(), 0);

    // 0.1 * 2^32 is 429496729.6, rounded to the nearest raw step.
    EXPECT_EQ(FixedPoint::FromDouble(0.1).RawValue(), 429496730);
    EXPECT_EQ(FixedPoint::FromDouble(-1.5).RawValue(), -0x180000000);
    EXPECT_EQ(FixedPoint::FromSingle(0.5F), FixedPoint::Half);
    // Infinities saturate and NaN becomes zero; none of them throws.
    EXPECT_EQ(FixedPoint::FromDouble(std::numeric_limits<double>::infinity()), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint::FromDouble(-std::numeric_limits<double>::infinity()), FixedPoint::MinValue);
    EXPECT_EQ(FixedPoint::FromDouble(std::nan("")), FixedPoint::Zero);
    EXPECT_EQ(FixedPoint::FromSingle(1e30F), FixedPoint::MaxValue);
    EXPECT_EQ(FixedPoint(3).ToDouble(), 3.0);
    EXPECT_EQ(Raw(1).ToDouble(), std::ldexp(1.0, -32));
    EXPECT_EQ(FixedPoint::Half.ToSingle(), 0.5F);

    struct Case {
        double Value;
        std::int32_t Rounded;
    };
    // RoundTo takes halves to the even neighbour, in contrast to the flooring of ToInt64.
    for (auto [value, rounded] : std::vector<Case>{{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {2.7, 3}, {-2.7, -3}}) {
        EXPECT_EQ(FixedPoint::FromDouble(value).RoundTo<std::int32_t>(), rounded) << value;
    }
    std::int8_t small = 5;
    // 200 is above the 127 that int8_t can hold. The output is overwritten with 0 even on failure,
    // which the starting value 5 makes visible.
    EXPECT_FALSE(FixedPoint(200).TryRoundTo(small));
    EXPECT_EQ(small, 0);
    EXPECT_THROW(FixedPoint(-1).RoundTo<std::uint32_t>(), OverflowException);
}

TEST(FixedPointTest, DecimalConversions) {
    EXPECT_EQ(FixedPoint::FromDecimal(Decimal::Parse("0.1")).RawValue(), 429496730);
    // The ten-fold raw value is exactly -2^63, which still fits in 64 bits, and a tenth of it
    // without the fraction is MinRaw.
    EXPECT_EQ(FixedPoint::FromDecimal(Decimal::Parse("-214748364.8")), FixedPoint::MinValue);
    // The ten-fold raw value of +214748364.8 is 2^63, one past the 64-bit range.
    EXPECT_THROW(FixedPoint::FromDecimal(Decimal::Parse("214748364.8")), OverflowException);
    // The checked forms report the same failures without raising them.
    FixedPoint result = FixedPoint::One;
    EXPECT_FALSE(FixedPoint::TryFromDecimal(Decimal::Parse("214748364.8"), result));
    EXPECT_EQ(result, FixedPoint::Zero);
    EXPECT_FALSE(FixedPoint::TryFromDecimal(Decimal::MaxValue, result));
    EXPECT_THROW(FixedPoint::FromDecimal(Decimal::MinValue), OverflowException);
    EXPECT_TRUE(FixedPoint::TryFromDecimal(Decimal::Parse("-2.5"), result));
    EXPECT_EQ(result.RawValue(), -0x280000000);
    EXPECT_EQ(FixedPoint(3).ToDecimal(), Decimal(3));
    EXPECT_EQ(FixedPoint::Half.ToDecimal().ToString(), "0.5");
    // 2^-32 has 32 fractional digits, but a decimal keeps 28, so the final 0625 is rounded away.
    EXPECT_EQ(Raw(1).ToDecimal().ToString(), "0.0000000002328306436538696289");
    EXPECT_EQ(FixedPoint::MaxValue.ToDecimal().ToString(), "214748364.79999999981373548508");
}

TEST(FixedPointTest, RemainderGoesThroughDecimals) {
    // The result has the sign of the dividend, as with Decimal.
    EXPECT_EQ(FixedPoint(7) % FixedPoint(2), FixedPoint(1));
    EXPECT_EQ(FixedPoint(-7) % FixedPoint(2), FixedPoint(-1));
    EXPECT_EQ(FixedPoint(7) % FixedPoint(-2), FixedPoint(1));
    EXPECT_EQ(FixedPoint::FromDouble(5.5) % FixedPoint::Two, FixedPoint::FromDouble(1.5));
    EXPECT_THROW(FixedPoint::One % FixedPoint::Zero, DivideByZeroException);
}

TEST(FixedPointTest, TextFormatsAndParses) {
    // Text has at most 12 fractional digits, without trailing zeros. The raw value lies slightly
    // below one third, hence the ending 256.
    EXPECT_EQ((FixedPoint::One / FixedPoint(3)).ToString(), "0.333333333256");
    EXPECT_EQ(Raw(1).ToString(), "0.000000000233");
    EXPECT_EQ(FixedPoint::MaxValue.ToString(), "214748364.799999999814");
    EXPECT_EQ(FixedPoint::Two.ToString(), "2");
    EXPECT_EQ(FixedPoint(-3).ToString(), "-3");
    EXPECT_EQ(FixedPoint::FromDouble(-1.25).ToString(), "-1.25");
    EXPECT_EQ(FixedPoint::FromDouble(2.5).ToString("F3"), "2.500");

    struct Case {
        const char* Text;
        std::int64_t Raw;
    };
    // Parentheses and a trailing minus both mean negative, and commas group digits. The last row
    // is the printed form of MaxValue and has to return to exactly MaxRaw.
    for (auto [text, raw] : std::vector<Case>{{"0.1", 429496730},
                                              {"1.5", 0x180000000},
                                              {"  -1.5 ", -0x180000000},
                                              {"(2)", -2 * FixedPoint::OneAsRaw},
                                              {"1.5-", -0x180000000},
                                              {"1,000", 1000 * FixedPoint::OneAsRaw},
                                              {"2.5e1", 25 * FixedPoint::OneAsRaw},
                                              {"-214748364.8", FixedPoint::MinRaw},
                                              {"214748364.799999999814", FixedPoint::MaxRaw}}) {
        EXPECT_EQ(FixedPoint::Parse(text).RawValue(), raw) << text;
    }
    EXPECT_THROW(FixedPoint::Parse("214748364.8"), OverflowException);
    EXPECT_THROW(FixedPoint::Parse("abc"), FormatException);

    FixedPoint result = FixedPoint::One;
    EXPECT_FALSE(FixedPoint::TryParse("abc", result));
    // The starting value One shows that a failed parse writes zero to the output.
    EXPECT_EQ(result, FixedPoint::Zero);
    EXPECT_TRUE(FixedPoint::TryParse("2.5", result));
    EXPECT_EQ(result.RawValue(), 0x280000000);
    // A number beyond the range is not a parse failure.
    EXPECT_THROW(FixedPoint::TryParse("1e20", result), OverflowException);
}

// Twelve digits are enough for this: they are off by at most 5e-13, while half a raw step is about
// 1.2e-10, so rounding to the nearest step finds the original.
TEST(FixedPointTest, TextRoundTripsEveryRawValue) {
    std::mt19937_64 engine(7);
    std::vector<std::int64_t> raws = {FixedPoint::MaxRaw, FixedPoint::MinRaw, 1, -1, 0, FixedPoint::OneAsRaw / 3};
    for (int index = 0; index < 2000; ++index) {
        // A small shift leaves draws beyond the range; Normalize brings them inside it, since
        // Parse would refuse their text.
        raws.push_back(FixedPoint::Normalize(static_cast<std::int64_t>(engine()) >> (engine() % 40)));
    }
    for (std::int64_t raw : raws) {
        std::string text = Raw(raw).ToString();
        ASSERT_EQ(FixedPoint::Parse(text).RawValue(), raw) << text;
    }
}

TEST(FixedPointTest, JsonIsDecimalText) {
    boost::json::value written;
    WriteJson(written, FixedPoint::FromDouble(1.5));
    // Written as a string, not as a JSON number, so readers that use doubles don't lose digits.
    EXPECT_EQ(written, boost::json::value("1.5"));

    struct Case {
        boost::json::value Json;
        std::int64_t Raw;
    };
    // Reading takes strings as well as integer and floating JSON numbers.
    for (const auto& [json, raw] :
         std::vector<Case>{{boost::json::value("1.5"), 0x180000000},
                           {boost::json::value(1.5), 0x180000000},
                           {boost::json::value(0.1), 429496730},
                           {boost::json::value(-3), -3 * FixedPoint::OneAsRaw},
                           {boost::json::value("214748364.799999999814"), FixedPoint::MaxRaw}}) {
        FixedPoint read;
        ReadJson(json, read);
        EXPECT_EQ(read.RawValue(), raw) << json;
    }
    // ReadJson reports each failure as a FormatException, including 1e20, for which TryParse
    // raises an OverflowException.
    for (const boost::json::value& bad : {boost::json::value("abc"), boost::json::value(true), boost::json::value(),
                                          boost::json::value("1e20"), boost::json::value(1e20)}) {
        FixedPoint read;
        EXPECT_THROW(ReadJson(bad, read), FormatException) << bad;
    }
}

TEST(FixedPointTest, EqualityOrderAndHash) {
    // The hash is the exclusive or of the upper and lower 32 bits: 1 with 1 gives 0, and 2 with 1
    // gives 3.
    EXPECT_EQ(Raw(0x0000000100000001).GetHashCode(), 0);
    EXPECT_EQ(Raw(0x0000000200000001).GetHashCode(), 3);
    EXPECT_EQ(FixedPoint::One.CompareTo(FixedPoint::Two), -1);
    EXPECT_EQ(FixedPoint::Two.CompareTo(FixedPoint::Two), 0);
    EXPECT_LT(FixedPoint::MinValue, FixedPoint::Zero);
    EXPECT_EQ(FixedPoint::Min(FixedPoint::One, FixedPoint::Two), FixedPoint::One);
    EXPECT_EQ(FixedPoint::Max(FixedPoint::One, FixedPoint::Two), FixedPoint::Two);
}

}  // namespace FixedPointTestSupport

namespace FixedPointConversionTestSupport {

using Zentor::Commons::ArgumentException;
using Zentor::Commons::ConvertTo;
using Zentor::Commons::FixedPoint;
using Zentor::Commons::OverflowException;
using Zentor::Commons::TryConvertTo;

// The 8-bit underlying type sets the limits for conversions to this enumeration, and the negative
// member allows rounding below zero to be checked.
enum class Tier : std::int8_t { Low = -1, None = 0, Second = 2 };

TEST(FixedPointConversionTest, ConvertsThroughTheGenericConversion) {
    EXPECT_EQ(ConvertTo<FixedPoint>(std::string("1.5")).RawValue(), 0x180000000);
    EXPECT_EQ(ConvertTo<FixedPoint>(std::string_view("2.5")).RawValue(), 0x280000000);
    EXPECT_EQ(ConvertTo<FixedPoint>(3), FixedPoint(3));
    EXPECT_EQ(ConvertTo<FixedPoint>(Tier::Second), FixedPoint(2));
    EXPECT_EQ(ConvertTo<FixedPoint>(0.1).RawValue(), 429496730);
    EXPECT_EQ(ConvertTo<FixedPoint>(FixedPoint::MaxValue), FixedPoint::MaxValue);

    // Enumerations get the value rounded down: 2.7 gives 2, where rounding to nearest would give
    // 3, and -0.5 gives -1. The integer targets below round to nearest, with halves to even.
    EXPECT_EQ(ConvertTo<Tier>(FixedPoint::FromDouble(2.7)), Tier::Second);
    EXPECT_EQ(ConvertTo<Tier>(FixedPoint::FromDouble(-0.5)), Tier::Low);
    EXPECT_EQ(ConvertTo<std::int32_t>(FixedPoint::FromDouble(2.5)), 2);
    EXPECT_EQ(ConvertTo<std::int32_t>(FixedPoint::FromDouble(3.5)), 4);
    EXPECT_EQ(ConvertTo<std::int64_t>(FixedPoint::FromDouble(-2.5)), -2);
    // Any raw value other than zero counts as true, even a single step that would round to 0.
    EXPECT_TRUE(ConvertTo<bool>(FixedPoint::FromRawUnchecked(1)));
    EXPECT_FALSE(ConvertTo<bool>(FixedPoint::Zero));
    EXPECT_EQ(ConvertTo<double>(FixedPoint::Half), 0.5);
    EXPECT_EQ(ConvertTo<std::string>(FixedPoint::One / FixedPoint(3)), "0.333333333256");

    EXPECT_THROW(ConvertTo<FixedPoint>(std::string("abc")), ArgumentException);
    // An integer beyond the range is an error here, whereas FromInt64 clamps the same number.
    EXPECT_THROW(ConvertTo<FixedPoint>(std::int64_t{3000000000}), ArgumentException);
    EXPECT_THROW(ConvertTo<std::int8_t>(FixedPoint(200)), OverflowException);
}

TEST(FixedPointConversionTest, TryConvertToReportsEveryFailure) {
    FixedPoint point = FixedPoint::One;
    // Covers bad format, overflow and empty text alike. Here 1e20 only returns false, although
    // FixedPoint::TryParse throws for it.
    for (const char* bad : {"abc", "1e20", "214748364.8", ""}) {
        EXPECT_FALSE(TryConvertTo(std::string(bad), point)) << bad;
        EXPECT_EQ(point, FixedPoint::Zero);
    }
    // Null text counts as a failed conversion.
    EXPECT_FALSE(TryConvertTo(static_cast<const char*>(nullptr), point));
    // Too large a double is reported as a failure, not saturated as FromDouble does with infinity.
    EXPECT_FALSE(TryConvertTo(1e300, point));
    EXPECT_TRUE(TryConvertTo(std::string_view("-1.5"), point));
    EXPECT_EQ(point.RawValue(), -0x180000000);

    std::int8_t small = 1;
    EXPECT_FALSE(TryConvertTo(FixedPoint(200), small));
    EXPECT_EQ(small, 0);
    Tier tier = Tier::Second;
    // 1000 doesn't fit the 8-bit type underneath Tier.
    EXPECT_FALSE(TryConvertTo(FixedPoint(1000), tier));
    EXPECT_TRUE(TryConvertTo(FixedPoint(-1), tier));
    EXPECT_EQ(tier, Tier::Low);
}

}  // namespace FixedPointConversionTestSupport
