/*
 * Checks that a text becomes the same Guid each time, by parsing or by hashing.
 */
#include "foundation/identity/GuidExtensions.h"
#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

namespace Zentor::Commons {
namespace {

TEST(GuidExtensions, TextsHashToStableGuids) {
    // The MD5 digest of "abc" starts 90015098 3cd2 4fb0; with the bytes of each of these fields
    // reversed it reads 98500190-d23c-b04f.
    EXPECT_EQ(Hash("abc").ToString(), "98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_EQ(Hash(""), Guid::Empty);
    EXPECT_EQ(AsGuid("abc"), Hash("abc"));
    EXPECT_EQ(AsGuid("{03020100-0504-0706-0809-0a0b0c0d0e0f}").ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    // Almost a Guid is still just text.
    EXPECT_EQ(AsGuid("03020100-0504-0706-0809-0a0b0c0d0e0"), Hash("03020100-0504-0706-0809-0a0b0c0d0e0"));
}

}  // namespace
}  // namespace Zentor::Commons
