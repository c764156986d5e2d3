/*
 * Converts Guids between their stored bytes and text, JSON, order and hash. Parsing picks a form
 * by length, reduces it to 32 plain digits and lets FromDigits build the value. Reading, writing
 * and ordering all go through the one table ByteOfDigitPair, so they agree on which byte each
 * digit pair names. Parse and ReadJson turn the empty result of TryParse into a FormatException.
 */
#include "foundation/identity/Guid.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/text/StringExtensions.h"

#include <boost/json.hpp>

#include <cstring>

namespace Zentor::Commons {
namespace GuidText {

// Positions of the bytes in the 32 digits of the text form: the first three fields are written most significant
// byte first, which reverses their stored order.
constexpr std::array<int, 16> ByteOfDigitPair{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// Gives 0 to 15, or -1 for any other character, which callers use as the test for a digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool AllHex(std::string_view text) {
    for (char c : text) {
        if (HexValue(c) < 0) {
            return false;
        }
    }
    return true;
}

std::optional<Guid> FromDigits(std::string_view digits) {
    if (digits.size() != 32 || !AllHex(digits)) {
        return std::nullopt;
    }
    Guid::Bytes bytes{};
    for (std::size_t pair = 0; pair < 16; ++pair) {
        int high = HexValue(digits[pair * 2]);
        int low = HexValue(digits[(pair * 2) + 1]);
        // Pair 0 lands in byte 3, pair 1 in byte 2 and so on: text starting "03020100" stores 00
        // 01 02 03 in bytes 0 to 3.
        bytes[ByteOfDigitPair[pair]] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return Guid(bytes);
}

std::optional<Guid> FromHyphenated(std::string_view text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return std::nullopt;
    }
    std::string digits;
    digits.reserve(32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Just the four checked hyphens are dropped. One anywhere else is copied along and then
        // refused by FromDigits as a non-digit.
        if (i != 8 && i != 13 && i != 18 && i != 23) {
            digits.push_back(text[i]);
        }
    }
    return FromDigits(digits);
}

// One "0x" field of the braced list form, left-padded to its width so that the digits line up with the text form.
bool TakeHexField(std::string_view& text, std::size_t maxDigits, std::string& digits) {
    // Three characters are the least a field can have: the prefix and one digit. On failure text
    // may already be partly consumed, so a caller must stop there.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return false;
    }
    text.remove_prefix(2);
    std::size_t length = 0;
    while (length < text.size() && HexValue(text[length]) >= 0) {
        ++length;
    }
    if (length == 0 || length > maxDigits) {
        return false;
    }
    // With maxDigits 4, "0x1F" appends "001F".
    digits.append(maxDigits - length, '0');
    digits.append(text.substr(0, length));
    text.remove_prefix(length);
    return true;
}

bool TakeChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The braced list may carry white space anywhere, not only around it: it is dropped before the fields are read.
std::optional<Guid> FromFieldList(std::string_view spaced) {
    std::string compact;
    for (char c : spaced) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') {
            compact.push_back(c);
        }
    }
    std::string_view text = compact;
    std::string digits;
    // The && chain reads strictly left to right and stops at the first mismatch. A full list
    // yields 8 + 4 + 4 + 8 * 2 = 32 digits, just what FromDigits requires.
    bool ok = TakeChar(text, '{') && TakeHexField(text, 8, digits) && TakeChar(text, ',') &&
              TakeHexField(text, 4, digits) && TakeChar(text, ',') && TakeHexField(text, 4, digits) &&
              TakeChar(text, ',') && TakeChar(text, '{');
    for (int byte = 0; ok && byte < 8; ++byte) {
        ok = (byte == 0 || TakeChar(text, ',')) && TakeHexField(text, 2, digits);
    }
    // Both the inner and the outer brace must close, and nothing may follow them.
    ok = ok && TakeChar(text, '}') && TakeChar(text, '}') && text.empty();
    return ok ? FromDigits(digits) : std::nullopt;
}

}  // namespace GuidText

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Trim(text);
    if (text.size() == 32) {
        return GuidText::FromDigits(text);
    }
    if (text.size() == 36) {
        return GuidText::FromHyphenated(text);
    }
    // 38 is the hyphenated form plus its two enclosing characters, which must match: '{' closed by
    // ')' is refused.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        return GuidText::FromHyphenated(text.substr(1, 36));
    }
    // The shortest valid list, with one digit in each field, has 47 characters, so this length
    // test turns no valid list away.
    if (text.size() > 38 && text.front() == '{') {
        return GuidText::FromFieldList(text);
    }
    return std::nullopt;
}

Guid Guid::Parse(std::string_view text) {
    auto guid = TryParse(text);
    if (!guid) {
        throw FormatException("Unrecognized Guid format: '" + std::string(text) + "'.");
    }
    return *guid;
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t pair = 0; pair < 16; ++pair) {
        // These pairs start the second to fifth groups, which puts the hyphens at positions 8, 13,
        // 18 and 23, where FromHyphenated expects them.
        if (pair == 4 || pair == 6 || pair == 8 || pair == 10) {
            text.push_back('-');
        }
        std::uint8_t byte = _bytes[GuidText::ByteOfDigitPair[pair]];
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}

// Walks the bytes in text order, so byte 3 is compared first and byte 0 fourth: 00000002-... sorts
// before 01000000-..., although its byte 0 is the larger one.
std::strong_ordering Guid::operator<=>(const Guid& other) const {
    for (int index : GuidText::ByteOfDigitPair) {
        if (auto order = _bytes[index] <=> other._bytes[index]; order != 0) {
            return order;
        }
    }
    return std::strong_ordering::equal;
}

void WriteJson(boost::json::value& out, const Guid& value) {
    out = value.ToString();
}

// Accepts every form TryParse does, not only the one WriteJson produces. The target is assigned
// last, so it keeps its old value when this throws.
void ReadJson(const boost::json::value& in, Guid& value) {
    if (!in.is_string()) {
        throw FormatException("A Guid must be written as text.");
    }
    const auto& text = in.get_string();
    auto guid = Guid::TryParse(std::string_view(text.data(), text.size()));
    if (!guid) {
        throw FormatException("'" + std::string(text) + "' is not a Guid.");
    }
    value = *guid;
}

}  // namespace Zentor::Commons

std::size_t std::hash<Zentor::Commons::Guid>::operator()(const Zentor::Commons::Guid& guid) const noexcept {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, guid.ToByteArray().data(), sizeof low);
    std::memcpy(&high, guid.ToByteArray().data() + sizeof low, sizeof high);
    // Multiplying one half before the XOR keeps Guids with two equal halves from all cancelling to
    // 0. The halves are read in the machine's byte order, so the result can differ between
    // platforms.
    return std::hash<std::uint64_t>{}(low ^ (high * 0x9E3779B97F4A7C15ULL));
}
