/*
 * Encodes a JSON tree to bytes and decodes it again. WriteNode appends each node to a string by
 * recursion, and Reader mirrors it over a stream buffer, so a change to one side needs the same
 * change to the other. Lengths and counts precede their content, as nothing marks an end. The
 * buffer functions go through the virtual stream functions, so a subclass that replaces those
 * changes both forms.
 */
#include "foundation/serialization/BinarySerializer.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace Zentor::Commons {
namespace BinaryEncoding {

constexpr std::string_view Signature{"TRB\x01", 4};
// Deeper data is refused rather than read by ever deeper recursion.
constexpr int MaxDepth = 256;
// Long strings are read in pieces, and room for items is made only up to a bound, so that a forged length or count
// cannot make one huge allocation.
constexpr std::size_t StringPiece = 64 * 1024;
// Only a first reservation: an array of 5000 items is still read in full and grows as they arrive.
constexpr std::uint64_t MaxReserved = 1024;

// The position of each name is the byte written, from 0 for Null to 8 for Object, so reordering or
// inserting names changes what existing bytes mean.
enum class Tag : std::uint8_t { Null, False, True, Integer, Unsigned, Double, String, Array, Object };

// Seven bits a byte, lowest group first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02. Zero takes one byte, the largest number ten.
void WriteVarint(std::string& out, std::uint64_t number) {
    while (number >= 0x80) {
        out.push_back(static_cast<char>((number & 0x7F) | 0x80));
        number >>= 7;
    }
    out.push_back(static_cast<char>(number));
}

// The length counts bytes, not characters, and there is no terminator, so a text may contain zero
// bytes.
void WriteText(std::string& out, std::string_view text) {
    WriteVarint(out, text.size());
    out.append(text);
}

void WriteNode(std::string& out, const boost::json::value& value) {
    auto tag = [&out](Tag t) { out.push_back(static_cast<char>(t)); };
    switch (value.kind()) {
        case boost::json::kind::null:
            tag(Tag::Null);
            break;
        case boost::json::kind::bool_:
            tag(value.get_bool() ? Tag::True : Tag::False);
            break;
        case boost::json::kind::int64: {
            tag(Tag::Integer);
            // Shifting the unsigned form drops the sign bit, which the mask then folds into the
            // lowest bit: 3 becomes 6, -3 becomes 5.
            const auto number = static_cast<std::uint64_t>(value.get_int64());
            // Zigzag, so that small negative numbers stay short.
            WriteVarint(out, (number << 1) ^ (value.get_int64() < 0 ? ~std::uint64_t{0} : 0));
            break;
        }
        // A tag of its own lets the value come back as unsigned, and numbers above the signed
        // maximum need it.
        case boost::json::kind::uint64:
            tag(Tag::Unsigned);
            WriteVarint(out, value.get_uint64());
            break;
        case boost::json::kind::double_: {
            tag(Tag::Double);
            // The exact bits are stored in eight bytes, least significant first, so values such as
            // -0.0 survive unchanged.
            const auto bits = std::bit_cast<std::uint64_t>(value.get_double());
            for (int shift = 0; shift < 64; shift += 8) {
                out.push_back(static_cast<char>((bits >> shift) & 0xFF));
            }
            break;
        }
        case boost::json::kind::string:
            tag(Tag::String);
            WriteText(out, value.get_string());
            break;
        case boost::json::kind::array:
            tag(Tag::Array);
            WriteVarint(out, value.get_array().size());
            for (const auto& item : value.get_array()) {
                WriteNode(out, item);
            }
            break;
        case boost::json::kind::object:
            tag(Tag::Object);
            WriteVarint(out, value.get_object().size());
            for (const auto& member : value.get_object()) {
                // Keys carry no tag, because a member's key can only be a text.
                WriteText(out, member.key());
                WriteNode(out, member.value());
            }
            break;
    }
}

// Reads one encoded value from a stream, counting bytes so that every error can say where it happened.
class Reader {
public:
    // Reads straight from the stream's buffer: istream::get costs a sentry per byte.
    explicit Reader(std::istream& in) : _in(*in.rdbuf()) {}

    // Stops right behind the one value it reads and leaves later bytes in the stream. Input
    // shorter than the signature fails in ReadByte as data that ends early.
    boost::json::value ReadDocument() {
        char signature[4] = {};
        for (char& c : signature) {
            c = static_cast<char>(ReadByte());
        }
        if (std::string_view(signature, 4) != Signature) {
            Fail(0, "not binary data of this game (wrong signature)");
        }
        return ReadNode(0);
    }

private:
    [[noreturn]] static void Fail(std::uint64_t offset, const std::string& reason) {
        throw FormatException(fmt::format("Binary data, byte {}: {}", offset, reason));
    }

    std::uint8_t ReadByte() {
        // The result stays an int until the check, as a byte of 0xFF would otherwise look like the
        // end of the data.
        const int c = _in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            Fail(_offset, "the data ends early");
        }
        // Counted only after a successful read, so the error above names the offset of the missing
        // byte.
        ++_offset;
        return static_cast<std::uint8_t>(c);
    }

