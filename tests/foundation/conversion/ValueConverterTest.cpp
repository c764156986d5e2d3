/*
 * Exercises single conversions through ConvertTo and TryConvertTo: text to values, values to text,
 * numbers, enums, fixed-point numbers and missing values. ConvertTo reports a failure by the type
 * of its exception, while TryConvertTo returns false and resets its target. A specialization for a
 * local type shows how a converter for one pair of types plugs in and takes precedence.
 */
#include "foundation/conversion/ValueConverter.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

namespace Zentor::Commons {
namespace {

enum class Element { Fire, Water, Earth };
BOOST_DESCRIBE_ENUM(Element, Fire, Water, Earth)

enum Flags : unsigned { None = 0, Stun = 1, Burn = 2 };
// The unscoped enum lets Stun | Burn be written directly; the sum, 3, has no name and needs a cast
// back to Flags.
BOOST_DESCRIBE_ENUM(Flags, None, Stun, Burn)

// A type of another feature that teaches the converter its own pair.
struct Points {
    int Value = 0;
};

}  // namespace

// A specialization must sit in a namespace that encloses the template, so the unnamed namespace is
// closed before it and reopened after. It must also come before the first conversion from int to
// Points.
template <>
struct ValueConverter<Points, int> {
    // Multiplying by ten makes the use of this converter visible: 4 becomes 40, which a plain copy
    // would not give.
    static Points Convert(int value) { return Points{value * 10}; }
};

namespace {

TEST(ValueConverter, TextsParseIntoTheirTargets) {
    EXPECT_EQ(ConvertTo<int>(std::string(" -42 ")), -42);
    EXPECT_EQ(ConvertTo<int>(std::string("+7")), 7);
    EXPECT_EQ(ConvertTo<std::int64_t>(std::string("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(ConvertTo<bool>(std::string(" tRUE ")), true);
    EXPECT_EQ(ConvertTo<bool>(std::string("False")), false);
    EXPECT_DOUBLE_EQ(ConvertTo<double>(std::string("1.5")), 1.5);
    EXPECT_EQ(ConvertTo<Element>(std::string("water")), Element::Water);
    EXPECT_EQ(ConvertTo<Element>(std::string("2")), Element::Earth);
    // Names match without regard to case and are combined: 1 | 2 is 3.
    EXPECT_EQ(ConvertTo<Flags>(std::string("Stun, burn")), static_cast<Flags>(Stun | Burn));
    EXPECT_EQ(ConvertTo<Guid>(std::string("98500190-d23c-b04f-d696-3f7d28e17f72")).ToString(),
              "98500190-d23c-b04f-d696-3f7d28e17f72");
}

TEST(ValueConverter, ValuesWriteTheirStandardText) {
    EXPECT_EQ(ConvertTo<std::string>(true), "True");
    EXPECT_EQ(ConvertTo<std::string>(5), "5");
    EXPECT_EQ(ConvertTo<std::string>(Element::Earth), "Earth");
    EXPECT_EQ(ConvertTo<std::string>(static_cast<Element>(9)), "9");
    EXPECT_EQ(ConvertTo<std::string>(0.1), "0.1");
}

TEST(ValueConverter, NumbersConvertOnlyWhenTheyFit) {
    EXPECT_EQ(ConvertTo<int>(2.5), 2);  // halves go to even
    EXPECT_EQ(ConvertTo<int>(3.5), 4);
    EXPECT_EQ(ConvertTo<int>(-2.5), -2);
    EXPECT_EQ(ConvertTo<std::uint8_t>(255), 255);
    EXPECT_THROW(ConvertTo<std::uint8_t>(256), OverflowException);
    EXPECT_THROW(ConvertTo<int>(1e10), OverflowException);
    EXPECT_THROW(ConvertTo<int>(std::nan("")), OverflowException);
    EXPECT_EQ(ConvertTo<int>(Element::Water), 1);
    EXPECT_EQ(ConvertTo<Element>(2), Element::Earth);
    EXPECT_EQ(ConvertTo<bool>(0.0), false);
    EXPECT_EQ(ConvertTo<bool>(Element::Water), true);
    EXPECT_EQ(ConvertTo<double>(true), 1.0);
}

TEST(ValueConverter, FixedPointMovesBetweenTextsNumbersAndEnumerations) {
    EXPECT_EQ(ConvertTo<FixedPoint>(std::string("1.5")).RawValue(), 0x180000000);
    EXPECT_EQ(ConvertTo<FixedPoint>(3), FixedPoint(3));
    EXPECT_EQ(ConvertTo<FixedPoint>(Element::Earth), FixedPoint(2));
    EXPECT_EQ(ConvertTo<FixedPoint>(0.25), FixedPoint::Half / FixedPoint::Two);
    // The value is far below the smallest step of 2^-32, so it becomes zero instead of failing.
    EXPECT_EQ(ConvertTo<FixedPoint>(1e-300), FixedPoint::Zero);
    const FixedPoint twoPointSeven = FixedPoint::Parse("2.7");
    EXPECT_EQ(ConvertTo<FixedPoint>(twoPointSeven), twoPointSeven);
    EXPECT_EQ(ConvertTo<Element>(twoPointSeven), Element::Earth);
    // The enum path rounds down and does not cut toward zero: -0.5 gives -1, and 2.7 above gives
    // 2.
    EXPECT_EQ(ConvertTo<Element>(-FixedPoint::Half), static_cast<Element>(-1));
    EXPECT_EQ(ConvertTo<int>(twoPointSeven), 3);
    // The int path rounds to nearest with halves to even, so 2.5 gives 2 while 2.7 gives 3.
    EXPECT_EQ(ConvertTo<int>(FixedPoint::Parse("2.5")), 2);
    EXPECT_EQ(ConvertTo<bool>(FixedPoint::Zero), false);
    EXPECT_EQ(ConvertTo<std::string>(FixedPoint::Parse("0.5")), "0.5");
    EXPECT_THROW(ConvertTo<std::int8_t>(FixedPoint(300)), OverflowException);
    // FixedPoint's own converter reports every failure as an argument error with the cause inside.
    EXPECT_THROW(ConvertTo<FixedPoint>(std::numeric_limits<double>::infinity()), ArgumentException);
    EXPECT_THROW(ConvertTo<FixedPoint>(true), InvalidCastException);

    // Starts at One so that the reset to Zero after the failed parse can be seen.
    FixedPoint parsed = FixedPoint::One;
    EXPECT_FALSE(TryConvertTo(std::string("abc"), parsed));
    EXPECT_EQ(parsed, FixedPoint::Zero);
}

TEST(ValueConverter, MissingValuesGiveTheDefaultAndConvertersArePreferred) {
    EXPECT_EQ(ConvertTo<int>(std::optional<std::string>()), 0);
    EXPECT_EQ(ConvertTo<int>(std::optional<std::string>("12")), 12);
    EXPECT_EQ(ConvertTo<std::string>(std::shared_ptr<int>()), "");
    // The specialization above is chosen, hence 4 * 10.
    EXPECT_EQ(ConvertTo<Points>(4).Value, 40);
    const std::string same = "kept";
    EXPECT_EQ(ConvertTo<std::string>(same), "kept");
}

TEST(ValueConverter, FailuresAreTypedAndTryConvertSwallowsThem) {
    EXPECT_THROW(ConvertTo<int>(std::string("abc")), FormatException);
    EXPECT_THROW(ConvertTo<int>(std::string("99999999999")), OverflowException);
    EXPECT_THROW(ConvertTo<std::uint32_t>(std::string("-1")), OverflowException);
    EXPECT_THROW(ConvertTo<bool>(std::string("yes")), FormatException);
    EXPECT_THROW(ConvertTo<Element>(std::string("Air")), ArgumentException);
    EXPECT_THROW(ConvertTo<Guid>(5), InvalidCastException);
    // The converter for Points covers int only; the text is not parsed to an int first to reach
    // it.
    EXPECT_THROW(ConvertTo<Points>(std::string("5")), InvalidCastException);

    // The variable is used twice: the failure must overwrite 7 with 0, and the later success must
    // then store 15.
    int number = 7;
    EXPECT_FALSE(TryConvertTo(std::string("abc"), number));
    EXPECT_EQ(number, 0);
    Guid guid = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_FALSE(TryConvertTo(std::string("nope"), guid));
    EXPECT_EQ(guid, Guid::Empty);
    EXPECT_TRUE(TryConvertTo(std::string("15"), number));
    EXPECT_EQ(number, 15);
}

}  // namespace
}  // namespace Zentor::Commons
