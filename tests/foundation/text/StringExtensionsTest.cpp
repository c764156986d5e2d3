#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Commons {
namespace {

TEST(StringExtensions, SmallTests) {
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_FALSE(IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsEmpty(std::optional<std::string>("")));
    EXPECT_EQ(NotNull(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(IsSame("ABC", "abc"));
    EXPECT_FALSE(IsSame("ABC", "abd"));
    EXPECT_FALSE(IsSame("AB", "ABC"));
    EXPECT_TRUE(IsSame(std::string("Hero"), "hERO"));
    EXPECT_TRUE(IsSame(static_cast<const char*>(nullptr), nullptr));
    EXPECT_FALSE(IsSame(nullptr, ""));
    EXPECT_EQ(ToByteArray("\xC3\xA9"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
}

}  // namespace
}  // namespace Zentor::Commons
