// Moves a value between the types that the battle state and the ability interpreter pass around: FixedPoint, integers,
// enumerations, truth values, texts, Guids and, through ValueConverter specialisations, types of other features.
// Texts are read and written in one fixed culture: '.' for decimals, no thousands separators, English truth values.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/Decimal.h"
#include "foundation/math/FixedPoint.h"
#include "foundation/reflection/TypeExtensions.h"
#include "foundation/text/StringExtensions.h"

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
/// tried before the built-in conversions, in both directions of the feature that owns the type. Unless Convert is
/// noexcept, also give it `static bool TryConvert(const From& value, To& result)` for TryConvertTo, which never
/// catches what Convert raises.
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

/// A character array such as a text literal, read as the text it holds rather than as a pointer to its first
/// character.
template <class T>
concept TextArray = std::is_array_v<T> && std::same_as<std::remove_cv_t<std::remove_extent_t<T>>, char>;

/// The array's text up to its first zero, never past its end.
template <TextArray A>
std::string_view ArrayText(const A& array) noexcept {
    const std::string_view whole(array, std::extent_v<A>);
    return whole.substr(0, whole.find('\0'));
}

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

/// Why a conversion failed. The cores below report one of these instead of raising, so ConvertTo and TryConvertTo run
/// the same code and can only differ in what they do with a failure.
enum class ConversionFailure : std::uint8_t {
    None,
    NumberFormat,       // FormatException: the text is no whole or floating number
    BooleanFormat,      // FormatException: the text is neither "True" nor "False"
    GuidFormat,         // FormatException: the text is no Guid
    TextOverflow,       // OverflowException: the text's whole number lies outside the target's range
    DoubleOverflow,     // OverflowException: the text's floating number lies beyond a double
    NarrowingOverflow,  // OverflowException: a number lies outside the target integer's range
    EnumNameNotFound,   // ArgumentException: no member of that name
    DecimalOverflow,    // OverflowException: a decimal beyond the FixedPoint range
    InvalidCast,        // InvalidCastException: the pair of types does not convert
};

ConversionFailure TryParseBool(std::string_view text, bool& result) noexcept;
/// A whole number with an optional sign, between minimum and maximum.
ConversionFailure TryParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                                 std::int64_t& result) noexcept;
ConversionFailure TryParseUnsigned(std::string_view text, std::uint64_t maximum, std::uint64_t& result) noexcept;
ConversionFailure TryParseDouble(std::string_view text, double& result) noexcept;
/// The error of a failure that the text alone explains (formats and overflows of parsed texts).
[[noreturn]] void RaiseTextFailure(ConversionFailure failure, std::string_view text);
[[noreturn]] void RaiseNarrowingOverflow(const std::string& typeName);
[[noreturn]] void RaiseEnumNameNotFound(std::string_view text, const std::string& typeName);

bool ParseBool(std::string_view text);
/// A whole number with an optional sign; FormatException or OverflowException (outside minimum..maximum).
std::int64_t ParseSigned(std::string_view text, std::int64_t minimum, std::int64_t maximum);
std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t maximum);
double ParseDouble(std::string_view text);

/// The value in To's range, fractions rounded half to even (as banks and the platform's general conversion round
/// them); false for values outside the range and NaN.
template <Integer To, class From>
bool TryCheckedInteger(From value, To& result) noexcept {
    if constexpr (std::is_floating_point_v<From>) {
        const long double rounded = std::nearbyint(static_cast<long double>(value));
        if (!(rounded >= static_cast<long double>(std::numeric_limits<To>::min()) &&
              rounded <= static_cast<long double>(std::numeric_limits<To>::max()))) {
            return false;
        }
        result = static_cast<To>(rounded);
    } else {
        if (!std::in_range<To>(value)) {
            return false;
        }
        result = static_cast<To>(value);
    }
    return true;
}

template <Integer To, class From>
To CheckedInteger(From value) {
    To result{};
    if (!TryCheckedInteger(value, result)) {
        RaiseNarrowingOverflow(GetSafeName<To>());
    }
    return result;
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

/// The member numbered by text that starts with a digit or a sign.
template <Enumeration E>
ConversionFailure TryParseEnumNumber(std::string_view text, E& result) noexcept {
    using Underlying = std::underlying_type_t<E>;
    ConversionFailure failure = ConversionFailure::None;
    if constexpr (std::is_signed_v<Underlying>) {
        std::int64_t number = 0;
        failure = TryParseSigned(text, std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max(),
                                 number);
        result = static_cast<E>(static_cast<Underlying>(number));
    } else {
        std::uint64_t number = 0;
        failure = TryParseUnsigned(text, std::numeric_limits<Underlying>::max(), number);
        result = static_cast<E>(static_cast<Underlying>(number));
    }
    return failure;
}

/// A member name ignoring case, several comma-separated names combined, or the member's number.
template <Enumeration E>
ConversionFailure TryParseEnum(std::string_view text, E& result) noexcept {
    using Underlying = std::underlying_type_t<E>;
    text = Trim(text);
    if (!text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '-' || text.front() == '+')) {
        return TryParseEnumNumber(text, result);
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
                if (!found && IsSame(member.name, name)) {
                    combined = static_cast<Underlying>(combined | static_cast<Underlying>(member.value));
                    found = true;
                }
            });
            all = found;
        }
        if (all) {
            result = static_cast<E>(combined);
            return ConversionFailure::None;
        }
    }
    return ConversionFailure::EnumNameNotFound;
}

