/*
 * Checks that values survive being written to bytes and read back, plain and gzip-compressed, and
 * that damaged input ends in an exception which names the offending byte. The described records
 * SavedWave and SavedDungeon serve as the typed payload, raw JSON values as the untyped one.
 * Well-formed data of the wrong shape raises InvalidCastException, malformed data FormatException.
 * The later tests build hostile sizes, nesting and corruption to show that reading stays bounded.
 */
#include "foundation/serialization/BinarySerializer.h"

#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <gtest/gtest.h>
#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <sstream>

namespace Zentor::Commons {
namespace {

struct SavedWave {
    std::string Id;
    std::vector<int> Enemies;
    std::optional<std::string> Boss;
    bool operator==(const SavedWave&) const = default;
};
// Reflection sees only the members listed here. A new field must be added to this list too, or it
// is lost in the round trip and the defaulted comparison fails once it holds a non-default value.
BOOST_DESCRIBE_STRUCT(SavedWave, (), (Id, Enemies, Boss))

struct SavedDungeon {
    Guid Owner;
    DateTime FinishedAt;
    std::vector<SavedWave> Waves;
    std::map<std::string, std::int64_t> Loot;
    double Speed = 0;
    bool operator==(const SavedDungeon&) const = default;
};
BOOST_DESCRIBE_STRUCT(SavedDungeon, (), (Owner, FinishedAt, Waves, Loot, Speed))

SavedDungeon SampleDungeon() {
    // The sample covers an absent and a present optional, an empty and a filled list, a negative
    // number, and 1.25, which a double holds exactly.
    return {Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72"),
            DateTime(2030, 5, 6, 7, 8, 9),
            {{"wave-1", {1, 2, 3}, std::nullopt}, {"wave-2", {}, "dragon"}},
            {{"gold", 1500}, {"debt", -42}},
            1.25};
}

// Takes ints so that character literals, small numbers and values such as 0xFF can be mixed in one
// list; each is cut to its low byte.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

TEST(BinarySerializer, RecordsRoundTripThroughBothSerializers) {
    const BinarySerializer plain;
    const GZipBinarySerializer gzip;
    const SavedDungeon dungeon = SampleDungeon();
    const auto plainBytes = plain.Serialize(dungeon);
    const auto gzipBytes = gzip.Serialize(dungeon);
    EXPECT_EQ(plain.Deserialize<SavedDungeon>(plainBytes), dungeon);
    EXPECT_EQ(gzip.Deserialize<SavedDungeon>(gzipBytes), dungeon);
    ASSERT_GE(gzipBytes.size(), 2U);
    // 0x1F 0x8B are the two identification bytes that open every gzip stream.
    EXPECT_EQ(gzipBytes[0], 0x1F);
    EXPECT_EQ(gzipBytes[1], 0x8B);
    EXPECT_EQ(std::string(plainBytes.begin(), plainBytes.begin() + 3), "TRB");
}

TEST(BinarySerializer, EveryKindOfJsonValueSurvives) {
    // The numbers sit at the edges of each kind: the smallest and largest signed 64-bit values,
    // the largest unsigned one, and -5e-324, the negative double closest to zero. An empty key and
    // nested empty containers are included as well.
    const boost::json::value value = boost::json::parse(R"({
        "null": null, "yes": true, "no": false, "zero": 0, "small": -1, "min": -9223372036854775808,
        "max": 9223372036854775807, "huge": 18446744073709551615, "pi": 3.141592653589793, "tiny": -5e-324,
        "empty": "", "text": "héros", "list": [[], {}, [1, [2, [3]]]], "": "empty key"})");
    const BinarySerializer plain;
    const auto bytes = plain.Serialize(value);
    EXPECT_EQ(plain.Deserialize<boost::json::value>(bytes), value);
    EXPECT_EQ(plain.Deserialize<boost::json::value>(plain.Serialize(boost::json::value())), boost::json::value());
}

TEST(BinarySerializer, StreamsHoldSeveralSnapshotsInARow) {
    for (const BinarySerializer* serializer : {static_cast<const BinarySerializer*>(new BinarySerializer()),
                                               static_cast<const BinarySerializer*>(new GZipBinarySerializer())}) {
        // Takes ownership at once, so a serializer is freed even if an exception leaves the loop
        // body.
        std::unique_ptr<const BinarySerializer> owned(serializer);
        std::stringstream stream;
        serializer->Serialize(SampleDungeon(), stream);
        serializer->Serialize(std::string("second"), stream);
        // Values must be read in the order they were written, and each read has to stop exactly at
        // the end of its own snapshot; taking bytes beyond it would break the next one.
        EXPECT_EQ(serializer->Deserialize<SavedDungeon>(stream), SampleDungeon());
        EXPECT_EQ(serializer->Deserialize<std::string>(stream), "second");
    }
}

TEST(BinarySerializer, ASnapshotOfAnotherTypeIsAnInvalidCast) {
    const BinarySerializer plain;
    const auto bytes = plain.Serialize(std::vector<int>{1, 2});
    // The bytes are intact and hold an array, so the complaint is about the requested type and not
    // about the format.
    EXPECT_THROW(plain.Deserialize<SavedDungeon>(bytes), InvalidCastException);
    EXPECT_THROW(plain.Deserialize<std::string>(bytes), InvalidCastException);
}

TEST(BinarySerializer, MalformedDataNamesTheByte) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Data;
        const char* Message;
    };
    // Bytes 0 to 3 are the header and byte 4 is the tag. In "cut text" the tag 6 and length 5 are
    // followed by two characters at bytes 6 and 7, so the data ends at byte 8. Lengths carry seven
    // bits per byte, lowest first: FF FF FF FF 0F is 4 * 7 + 4 = 32 one bits, or 4294967295. Ten
    // such bytes can exceed 64 bits, and that error points to where the number starts.
    const std::vector<Case> cases{
        {"empty", {}, "Binary data, byte 0: the data ends early"},
        {"foreign", Bytes({'{', '}', ' ', ' ', 0}), "Binary data, byte 0: not binary data of this game"},
        {"no value", Bytes({'T', 'R', 'B', 1}), "Binary data, byte 4: the data ends early"},
        {"unknown tag", Bytes({'T', 'R', 'B', 1, 42}), "Binary data, byte 4: unknown tag"},
        {"cut text", Bytes({'T', 'R', 'B', 1, 6, 5, 'a', 'b'}), "Binary data, byte 8: the data ends inside a text"},
        {"forged length", Bytes({'T', 'R', 'B', 1, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}),
         "Binary data, byte 11: the data ends inside a text of 4294967295 bytes"},
        {"forged count", Bytes({'T', 'R', 'B', 1, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0}),
         "Binary data, byte 11: the data ends early"},
        {"overlong number", Bytes({'T', 'R', 'B', 1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         "Binary data, byte 5: a number does not fit 64 bits"},
        {"trailing", Bytes({'T', 'R', 'B', 1, 0, 0}), "Binary data, byte 5: unexpected data after the end"},
    };
    const BinarySerializer plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            plain.Deserialize<boost::json::value>(c.Data);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            // Only the start of the message is compared, so an error may add detail after the
            // expected text.
            EXPECT_EQ(std::string(error.what()).substr(0, std::strlen(c.Message)), c.Message) << error.what();
        }
    }
}

