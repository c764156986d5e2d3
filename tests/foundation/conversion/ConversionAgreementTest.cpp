// ConvertTo and TryConvertTo must agree on every pair: where one succeeds the other gives the same value, and where
// ConvertTo raises TryConvertTo gives false and T's default.
#include "foundation/conversion/ValueConverter.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Commons {
namespace ConversionAgreementTest {

// The members count from 0, so Fire is 0, Water 1 and Earth 2; the numeric cases below depend on
// this order.
enum class Element { Fire, Water, Earth };
// Describing the enum lets the converter match names to values; a member left out of this list
// could not be found by its name.
BOOST_DESCRIBE_ENUM(Element, Fire, Water, Earth)

enum class Rank : std::int8_t { Low = -1, Mid = 0, High = 1 };
// The signed 8-bit base gives a range of -128 to 127, so 128 and -129 are the nearest values that
// overflow.
BOOST_DESCRIBE_ENUM(Rank, Low, Mid, High)

enum Status : std::uint8_t { Clear = 0, Stunned = 1, Burning = 2 };
// The enum is unscoped so that Stunned | Burning compiles without casts; the base holds 0 to 255.
BOOST_DESCRIBE_ENUM(Status, Clear, Stunned, Burning)

enum class Raises { Nothing, Format, Overflow, InvalidCast, Argument, Other };

// The switch has no default label, which lets the compiler warn when a new enumerator has no name
// here.
const char* RaisesName(Raises raises) {
    switch (raises) {
        case Raises::Nothing:
            return "nothing";
        case Raises::Format:
            return "FormatException";
        case Raises::Overflow:
            return "OverflowException";
        case Raises::InvalidCast:
            return "InvalidCastException";
        case Raises::Argument:
            return "ArgumentException";
        case Raises::Other:
            break;
    }
    return "another error";
}

// A starting value unlike T's default, so that a TryConvertTo that leaves its target alone is caught.
template <class T>
T Sentinel() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "sentinel";
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        // The view points at a literal, which lives as long as the program, so returning it does
        // not dangle.
        return "sentinel";
    } else if constexpr (std::is_same_v<T, Guid>) {
        return Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    } else if constexpr (std::is_same_v<T, FixedPoint>) {
        return FixedPoint(77);
    } else if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // All three enums here have 0 as their default value, so 1 always differs from it.
        return static_cast<T>(1);
    } else {
        // 77 fits even the 8-bit targets, so the cast does not change it.
        return static_cast<T>(77);
    }
}

// NaN compares unequal to itself, so two NaN results are counted as equal explicitly; otherwise
// agreeing conversions would be reported as different.
template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return (std::isnan(a) && std::isnan(b)) || a == b;
    } else {
        return a == b;
    }
}

// Uses TryConvertTo, so a value that has no text form yields a placeholder instead of an exception
// while a failure message is being built.
template <class T>
std::string Show(const T& value) {
    std::string text;
    if (!TryConvertTo(value, text)) {
        return "(no text)";
    }
    return text;
}

// The message stays empty when nothing was raised, which keeps that case apart from an exception
// with an empty text.
struct Outcome {
    Raises raised = Raises::Nothing;
    std::optional<std::string> message;
};

// Turns the exception into a value that can be compared. Handlers are tried from top to bottom, so
// std::exception has to come last or it would swallow the specific types. The target is assigned
// only after ConvertTo has returned, so it stays empty on failure.
template <class T, class V>
Outcome ConvertInto(const V& input, std::optional<T>& converted) {
    try {
        converted = ConvertTo<T>(input);
        return {};
    } catch (const FormatException& error) {
        return {Raises::Format, error.what()};
    } catch (const OverflowException& error) {
        return {Raises::Overflow, error.what()};
    } catch (const InvalidCastException& error) {
        return {Raises::InvalidCast, error.what()};
    } catch (const ArgumentException& error) {
        return {Raises::Argument, error.what()};
    } catch (const std::exception& error) {
        return {Raises::Other, error.what()};
    }
}

