/*
 * Percent-encodes text byte by byte for paths and queries. JoinEscapedIds relies on
 * EscapePathSegment for each id, while FormEncode applies its own character set; both encoders
 * share AppendPercent and differ in digit case.
 */
#include "backend/http/UriEscaping.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {
namespace UriEscapingFile {

bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Writes the high half of the byte, then the low: "/" is 0x2F and becomes "%2F". c must be
// unsigned, or a byte above 0x7F could give a negative index.
void AppendPercent(std::string& out, unsigned char c, const char* digits) {
    out += '%';
    out += digits[c >> 4U];
    out += digits[c & 0x0FU];
}

}  // namespace UriEscapingFile

std::string EscapePathSegment(std::string_view id, std::string_view paramName) {
    if (id.empty()) {
        throw ArgumentException("An id in a request path cannot be empty.", std::string(paramName));
    }
    // Dots are not encoded below, so these two would reach the path as segments that URL handling
    // resolves away.
    if (id == "." || id == "..") {
        throw ArgumentException("'" + std::string(id) + "' is not a valid id.", std::string(paramName));
    }
    std::string escaped;
    escaped.reserve(id.size());
    for (char character : id) {
        auto c = static_cast<unsigned char>(character);
        if (UriEscapingFile::IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += character;
        } else {
            UriEscapingFile::AppendPercent(escaped, c, "0123456789ABCDEF");
        }
    }
    return escaped;
}

std::string JoinEscapedIds(const std::vector<std::string>& ids, std::string_view paramName) {
    std::string joined;
    for (const auto& id : ids) {
        // Empty ids are refused, so joined is empty only before the first one. "a,b" and "c" give
        // "a%2Cb,c"; no ids give an empty string.
        if (!joined.empty()) {
            joined += ',';
        }
        joined += EscapePathSegment(id, paramName);
    }
    return joined;
}

std::string FormEncode(std::string_view value) {
    std::string encoded;
    for (char character : value) {
        auto c = static_cast<unsigned char>(character);
        if (c == ' ') {
            encoded += '+';
        } else if (UriEscapingFile::IsAsciiAlphanumeric(c) ||
                   std::string_view("-_.!*()").find(character) != std::string_view::npos) {
            encoded += character;
        } else {
            UriEscapingFile::AppendPercent(encoded, c, "0123456789abcdef");
        }
    }
    return encoded;
}

}  // namespace Zentor::Commons
