// The null guard and the null-safe hash of any value.
#pragma once

#include "foundation/errors/Exceptions.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zentor::Commons {

template <class T>
concept NullablePointer = requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
};

template <class T>
concept Hashable = requires(const T& value) {
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

/// Returns value (a pointer, smart pointer, function or optional) unless it is null or empty, which raises
/// ArgumentNullException naming paramName.
template <class T>
    requires(NullablePointer<std::remove_cvref_t<T>> || IsOptional<std::remove_cvref_t<T>>)
T&& VerifyNotNull(T&& value, std::string_view paramName) {
    bool missing = false;
    if constexpr (IsOptional<std::remove_cvref_t<T>>) {
        missing = !value.has_value();
    } else {
        missing = value == nullptr;
    }
    if (missing) {
        throw ArgumentNullException(std::string(paramName));
    }
    return std::forward<T>(value);
}

/// The standard hash of the value; 0 for a missing optional or a null pointer. Pointers hash by address.
template <Hashable T>
std::size_t GetHash(const T& value) {
    return std::hash<T>{}(value);
}

template <class T>
std::size_t GetHash(const std::optional<T>& value) {
    return value ? GetHash(*value) : 0;
}

}  // namespace Zentor::Commons
