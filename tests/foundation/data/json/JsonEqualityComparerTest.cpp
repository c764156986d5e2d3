/*
 * Compares and hashes objects by the JSON they serialize to, so two unrelated types with equal
 * members match unless the configuration makes the type count.
 */
#include "foundation/data/json/JsonEqualityComparer.h"

#include "foundation/data/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace Zentor::Commons::RepositoryTests {
namespace JsonEqualityComparerTest {

// Has the same members in the same order as OtherTwin, so equal values give equal JSON for both
// types.
struct Twin {
    std::string Text;
    std::vector<int> Marks;
};
BOOST_DESCRIBE_STRUCT(Twin, (), (Text, Marks))

struct OtherTwin {
    std::string Text;
    std::vector<int> Marks;
};
BOOST_DESCRIBE_STRUCT(OtherTwin, (), (Text, Marks))

TEST(JsonEqualityComparerTest, ComparesByTextSoOrderCountsAndTypesMayBeIgnored) {
    JsonEqualityComparer comparer;
    EXPECT_TRUE(comparer.Equals(Twin{"a", {1, 2}}, OtherTwin{"a", {1, 2}}));
    EXPECT_FALSE(comparer.Equals(Twin{"a", {1, 2}}, Twin{"a", {2, 1}}));
    EXPECT_EQ(comparer.Hash(Twin{"a", {1}}), comparer.Hash(Twin{"a", {1}}));

    // Both objects would serialize to the same text here, so the type alone makes the first pair
    // unequal. The second pair shows that strict mode still accepts equal values of one type.
    JsonEqualityComparer strict(JsonEqualityComparerConfig{.IgnoreObjectTypes = false});
    EXPECT_FALSE(strict.Equals(Twin{"a", {}}, OtherTwin{"a", {}}));
    EXPECT_TRUE(strict.Equals(Twin{"a", {}}, Twin{"a", {}}));
}

}  // namespace JsonEqualityComparerTest
}  // namespace Zentor::Commons::RepositoryTests