/// Runs both forms and checks that they agree with each other and with the expectation.
template <class T, class V>
testing::AssertionResult Agree(const V& input, Raises expected, const std::optional<T>& expectedValue) {
    std::optional<T> converted;
    const Outcome outcome = ConvertInto<T>(input, converted);
    // Starting from a non-default value shows whether a failed call really resets its target.
    T tried = Sentinel<T>();
    const bool succeeded = TryConvertTo(input, tried);
    // The kind of error is checked first, because the later checks rely on the outcome and this
    // message carries the text of an unexpected exception.
    if (outcome.raised != expected) {
        return testing::AssertionFailure() << "ConvertTo raised " << RaisesName(outcome.raised) << " ("
                                           << outcome.message.value_or("") << "), expected " << RaisesName(expected);
    }
    if (succeeded != (outcome.raised == Raises::Nothing)) {
        return testing::AssertionFailure()
               << "TryConvertTo returned " << succeeded << " where ConvertTo raised " << RaisesName(outcome.raised);
    }
    // The optional can be dereferenced here: the check above ties success to ConvertTo having
    // returned a value.
    if (succeeded && !Same(tried, *converted)) {
        return testing::AssertionFailure() << "TryConvertTo gave " << Show(tried) << ", ConvertTo " << Show(*converted);
    }
    if (!succeeded && !Same(tried, T{})) {
        return testing::AssertionFailure() << "a failed TryConvertTo left " << Show(tried) << " behind";
    }
    // Runs only for Converts, since Fails passes no expected value.
    if (expectedValue && succeeded && !Same(tried, *expectedValue)) {
        return testing::AssertionFailure() << "converted to " << Show(tried) << ", expected " << Show(*expectedValue);
    }
    return testing::AssertionSuccess();
}

// T is named by the caller, while V is deduced from a reference, so a string literal arrives as a
// char array with its length and not as a pointer.
template <class T, class V>
testing::AssertionResult Converts(const V& input, const T& expected) {
    return Agree<T>(input, Raises::Nothing, std::optional<T>(expected));
}

// No value needs to be given: Agree itself checks that the failed TryConvertTo left T's default.
template <class T, class V>
testing::AssertionResult Fails(const V& input, Raises expected) {
    return Agree<T>(input, expected, std::nullopt);
}

using std::string;

TEST(ConversionAgreement, TextsToWholeNumbers) {
    EXPECT_TRUE(Converts<int>(string("42"), 42));
    EXPECT_TRUE(Converts<int>(string(" \t-42\n"), -42));
    EXPECT_TRUE(Converts<int>(string("+7"), 7));
    EXPECT_TRUE(Converts<int>(string("-0"), 0));
    EXPECT_TRUE(Converts<int>(string("007"), 7));
    EXPECT_TRUE(Converts<std::int8_t>(string("127"), std::int8_t{127}));
    EXPECT_TRUE(Converts<std::int8_t>(string("-128"), std::int8_t{-128}));
    // The magnitude of the smallest value is one more than the largest positive one, so it cannot
    // be parsed as a positive int64 and then negated.
    EXPECT_TRUE(Converts<std::int64_t>(string("-9223372036854775808"), INT64_MIN));
    EXPECT_TRUE(Converts<std::int64_t>(string("9223372036854775807"), INT64_MAX));
    EXPECT_TRUE(Converts<std::uint64_t>(string("18446744073709551615"), UINT64_MAX));
    // A minus sign alone does not rule out an unsigned target: "-0" is zero, whereas "-1" below
    // overflows.
    EXPECT_TRUE(Converts<std::uint32_t>(string("-0"), 0U));
    EXPECT_TRUE(Converts<std::uint16_t>(std::string_view("65535"), std::uint16_t{65535}));
    EXPECT_TRUE(Converts<short>("-12", short{-12}));  // a literal is its text, not its first character
    const char unterminated[2] = {'4', '2'};          // NOLINT(*-avoid-c-arrays): the array form is what is tested
    // The array has no terminator, so its length must come from the type; reading on to a zero
    // would run past the end.
    EXPECT_TRUE(Converts<int>(unterminated, 42));

    // At most one sign is allowed, directly before the digits. Hexadecimal, exponents and
    // fractions are malformed for a whole number, so "1.5" is not rounded although the double 1.5
    // would be.
    for (const char* bad : {"", " ", "abc", "12x", "1 2", "1.5", "+-1", "-+1", "- 1", "--1", "+", "-", "0x10", "1e3"}) {
        EXPECT_TRUE(Fails<int>(string(bad), Raises::Format)) << "'" << bad << "'";
        EXPECT_TRUE(Fails<std::uint64_t>(string(bad), Raises::Format)) << "'" << bad << "'";
    }
    // Well-formed digits outside the range are an overflow, not a format error: int8_t ends at
    // 127, so 128 is the first to fail.
    EXPECT_TRUE(Fails<std::int8_t>(string("128"), Raises::Overflow));
    EXPECT_TRUE(Fails<std::int8_t>(string("-129"), Raises::Overflow));
    EXPECT_TRUE(Fails<int>(string("99999999999"), Raises::Overflow));
    EXPECT_TRUE(Fails<std::int64_t>(string("-9223372036854775809"), Raises::Overflow));
    // This number exceeds even 64 unsigned bits, yet it must still count as an overflow and not as
    // malformed text.
    EXPECT_TRUE(Fails<std::int64_t>(string("99999999999999999999999"), Raises::Overflow));
    EXPECT_TRUE(Fails<std::uint64_t>(string("18446744073709551616"), Raises::Overflow));
    EXPECT_TRUE(Fails<std::uint32_t>(string("-1"), Raises::Overflow));
    EXPECT_TRUE(Fails<std::uint8_t>(string("256"), Raises::Overflow));
}

