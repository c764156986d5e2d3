// The number type of every game rule and battle value: a signed 64-bit raw value with 32 fractional bits.
//
// Every operation is exact to the bit, because the backend replays each battle with the same arithmetic. Results
// saturate at plus or minus 0x0CCCCCCCCCCCCCCC raw, a tenth of the 64-bit range, which leaves room for the ten-fold
// raw values that the decimal and floating conversions form. This header stays light: every rule includes it.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/json/JsonFwd.h"

namespace Zentor::Commons {

class Decimal;

class FixedPoint {
public:
    static constexpr int NumBits = 64;
    static constexpr int FractionalPlaces = 32;
    static constexpr std::int64_t OneAsRaw = std::int64_t{1} << FractionalPlaces;
    static constexpr std::int64_t MaxRaw = 0x0CCCCCCCCCCCCCCC;
    static constexpr std::int64_t MinRaw = -MaxRaw;
    static constexpr std::int64_t Ln2AsRaw = 2977044471;
    static constexpr std::int64_t Log2MaxAsRaw = 133143986176;
    static constexpr std::int64_t Log2MinAsRaw = -137438953472;

    static const FixedPoint MinValue;
    static const FixedPoint MaxValue;
    static const FixedPoint One;
    static const FixedPoint Two;
    static const FixedPoint Ten;
    static const FixedPoint Half;
    static const FixedPoint Zero;
    static const FixedPoint Log2Min;
    static const FixedPoint Log2Max;
    static const FixedPoint Ln2;

    constexpr FixedPoint() noexcept = default;

    /// The integer itself, unclamped: callers stay within about +-214748364.
    constexpr explicit FixedPoint(std::int32_t value) noexcept
        : _raw(static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                         << FractionalPlaces)) {}
    /// Other integer widths must choose: FromInt64 clamps, FromRawUnchecked takes a raw value.
    template <std::integral T>
        requires(!std::same_as<T, std::int32_t>)
    explicit FixedPoint(T value) = delete;

    /// The raw value as given, also outside MinValue ... MaxValue.
    static constexpr FixedPoint FromRawUnchecked(std::int64_t raw) noexcept {
        FixedPoint result;
        result._raw = raw;
        return result;
    }
    /// The raw value, or OverflowException when it lies outside MinValue ... MaxValue.
    static FixedPoint FromRaw(std::int64_t raw);
    /// The raw value clamped into MinValue ... MaxValue.
    static constexpr FixedPoint FromRawInternal(std::int64_t raw) noexcept { return FromRawUnchecked(Normalize(raw)); }
    static constexpr std::int64_t Normalize(std::int64_t raw) noexcept {
#if defined(__x86_64__)
        // Whether a result saturates depends on the data, and the x86 back end turns this clamp into branches that
        // then mispredict; two conditional moves cost less. Both comparisons read the unclamped value, so the second
        // doesn't wait for the first move.
        if (!std::is_constant_evaluated()) {
            std::int64_t maximum = MaxRaw;
            std::int64_t minimum = MinRaw;
            std::int64_t result = raw;
            asm("cmpq %[maximum], %[raw]\n\t"
                "cmovgq %[maximum], %[result]\n\t"
                "cmpq %[minimum], %[raw]\n\t"
                "cmovlq %[minimum], %[result]"
                : [result] "+&r"(result)
                : [raw] "r"(raw), [maximum] "r"(maximum), [minimum] "r"(minimum)
                : "cc");
            return result;
        }
#endif
        return raw > MaxRaw ? MaxRaw : (raw < MinRaw ? MinRaw : raw);
    }

