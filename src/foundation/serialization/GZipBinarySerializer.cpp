/*
 * Packs the binary form of a JSON value into one GZip member and reads it back. Writing builds and
 * packs everything in memory first, so a failure in either step leaves the target stream
 * untouched. Reading unpacks one member under a size limit, then parses the result from memory.
 * Packed bytes read too far are given back, so the source has to be seekable when other data
 * follows the member.
 */
#include "foundation/serialization/BinarySerializer.h"

#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <istream>
#include <ostream>
#include <sstream>

namespace Zentor::Commons {
namespace GZipLayer {

// windowBits for deflate and inflate: 15 is the largest window, +16 asks for the GZip wrapper instead of zlib's.
constexpr int GZipWindowBits = 15 + 16;
constexpr std::size_t ChunkSize = 16 * 1024;

std::string Compress(std::string_view plain) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw InvalidOperationException("Cannot start GZip compression.");
    }
    std::string packed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    std::array<char, ChunkSize> chunk{};
    int status = Z_OK;
    // Z_FINISH fits from the first call because the whole input is there. deflate answers Z_OK
    // while it needs more room and Z_STREAM_END when done; 40000 packed bytes take three rounds,
    // adding 16384, 16384 and 7232.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = deflate(&stream, Z_FINISH);
        packed.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw InvalidOperationException("GZip compression failed.");
    }
    return packed;
}

// Unpacks one GZip member from the stream. Offsets in errors count the packed bytes read from the stream.
class Unpacker {
public:
    Unpacker(std::istream& in, std::size_t maxUnpackedBytes) : _in(in), _maxUnpackedBytes(maxUnpackedBytes) {
        if (inflateInit2(&_stream, GZipWindowBits) != Z_OK) {
            throw InvalidOperationException("Cannot start GZip decompression.");
        }
    }
    // A copy would share zlib's internal state, and both destructors would free it.
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker() { inflateEnd(&_stream); }

    std::string Run() {
        std::string plain;
        std::array<char, ChunkSize> input{};
        std::array<char, ChunkSize> output{};
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (_stream.avail_in == 0) {
                Refill(input);
            }
            _stream.next_out = reinterpret_cast<Bytef*>(output.data());
            _stream.avail_out = static_cast<uInt>(output.size());
            status = inflate(&_stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that this call could make no progress, so it isn't fatal; the
            // next round offers fresh room.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                Fail(_stream.msg != nullptr ? _stream.msg : "the data is corrupt");
            }
            plain.append(output.data(), output.size() - _stream.avail_out);
            // Checked after each chunk, so the text overshoots by at most one chunk: with a limit
            // of 20000, 16384 bytes pass and 32768 fail. Exactly the limit is allowed.
            if (plain.size() > _maxUnpackedBytes) {
                Fail(fmt::format("the data unpacks to more than {} bytes", _maxUnpackedBytes));
            }
        }
        GiveBackUnread();
        return plain;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw FormatException(fmt::format("GZip data, byte {}: {}", _stream.total_in, reason));
    }

    void Refill(std::array<char, ChunkSize>& input) {
        _in.read(input.data(), static_cast<std::streamsize>(input.size()));
        const auto got = _in.gcount();
        // A short read is normal near the end of the stream; only a read that brings nothing is an
        // error.
        if (got == 0) {
            Fail("the data ends early");
        }
        _stream.next_in = reinterpret_cast<Bytef*>(input.data());
        _stream.avail_in = static_cast<uInt>(got);
    }

    // Leaves the stream just after the GZip member, for whatever follows it.
    void GiveBackUnread() {
        if (_stream.avail_in == 0) {
            return;
        }
        // A short read has set failbit, and seekg does nothing while it is set. If 100 bytes were
        // read and the member took 60, the seek goes back 40.
        _in.clear();
        _in.seekg(-static_cast<std::streamoff>(_stream.avail_in), std::ios::cur);
    }

    std::istream& _in;
    std::size_t _maxUnpackedBytes;
    z_stream _stream{};
};

}  // namespace GZipLayer

void GZipBinarySerializer::WriteValue(const boost::json::value& value, std::ostream& stream) const {
    std::ostringstream plain;
    BinarySerializer::WriteValue(value, plain);
    const std::string packed = GZipLayer::Compress(plain.view());
    stream.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    if (!stream) {
        throw IOException("Could not write the GZip data to the stream.");
    }
}

boost::json::value GZipBinarySerializer::ReadValue(std::istream& stream) const {
    std::istringstream plain(GZipLayer::Unpacker(stream, _maxUnpackedBytes).Run());
    boost::json::value value = BinarySerializer::ReadValue(plain);
    // Bytes left over inside the member are an error, unlike bytes after it in the source. The
    // offset here counts unpacked bytes.
    if (plain.peek() != std::char_traits<char>::eof()) {
        throw FormatException(fmt::format("Binary data, byte {}: unexpected data after the end", plain.tellg()));
    }
    return value;
}

}  // namespace Zentor::Commons