TEST(ConversionAgreement, TextsToFloatingNumbersTruthValuesGuidsAndTexts) {
    EXPECT_TRUE(Converts<double>(string(" 1.5 "), 1.5));
    EXPECT_TRUE(Converts<double>(string("+2.5e2"), 250.0));
    EXPECT_TRUE(Converts<double>(string("-0.125"), -0.125));
    EXPECT_TRUE(Converts<float>(string("0.5"), 0.5F));
    EXPECT_TRUE(Fails<double>(string(""), Raises::Format));
    // A comma is neither a decimal point nor a group separator.
    EXPECT_TRUE(Fails<double>(string("1,5"), Raises::Format));
    EXPECT_TRUE(Fails<double>(string("1.5x"), Raises::Format));
    // The largest double is about 1.8e308, so 1e400 is an overflow and does not become infinity.
    EXPECT_TRUE(Fails<double>(string("1e400"), Raises::Overflow));

    EXPECT_TRUE(Converts<bool>(string("True"), true));
    EXPECT_TRUE(Converts<bool>(string(" fALSE\t"), false));
    // Only the two words are accepted, in any case and with outer whitespace. The text "1" fails
    // even though the number 1 converts to true.
    for (const char* bad : {"", " ", "yes", "1", "0", "Truee", "T rue"}) {
        EXPECT_TRUE(Fails<bool>(string(bad), Raises::Format)) << "'" << bad << "'";
    }

    const Guid guid = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_TRUE(Converts<Guid>(string("98500190-d23c-b04f-d696-3f7d28e17f72"), guid));
    // Braces, upper case and the form without dashes are all read as the same GUID.
    EXPECT_TRUE(Converts<Guid>(string("{98500190-D23C-B04F-D696-3F7D28E17F72}"), guid));
    EXPECT_TRUE(Converts<Guid>(string(" 98500190d23cb04fd6963f7d28e17f72 "), guid));
    // The last two are near misses: one is a digit short and the other ends in g, which is not a
    // hexadecimal digit.
    for (const char* bad :
         {"", "nope", "98500190-d23c-b04f-d696-3f7d28e17f7", "98500190-d23c-b04f-d696-3f7d28e17f7g"}) {
        EXPECT_TRUE(Fails<Guid>(string(bad), Raises::Format)) << "'" << bad << "'";
    }

    // Text to text is copied as it is, so the outer spaces that parsing would ignore are kept.
    EXPECT_TRUE(Converts<string>(std::string_view(" kept "), string(" kept ")));
    EXPECT_TRUE(Converts<string>("literal", string("literal")));
    // A view does not own its characters, and this pair is refused; a truth value does convert to
    // a view, as a later test shows.
    EXPECT_TRUE(Fails<std::string_view>(string("text"), Raises::InvalidCast));
}

