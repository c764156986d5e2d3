// Guards and small tests for texts. A text that may be missing is an optional string or a C string that may be null;
// a plain std::string is never missing.
#pragma once

#include "foundation/identity/Guid.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zentor::Commons {

template <class Text>
concept PlainText = std::same_as<Text, std::string> || std::same_as<Text, std::string_view>;

/// Raises ArgumentException "<paramName> cannot be empty." with the parameter name.
[[noreturn]] void ThrowEmptyArgument(std::string_view paramName);

/// Returns value unless it is the empty text.
template <class Text>
    requires PlainText<std::remove_cvref_t<Text>>
Text&& VerifyNotEmpty(Text&& value, std::string_view paramName) {
    if (value.empty()) {
        ThrowEmptyArgument(paramName);
    }
    return std::forward<Text>(value);
}

/// A plain text is never missing, so this is VerifyNotEmpty.
template <class Text>
    requires PlainText<std::remove_cvref_t<Text>>
Text&& VerifyNotNullOrEmpty(Text&& value, std::string_view paramName) {
    return VerifyNotEmpty(std::forward<Text>(value), paramName);
}

/// A missing text passes; an empty one does not.
template <class Text>
    requires std::same_as<std::remove_cvref_t<Text>, std::optional<std::string>>
Text&& VerifyNotEmpty(Text&& value, std::string_view paramName) {
    if (value && value->empty()) {
        ThrowEmptyArgument(paramName);
    }
    return std::forward<Text>(value);
}

/// Missing raises ArgumentNullException, empty the "cannot be empty." error; missing is checked first.
std::string VerifyNotNullOrEmpty(const std::optional<std::string>& value, std::string_view paramName);
std::string_view VerifyNotNullOrEmpty(const char* value, std::string_view paramName);

bool IsNullOrEmpty(const std::optional<std::string>& value);
bool IsNullOrEmpty(const char* value);
/// True only for a text that is there and empty.
bool IsEmpty(const std::optional<std::string>& value);
std::string NotNull(const std::optional<std::string>& value);
std::string NotNull(const char* value);

/// Equal when the texts match letter for letter, ignoring the case of ASCII letters. Two missing texts are the same;
/// a missing text and a present one are not.
bool IsSame(std::string_view value, std::string_view comparedTo);
bool IsSame(const char* value, const char* comparedTo);

/// The text with its ASCII letters in lower case. Every other byte, UTF-8 sequences included, stays as it is, and no
/// locale takes part: names of files, bundles and headers come out the same on every machine.
std::string ToLowerAscii(std::string_view value);

/// Every ASCII capital after the first character gets an underscore before it, then the ASCII letters are lower-cased:
/// "LevelOutCome" gives "level_out_come", "Id" gives "id". Nothing else changes.
std::string ToSnakeCase(std::string_view pascalName);

/// The text without the ASCII white space at either end: space, tab, line feed, vertical tab, form feed and carriage
/// return. The result views value's own characters.
std::string_view Trim(std::string_view value);

/// The text's bytes; texts are UTF-8 throughout.
std::vector<std::uint8_t> ToByteArray(std::string_view value);

/// The Guid written in the text when it is one in any standard form, else the Guid hashed from the text.
Guid AsGuid(std::string_view message);

}  // namespace Zentor::Commons
