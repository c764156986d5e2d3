/*
 * Pins down the Decimal type through its printed text, since the text shows the scale (the number
 * of fractional digits kept) as well as the value. The tests go from parsing through arithmetic to
 * conversions and format strings. Rounding differs by route: parsing rounds halves to even,
 * whereas format strings round them away from zero.
 */
#include "foundation/math/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/errors/Exceptions.h"

namespace DecimalTestSupport {

using Zentor::Commons::Decimal;
using Zentor::Commons::DivideByZeroException;
using Zentor::Commons::FormatException;
using Zentor::Commons::OverflowException;

Decimal Parsed(const char* text) {
    return Decimal::Parse(text);
}

TEST(DecimalTest, ParsesEveryNumberStyle) {
    struct Case {
        const char* Text;
        const char* Printed;
    };
    // Trailing zeros survive, so 1.50 keeps two fractional digits. The last row has 28 of them,
    // but its digits without the point, 92345678901234567890123456785, exceed the largest
    // coefficient 79228162514264337593543950335. One digit must go, and the dropped 5 is an exact
    // half, so the even 8 before it stays.
    for (auto [text, printed] :
         std::vector<Case>{{"0", "0"},
                           {"1.50", "1.50"},
                           {" +12 ", "12"},
                           {"-0.001", "-0.001"},
                           {"5-", "-5"},
                           {"(1.5)", "-1.5"},
                           {"1,234,567.5", "1234567.5"},
                           {"1.5e3", "1500"},
                           {"25E-3", "0.025"},
                           {".5", "0.5"},
                           {"5.", "5"},
                           {"\xC2\xA4"
                            "3",
                            "3"},
                           {"-0", "0"},
                           {"1e-40", "0.0000000000000000000000000000"},
                           {"79228162514264337593543950335", "79228162514264337593543950335"},
                           // Past 28 fractional digits, rounded halves to even.
                           {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
                           {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
                           {"1.2345678901234567890123456789", "1.2345678901234567890123456789"},
                           {"9.2345678901234567890123456785", "9.234567890123456789012345678"}}) {
        EXPECT_EQ(Parsed(text).ToString(), printed) << text;
    }
    for (const char* bad : {"", " ", "abc", "1.2.3", "--1", "1e", "(1", "1 2", ",5", "e5", "0x10", "1e+"}) {
        EXPECT_THROW(Parsed(bad), FormatException) << bad;
        // Starts at 1 so that the reset to zero on failure can be seen.
        Decimal result = 1;
        EXPECT_FALSE(Decimal::TryParse(bad, result)) << bad;
        EXPECT_TRUE(result.IsZero());
    }
    // These are well formed but too large, hence an overflow and not a format error. The first is
    // the largest value plus one.
    for (const char* huge : {"79228162514264337593543950336", "1e29", "1e1000000000"}) {
        EXPECT_THROW(Parsed(huge), OverflowException) << huge;
    }
}

TEST(DecimalTest, ArithmeticRoundsToWhatFits) {
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((Decimal(1) / Decimal(4)).ToString(), "0.25");
    // Division keeps the scale of the dividend here, while the next line gives a plain 10.
    EXPECT_EQ((Parsed("1.00") / Decimal(1)).ToString(), "1.00");
    EXPECT_EQ((Decimal(1) / Parsed("0.1")).ToString(), "10");
    EXPECT_EQ((Parsed("1.5") * Parsed("1.5")).ToString(), "2.25");
    EXPECT_EQ((Parsed("0.1") + Parsed("0.25")).ToString(), "0.35");
    EXPECT_EQ((Parsed("0.1") - Parsed("0.25")).ToString(), "-0.15");
    // The remainder takes the sign of the dividend; the sign of the divisor has no effect.
    EXPECT_EQ((Parsed("-5.5") % Decimal(2)).ToString(), "-1.5");
    EXPECT_EQ((Parsed("5.5") % Decimal(-2)).ToString(), "1.5");
    // Equality goes by value, not by scale.
    EXPECT_EQ(Parsed("1.5"), Parsed("1.50"));
    EXPECT_LT(Parsed("-2"), Parsed("1e-28"));
    EXPECT_THROW(Decimal::MaxValue + Decimal(1), OverflowException);
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal(0), DivideByZeroException);
    EXPECT_THROW(Decimal(1) % Decimal(0), DivideByZeroException);
}

TEST(DecimalTest, ConvertsAndFormats) {
    EXPECT_EQ(Parsed("-2.9").ToInt64(), -2);
    // The fraction is cut off toward zero, and the range is judged after that:
    // 9223372036854775807.9 still fits.
    EXPECT_EQ(Parsed("9223372036854775807.9").ToInt64(), INT64_MAX);
    EXPECT_THROW(Parsed("9223372036854775808").ToInt64(), OverflowException);
    // The double nearest to 0.1 is not exactly 0.1, yet the conversion yields the short decimal.
    EXPECT_EQ(Decimal::FromDouble(0.1), Parsed("0.1"));
    EXPECT_EQ(Decimal::FromDouble(-1e-5).ToString(), "-0.00001");
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), OverflowException);
    EXPECT_THROW(Decimal::FromDouble(1e30), OverflowException);
    EXPECT_EQ(Parsed("0.1").ToDouble(), 0.1);
    EXPECT_EQ(Parsed("-1.5").ToDouble(), -1.5);

    struct Case {
        const char* Value;
        const char* Format;
        const char* Printed;
    };
    // 2.125 tells the rounding modes apart: halves to even would print 2.12. A negative value that
    // rounds to zero loses its minus sign, as -0.0001 does.
    for (auto [value, format, printed] : std::vector<Case>{{"2.125", "0.##", "2.13"},
                                                           {"-2.125", "0.##", "-2.13"},
                                                           {"2.1", "0.00##", "2.10"},
                                                           {"2", "0.00", "2.00"},
                                                           {"-0.0001", "0.##", "0"},
                                                           {"1234567.891", "N2", "1,234,567.89"},
                                                           {"1.5", "F0", "2"},
                                                           {"1.50", "G", "1.50"},
                                                           {"7.5", "0", "8"}}) {
        EXPECT_EQ(Parsed(value).ToString(format), printed) << value << " " << format;
    }
    EXPECT_THROW(Parsed("1").ToString("X4"), FormatException);
}

}  // namespace DecimalTestSupport
