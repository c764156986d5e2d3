// An exact decimal number: a 96-bit coefficient, a sign and a power-of-ten scale of 0 to 28.
//
// FixedPoint goes through it for text, for its remainder and for its decimal conversions. Results that need more than
// the 28 or 29 significant digits a coefficient holds are rounded to the nearest, halves to the even neighbour; a value
// that doesn't fit even with no fractional digit raises OverflowException. The arithmetic lives in the .cpp, on
// arbitrary-precision integers, so that this header stays small.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zentor::Commons {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() noexcept = default;
    /// Every integer is a decimal, exactly.
    template <std::integral T>
    constexpr Decimal(T value) noexcept {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            _negative = value < 0;
            auto wide = static_cast<std::int64_t>(value);
            _low = _negative ? std::uint64_t{0} - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
        } else {
            _low = static_cast<std::uint64_t>(value);
        }
    }
    /// coefficient * 10^-scale, with the coefficient given as its low 64 and high 32 bits.
    /// ArgumentOutOfRangeException for a scale above 28.
    Decimal(std::uint64_t low, std::uint32_t high, bool negative, int scale);

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MaxValue;
    static const Decimal MinValue;

    std::uint64_t CoefficientLow() const noexcept { return _low; }
    std::uint32_t CoefficientHigh() const noexcept { return _high; }
    bool IsNegative() const noexcept { return _negative; }
    int Scale() const noexcept { return _scale; }
    bool IsZero() const noexcept { return _low == 0 && _high == 0; }

    /// Any number style: white space, a sign before or after, parentheses for negatives, "," group separators in the
    /// integer part, a "." separator, an exponent and the currency sign "¤". FormatException for text that is no
    /// number, OverflowException for one beyond the 96-bit range.
    static Decimal Parse(std::string_view text);
    /// False, with zero, for text that is no number or a number beyond the range.
    static bool TryParse(std::string_view text, Decimal& result) noexcept;

    /// Every digit the scale carries, no exponent: "1.50", "-0.0001".
    std::string ToString() const;
    /// "" or "G": as ToString(); "F" or "N" with an optional digit count (default 2; "N" groups thousands); or a
    /// pattern of the form "0.00##": required and optional fractional digits. Rounding is half away from zero.
    /// FormatException for any other format.
    std::string ToString(std::string_view format) const;

    /// The shortest decimal that reads back as this double: 0.1 gives 0.1. OverflowException for infinities, NaN
    /// and values beyond the range.
    static Decimal FromDouble(double value);
    static bool TryFromDouble(double value, Decimal& result) noexcept;

    /// Toward zero; OverflowException outside the 64-bit range.
    std::int64_t ToInt64() const;
    /// Toward zero; false, with zero, outside the 64-bit range.
    bool TryToInt64(std::int64_t& result) const noexcept;
    /// The nearest double.
    double ToDouble() const noexcept;

    friend Decimal operator+(const Decimal& x, const Decimal& y);
    friend Decimal operator-(const Decimal& x, const Decimal& y);
    friend Decimal operator-(const Decimal& x) noexcept;
    friend Decimal operator*(const Decimal& x, const Decimal& y);
    /// The product, or false when it doesn't fit.
    static bool TryMultiply(const Decimal& x, const Decimal& y, Decimal& result) noexcept;
    /// DivideByZeroException for zero.
    friend Decimal operator/(const Decimal& x, const Decimal& y);
    /// x - y * truncate(x / y): exact, with the sign of x. DivideByZeroException for zero.
    friend Decimal operator%(const Decimal& x, const Decimal& y);

    /// By value: 1.5 equals 1.50.
    friend bool operator==(const Decimal& x, const Decimal& y) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& x, const Decimal& y) noexcept;

private:
    struct Trusted {};
    constexpr Decimal(Trusted /*unchecked*/, std::uint64_t low, std::uint32_t high, bool negative) noexcept
        : _low(low), _high(high), _negative(negative) {}

    std::uint64_t _low = 0;
    std::uint32_t _high = 0;
    bool _negative = false;
    std::uint8_t _scale = 0;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MaxValue{Trusted{}, ~std::uint64_t{0}, ~std::uint32_t{0}, false};
inline constexpr Decimal Decimal::MinValue{Trusted{}, ~std::uint64_t{0}, ~std::uint32_t{0}, true};

}  // namespace Zentor::Commons