    /// The integer times 2^32, clamped.
    static constexpr FixedPoint FromInt64(std::int64_t value) noexcept {
        if (value > (MaxRaw >> FractionalPlaces)) {
            return FromRawUnchecked(MaxRaw);
        }
        if (value < (MinRaw >> FractionalPlaces)) {
            return FromRawUnchecked(MinRaw);
        }
        return FromRawInternal(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << FractionalPlaces));
    }
    /// Through the ten-fold raw value in the argument's own precision, rounded half away from zero; NaN gives zero.
    static FixedPoint FromDouble(double value) noexcept;
    static FixedPoint FromSingle(float value) noexcept;
    /// Through the ten-fold raw value, rounded half away from zero; OverflowException when that leaves 64 bits.
    static FixedPoint FromDecimal(const Decimal& value);
    /// As FromDecimal; false, with Zero, where it would raise OverflowException.
    static bool TryFromDecimal(const Decimal& value, FixedPoint& result) noexcept;

    constexpr std::int64_t RawValue() const noexcept { return _raw; }

    /// The integer part, rounded toward minus infinity (-0.5 gives -1).
    constexpr std::int64_t ToInt64() const noexcept { return _raw >> FractionalPlaces; }
    double ToDouble() const noexcept;
    float ToSingle() const noexcept;
    /// Exact up to the 28 or 29 significant digits that a decimal holds.
    Decimal ToDecimal() const;
    /// Rounded to the nearest integer, halves to the even neighbour; false when that doesn't fit T.
    template <std::integral T>
    bool TryRoundTo(T& result) const noexcept;
    /// As TryRoundTo, raising OverflowException when the value doesn't fit T.
    template <std::integral T>
    T RoundTo() const;

    static constexpr FixedPoint Min(FixedPoint a, FixedPoint b) noexcept { return b < a ? b : a; }
    static constexpr FixedPoint Max(FixedPoint a, FixedPoint b) noexcept { return a < b ? b : a; }
    constexpr int CompareTo(FixedPoint other) const noexcept { return (_raw > other._raw) - (_raw < other._raw); }
    constexpr std::int32_t GetHashCode() const noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(_raw) ^
                                         static_cast<std::uint32_t>(static_cast<std::uint64_t>(_raw) >> 32));
    }

    /// The value with at most twelve fractional digits, as "0.############" prints it: "2", "0.333333333256".
    std::string ToString() const;
    /// The decimal value under a numeric format: "" or "G" (every digit), "F2", or a pattern such as "0.00##".
    std::string ToString(std::string_view format) const;
    /// Any number style: white space, a sign before or after, parentheses, group separators, an exponent.
    /// FormatException for text that is no number, OverflowException for a number beyond the range.
    static FixedPoint Parse(std::string_view text);
    /// False, with Zero, for text that is no number; a number beyond the range still raises OverflowException.
    static bool TryParse(std::string_view text, FixedPoint& result);

    friend constexpr bool operator==(FixedPoint x, FixedPoint y) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(FixedPoint x, FixedPoint y) noexcept = default;

    friend constexpr FixedPoint operator+(FixedPoint x, FixedPoint y) noexcept {
        return FromRawInternal(WrappingAdd(x._raw, y._raw));
    }
    friend constexpr FixedPoint operator-(FixedPoint x, FixedPoint y) noexcept {
        return FromRawInternal(WrappingSub(x._raw, y._raw));
    }
    friend constexpr FixedPoint operator-(FixedPoint x) noexcept { return FromRawInternal(WrappingSub(0, x._raw)); }
    constexpr FixedPoint& operator++() noexcept { return *this = *this + FromRawUnchecked(OneAsRaw); }
    constexpr FixedPoint& operator--() noexcept { return *this = *this - FromRawUnchecked(OneAsRaw); }
    constexpr FixedPoint operator++(int) noexcept {
        FixedPoint before = *this;
        ++*this;
        return before;
    }
    constexpr FixedPoint operator--(int) noexcept {
        FixedPoint before = *this;
        --*this;
        return before;
    }

    /// The exact product rounded toward minus infinity, taken modulo 2^64 and only then clamped: a product beyond the
    /// 64-bit raw range wraps (2^20 * 2^20 is zero). SafeMul is the checked form.
    friend constexpr FixedPoint operator*(FixedPoint x, FixedPoint y) noexcept {
        __int128 product = static_cast<__int128>(x._raw) * y._raw;
        return FromRawInternal(static_cast<std::int64_t>(product >> FractionalPlaces));
    }
    /// The quotient rounded to the nearest raw step, halves away from zero, clamped; DivideByZeroException for zero.
    friend constexpr FixedPoint operator/(FixedPoint x, FixedPoint y) {
        if (y._raw == 0) {
            ThrowDivideByZero();
        }
        return FromRawUnchecked(DivideRaw(x._raw, y._raw));
    }
    /// The remainder of the decimal values (sign of x); DivideByZeroException for zero.
    friend FixedPoint operator%(FixedPoint x, FixedPoint y);

    FixedPoint& operator+=(FixedPoint y) noexcept { return *this = *this + y; }
    FixedPoint& operator-=(FixedPoint y) noexcept { return *this = *this - y; }
    FixedPoint& operator*=(FixedPoint y) noexcept { return *this = *this * y; }
    FixedPoint& operator/=(FixedPoint y) { return *this = *this / y; }
    FixedPoint& operator%=(FixedPoint y) { return *this = *this % y; }