TEST(ConversionAgreement, TextsToEnumerations) {
    EXPECT_TRUE(Converts<Element>(string("water"), Element::Water));
    EXPECT_TRUE(Converts<Element>(string(" EARTH "), Element::Earth));
    EXPECT_TRUE(Converts<Element>(string("2"), Element::Earth));
    EXPECT_TRUE(Converts<Element>(string("+1"), Element::Water));
    EXPECT_TRUE(Converts<Element>(string("7"), static_cast<Element>(7)));  // numbers need not name a member
    EXPECT_TRUE(Converts<Rank>(string("-1"), Rank::Low));
    // Names separated by commas are combined with a bitwise or: 1 | 2 gives 3, which has no name
    // of its own.
    EXPECT_TRUE(Converts<Status>(string("stunned, Burning"), static_cast<Status>(Stunned | Burning)));
    EXPECT_TRUE(Converts<Status>(string("Clear"), Clear));

    // An unknown name, an empty text or an empty list entry is an argument error, unlike the
    // format error a number target gives for empty text.
    for (const char* bad : {"Air", "", "   ", ",Water", "Water,,Earth", "Wa ter", "Fire Water"}) {
        EXPECT_TRUE(Fails<Element>(string(bad), Raises::Argument)) << "'" << bad << "'";
    }
    // A leading digit or sign marks the text as a number, so "1x" is a malformed number and not an
    // unknown name.
    EXPECT_TRUE(Fails<Element>(string("1x"), Raises::Format));
    EXPECT_TRUE(Fails<Element>(string("-"), Raises::Format));
    // The limits are those of the underlying type and not of the named members.
    EXPECT_TRUE(Fails<Rank>(string("128"), Raises::Overflow));
    EXPECT_TRUE(Fails<Rank>(string("-129"), Raises::Overflow));
    EXPECT_TRUE(Fails<Status>(string("-1"), Raises::Overflow));
    EXPECT_TRUE(Fails<Status>(string("256"), Raises::Overflow));
}

TEST(ConversionAgreement, NumbersEnumerationsAndTruthValues) {
    EXPECT_TRUE(Converts<std::uint8_t>(255, std::uint8_t{255}));
    EXPECT_TRUE(Converts<std::int64_t>(std::uint32_t{4000000000}, std::int64_t{4000000000}));
    EXPECT_TRUE(Fails<std::uint8_t>(256, Raises::Overflow));
    EXPECT_TRUE(Fails<std::uint8_t>(-1, Raises::Overflow));
    // Keeping only the low 32 bits of 2^40 would give 0, so the range has to be checked before
    // narrowing.
    EXPECT_TRUE(Fails<std::int32_t>(std::uint64_t{1} << 40U, Raises::Overflow));
    // A plain cast would wrap -1 round to the largest uint64_t.
    EXPECT_TRUE(Fails<std::uint64_t>(std::int64_t{-1}, Raises::Overflow));

    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2.
    EXPECT_TRUE(Converts<int>(2.5, 2));
    EXPECT_TRUE(Converts<int>(3.5, 4));
    EXPECT_TRUE(Converts<int>(-2.5, -2));
    // The range applies to the rounded number: -128.4 becomes -128 and fits, while -128.6 becomes
    // -129 and does not.
    EXPECT_TRUE(Converts<std::int8_t>(-128.4, std::int8_t{-128}));
    EXPECT_TRUE(Fails<std::int8_t>(-128.6, Raises::Overflow));
    EXPECT_TRUE(Fails<int>(1e10, Raises::Overflow));
    // NaN and infinity count as overflows; casting either to an integer would be undefined
    // behaviour.
    EXPECT_TRUE(Fails<int>(std::nan(""), Raises::Overflow));
    EXPECT_TRUE(Fails<std::int64_t>(std::numeric_limits<double>::infinity(), Raises::Overflow));
    EXPECT_TRUE(Converts<float>(0.25, 0.25F));
    EXPECT_TRUE(Converts<double>(-3, -3.0));

    EXPECT_TRUE(Converts<int>(Element::Water, 1));
    EXPECT_TRUE(Converts<Element>(2, Element::Earth));
    // Floating numbers are rounded on the way to an enum as well: 1.6 becomes 2, which is Earth.
    EXPECT_TRUE(Converts<Element>(1.6, Element::Earth));
    EXPECT_TRUE(Converts<Rank>(Element::Water, Rank::High));
    EXPECT_TRUE(Fails<Rank>(300, Raises::Overflow));
    // Low is -1, which an unsigned base cannot hold; an enum source is judged by its number.
    EXPECT_TRUE(Fails<Status>(Rank::Low, Raises::Overflow));
    EXPECT_TRUE(Fails<std::uint8_t>(Rank::Low, Raises::Overflow));

    EXPECT_TRUE(Converts<bool>(0.0, false));
    EXPECT_TRUE(Converts<bool>(-3, true));
    EXPECT_TRUE(Converts<bool>(Element::Fire, false));
    EXPECT_TRUE(Converts<double>(true, 1.0));
    EXPECT_TRUE(Converts<int>(false, 0));
    // A truth value converts to numbers but not to an enum, even though an enum converts to a
    // truth value.
    EXPECT_TRUE(Fails<Element>(true, Raises::InvalidCast));
    EXPECT_TRUE(Fails<Guid>(5, Raises::InvalidCast));
    EXPECT_TRUE(Fails<int>(Guid::Empty, Raises::InvalidCast));
}

