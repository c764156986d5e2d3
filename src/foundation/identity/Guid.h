// A 128-bit identifier: players, characters, teams, combatants and items are named by one.
#pragma once

#include "foundation/json/JsonFwd.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zentor::Commons {

/// Sixteen bytes in the usual little-endian field layout: bytes 0-3 are the first field, 4-5 the second and 6-7 the
/// third, each least significant byte first; bytes 8-15 follow in text order. So the bytes 00 01 02 ... 0f read as
/// "03020100-0504-0706-0809-0a0b0c0d0e0f".
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    static const Guid Empty;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : _bytes(bytes) {}

    /// Accepts 32 hexadecimal digits, the hyphenated 8-4-4-4-12 form (also in braces or parentheses) and the braced
    /// list of hexadecimal fields "{0x...,0x...,0x...,{0x..,...}}"; letters in either case. FormatException otherwise.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    /// The hyphenated form in lower case, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string ToString() const;
    constexpr const Bytes& ToByteArray() const { return _bytes; }
    constexpr bool IsEmpty() const { return *this == Guid{}; }

    constexpr bool operator==(const Guid& other) const {
        if (std::is_constant_evaluated()) {
            return _bytes == other._bytes;
        }
        // Two eight-byte words: the byte-wise comparison becomes a library call, and ids are compared in every turn.
        std::uint64_t mine[2];
        std::uint64_t theirs[2];
        std::memcpy(mine, _bytes.data(), sizeof(mine));
        std::memcpy(theirs, other._bytes.data(), sizeof(theirs));
        return ((mine[0] ^ theirs[0]) | (mine[1] ^ theirs[1])) == 0;
    }
    /// Orders as the text form does: field by field, each as an unsigned number.
    std::strong_ordering operator<=>(const Guid& other) const;

private:
    Bytes _bytes{};
};

inline constexpr Guid Guid::Empty{};

/// JSON carries a Guid as its hyphenated text.
void WriteJson(boost::json::value& out, const Guid& value);
void ReadJson(const boost::json::value& in, Guid& value);

}  // namespace Zentor::Commons

template <>
struct std::hash<Zentor::Commons::Guid> {
    std::size_t operator()(const Zentor::Commons::Guid& guid) const noexcept;
};