TEST(BinarySerializer, DeepNestingIsRefusedNotRecursedInto) {
    std::vector<std::uint8_t> data = Bytes({'T', 'R', 'B', 1});
    for (int level = 0; level < 100'000; ++level) {
        data.push_back(7);  // an array of one item
        data.push_back(1);
    }
    // The innermost value completes the data, so the depth is the only thing left to refuse.
    // Recursing through 100,000 levels could exhaust the stack, which cannot be caught as an
    // exception.
    data.push_back(0);
    EXPECT_THROW(BinarySerializer().Deserialize<boost::json::value>(data), FormatException);
}

TEST(GZipBinarySerializer, MalformedGZipNamesTheByte) {
    const GZipBinarySerializer gzip;
    const auto good = gzip.Serialize(SampleDungeon());
    auto cut = good;
    cut.resize(good.size() / 2);
    auto corrupt = good;
    // A gzip stream ends with a four-byte checksum and a four-byte length, so the sixth byte from
    // the end belongs to the checksum.
    corrupt[corrupt.size() - 6] ^= 0xFF;  // inside the checksum trailer
    const auto plainSnapshot = BinarySerializer().Serialize(SampleDungeon());
    for (const auto& [name, data] : std::vector<std::pair<const char*, std::vector<std::uint8_t>>>{
             {"empty", {}}, {"not gzip", plainSnapshot}, {"cut", cut}, {"corrupt", corrupt}}) {
        SCOPED_TRACE(name);
        try {
            gzip.Deserialize<SavedDungeon>(data);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(std::string(error.what()).rfind("GZip data, byte ", 0), 0U) << error.what();
        }
    }
}

// Every prefix and every single flipped byte of a good snapshot is either read back or refused with a FormatException;
// nothing else escapes and nothing crashes (the sanitizer build watches the reads).
TEST(GZipBinarySerializer, EveryCutAndFlippedByteIsRefusedCleanly) {
    const GZipBinarySerializer gzip;
    const auto good = gzip.Serialize(SampleDungeon());
    // True if the data still reads as the original or is refused with a known prefix; reading it
    // as a different dungeon gives false. Another type of exception passes through and fails the
    // test. Damage may be found in either layer, so both prefixes are accepted.
    auto readsOrRefuses = [&gzip](const std::vector<std::uint8_t>& data) {
        try {
            return gzip.Deserialize<SavedDungeon>(data) == SampleDungeon();
        } catch (const FormatException& error) {
            return std::string(error.what()).rfind("GZip data, byte ", 0) == 0 ||
                   std::string(error.what()).rfind("Binary data, byte ", 0) == 0;
        }
    };
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        // Even a cut of one byte has to be refused, so the stream's trailer must be read and not
        // just the compressed data.
        EXPECT_THROW(gzip.Deserialize<SavedDungeon>(cut), FormatException) << "cut to " << length;
    }
    for (std::size_t position = 0; position < good.size(); ++position) {
        // The masks flip the lowest bit, the highest bit and all eight bits. A flip in a header
        // field that does not affect the content may still read back correctly.
        for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            auto flipped = good;
            flipped[position] ^= mask;
            EXPECT_TRUE(readsOrRefuses(flipped)) << "byte " << position << " flipped by " << int{mask};
        }
    }
}

TEST(GZipBinarySerializer, RefusesDataThatUnpacksBeyondItsLimit) {
    // One repeated character shrinks 1,048,576 bytes to under 4096, so the packed size says little
    // about the memory needed to unpack it.
    const std::string big(1 << 20, 'x');
    const auto packed = GZipBinarySerializer().Serialize(big);
    EXPECT_LT(packed.size(), 4096U);
    EXPECT_EQ(GZipBinarySerializer().Deserialize<std::string>(packed), big);
    try {
        // The limit applies to the unpacked size: 64 * 1024 = 65536 bytes, the figure the message
        // repeats. The same data was accepted above under the default limit.
        GZipBinarySerializer(64 * 1024).Deserialize<std::string>(packed);
        FAIL() << "accepted";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("unpacks to more than 65536 bytes"), std::string::npos);
    }
}

}  // namespace
}  // namespace Zentor::Commons
