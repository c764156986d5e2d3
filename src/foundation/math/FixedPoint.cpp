/*
 * Moves fixed-point values to and from doubles, floats, decimals, text and JSON. Input is scaled
 * to ten times its raw value, cut to a 64-bit integer, and divided by ten in DivideRaw, which
 * rounds on that extra digit and clamps. Text and JSON input first become a Decimal and then share
 * TryFromDecimal; output text starts from ToDecimal. Out-of-range doubles and floats saturate in
 * FromDouble and FromSingle, while the decimal route refuses them.
 */
#include "foundation/math/FixedPoint.h"

#include <boost/json/value.hpp>
#include <cmath>
#include <string>

#include "foundation/errors/Exceptions.h"
#include "foundation/math/Decimal.h"

namespace Zentor::Commons {

namespace FixedPointConversion {

// The ten-fold raw value truncated toward zero, saturating at the 64-bit limits; NaN gives zero.
template <typename Floating>
std::int64_t TruncateSaturating(Floating tenfold) {
    // 2^63 is exact in float and double, whereas the largest int64 is not. Hence the upper test is
    // >= and the lower one <, as -2^63 itself still fits.
    constexpr auto limit = static_cast<Floating>(9223372036854775808.0);
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(tenfold)) {
        return 0;
    }
    if (tenfold >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (tenfold < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(tenfold);
}

// 2^32, which must stay equal to FixedPoint::OneAsRaw: TryFromDecimal multiplies by it and
// ToDecimal divides by it.
const Decimal& RawScale() {
    static const Decimal value{std::int64_t{4294967296}};
    return value;
}

[[noreturn]] void ThrowInvalidJson(const std::string& text) {
    throw FormatException(text + " is not a valid value for FixedPoint.");
}

// Reports a value beyond the range as FormatException, so ReadJson refuses bad text and excessive
// numbers with the same type.
FixedPoint FromJsonDecimal(const Decimal& value, const std::string& text) {
    FixedPoint result;
    if (!FixedPoint::TryFromDecimal(value, result)) {
        ThrowInvalidJson(text);
    }
    return result;
}

}  // namespace FixedPointConversion

FixedPoint FixedPoint::FromRaw(std::int64_t raw) {
    if (raw < MinRaw || raw > MaxRaw) {
        throw OverflowException("Value " + std::to_string(raw) +
                                " was either too large or too small for an FixedPoint.");
    }
    return FromRawUnchecked(raw);
}

FixedPoint FixedPoint::FromDouble(double value) noexcept {
    double tenfold = (value * 4294967296.0) * 10.0;
    // Dividing by Ten's raw value cancels DivideRaw's own 2^32 shift, leaving a rounded division
    // by ten. For 0.1 the ten-fold value is 4294967296, and 429496729.6 becomes raw 429496730. A
    // saturated input ends at MinValue or MaxValue.
    return FromRawUnchecked(DivideRaw(FixedPointConversion::TruncateSaturating(tenfold), Ten.RawValue()));
}

FixedPoint FixedPoint::FromSingle(float value) noexcept {
    float tenfold = (value * 4294967296.0F) * 10.0F;
    return FromRawUnchecked(DivideRaw(FixedPointConversion::TruncateSaturating(tenfold), Ten.RawValue()));
}

FixedPoint FixedPoint::FromDecimal(const Decimal& value) {
    FixedPoint result;
    if (!TryFromDecimal(value, result)) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    return result;
}

bool FixedPoint::TryFromDecimal(const Decimal& value, FixedPoint& result) noexcept {
    // Both products are decimal operations and may round; the ten-fold raw value must fit 64 bits.
    result = Zero;
    Decimal scaled;
    Decimal tenfold;
    std::int64_t raw = 0;
    if (!Decimal::TryMultiply(value, FixedPointConversion::RawScale(), scaled) ||
        !Decimal::TryMultiply(scaled, Decimal(10), tenfold) || !tenfold.TryToInt64(raw)) {
        return false;
    }
    // The largest ten-fold value, 9223372036854775807, would round to one step above MaxRaw; the
    // clamp in DivideRaw brings it back.
    result = FromRawUnchecked(DivideRaw(raw, Ten.RawValue()));
    return true;
}

double FixedPoint::ToDouble() const noexcept {
    return static_cast<double>(_raw) * 0x1p-32;
}

float FixedPoint::ToSingle() const noexcept {
    return static_cast<float>(_raw) * 0x1p-32F;
}

Decimal FixedPoint::ToDecimal() const {
    // One raw step, 2^-32, needs 32 fractional digits, so the quotient can be rounded at the 28 a
    // Decimal allows.
    return Decimal(_raw) / FixedPointConversion::RawScale();
}

std::string FixedPoint::ToString() const {
    // Twelve digits suffice to read the same raw value back within MinValue ... MaxValue: the
    // rounding error is at most 0.0022 of a raw step. Raw 1 prints as 0.000000000233, which parses
    // to 1.0007 steps and rounds to 1.
    return ToDecimal().ToString("0.############");
}

std::string FixedPoint::ToString(std::string_view format) const {
    return ToDecimal().ToString(format);
}

FixedPoint FixedPoint::Parse(std::string_view text) {
    return FromDecimal(Decimal::Parse(text));
}

bool FixedPoint::TryParse(std::string_view text, FixedPoint& result) {
    result = Zero;
    Decimal value;
    if (!Decimal::TryParse(text, value)) {
        return false;
    }
    result = FromDecimal(value);
    return true;
}

FixedPoint operator%(FixedPoint x, FixedPoint y) {
    if (y.RawValue() == 0) {
        FixedPoint::ThrowDivideByZero();
    }
    // The quotient is truncated, so -5.5 % 2 is -1.5: -2.75 becomes -2.
    return FixedPoint::FromDecimal(x.ToDecimal() % y.ToDecimal());
}

void FixedPoint::ThrowDivideByZero() {
    throw DivideByZeroException("Attempted to divide by zero.");
}

void FixedPoint::ThrowRoundOverflow() {
    throw OverflowException("Value was either too large or too small for the target integer type.");
}

namespace FixedPointValueConversion {

bool TryFromText(std::string_view text, FixedPoint& result) noexcept {
    // Needed because a failed parse skips TryFromDecimal, which would otherwise set the zero.
    result = FixedPoint::Zero;
    Decimal value;
    return Decimal::TryParse(text, value) && FixedPoint::TryFromDecimal(value, result);
}

FixedPoint FromText(std::string_view text) {
    try {
        return FixedPoint::Parse(text);
    } catch (const Exception&) {
        // Must run inside the handler, where current_exception still holds the parse or range
        // failure.
        throw ArgumentException(std::string(text) + " is not a valid value for FixedPoint.", "",
                                std::current_exception());
    }
}

// Unlike FromInt64, refuses instead of clamping: 214748364 converts, 214748365 gives false.
bool TryFromWhole(std::int64_t value, FixedPoint& result) noexcept {
    return FixedPoint::TryFromDecimal(Decimal(value), result);
}

bool TryFromWhole(std::uint64_t value, FixedPoint& result) noexcept {
    return FixedPoint::TryFromDecimal(Decimal(value), result);
}

bool TryFromFloating(double value, FixedPoint& result) noexcept {
    result = FixedPoint::Zero;
    Decimal converted;
    // Takes the double's shortest decimal, so NaN and infinities fail here, where FromDouble gives
    // zero or a limit.
    return Decimal::TryFromDouble(value, converted) && FixedPoint::TryFromDecimal(converted, result);
}

void ThrowInvalid(const std::string& text) {
    auto cause =
        std::make_exception_ptr(OverflowException("Value was either too large or too small for a FixedPoint."));
    throw ArgumentException(text + " is not a valid value for FixedPoint.", "", cause);
}

void ThrowOverflow() {
    throw OverflowException("Value was either too large or too small for the target type.");
}

}  // namespace FixedPointValueConversion

void WriteJson(boost::json::value& out, const FixedPoint& value) {
    out = value.ToString();
}

// Assigns value only after a conversion succeeds; when this throws, the caller's value is
// unchanged.
void ReadJson(const boost::json::value& in, FixedPoint& value) {
    if (const boost::json::string* text = in.if_string()) {
        std::string content(text->c_str(), text->size());
        Decimal parsed;
        if (!Decimal::TryParse(content, parsed)) {
            FixedPointConversion::ThrowInvalidJson("'" + content + "'");
        }
        value = FixedPointConversion::FromJsonDecimal(parsed, content);
    } else if (const std::int64_t* integer = in.if_int64()) {
        value = FixedPointConversion::FromJsonDecimal(Decimal(*integer), std::to_string(*integer));
    } else if (const std::uint64_t* unsignedInteger = in.if_uint64()) {
        value = FixedPointConversion::FromJsonDecimal(Decimal(*unsignedInteger), std::to_string(*unsignedInteger));
    } else if (const double* number = in.if_double()) {
        Decimal parsed;
        if (!Decimal::TryFromDouble(*number, parsed)) {
            FixedPointConversion::ThrowInvalidJson(std::to_string(*number));
        }
        value = FixedPointConversion::FromJsonDecimal(parsed, std::to_string(*number));
    } else {
        throw FormatException("Expected a decimal string or a number for a FixedPoint.");
    }
}

}  // namespace Zentor::Commons