template <Enumeration E>
E ParseEnum(std::string_view text) {
    E result{};
    const ConversionFailure failure = TryParseEnum(text, result);
    if (failure == ConversionFailure::EnumNameNotFound) {
        RaiseEnumNameNotFound(text, GetSafeName<E>());
    }
    if (failure != ConversionFailure::None) {
        // A member number is read, and reported, without its surrounding white space.
        RaiseTextFailure(failure, Trim(text));
    }
    return result;
}

template <Enumeration To, class From>
ConversionFailure TryNumberToEnum(const From& value, To& result) noexcept {
    using Underlying = std::underlying_type_t<To>;
    Underlying number{};
    bool fits = false;
    if constexpr (Enumeration<From>) {
        fits = TryCheckedInteger(static_cast<std::underlying_type_t<From>>(value), number);
    } else {
        fits = TryCheckedInteger(value, number);
    }
    if (!fits) {
        return ConversionFailure::NarrowingOverflow;
    }
    result = static_cast<To>(number);
    return ConversionFailure::None;
}

/// The built-in conversions of a text. A null text pointer reads as a missing value and gives T's default.
template <class T, class V>
ConversionFailure TryConvertText(const V& value, T& result) {
    if constexpr (std::is_pointer_v<V>) {
        if (value == nullptr) {
            result = T{};
            return ConversionFailure::None;
        }
    }
    const std::string_view text(value);
    if constexpr (std::is_same_v<T, std::string>) {
        result = std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return TryParseBool(text, result);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        std::int64_t number = 0;
        const auto failure = TryParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), number);
        result = static_cast<T>(number);
        return failure;
    } else if constexpr (Integer<T>) {
        std::uint64_t number = 0;
        const auto failure = TryParseUnsigned(text, std::numeric_limits<T>::max(), number);
        result = static_cast<T>(number);
        return failure;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        const auto failure = TryParseDouble(text, number);
        result = static_cast<T>(number);
        return failure;
    } else if constexpr (Enumeration<T>) {
        return TryParseEnum(text, result);
    } else if constexpr (std::is_same_v<T, Guid>) {
        const std::optional<Guid> guid = Guid::TryParse(text);
        if (!guid) {
            return ConversionFailure::GuidFormat;
        }
        result = *guid;
    } else {
        return ConversionFailure::InvalidCast;
    }
    return ConversionFailure::None;
}

/// The built-in conversions of numbers, enumerations and truth values into numbers, enumerations and truth values.
template <class T, class V>
ConversionFailure TryConvertNumber(const V& value, T& result) noexcept {
    constexpr bool NumberSource = Integer<V> || std::is_floating_point_v<V>;
    if constexpr (std::is_same_v<T, bool> && (NumberSource || Enumeration<V>)) {
        result = value != V{};
    } else if constexpr ((Integer<T> || std::is_floating_point_v<T>) && std::is_same_v<V, bool>) {
        result = value ? T{1} : T{0};
    } else if constexpr (Integer<T> && Enumeration<V>) {
        if (!TryCheckedInteger(static_cast<std::underlying_type_t<V>>(value), result)) {
            return ConversionFailure::NarrowingOverflow;
        }
    } else if constexpr (Integer<T> && NumberSource) {
        if (!TryCheckedInteger(value, result)) {
            return ConversionFailure::NarrowingOverflow;
        }
    } else if constexpr (std::is_floating_point_v<T> && NumberSource) {
        result = static_cast<T>(value);
    } else if constexpr (Enumeration<T> && (NumberSource || Enumeration<V>)) {
        return TryNumberToEnum(value, result);
    } else {
        return ConversionFailure::InvalidCast;
    }
    return ConversionFailure::None;
}