    std::uint64_t ReadVarint() {
        const std::uint64_t start = _offset;
        std::uint64_t number = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = ReadByte();
            // Nine bytes have supplied 63 bits, so the tenth may add only the last one; a larger
            // value would overflow or continue into an eleventh byte.
            if (shift == 63 && byte > 1) {
                Fail(start, "a number does not fit 64 bits");
            }
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return number;
            }
        }
        Fail(start, "a number does not fit 64 bits");
    }

    std::string ReadText() {
        const std::uint64_t length = ReadVarint();
        std::string text;
        std::uint64_t remaining = length;
        while (remaining > 0) {
            // A text of 150000 bytes arrives as 65536, 65536 and 18928. A forged length therefore
            // costs at most about one piece more than the data really holds.
            const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, StringPiece));
            const std::size_t had = text.size();
            text.resize(had + piece);
            const auto got =
                static_cast<std::size_t>(_in.sgetn(text.data() + had, static_cast<std::streamsize>(piece)));
            // Advanced even by a short read, so that the error points at the true end of the data.
            _offset += got;
            if (got != piece) {
                Fail(_offset, fmt::format("the data ends inside a text of {} bytes", length));
            }
            remaining -= piece;
        }
        return text;
    }

    boost::json::value ReadNode(int depth) {
        // The root is depth 0, so a node at depth 256 is still read and one at 257 is refused
        // before its tag.
        if (depth > MaxDepth) {
            Fail(_offset, fmt::format("the data nests deeper than {} levels", MaxDepth));
        }
        // Kept so that an unknown tag is reported at its own offset, not at the byte after it.
        const std::uint64_t start = _offset;
        switch (static_cast<Tag>(ReadByte())) {
            case Tag::Null:
                return nullptr;
            case Tag::False:
                return false;
            case Tag::True:
                return true;
            case Tag::Integer: {
                const std::uint64_t zigzag = ReadVarint();
                // Undoes the zigzag: an odd number makes the mask all ones, so 5 gives 2 with
                // every bit flipped, which is -3, while 6 gives 3.
                return static_cast<std::int64_t>((zigzag >> 1) ^ (0 - (zigzag & 1)));
            }
            case Tag::Unsigned:
                return ReadVarint();
            case Tag::Double: {
                std::uint64_t bits = 0;
                for (int shift = 0; shift < 64; shift += 8) {
                    bits |= static_cast<std::uint64_t>(ReadByte()) << shift;
                }
                return std::bit_cast<double>(bits);
            }
            case Tag::String:
                return boost::json::string(ReadText());
            case Tag::Array:
                return ReadArray(depth);
            case Tag::Object:
                return ReadObject(depth);
        }
        Fail(start, "unknown tag");
    }

    // A forged count runs into the end of the data, not into a huge allocation.
    boost::json::value ReadArray(int depth) {
        const std::uint64_t count = ReadVarint();
        boost::json::array array;
        // The minimum is taken before the cast, so a huge count cannot be cut short where size_t
        // is narrower than 64 bits.
        array.reserve(static_cast<std::size_t>(std::min(count, MaxReserved)));
        for (std::uint64_t i = 0; i < count; ++i) {
            array.push_back(ReadNode(depth + 1));
        }
        return array;
    }

    boost::json::value ReadObject(int depth) {
        const std::uint64_t count = ReadVarint();
        boost::json::object object;
        object.reserve(static_cast<std::size_t>(std::min(count, MaxReserved)));
        for (std::uint64_t i = 0; i < count; ++i) {
            // The key needs its own statement: in a single assignment the right side, ReadNode,
            // would run first and take the key's bytes for a node. If a key repeats, the later
            // value replaces the earlier one.
            const std::string key = ReadText();
            object[key] = ReadNode(depth + 1);
        }
        return object;
    }

    // Borrowed from the stream, which must outlive the reader. Reading here bypasses the istream,
    // so reaching the end sets none of its state flags.
    std::streambuf& _in;
    // Counts from where this reader began, which need not be the start of the stream.
    std::uint64_t _offset = 0;
};

}  // namespace BinaryEncoding

void BinarySerializer::WriteValue(const boost::json::value& value, std::ostream& stream) const {
    // The whole encoding is built in memory first, so nothing reaches the stream if encoding
    // throws.
    std::string bytes(BinaryEncoding::Signature);
    BinaryEncoding::WriteNode(bytes, value);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
        throw IOException("Could not write the binary data to the stream.");
    }
}

boost::json::value BinarySerializer::ReadValue(std::istream& stream) const {
    return BinaryEncoding::Reader(stream).ReadDocument();
}

std::vector<std::uint8_t> BinarySerializer::SerializeValue(const boost::json::value& value) const {
    std::ostringstream stream;
    WriteValue(value, stream);
    // Moving from the stream takes over its text instead of copying it.
    const std::string bytes = std::move(stream).str();
    return {bytes.begin(), bytes.end()};
}

boost::json::value BinarySerializer::DeserializeValue(std::span<const std::uint8_t> buffer) const {
    std::istringstream stream(std::string(buffer.begin(), buffer.end()));
    boost::json::value value = ReadValue(stream);
    // Unlike the stream form, a buffer must hold exactly one snapshot. An override of ReadValue
    // has to leave the stream right behind its own data for this check to work.
    if (stream.peek() != std::char_traits<char>::eof()) {
        throw FormatException(fmt::format("Binary data, byte {}: unexpected data after the end", stream.tellg()));
    }
    return value;
}

}  // namespace Zentor::Commons