private:
    static constexpr std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) noexcept {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    }
    static constexpr std::int64_t WrappingSub(std::int64_t a, std::int64_t b) noexcept {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    }
    static constexpr std::uint64_t Magnitude(std::int64_t raw) noexcept {
        return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    }
    // round(x * 2^32 / y), halves away from zero, clamped. The range is symmetric, so the magnitude is clamped before
    // the sign goes on. The quotient of two 64-bit magnitudes shifted by 32 always fits 128 bits.
    static constexpr std::int64_t DivideRaw(std::int64_t x, std::int64_t y) noexcept {
        unsigned __int128 numerator = static_cast<unsigned __int128>(Magnitude(x)) << FractionalPlaces;
        std::uint64_t divisor = Magnitude(y);
        unsigned __int128 quotient = numerator / divisor;
        std::uint64_t remainder = static_cast<std::uint64_t>(numerator - quotient * divisor);
        quotient += remainder >= divisor - remainder ? 1 : 0;
        std::int64_t magnitude =
            quotient > static_cast<std::uint64_t>(MaxRaw) ? MaxRaw : static_cast<std::int64_t>(quotient);
        return (x ^ y) < 0 ? -magnitude : magnitude;
    }
    [[noreturn]] static void ThrowDivideByZero();
    [[noreturn]] static void ThrowRoundOverflow();

    std::int64_t _raw = 0;
};

inline constexpr FixedPoint FixedPoint::MinValue = FixedPoint::FromRawUnchecked(MinRaw);
inline constexpr FixedPoint FixedPoint::MaxValue = FixedPoint::FromRawUnchecked(MaxRaw);
inline constexpr FixedPoint FixedPoint::One = FixedPoint::FromRawUnchecked(OneAsRaw);
inline constexpr FixedPoint FixedPoint::Two = FixedPoint::FromRawUnchecked(2 * OneAsRaw);
inline constexpr FixedPoint FixedPoint::Ten = FixedPoint::FromRawUnchecked(10 * OneAsRaw);
inline constexpr FixedPoint FixedPoint::Half = FixedPoint::One / FixedPoint::Two;
inline constexpr FixedPoint FixedPoint::Zero = FixedPoint::FromRawUnchecked(0);
inline constexpr FixedPoint FixedPoint::Log2Min = FixedPoint::FromRawUnchecked(Log2MinAsRaw);
inline constexpr FixedPoint FixedPoint::Log2Max = FixedPoint::FromRawUnchecked(Log2MaxAsRaw);
inline constexpr FixedPoint FixedPoint::Ln2 = FixedPoint::FromRawUnchecked(Ln2AsRaw);

template <std::integral T>
bool FixedPoint::TryRoundTo(T& result) const noexcept {
    // The integer part plus one when the fraction is above a half, or exactly a half on an odd integer part.
    std::int64_t integer = _raw >> FractionalPlaces;
    std::uint32_t fraction = static_cast<std::uint32_t>(_raw);
    bool roundUp = fraction > 0x80000000U || (fraction == 0x80000000U && (integer & 1) != 0);
    std::int64_t rounded = integer + (roundUp ? 1 : 0);
    if (!std::in_range<T>(rounded)) {
        result = T{};
        return false;
    }
    result = static_cast<T>(rounded);
    return true;
}

template <std::integral T>
T FixedPoint::RoundTo() const {
    T result{};
    if (!TryRoundTo(result)) {
        ThrowRoundOverflow();
    }
    return result;
}

// How ConvertTo (foundation/conversion/ValueConverter.h) moves values to and from FixedPoint. Texts parse in any number
// style; numbers and enumerations go through their decimal value; a FixedPoint gives integers rounded half to even,
// enumerations by its integer part rounded down, and its "0.############" text. Each pair also has a TryConvert that
// reports failure without raising it.
template <class To, class From>
struct ValueConverter;

namespace FixedPointValueConversion {

template <class T>
concept Text = std::same_as<T, std::string> || std::same_as<T, std::string_view> || std::same_as<T, const char*> ||
               std::same_as<T, char*>;
template <class T>
concept WholeNumber = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) || std::is_enum_v<T>;

bool TryFromText(std::string_view text, FixedPoint& result) noexcept;
FixedPoint FromText(std::string_view text);
bool TryFromWhole(std::int64_t value, FixedPoint& result) noexcept;
bool TryFromWhole(std::uint64_t value, FixedPoint& result) noexcept;
bool TryFromFloating(double value, FixedPoint& result) noexcept;
/// ArgumentException "... is not a valid value for FixedPoint." with the overflow inside.
[[noreturn]] void ThrowInvalid(const std::string& text);
[[noreturn]] void ThrowOverflow();

