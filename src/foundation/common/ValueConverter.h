// Moves a value between the types that the battle state and the ability interpreter pass around: FixedPoint, integers,
// enumerations, truth values, texts, Guids and, through ValueConverter specialisations, types of other features.
// Texts are read and written in one fixed culture: '.' for decimals, no thousands separators, English truth values.
#pragma once

#include "foundation/common/Guid.h"
#include "foundation/common/TypeExtensions.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/math/Decimal.h"
#include "foundation/math/FixedPoint.h"

#include <fmt/format.h>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zentor::Commons {

/// Specialise with `static To Convert(const From& value)` to teach ConvertTo a pair of types; a specialisation is
/// tried before the built-in conversions, in both directions of the feature that owns the type.
template <class To, class From>
struct ValueConverter;

namespace ValueConversion {

template <class To, class From>
concept HasConverter = requires(const From& value) {
    { ValueConverter<To, From>::Convert(value) } -> std::convertible_to<To>;
};

template <class T>
concept Text = std::same_as<T, std::string> || std::same_as<T, std::string_view> || std::same_as<T, const char*> ||
               std::same_as<T, char*>;

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <class T>
concept Enumeration = std::is_enum_v<T>;

template <class T>
concept Nullable = requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
    *value;
} || requires(const T& value) {
    { value.has_value() } -> std::convertible_to<bool>;
    *value;
};

[[noreturn]] inline void InvalidCast(const std::string& from, const std::string& to) {
    throw InvalidCastException("Invalid cast from '" + from + "' to '" + to + "'.");
}

std::string_view Trim(std::string_view text);
bool ParseBool(std::string_view text);
/// A whole number with an optional sign; FormatException or OverflowException (outside minimum..maximum).
std::int64_t ParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum);
std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t maximum);
double ParseDouble(std::string_view text);

template <Integer To, class From>
To CheckedInteger(From value) {
    if constexpr (std::is_floating_point_v<From>) {
        // Halves go to the even neighbour, as banks and the platform's general conversion round them.
        const long double rounded = std::nearbyint(static_cast<long double>(value));
        if (!(rounded >= static_cast<long double>(std::numeric_limits<To>::min()) &&
              rounded <= static_cast<long double>(std::numeric_limits<To>::max()))) {
            throw OverflowException("Value was either too large or too small for " + GetSafeName<To>() + ".");
        }
        return static_cast<To>(rounded);
    } else {
        if (!std::in_range<To>(value)) {
            throw OverflowException("Value was either too large or too small for " + GetSafeName<To>() + ".");
        }
        return static_cast<To>(value);
    }
}

template <Enumeration E>
std::string EnumText(E value) {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        const char* name = boost::describe::enum_to_string(value, nullptr);
        if (name != nullptr) {
            return name;
        }
    }
    return fmt::format("{}", static_cast<std::underlying_type_t<E>>(value));
}

bool SameIgnoringCase(std::string_view a, std::string_view b);

/// A floating value as a decimal of 15 (double) or 7 (float) significant digits, the digits the type is good for.
/// OverflowException for infinities, NaN and values beyond the decimal range.
Decimal FloatingToDecimal(double value, int significantDigits);

/// The conversions into FixedPoint: texts parse, numbers and enumerations go through their decimal value.
template <class From>
FixedPoint ToFixedPoint(const From& value) {
    if constexpr (Text<From>) {
        return FixedPoint::Parse(std::string_view(value));
    } else if constexpr (std::is_same_v<From, Decimal>) {
        return FixedPoint::FromDecimal(value);
    } else if constexpr (Enumeration<From>) {
        return FixedPoint::FromDecimal(Decimal(static_cast<std::underlying_type_t<From>>(value)));
    } else if constexpr (Integer<From>) {
        return FixedPoint::FromDecimal(Decimal(value));
    } else if constexpr (std::is_floating_point_v<From>) {
        return FixedPoint::FromDecimal(FloatingToDecimal(value, std::is_same_v<From, float> ? 7 : 15));
    } else {
        InvalidCast(GetSafeName<From>(), "Zentor::Commons::FixedPoint");
    }
}

/// The conversions out of FixedPoint: enumerations take the integer part (toward minus infinity), integers the value
/// rounded half to even, truth values whether it is not zero, texts its "0.############" form.
template <class To>
To FromFixedPoint(FixedPoint value) {
    if constexpr (Enumeration<To>) {
        return static_cast<To>(CheckedInteger<std::underlying_type_t<To>>(value.ToInt64()));
    } else if constexpr (Integer<To>) {
        return value.RoundTo<To>();
    } else if constexpr (std::is_same_v<To, bool>) {
        return value != FixedPoint::Zero;
    } else if constexpr (std::is_same_v<To, std::string>) {
        return value.ToString();
    } else {
        InvalidCast("Zentor::Commons::FixedPoint", GetSafeName<To>());
    }
}

