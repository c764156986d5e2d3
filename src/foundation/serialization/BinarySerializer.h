// Compact binary snapshots of anything that has a JSON form (every described record, Guid, DateTime, ...).
//
// The bytes are a tagged encoding of the value's JSON tree: a four-byte signature, then each node as one tag byte and
// its content. Nothing stores or exchanges them between builds, so the format may change with a new signature.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace Zentor::Commons {

class BinarySerializer {
public:
    virtual ~BinarySerializer() = default;

    template <class T>
    std::vector<std::uint8_t> Serialize(const T& obj) const {
        return SerializeValue(Json::ToValue(obj));
    }

    /// IOException when the stream refuses the bytes.
    template <class T>
    void Serialize(const T& obj, std::ostream& stream) const {
        WriteValue(Json::ToValue(obj), stream);
    }

    /// FormatException naming the byte offset for data that is not a snapshot; InvalidCastException naming the place
    /// for a snapshot of something that is not a T.
    template <class T>
    T Deserialize(std::span<const std::uint8_t> buffer) const {
        return Convert<T>(DeserializeValue(buffer));
    }

    template <class T>
    T Deserialize(std::istream& stream) const {
        return Convert<T>(ReadValue(stream));
    }

    /// The two stream steps that a layer over the bytes (such as compression) replaces.
    virtual void WriteValue(const boost::json::value& value, std::ostream& stream) const;
    virtual boost::json::value ReadValue(std::istream& stream) const;

private:
    std::vector<std::uint8_t> SerializeValue(const boost::json::value& value) const;
    boost::json::value DeserializeValue(std::span<const std::uint8_t> buffer) const;

    template <class T>
    static T Convert(const boost::json::value& value) {
        try {
            return Json::FromValue<T>(value);
        } catch (const FormatException& error) {
            throw InvalidCastException(std::string("The data does not hold the type asked for: ") + error.what(),
                                       std::current_exception());
        }
    }
};

/// The same snapshots inside GZip data, so the bytes begin with 0x1F 0x8B.
class GZipBinarySerializer : public BinarySerializer {
public:
    /// Unpacked data beyond maxUnpackedBytes is refused, so that a small hostile file cannot exhaust memory.
    explicit GZipBinarySerializer(std::size_t maxUnpackedBytes = DefaultMaxUnpackedBytes)
        : _maxUnpackedBytes(maxUnpackedBytes) {}

    static constexpr std::size_t DefaultMaxUnpackedBytes = std::size_t{256} << 20;

    void WriteValue(const boost::json::value& value, std::ostream& stream) const override;
    /// Reads one GZip member from the stream; FormatException naming the byte offset of malformed or cut-off data.
    boost::json::value ReadValue(std::istream& stream) const override;

private:
    std::size_t _maxUnpackedBytes;
};

}  // namespace Zentor::Commons