template <WholeNumber T>
auto Widen(T value) noexcept {
    if constexpr (std::is_enum_v<T>) {
        return Widen(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<std::int64_t>(value);
    } else {
        return static_cast<std::uint64_t>(value);
    }
}

}  // namespace FixedPointValueConversion

template <FixedPointValueConversion::Text From>
struct ValueConverter<FixedPoint, From> {
    /// ArgumentException, with the parse failure inside, for text that is no number or lies beyond the range.
    static FixedPoint Convert(const From& value) {
        if constexpr (std::is_pointer_v<From>) {
            if (value == nullptr) {
                FixedPointValueConversion::ThrowInvalid("null");
            }
        }
        return FixedPointValueConversion::FromText(value);
    }
    static bool TryConvert(const From& value, FixedPoint& result) noexcept {
        if constexpr (std::is_pointer_v<From>) {
            if (value == nullptr) {
                result = FixedPoint::Zero;
                return false;
            }
        }
        return FixedPointValueConversion::TryFromText(value, result);
    }
};

template <FixedPointValueConversion::WholeNumber From>
struct ValueConverter<FixedPoint, From> {
    static bool TryConvert(const From& value, FixedPoint& result) noexcept {
        return FixedPointValueConversion::TryFromWhole(FixedPointValueConversion::Widen(value), result);
    }
    static FixedPoint Convert(const From& value) {
        FixedPoint result;
        if (!TryConvert(value, result)) {
            FixedPointValueConversion::ThrowInvalid(std::to_string(FixedPointValueConversion::Widen(value)));
        }
        return result;
    }
};

template <std::floating_point From>
struct ValueConverter<FixedPoint, From> {
    static bool TryConvert(const From& value, FixedPoint& result) noexcept {
        return FixedPointValueConversion::TryFromFloating(static_cast<double>(value), result);
    }
    static FixedPoint Convert(const From& value) {
        FixedPoint result;
        if (!TryConvert(value, result)) {
            FixedPointValueConversion::ThrowInvalid(std::to_string(value));
        }
        return result;
    }
};

template <FixedPointValueConversion::WholeNumber To>
struct ValueConverter<To, FixedPoint> {
    static bool TryConvert(const FixedPoint& value, To& result) noexcept {
        if constexpr (std::is_enum_v<To>) {
            using Underlying = std::underlying_type_t<To>;
            result = To{};
            if (!std::in_range<Underlying>(value.ToInt64())) {
                return false;
            }
            result = static_cast<To>(static_cast<Underlying>(value.ToInt64()));
            return true;
        } else {
            return value.TryRoundTo(result);
        }
    }
    static To Convert(const FixedPoint& value) {
        To result{};
        if (!TryConvert(value, result)) {
            FixedPointValueConversion::ThrowOverflow();
        }
        return result;
    }
};

template <>
struct ValueConverter<bool, FixedPoint> {
    static bool Convert(const FixedPoint& value) noexcept { return value != FixedPoint::Zero; }
    static bool TryConvert(const FixedPoint& value, bool& result) noexcept {
        result = Convert(value);
        return true;
    }
};

template <std::floating_point To>
struct ValueConverter<To, FixedPoint> {
    static To Convert(const FixedPoint& value) noexcept {
        if constexpr (std::is_same_v<To, float>) {
            return value.ToSingle();
        } else {
            return static_cast<To>(value.ToDouble());
        }
    }
    static bool TryConvert(const FixedPoint& value, To& result) noexcept {
        result = Convert(value);
        return true;
    }
};

template <>
struct ValueConverter<std::string, FixedPoint> {
    static std::string Convert(const FixedPoint& value) { return value.ToString(); }
    static bool TryConvert(const FixedPoint& value, std::string& result) {
        result = value.ToString();
        return true;
    }
};

/// JSON carries a FixedPoint as its decimal text ("1.5"); reading also takes a bare JSON number.
void WriteJson(boost::json::value& out, const FixedPoint& value);
void ReadJson(const boost::json::value& in, FixedPoint& value);

}  // namespace Zentor::Commons

template <>
struct std::hash<Zentor::Commons::FixedPoint> {
    std::size_t operator()(Zentor::Commons::FixedPoint value) const noexcept {
        return std::hash<std::int64_t>{}(value.RawValue());
    }
};
