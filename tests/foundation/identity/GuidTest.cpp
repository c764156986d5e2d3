/*
 * Pins how a Guid is written, parsed, ordered, hashed and carried in JSON, mostly with one value
 * whose bytes count up, so that a misplaced byte shows at once. The first three fields are stored
 * least significant byte first, while text and order take them the other way round.
 */
#include "foundation/identity/Guid.h"

#include "foundation/errors/Exceptions.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <unordered_set>

namespace Zentor::Commons {
namespace {

// The bytes run 00, 01, 02 up to 0f. The first four print as 03020100 and the next two pairs as
// 0504 and 0706; the last eight print in stored order.
Guid CountingGuid() {
    Guid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return Guid(bytes);
}

TEST(Guid, TextPutsTheFirstThreeFieldsMostSignificantByteFirst) {
    EXPECT_EQ(CountingGuid().ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Empty.IsEmpty());
    EXPECT_FALSE(CountingGuid().IsEmpty());
}

TEST(Guid, ParsesEveryStandardFormIntoTheSameValue) {
    const Guid expected = CountingGuid();
    // Letter case, outer white space and white space between the parts of the 0x form don't
    // matter, and in that form leading zeros may be left out, so 0x504 equals 0x0504.
    for (const char* text : {"03020100-0504-0706-0809-0a0b0c0d0e0f", "030201000504070608090A0B0C0D0E0F",
                             "{03020100-0504-0706-0809-0A0B0C0D0E0F}", "(03020100-0504-0706-0809-0a0b0c0d0e0f)",
                             "{0x03020100,0x0504,0x0706,{0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f}}",
                             "{0x3020100,0x504,0x706,{0x8,0x9,0xa,0xb,0xc,0xd,0xe,0xf}}",
                             "{ 0x03020100, 0x0504, 0x0706,\n  { 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f } }",
                             "  03020100-0504-0706-0809-0a0b0c0d0e0f  "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Guid::Parse(text), expected);
    }
}

TEST(Guid, RefusesMalformedText) {
    // Near misses: a digit that isn't hexadecimal, a misplaced hyphen, brackets that don't match,
    // a space among the digits and seven closing bytes instead of eight. The last has nine digits
    // in its first field, which is refused although the value would fit.
    for (const char* text : {"", "abc", "03020100-0504-0706-0809-0a0b0c0d0e0g", "03020100-0504-0706-08090a0b0c0d0e0f-",
                             "{03020100-0504-0706-0809-0a0b0c0d0e0f)", "0302010005040706080 0a0b0c0d0e0f0",
                             "{0x03020100,0x0504,0x0706,{0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e}}",
                             "{0x003020100,0x0504,0x0706,{0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f}}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Guid::TryParse(text).has_value());
        EXPECT_THROW(Guid::Parse(text), FormatException);
    }
}

TEST(Guid, OrdersAsItsTextAndHashesConsistently) {
    const Guid low = Guid::Parse("00000001-0000-0000-0000-000000000000");
    const Guid high = Guid::Parse("00000100-0000-0000-0000-000000000000");
    // Stored bytes would order these the other way round: the first field is little-endian.
    EXPECT_LT(low, high);
    EXPECT_LT(Guid::Empty, low);
    // The third entry equals low, so equal values must also hash alike for the set to hold two.
    std::unordered_set<Guid> set{low, high, Guid::Parse("00000001-0000-0000-0000-000000000000")};
    EXPECT_EQ(set.size(), 2U);
}

TEST(Guid, JsonIsTheHyphenatedText) {
    boost::json::value json;
    WriteJson(json, CountingGuid());
    EXPECT_EQ(json, boost::json::value("03020100-0504-0706-0809-0a0b0c0d0e0f"));
    Guid read;
    ReadJson(json, read);
    EXPECT_EQ(read, CountingGuid());
    EXPECT_THROW(ReadJson(boost::json::value(5), read), FormatException);
    EXPECT_THROW(ReadJson(boost::json::value("nope"), read), FormatException);
}

}  // namespace
}  // namespace Zentor::Commons
