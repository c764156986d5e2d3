/*
 * Pins down the text helpers by example: null and empty checks, comparison without case, trimming,
 * snake case and conversion to bytes. Folding and trimming work on ASCII alone, so the bytes of
 * UTF-8 sequences come through unchanged.
 */
#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Commons {
namespace {

TEST(StringExtensions, SmallTests) {
    // A missing optional counts as null-or-empty but not as empty; IsEmpty wants a value that is
    // present and has no characters.
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_FALSE(IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsEmpty(std::optional<std::string>("")));
    EXPECT_EQ(NotNull(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(IsSame("ABC", "abc"));
    EXPECT_FALSE(IsSame("ABC", "abd"));
    EXPECT_FALSE(IsSame("AB", "ABC"));
    EXPECT_TRUE(IsSame(std::string("Hero"), "hERO"));
    // Two nulls are the same, yet null and "" differ, so null is not folded into empty text here
    // as NotNull does.
    EXPECT_TRUE(IsSame(static_cast<const char*>(nullptr), nullptr));
    EXPECT_FALSE(IsSame(nullptr, ""));
    EXPECT_EQ(ToByteArray("\xC3\xA9"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
}

TEST(StringExtensions, ToLowerAsciiFoldsOnlyAsciiLetters) {
    EXPECT_EQ(ToLowerAscii("Shore_1_2 HERO3D"), "shore_1_2 hero3d");
    EXPECT_EQ(ToLowerAscii(""), "");
    // Bytes of UTF-8 sequences and marks around the letters stay as they are.
    EXPECT_EQ(ToLowerAscii("\xC3\x89t\xC3\xA9 [@Z]"), "\xC3\x89t\xC3\xA9 [@z]");
}

TEST(StringExtensions, TrimTakesAsciiWhiteSpaceFromBothEndsOnly) {
    const struct {
        // Views carry their length, which lets the last case hold a NUL; built from a plain
        // pointer it would end before its first character.
        std::string_view Text;
        std::string_view Trimmed;
    } cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {"\t 12.5 \r\n", "12.5"},
        {"\v\fTrue\f\v", "True"},
        {"a b\tc", "a b\tc"},
        // A no-break space is a UTF-8 sequence, not ASCII white space, and a NUL is no space at all.
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {std::string_view("\0x", 2), std::string_view("\0x", 2)},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(Trim(example.Text), example.Trimmed) << '"' << example.Text << '"';
    }
}

TEST(StringExtensions, ToSnakeCaseGivesEveryCapitalAfterTheFirstItsOwnUnderscore) {
    // An underscore already in the text stays and the capital after it still adds its own, so
    // "Up_Now" gives "up__now".
    const std::pair<const char*, const char*> cases[] = {
        {"AppStart", "app_start"},
        {"HeroAbilityUpgrade", "hero_ability_upgrade"},
        {"LevelOutCome", "level_out_come"},
        {"Id", "id"},
        {"HC", "h_c"},
        {"already_snake", "already_snake"},
        {"Level2Up_Now", "level2_up__now"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ToSnakeCase(text), expected) << text;
    }
}

}  // namespace
}  // namespace Zentor::Commons
