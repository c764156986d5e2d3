/*
 * Implements a decimal number made of a 96-bit coefficient, a sign and a scale of 0 to 28
 * fractional digits. The operators lift their operands to cpp_int, calculate exactly there and
 * come back through TryBuild or Divide, which give up fractional digits, rounding half to even,
 * until the coefficient fits, and report overflow when even the integer part doesn't. Parse and
 * TryParse share one reader, and doubles pass through it too, as their shortest text. Formatting
 * for display rounds differently, half away from zero. The only shared state is two constant
 * tables built on first use.
 */
#include "foundation/math/Decimal.h"

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Commons {

namespace DecimalArithmetic {

using BigInt = boost::multiprecision::cpp_int;

// The largest coefficient, 2^96 - 1 = 79228162514264337593543950335, has 29 digits; the early size
// check in Read relies on that count.
const BigInt& MaxCoefficient() {
    static const BigInt value = (BigInt(1) << 96) - 1;
    return value;
}

// The exponent must not be negative, as it becomes an index; callers with a negative power negate
// it and scale the other side instead.
BigInt PowerOfTen(int exponent) {
    static const auto table = [] {
        std::vector<BigInt> powers(100);
        powers[0] = 1;
        for (std::size_t index = 1; index < powers.size(); ++index) {
            powers[index] = powers[index - 1] * 10;
        }
        return powers;
    }();
    if (exponent < static_cast<int>(table.size())) {
        return table[static_cast<std::size_t>(exponent)];
    }
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}

// The explicit BigInt turns cpp_int's lazy negation into a value, so that both branches have the
// same type.
BigInt SignedCoefficient(const Decimal& value) {
    BigInt coefficient = (BigInt(value.CoefficientHigh()) << 64) | BigInt(value.CoefficientLow());
    return value.IsNegative() ? BigInt(-coefficient) : coefficient;
}

// The nearest integer to numerator / divisor (both non-negative), halves to the even neighbour.
BigInt DivideRoundingHalfEven(const BigInt& numerator, const BigInt& divisor) {
    BigInt quotient;
    BigInt remainder;
    boost::multiprecision::divide_qr(numerator, divisor, quotient, remainder);
    // Comparing twice the remainder with the divisor finds the half without fractions: 25 / 10
    // leaves 5, a tie, and stays at the even 2, while 35 / 10 goes up to 4.
    BigInt twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
        ++quotient;
    }
    return quotient;
}

[[noreturn]] void ThrowOverflow() {
    throw OverflowException("Value was either too large or too small for a Decimal.");
}

// The magnitude must already be within MaxCoefficient, since only 32 bits are kept above the low
// 64, and the scale within 0 to 28, or the constructor throws.
Decimal FromMagnitude(const BigInt& magnitude, bool negative, int scale) {
    auto low = static_cast<std::uint64_t>(magnitude & BigInt(~std::uint64_t{0}));
    auto high = static_cast<std::uint32_t>(magnitude >> 64);
    return {low, high, negative && magnitude != 0, scale};
}

// The exact value coefficient * 10^-scale as a decimal: fewer fractional digits, rounded, while it needs more than 28
// or more than 96 bits. False when even the integer doesn't fit.
bool TryBuild(BigInt coefficient, int scale, Decimal& result) {
    bool negative = coefficient < 0;
    BigInt magnitude = boost::multiprecision::abs(coefficient);
    // A negative scale stands for trailing integer zeros, which a Decimal can't express: 5 at
    // scale -3 becomes 5000 at scale 0.
    if (scale < 0) {
        magnitude *= PowerOfTen(-scale);
        scale = 0;
    }
    int reduction = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
    for (; reduction <= scale; ++reduction) {
        // Each attempt rounds the original magnitude, never an already rounded one. Dropping two
        // digits from 2451 gives 25, as 24.51 is above the half; one digit at a time would give
        // 245 and then, by the tie rule, 24.
        BigInt rounded = reduction == 0 ? magnitude : DivideRoundingHalfEven(magnitude, PowerOfTen(reduction));
        if (rounded <= MaxCoefficient()) {
            result = FromMagnitude(rounded, negative, scale - reduction);
            return true;
        }
    }
    return false;
}

Decimal Build(BigInt coefficient, int scale) {
    Decimal result;
    if (!TryBuild(std::move(coefficient), scale, result)) {
        ThrowOverflow();
    }
    return result;
}

struct Aligned {
    BigInt X;
    BigInt Y;
    int Scale;
};

// Raising both to the larger scale is exact: 1.5 and 0.25 become 150 and 25 at scale 2. The
// results may need more than 96 bits, so they stay BigInt until Build.
Aligned Align(const Decimal& x, const Decimal& y) {
    int scale = std::max(x.Scale(), y.Scale());
    return {SignedCoefficient(x) * PowerOfTen(scale - x.Scale()), SignedCoefficient(y) * PowerOfTen(scale - y.Scale()),
            scale};
}

// The coefficient of |x / y| at the given scale: numerator and divisor that make it an integer division.
struct ScaledQuotient {
    BigInt Numerator;
    BigInt Divisor;
};

// A negative shift multiplies the divisor rather than dividing x, which would lose digits before
// the rounding.
ScaledQuotient QuotientAt(const BigInt& x, const BigInt& y, int shift) {
    if (shift >= 0) {
        return {x * PowerOfTen(shift), y};
    }
    return {x, y * PowerOfTen(-shift)};
}

// Requires a non-zero y, which operator/ checks. The search starts at the difference of the
// scales: 1.00 / 0.5 starts at scale 1 and gives 2.0, and 1 / 8 moves on to scale 3, where 1000 /
// 8 = 125 is exact, giving 0.125.
Decimal Divide(const Decimal& x, const Decimal& y) {
    BigInt numerator = boost::multiprecision::abs(SignedCoefficient(x));
    BigInt divisor = boost::multiprecision::abs(SignedCoefficient(y));
    bool negative = x.IsNegative() != y.IsNegative();
    int firstScale = std::max(0, x.Scale() - y.Scale());
    auto roundedBelow = [&](int scale) {
        // One step down is not always enough, because rounding up can push a quotient past the
        // limit even where its truncated form fits.
        for (; scale >= 0; --scale) {
            ScaledQuotient parts = QuotientAt(numerator, divisor, scale - x.Scale() + y.Scale());
            BigInt rounded = DivideRoundingHalfEven(parts.Numerator, parts.Divisor);
            if (rounded <= MaxCoefficient()) {
                return FromMagnitude(rounded, negative, scale);
            }
        }
        ThrowOverflow();
    };
    // The fewest fractional digits that give the exact quotient; failing that, as many as fit, rounded.
    for (int scale = firstScale; scale <= Decimal::MaxScale; ++scale) {
        ScaledQuotient parts = QuotientAt(numerator, divisor, scale - x.Scale() + y.Scale());
        BigInt quotient;
        BigInt remainder;
        boost::multiprecision::divide_qr(parts.Numerator, parts.Divisor, quotient, remainder);
        // Further digits would only make the quotient larger, so the search turns back. If scale 0
        // is already too large, roundedBelow gets -1, skips its loop and throws.
        if (quotient > MaxCoefficient()) {
            return roundedBelow(scale - 1);
        }
        if (remainder == 0) {
            return FromMagnitude(quotient, negative, scale);
        }
    }
    return roundedBelow(Decimal::MaxScale);
}

std::string Digits(const BigInt& magnitude) {
    return magnitude.str();
}

// Digits with a separator inserted before the last `scale` of them, padded to at least one integer digit.
std::string PlaceSeparator(std::string digits, int scale) {
    if (scale <= 0) {
        return digits;
    }
    auto fractional = static_cast<std::size_t>(scale);
    // Pads with zeros so that a digit is left before the point: "5" at scale 2 becomes "005" and
    // then "0.05".
    if (digits.size() <= fractional) {
        digits.insert(0, fractional + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - fractional, 1, '.');
    return digits;
}

// Expects a number without its sign, which would be counted as a digit: "-123" would come out as
// "-,123". Fractional digits are copied unchanged.
std::string GroupThousands(const std::string& number) {
    std::size_t integerEnd = number.find('.');
    if (integerEnd == std::string::npos) {
        integerEnd = number.size();
    }
    std::string grouped;
    for (std::size_t index = 0; index < integerEnd; ++index) {
        if (index > 0 && (integerEnd - index) % 3 == 0) {
            grouped += ',';
        }
        grouped += number[index];
    }
    return grouped + number.substr(integerEnd);
}

struct NumericFormat {
    int MinFractional = 0;
    int MaxFractional = 0;
    bool Grouped = false;
    bool General = false;
};

bool ParseDigitCount(std::string_view text, int& count) {
    // A bare "F" or "N" means two fractional digits. Trailing characters, as in "F2x", and counts
    // above 99 are refused, which ends in the FormatException of ReadFormat.
    if (text.empty()) {
        count = 2;
        return true;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count <= 99;
}

NumericFormat ReadFormat(std::string_view format) {
    NumericFormat result;
    if (format.empty() || format == "G" || format == "g") {
        result.General = true;
        return result;
    }
    char kind = format.front();
    if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
        int count = 0;
        if (ParseDigitCount(format.substr(1), count)) {
            result.MinFractional = count;
            result.MaxFractional = count;
            result.Grouped = kind == 'N' || kind == 'n';
            return result;
        }
    }
    // "0", "0.00", "0.##", "0.00##".
    if (kind == '0') {
        std::string_view fraction = format.substr(1);
        if (fraction.empty()) {
            return result;
        }
        if (fraction.front() == '.') {
            fraction.remove_prefix(1);
            // Zeros are required digits and '#' optional ones: "0.00##" gives a minimum of 2 and a
            // maximum of 4. A zero after a '#', as in "0.#0", is refused.
            std::size_t zeros = fraction.find_first_not_of('0');
            zeros = zeros == std::string_view::npos ? fraction.size() : zeros;
            std::string_view optional = fraction.substr(zeros);
            if (optional.find_first_not_of('#') == std::string_view::npos) {
                result.MinFractional = static_cast<int>(zeros);
                result.MaxFractional = static_cast<int>(fraction.size());
                return result;
            }
        }
    }
    throw FormatException("Format specifier '" + std::string(format) + "' was invalid.");
}

std::string Format(const Decimal& value, const NumericFormat& format) {
    BigInt magnitude = boost::multiprecision::abs(SignedCoefficient(value));
    int scale = value.Scale();
    if (scale > format.MaxFractional) {
        // Half away from zero, as numbers are printed.
        BigInt divisor = PowerOfTen(scale - format.MaxFractional);
        BigInt quotient;
        BigInt remainder;
        boost::multiprecision::divide_qr(magnitude, divisor, quotient, remainder);
        // With "F2", 2.345 leaves a remainder of 5 out of 10 and prints as 2.35, where the
        // half-even rule of the arithmetic would give 2.34.
        if (remainder * 2 >= divisor) {
            ++quotient;
        }
        magnitude = quotient;
        scale = format.MaxFractional;
    }
    // Strips only the optional zeros: 1.500 with "0.0##" stops at 1.5, because one fractional
    // digit is required.
    while (scale > format.MinFractional && magnitude % 10 == 0) {
        magnitude /= 10;
        --scale;
    }
    std::string text = PlaceSeparator(Digits(magnitude), scale);
    if (scale < format.MinFractional) {
        // At scale 0 PlaceSeparator added no point, so it is added here before the padding: 5 with
        // "F2" becomes "5." and then "5.00".
        text += scale == 0 ? "." : "";
        text.append(static_cast<std::size_t>(format.MinFractional - scale), '0');
    }
    if (format.Grouped) {
        text = GroupThousands(text);
    }
    // Looks at the magnitude after rounding, so -0.001 with "F2" prints "0.00" without a sign.
    return value.IsNegative() && magnitude != 0 ? "-" + text : text;
}

}  // namespace DecimalArithmetic

using DecimalArithmetic::BigInt;

// Zero never carries a sign, whatever the caller passes. The scale is checked while still an int,
// before the narrowing to eight bits could hide a bad value.
Decimal::Decimal(std::uint64_t low, std::uint32_t high, bool negative, int scale)
    : _low(low), _high(high), _negative(negative && (low != 0 || high != 0)) {
    if (scale < 0 || scale > MaxScale) {
        throw ArgumentOutOfRangeException("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    }
    _scale = static_cast<std::uint8_t>(scale);
}

Decimal operator+(const Decimal& x, const Decimal& y) {
    auto aligned = DecimalArithmetic::Align(x, y);
    return DecimalArithmetic::Build(aligned.X + aligned.Y, aligned.Scale);
}

Decimal operator-(const Decimal& x, const Decimal& y) {
    auto aligned = DecimalArithmetic::Align(x, y);
    return DecimalArithmetic::Build(aligned.X - aligned.Y, aligned.Scale);
}

Decimal operator-(const Decimal& x) noexcept {
    Decimal result = x;
    result._negative = !x._negative && !x.IsZero();
    return result;
}

// The scales add up and trailing zeros stay: 1.50 * 2.0 is 3000 at scale 3, or 3.000. A sum beyond
// 28 is rounded back by TryBuild.
Decimal operator*(const Decimal& x, const Decimal& y) {
    return DecimalArithmetic::Build(DecimalArithmetic::SignedCoefficient(x) * DecimalArithmetic::SignedCoefficient(y),
                                    x.Scale() + y.Scale());
}

// On failure result keeps its earlier value, unlike TryParse, TryFromDouble and TryToInt64, which
// set it to zero.
bool Decimal::TryMultiply(const Decimal& x, const Decimal& y, Decimal& result) noexcept {
    return DecimalArithmetic::TryBuild(
        DecimalArithmetic::SignedCoefficient(x) * DecimalArithmetic::SignedCoefficient(y), x.Scale() + y.Scale(),
        result);
}

Decimal operator/(const Decimal& x, const Decimal& y) {
    if (y.IsZero()) {
        throw DivideByZeroException("Attempted to divide by zero.");
    }
    return DecimalArithmetic::Divide(x, y);
}

Decimal operator%(const Decimal& x, const Decimal& y) {
    if (y.IsZero()) {
        throw DivideByZeroException("Attempted to divide by zero.");
    }
    // One operand keeps its own coefficient when aligned, and the remainder is no larger than
    // either, so Build neither rounds nor throws here. The sign follows x: -7 % 3 is -1.
    auto aligned = DecimalArithmetic::Align(x, y);
    // cpp_int's remainder truncates, keeping the sign of the dividend.
    return DecimalArithmetic::Build(aligned.X % aligned.Y, aligned.Scale);
}

// Compares values, not representations: 1.0 equals 1.00 although their ToString texts differ.
bool operator==(const Decimal& x, const Decimal& y) noexcept {
    return (x <=> y) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(const Decimal& x, const Decimal& y) noexcept {
    auto aligned = DecimalArithmetic::Align(x, y);
    int comparison = aligned.X.compare(aligned.Y);
    return comparison < 0 ? std::strong_ordering::less
                          : (comparison > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

std::string Decimal::ToString() const {
    std::string text = DecimalArithmetic::PlaceSeparator(
        DecimalArithmetic::Digits(boost::multiprecision::abs(DecimalArithmetic::SignedCoefficient(*this))), _scale);
    return _negative ? "-" + text : text;
}

std::string Decimal::ToString(std::string_view format) const {
    DecimalArithmetic::NumericFormat numeric = DecimalArithmetic::ReadFormat(format);
    return numeric.General ? ToString() : DecimalArithmetic::Format(*this, numeric);
}

bool Decimal::TryToInt64(std::int64_t& result) const noexcept {
    // Integer division cuts towards zero, so -2.7 gives -2.
    BigInt truncated = DecimalArithmetic::SignedCoefficient(*this) / DecimalArithmetic::PowerOfTen(_scale);
    if (truncated > std::numeric_limits<std::int64_t>::max() || truncated < std::numeric_limits<std::int64_t>::min()) {
        result = 0;
        return false;
    }
    result = static_cast<std::int64_t>(truncated);
    return true;
}

std::int64_t Decimal::ToInt64() const {
    std::int64_t result = 0;
    if (!TryToInt64(result)) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    return result;
}

Decimal Decimal::FromDouble(double value) {
    Decimal result;
    if (!TryFromDouble(value, result)) {
        DecimalArithmetic::ThrowOverflow();
    }
    return result;
}

bool Decimal::TryFromDouble(double value, Decimal& result) noexcept {
    result = Decimal();
    if (!std::isfinite(value)) {
        return false;
    }
    // The shortest text that reads back as this double is the number it was written from.
    std::array<char, 32> buffer{};
    // 0.1 is written as "0.1" and becomes exactly that, not the long binary expansion of the
    // double. The text may have an exponent, which the reader accepts, and has no terminator, so
    // its end comes from written.ptr.
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return TryParse(std::string_view(buffer.data(), written.ptr), result);
}

double Decimal::ToDouble() const noexcept {
    std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

namespace DecimalParsing {

// Digits beyond these only decide the rounding, so one sticky digit stands for all of them.
constexpr std::size_t KeptDigits = 60;
constexpr std::string_view CurrencySign = "\xC2\xA4";

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.starts_with(prefix)) {
        text.remove_prefix(prefix.size());
        return true;
    }
    return false;
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
    if (text.ends_with(suffix)) {
        text.remove_suffix(suffix.size());
        return true;
    }
    return false;
}

// One sign, before or after the number, or parentheses around it; the currency sign may stand on either side.
// Returns false when the decoration is malformed.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    // Parentheses mean negative, so "(5)" is -5. No sign is taken inside them: "(-5)" leaves the
    // '-' for ReadMantissa, which then finds no digit and fails.
    if (text.starts_with('(')) {
        if (!TakeSuffix(text, ")")) {
            return false;
        }
        text = Trim(text.substr(1));
        negative = true;
        if (!TakePrefix(text, CurrencySign)) {
            TakeSuffix(text, CurrencySign);
        }
        return true;
    }
    TakePrefix(text, CurrencySign);
    bool leadingSign = text.starts_with('-') || text.starts_with('+');
    if (leadingSign) {
        negative = text.front() == '-';
        text.remove_prefix(1);
        TakePrefix(text, CurrencySign);
    }
    TakeSuffix(text, CurrencySign);
    // A trailing sign counts only when there was no leading one; in "-5-" the last '-' stays and
    // Read rejects the leftover text.
    if (!leadingSign && (text.ends_with('-') || text.ends_with('+'))) {
        negative = text.back() == '-';
        text.remove_suffix(1);
        TakeSuffix(text, CurrencySign);
    }
    text = Trim(text);
    return true;
}

struct Mantissa {
    std::string Digits;  // significant digits, no leading zeros
    long Exponent = 0;   // value = Digits * 10^Exponent
    // Tells "0" from text without digits, since zeros alone leave Digits empty.
    bool AnyDigit = false;
};

void AddDigit(Mantissa& mantissa, char digit, bool fractional, bool& sticky) {
    mantissa.AnyDigit = true;
    // Leading zeros are not stored but still move the point when fractional: "0.05" ends as Digits
    // "5" with Exponent -2.
    if (mantissa.Digits.empty() && digit == '0') {
        mantissa.Exponent -= fractional ? 1 : 0;
        return;
    }
    if (mantissa.Digits.size() < KeptDigits) {
        mantissa.Digits += digit;
        mantissa.Exponent -= fractional ? 1 : 0;
        return;
    }
    // The digit is dropped. An integer digit raises the exponent to keep the magnitude, a
    // fractional one needs no change, and sticky remembers whether anything non-zero was lost.
    sticky = sticky || digit != '0';
    mantissa.Exponent += fractional ? 0 : 1;
}

// Group separators may stand anywhere among the integer digits after the first.
bool ReadMantissa(std::string_view& text, Mantissa& mantissa) {
    bool sticky = false;
    std::size_t index = 0;
    for (; index < text.size(); ++index) {
        char character = text[index];
        if (character >= '0' && character <= '9') {
            AddDigit(mantissa, character, false, sticky);
        } else if (character != ',' || !mantissa.AnyDigit) {
            break;
        }
    }
    if (index < text.size() && text[index] == '.') {
        for (++index; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index) {
            AddDigit(mantissa, text[index], true, sticky);
        }
    }
    // The extra 1 keeps a number just above a half from looking like a tie: 2.5 followed by many
    // zeros and a late 1 must round to 3, not to the even 2.
    if (sticky) {
        mantissa.Digits += '1';
        mantissa.Exponent -= 1;
    }
    text.remove_prefix(index);
    return mantissa.AnyDigit;
}

bool ReadExponent(std::string_view& text, long& exponent) {
    // The exponent is optional; without one the caller's value stays. Once the letter is taken a
    // digit must follow, so "1e" fails.
    if (!TakePrefix(text, "e") && !TakePrefix(text, "E")) {
        return true;
    }
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    long value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // The cap stops a long run of digits from overflowing; the size checks in Read decide on
        // such values anyway.
        value = std::min(value * 10 + (text.front() - '0'), 1000000L);
        text.remove_prefix(1);
    }
    exponent = negative ? -value : value;
    return true;
}

enum class Outcome { Parsed, NotANumber, TooLarge };

Outcome Read(std::string_view text, Decimal& result) {
    text = Trim(text);
    bool negative = false;
    Mantissa mantissa;
    long exponent = 0;
    // The order matters, as each step removes what it used from the front or the ends of text.
    // Anything left over makes the input invalid.
    if (!TakeSign(text, negative) || !ReadMantissa(text, mantissa) || !ReadExponent(text, exponent) || !text.empty()) {
        return Outcome::NotANumber;
    }
    long power = mantissa.Exponent + exponent;
    if (mantissa.Digits.empty()) {
        // Zero keeps its written scale, up to 28, so "0.00" prints as "0.00" again.
        result = Decimal(0, 0, false, static_cast<int>(std::clamp(-power, 0L, long{Decimal::MaxScale})));
        return Outcome::Parsed;
    }
    auto digitCount = static_cast<long>(mantissa.Digits.size());
    // The sum is the number of integer digits: "1e29" has 1 + 29 = 30, more than the maximum's 29.
    // Refusing it here avoids building huge powers.
    if (digitCount + power > 29) {
        return Outcome::TooLarge;
    }
    // Such a value is far below half of the last possible digit and rounds to zero, as with
    // "1e-40". With at most 61 digits, the powers used below stay between -91 and 28.
    if (power < -(Decimal::MaxScale + digitCount + 2)) {
        result = Decimal(0, 0, false, Decimal::MaxScale);
        return Outcome::Parsed;
    }
    // cpp_int reads a leading zero as the mark of an octal number, so Digits must not start with
    // one.
    BigInt coefficient(mantissa.Digits);
    BigInt integer = power >= 0 ? BigInt(coefficient * DecimalArithmetic::PowerOfTen(static_cast<int>(power)))
                                : DecimalArithmetic::DivideRoundingHalfEven(
                                      coefficient, DecimalArithmetic::PowerOfTen(static_cast<int>(-power)));
    // This is the value Build reaches with all fractional digits dropped, so once it fits, Build
    // can't throw, which the noexcept TryParse depends on.
    if (integer > DecimalArithmetic::MaxCoefficient()) {
        return Outcome::TooLarge;
    }
    result = DecimalArithmetic::Build(negative ? BigInt(-coefficient) : coefficient, static_cast<int>(-power));
    return Outcome::Parsed;
}

}  // namespace DecimalParsing

Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    switch (DecimalParsing::Read(text, result)) {
        case DecimalParsing::Outcome::Parsed:
            return result;
        case DecimalParsing::Outcome::TooLarge:
            // ThrowOverflow doesn't return, so this case never falls through to the next.
            DecimalArithmetic::ThrowOverflow();
        case DecimalParsing::Outcome::NotANumber:
            break;
    }
    throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

bool Decimal::TryParse(std::string_view text, Decimal& result) noexcept {
    result = Decimal();
    Decimal parsed;
    if (DecimalParsing::Read(text, parsed) != DecimalParsing::Outcome::Parsed) {
        return false;
    }
    result = parsed;
    return true;
}

}  // namespace Zentor::Commons
