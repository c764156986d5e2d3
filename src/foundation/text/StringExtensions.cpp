/*
 * Checks texts for being missing or empty and converts them byte by byte, with no locale and no
 * shared state. The checking and comparing overloads for texts that may be missing settle that
 * case first, then pass the present text to the plain version, so the rule for present texts
 * stands in one place. Where a view is returned, it points into the caller's own characters, which
 * must outlive it.
 */
#include "foundation/text/StringExtensions.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidExtensions.h"

#include <algorithm>

namespace Zentor::Commons {

void ThrowEmptyArgument(std::string_view paramName) {
    throw ArgumentException(std::string(paramName) + " cannot be empty.", std::string(paramName));
}

std::string VerifyNotNullOrEmpty(const std::optional<std::string>& value, std::string_view paramName) {
    if (!value) {
        throw ArgumentNullException(std::string(paramName));
    }
    // Dereferencing is allowed only after the check above. The result is a copy, so it does not
    // depend on the optional's lifetime.
    return VerifyNotEmpty(*value, paramName);
}

std::string_view VerifyNotNullOrEmpty(const char* value, std::string_view paramName) {
    if (value == nullptr) {
        throw ArgumentNullException(std::string(paramName));
    }
    return VerifyNotEmpty(std::string_view(value), paramName);
}

bool IsNullOrEmpty(const std::optional<std::string>& value) {
    return !value || value->empty();
}

bool IsNullOrEmpty(const char* value) {
    return value == nullptr || *value == '\0';
}

bool IsEmpty(const std::optional<std::string>& value) {
    return value && value->empty();
}

std::string NotNull(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

std::string NotNull(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}

bool IsSame(std::string_view value, std::string_view comparedTo) {
    // Bytes outside a to z are compared as they are, so "ID" equals "id" while accented UTF-8
    // letters must match exactly.
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(value, comparedTo, [&](char a, char b) { return fold(a) == fold(b); });
}

bool IsSame(const char* value, const char* comparedTo) {
    if (value == nullptr || comparedTo == nullptr) {
        // With at least one pointer null, they are equal only when both are null.
        return value == comparedTo;
    }
    return IsSame(std::string_view(value), std::string_view(comparedTo));
}

std::string ToSnakeCase(std::string_view pascalName) {
    std::string result;
    result.reserve(pascalName.size() + pascalName.size() / 2);
    for (std::size_t index = 0; index < pascalName.size(); ++index) {
        const char character = pascalName[index];
        if (character >= 'A' && character <= 'Z') {
            // Each capital is treated on its own, so a run of them is split: "UserID" gives
            // "user_i_d".
            if (index > 0) {
                result.push_back('_');
            }
            result.push_back(static_cast<char>(character - 'A' + 'a'));
        } else {
            result.push_back(character);
        }
    }
    return result;
}

std::string ToLowerAscii(std::string_view value) {
    std::string lower(value);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return lower;
}

namespace StringExtensionsDetail {

bool IsAsciiWhiteSpace(char character) {
    // The range from tab to carriage return is the codes 9 to 13.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

}  // namespace StringExtensionsDetail

std::string_view Trim(std::string_view value) {
    // The emptiness test must come first, because front and back need at least one character; a
    // text of white space alone ends up empty.
    while (!value.empty() && StringExtensionsDetail::IsAsciiWhiteSpace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && StringExtensionsDetail::IsAsciiWhiteSpace(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

std::vector<std::uint8_t> ToByteArray(std::string_view value) {
    return {value.begin(), value.end()};
}

Guid AsGuid(std::string_view message) {
    // A text that fails to parse is no error here; it falls through to the hash.
    if (auto guid = Guid::TryParse(message)) {
        return *guid;
    }
    return Hash(message);
}

}  // namespace Zentor::Commons