TEST(ConversionAgreement, ValuesToTexts) {
    EXPECT_TRUE(Converts<string>(true, string("True")));
    EXPECT_TRUE(Converts<std::string_view>(false, std::string_view("False")));
    EXPECT_TRUE(Converts<string>(-5, string("-5")));
    // The text is the short form that reads back as the same double, not its full binary
    // expansion.
    EXPECT_TRUE(Converts<string>(0.1, string("0.1")));
    EXPECT_TRUE(Converts<string>(Element::Earth, string("Earth")));
    // A value without a name is written as its number.
    EXPECT_TRUE(Converts<string>(static_cast<Element>(9), string("9")));
    EXPECT_TRUE(Converts<string>(Guid::Empty, string("00000000-0000-0000-0000-000000000000")));
    EXPECT_TRUE(Converts<string>(FixedPoint::Parse("2.75"), string("2.75")));
}

TEST(ConversionAgreement, FixedPointPairs) {
    // The raw value carries 32 fraction bits: 1.5 * 2^32 is 0x180000000.
    EXPECT_TRUE(Converts<FixedPoint>(string("1.5"), FixedPoint::FromRawUnchecked(0x180000000)));
    EXPECT_TRUE(Converts<FixedPoint>(3, FixedPoint(3)));
    EXPECT_TRUE(Converts<FixedPoint>(Element::Earth, FixedPoint(2)));
    EXPECT_TRUE(Converts<FixedPoint>(0.25, FixedPoint::Half / FixedPoint::Two));
    EXPECT_TRUE(Converts<FixedPoint>(Decimal::Parse("-2.5"), -FixedPoint::Parse("2.5")));
    // For text and plain numbers, malformed and out-of-range input alike end as argument errors. A
    // Decimal that is too large overflows instead, and a source with no conversion is an invalid
    // cast.
    EXPECT_TRUE(Fails<FixedPoint>(string("abc"), Raises::Argument));
    EXPECT_TRUE(Fails<FixedPoint>(string(""), Raises::Argument));
    EXPECT_TRUE(Fails<FixedPoint>(string("1e20"), Raises::Argument));
    EXPECT_TRUE(Fails<FixedPoint>(std::int64_t{3000000000}, Raises::Argument));
    EXPECT_TRUE(Fails<FixedPoint>(std::numeric_limits<double>::quiet_NaN(), Raises::Argument));
    EXPECT_TRUE(Fails<FixedPoint>(Decimal::Parse("1e20"), Raises::Overflow));
    EXPECT_TRUE(Fails<FixedPoint>(true, Raises::InvalidCast));
    EXPECT_TRUE(Fails<FixedPoint>(Guid::Empty, Raises::InvalidCast));

    const FixedPoint twoPointSeven = FixedPoint::Parse("2.7");
    EXPECT_TRUE(Converts<FixedPoint>(twoPointSeven, twoPointSeven));
    // The same 2.7 rounds to 3 as an int but drops its fraction as an enum, giving 2, which is
    // Earth.
    EXPECT_TRUE(Converts<int>(twoPointSeven, 3));
    EXPECT_TRUE(Converts<Element>(twoPointSeven, Element::Earth));
    EXPECT_TRUE(Converts<bool>(FixedPoint::Zero, false));
    EXPECT_TRUE(Converts<double>(FixedPoint::Half, 0.5));
    EXPECT_TRUE(Fails<std::int8_t>(FixedPoint(300), Raises::Overflow));
    EXPECT_TRUE(Fails<Rank>(FixedPoint(300), Raises::Overflow));
    EXPECT_TRUE(Fails<Guid>(FixedPoint::One, Raises::InvalidCast));
    // The pair works in one direction only: a Decimal converts to FixedPoint, but not back.
    EXPECT_TRUE(Fails<Decimal>(FixedPoint::One, Raises::InvalidCast));
}