/// A member name ignoring case, several comma-separated names combined, or the member's number.
template <Enumeration E>
E ParseEnum(std::string_view text) {
    using Underlying = std::underlying_type_t<E>;
    const std::string original(text);
    text = Trim(text);
    if (!text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '-' || text.front() == '+')) {
        if constexpr (std::is_signed_v<Underlying>) {
            return static_cast<E>(static_cast<Underlying>(
                ParseSigned(text, std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max())));
        } else {
            return static_cast<E>(static_cast<Underlying>(ParseUnsigned(text, std::numeric_limits<Underlying>::max())));
        }
    }
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        Underlying combined{};
        bool all = !text.empty();
        while (all && !text.empty()) {
            const auto comma = text.find(',');
            const std::string_view name = Trim(text.substr(0, comma));
            text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
            bool found = false;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
                if (!found && SameIgnoringCase(member.name, name)) {
                    combined = static_cast<Underlying>(combined | static_cast<Underlying>(member.value));
                    found = true;
                }
            });
            all = found;
        }
        if (all) {
            return static_cast<E>(combined);
        }
    }
    throw ArgumentException("Requested value '" + original + "' was not found in " + GetSafeName<E>() + ".", "value");
}

}  // namespace ValueConversion

/// The value as a T, by the first rule that applies: a T is returned as it is; a missing value (null pointer, empty
/// optional) gives T's default and a present one converts its content; a ValueConverter specialisation for the pair;
/// then the built-in conversions between texts, truth values, numbers, enumerations and Guids. Numbers convert only
/// when they fit (OverflowException otherwise; fractions round half to even), texts must parse (FormatException), and
/// any other pair raises InvalidCastException.
template <class T, class V>
T ConvertTo(const V& value) {
    using namespace ValueConversion;
    if constexpr (std::is_same_v<T, V>) {
        return value;
    } else if constexpr (Nullable<V> && !Text<V>) {
        if (!value) {
            return T{};
        }
        return ConvertTo<T>(*value);
    } else if constexpr (HasConverter<T, V>) {
        return ValueConverter<T, V>::Convert(value);
    } else if constexpr (std::is_same_v<T, FixedPoint>) {
        return ToFixedPoint(value);
    } else if constexpr (std::is_same_v<V, FixedPoint>) {
        return FromFixedPoint<T>(value);
    } else if constexpr (Text<T> && std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::string> && (Integer<V> || std::is_floating_point_v<V>)) {
        return fmt::format("{}", value);
    } else if constexpr (std::is_same_v<T, std::string> && Enumeration<V>) {
        return EnumText(value);
    } else if constexpr (std::is_same_v<T, std::string> && std::is_same_v<V, Guid>) {
        return value.ToString();
    } else if constexpr (std::is_same_v<T, std::string> && Text<V>) {
        return std::string(value);
    } else if constexpr (Text<V>) {
        const std::string_view text(value);
        if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text);
        } else if constexpr (Integer<T> && std::is_signed_v<T>) {
            return static_cast<T>(ParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (Integer<T>) {
            return static_cast<T>(ParseUnsigned(text, std::numeric_limits<T>::max()));
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(ParseDouble(text));
        } else if constexpr (Enumeration<T>) {
            return ParseEnum<T>(text);
        } else if constexpr (std::is_same_v<T, Guid>) {
            return Guid::Parse(text);
        } else {
            InvalidCast(GetSafeName<V>(), GetSafeName<T>());
        }
    } else if constexpr (std::is_same_v<T, bool> && (Integer<V> || std::is_floating_point_v<V> || Enumeration<V>)) {
        return value != V{};
    } else if constexpr ((Integer<T> || std::is_floating_point_v<T>) && std::is_same_v<V, bool>) {
        return value ? T{1} : T{0};
    } else if constexpr (Integer<T> && Enumeration<V>) {
        return CheckedInteger<T>(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (Integer<T> && (Integer<V> || std::is_floating_point_v<V>)) {
        return CheckedInteger<T>(value);
    } else if constexpr (std::is_floating_point_v<T> && (Integer<V> || std::is_floating_point_v<V>)) {
        return static_cast<T>(value);
    } else if constexpr (Enumeration<T> && (Integer<V> || std::is_floating_point_v<V> || Enumeration<V>)) {
        using Underlying = std::underlying_type_t<T>;
        if constexpr (Enumeration<V>) {
            return static_cast<T>(CheckedInteger<Underlying>(static_cast<std::underlying_type_t<V>>(value)));
        } else {
            return static_cast<T>(CheckedInteger<Underlying>(value));
        }
    } else {
        InvalidCast(GetSafeName<V>(), GetSafeName<T>());
    }
}

/// ConvertTo with every error caught: false and T's default when the conversion fails.
template <class T, class V>
bool TryConvertTo(const V& value, T& result) {
    if constexpr (requires(T& out) {
                      { ValueConverter<T, V>::TryConvert(value, out) } -> std::same_as<bool>;
                  }) {
        // A converter that can tell a failure without raising it is asked directly.
        return ValueConverter<T, V>::TryConvert(value, result);
    }
    try {
        result = ConvertTo<T>(value);
        return true;
    } catch (const std::exception&) {
        result = T{};
        return false;
    }
}

}  // namespace Zentor::Commons