/// Every built-in pair, the one core behind both ConvertTo and TryConvertTo. FixedPoint's own pairs are taught by
/// its ValueConverter specialisations, so only a decimal reaches FixedPoint here.
template <class T, class V>
ConversionFailure TryConvertBuiltIn(const V& value, T& result) {
    if constexpr (std::is_same_v<T, FixedPoint> && std::is_same_v<V, Decimal>) {
        return FixedPoint::TryFromDecimal(value, result) ? ConversionFailure::None : ConversionFailure::DecimalOverflow;
    } else if constexpr (std::is_same_v<T, FixedPoint> || std::is_same_v<V, FixedPoint>) {
        return ConversionFailure::InvalidCast;
    } else if constexpr (Text<T> && std::is_same_v<V, bool>) {
        result = value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::string> && (Integer<V> || std::is_floating_point_v<V>)) {
        result = fmt::format("{}", value);
    } else if constexpr (std::is_same_v<T, std::string> && Enumeration<V>) {
        result = EnumText(value);
    } else if constexpr (std::is_same_v<T, std::string> && std::is_same_v<V, Guid>) {
        result = value.ToString();
    } else if constexpr (Text<V>) {
        return TryConvertText(value, result);
    } else {
        return TryConvertNumber(value, result);
    }
    return ConversionFailure::None;
}

template <class T>
std::string NarrowedTypeName() {
    if constexpr (Enumeration<T>) {
        return GetSafeName<std::underlying_type_t<T>>();
    } else {
        return GetSafeName<T>();
    }
}

/// The error that ConvertTo raises for a failure of TryConvertBuiltIn on this value.
template <class T, class V>
[[noreturn]] void RaiseFailure(ConversionFailure failure, const V& value) {
    if (failure == ConversionFailure::InvalidCast) {
        InvalidCast(GetSafeName<V>(), GetSafeName<T>());
    }
    if (failure == ConversionFailure::NarrowingOverflow) {
        RaiseNarrowingOverflow(NarrowedTypeName<T>());
    }
    if constexpr (std::is_same_v<V, Decimal>) {
        // The throwing form raises FixedPoint's own overflow error for the decimal the core refused.
        static_cast<void>(FixedPoint::FromDecimal(value));
    }
    if constexpr (Text<V>) {
        if constexpr (Enumeration<T>) {
            static_cast<void>(ParseEnum<T>(value));
        }
        RaiseTextFailure(failure, value);
    }
    throw InvalidOperationException("The conversion to " + GetSafeName<T>() + " failed for no known reason.");
}

template <class To, class From>
concept HasTryConverter = requires(const From& value, To& out) {
    { ValueConverter<To, From>::TryConvert(value, out) } -> std::same_as<bool>;
};

}  // namespace ValueConversion

/// The value as a T, by the first rule that applies: a T is returned as it is; a text literal reads as its text; a
/// missing value (null pointer, empty optional) gives T's default and a present one converts its content; a
/// ValueConverter specialisation for the pair; then the built-in conversions between texts, truth values, numbers,
/// enumerations and Guids. Numbers convert only when they fit (OverflowException otherwise; fractions round half to
/// even), texts must parse (FormatException), and any other pair raises InvalidCastException.
template <class T, class V>
T ConvertTo(const V& value) {
    using namespace ValueConversion;
    if constexpr (std::is_same_v<T, V>) {
        return value;
    } else if constexpr (TextArray<V>) {
        return ConvertTo<T>(ArrayText(value));
    } else if constexpr (Nullable<V> && !Text<V>) {
        if (!value) {
            return T{};
        }
        return ConvertTo<T>(*value);
    } else if constexpr (HasConverter<T, V>) {
        return ValueConverter<T, V>::Convert(value);
    } else {
        T result{};
        const ConversionFailure failure = TryConvertBuiltIn(value, result);
        if (failure != ConversionFailure::None) {
            RaiseFailure<T>(failure, value);
        }
        return result;
    }
}

/// ConvertTo without raising: true and the value, or false and T's default wherever ConvertTo would raise. Both run
/// the same rules and cores. A ValueConverter specialisation whose Convert can fail must also offer
/// `static bool TryConvert(const From& value, To& result)` for this to compile.
template <class T, class V>
bool TryConvertTo(const V& value, T& result) {
    using namespace ValueConversion;
    if constexpr (std::is_same_v<T, V>) {
        result = value;
        return true;
    } else if constexpr (TextArray<V>) {
        return TryConvertTo(ArrayText(value), result);
    } else if constexpr (Nullable<V> && !Text<V>) {
        if (!value) {
            result = T{};
            return true;
        }
        return TryConvertTo(*value, result);
    } else if constexpr (HasTryConverter<T, V>) {
        if (ValueConverter<T, V>::TryConvert(value, result)) {
            return true;
        }
        result = T{};
        return false;
    } else if constexpr (HasConverter<T, V>) {
        static_assert(noexcept(ValueConverter<T, V>::Convert(value)),
                      "a ValueConverter whose Convert can fail needs a TryConvert");
        result = ValueConverter<T, V>::Convert(value);
        return true;
    } else {
        if (TryConvertBuiltIn(value, result) == ConversionFailure::None) {
            return true;
        }
        result = T{};
        return false;
    }
}

}  // namespace Zentor::Commons
