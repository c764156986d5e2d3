/*
 * Checks how ids and form values are encoded before they go into an address. Path segments and
 * form values follow different rules, so their expected texts are kept apart.
 */
#include "backend/http/UriEscaping.h"

#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {
namespace UriEscapingTestFile {

TEST(UriEscapingTest, OrdinaryIdsTravelUnchangedAndOthersCannotChangeTheRequest) {
    // Unreserved characters stay; others become upper-case escapes, byte by byte, so the two bytes
    // of \xC3\xA9 give %C3%A9.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"currency_soft", "currency_soft"},
        {"dungeon-1-2.v2~x", "dungeon-1-2.v2~x"},
        {"../debug/player", "..%2Fdebug%2Fplayer"},
        {"a?ids=b#c", "a%3Fids%3Db%23c"},
        {"50%", "50%25"},
        {"two words,x", "two%20words%2Cx"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"...", "..."},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(EscapePathSegment(id), expected) << id;
    }
    // Escaping cannot help here: dots stay as they are, and a segment of one or two dots would
    // alter the path.
    for (const auto* refused : {"", ".", ".."}) {
        try {
            EscapePathSegment(refused, "dungeonId");
            ADD_FAILURE() << "accepted '" << refused << "'";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName, "dungeonId");
        }
    }
}

TEST(UriEscapingTest, IdListsAndFormValuesAreEncodedPieceByPiece) {
    EXPECT_EQ(JoinEscapedIds({"hero_1", "a,b", "c/d"}), "hero_1,a%2Cb,c%2Fd");
    EXPECT_EQ(JoinEscapedIds({}), "");
    EXPECT_THROW(JoinEscapedIds({"ok", ".."}), ArgumentException);

    // Form encoding turns a space into + and writes escapes in lower case, %3a.
    EXPECT_EQ(FormEncode("0001-01-01 00:00:00Z"), "0001-01-01+00%3a00%3a00Z");
    EXPECT_EQ(FormEncode("a_b.c!*()~/&="), "a_b.c!*()%7e%2f%26%3d");
}

}  // namespace UriEscapingTestFile
}  // namespace Zentor::Commons