TEST(ConversionAgreement, MissingValuesGiveTheDefault) {
    // An empty optional is a success that gives the default, so TryConvertTo must return true
    // here.
    EXPECT_TRUE(Converts<int>(std::optional<string>(), 0));
    EXPECT_TRUE(Converts<int>(std::optional<string>("12"), 12));
    // A present value is unwrapped and then converted by the usual rules, including their
    // failures.
    EXPECT_TRUE(Fails<int>(std::optional<string>("twelve"), Raises::Format));
    EXPECT_TRUE(Converts<string>(std::shared_ptr<int>(), string()));
    EXPECT_TRUE(Converts<string>(std::make_shared<int>(4), string("4")));
    EXPECT_TRUE(Fails<std::uint8_t>(std::make_unique<int>(-4), Raises::Overflow));
    // A null text pointer is a missing text, not one to read.
    EXPECT_TRUE(Converts<int>(static_cast<const char*>(nullptr), 0));
    EXPECT_TRUE(Converts<string>(static_cast<const char*>(nullptr), string()));
    EXPECT_TRUE(Converts<Element>(static_cast<const char*>(nullptr), Element::Fire));
}

// Each kind of failure keeps the message it had when ConvertTo raised it directly.
TEST(ConversionAgreement, ConvertToKeepsItsMessages) {
    struct Case {
        std::function<void()> convert;
        const char* message;
    };
    // The messages differ in detail: the int case quotes the text with its spaces, while the
    // enum's number path quotes it trimmed, '1x' for ' 1x '. A range error on Rank names its base
    // type, signed char.
    const std::vector<Case> cases{
        {[] { ConvertTo<int>(string(" 12x ")); }, "The input string ' 12x ' was not in a correct format."},
        {[] { ConvertTo<int>(string("99999999999")); }, "Value '99999999999' was either too large or too small."},
        {[] { ConvertTo<double>(string("1e400")); }, "Value '1e400' was either too large or too small for a Double."},
        {[] { ConvertTo<bool>(string(" yes")); }, "String ' yes' was not recognized as a valid Boolean."},
        {[] { ConvertTo<Guid>(string("nope")); }, "Unrecognized Guid format: 'nope'."},
        {[] { ConvertTo<Element>(string(" Air ")); },
         "Requested value ' Air ' was not found in Zentor::Commons::ConversionAgreementTest::Element."},
        {[] { ConvertTo<Element>(string(" 1x ")); }, "The input string '1x' was not in a correct format."},
        {[] { ConvertTo<std::uint8_t>(256); }, "Value was either too large or too small for unsigned char."},
        {[] { ConvertTo<Rank>(300); }, "Value was either too large or too small for signed char."},
        {[] { ConvertTo<Guid>(5); }, "Invalid cast from 'int' to 'Zentor::Commons::Guid'."},
        {[] { ConvertTo<FixedPoint>(Decimal::Parse("1e20")); },
         "Value was either too large or too small for an Int64."},
    };
    for (const Case& testCase : cases) {
        try {
            testCase.convert();
            // Records the failure without leaving the function, so the remaining cases still run;
            // FAIL would return at once.
            ADD_FAILURE() << "nothing raised; expected " << testCase.message;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), testCase.message);
        }
    }
}

}  // namespace ConversionAgreementTest
}  // namespace Zentor::Commons
