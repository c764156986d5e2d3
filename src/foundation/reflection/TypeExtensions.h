// Names and kinds of types, for messages and for keying values by type.
#pragma once

#include <boost/core/demangle.hpp>

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Zentor::Commons {

/// The readable, fully qualified name of a type, such as "std::vector<int, std::allocator<int> >".
inline std::string GetSafeName(const std::type_info& type) {
    return boost::core::demangle(type.name());
}

template <class T>
std::string GetSafeName() {
    return GetSafeName(typeid(T));
}

/// The type's own name without its namespaces or enclosing classes, such as "MainScene", for logs and object names.
inline std::string GetShortName(const std::type_info& type) {
    std::string name = GetSafeName(type);
    auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

template <class T>
std::string GetShortName() {
    return GetShortName(typeid(T));
}

/// Integers of every width and signedness, floating types and enumerations (through their integer); not truth values,
/// characters or texts.
template <class T>
constexpr bool IsNumeric() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_enum_v<Plain>) {
        return IsNumeric<std::underlying_type_t<Plain>>();
    } else {
        return std::is_arithmetic_v<Plain> && !std::is_same_v<Plain, bool> && !std::is_same_v<Plain, char> &&
               !std::is_same_v<Plain, wchar_t> && !std::is_same_v<Plain, char8_t> && !std::is_same_v<Plain, char16_t> &&
               !std::is_same_v<Plain, char32_t>;
    }
}

}  // namespace Zentor::Commons
