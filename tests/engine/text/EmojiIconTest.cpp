/*
 * Renders an emoji to a square image, checks its size, transparency and colours, and checks that
 * bad arguments are refused.
 */
#include "engine/text/EmojiIcon.h"

#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

TEST(EmojiIconTest, DrawsAColourIconOnATransparentSquare) {
    Image fire = RenderEmoji("\xF0\x9F\x94\xA5", 48);  // fire
    ASSERT_EQ(fire.Width(), 48);
    ASSERT_EQ(fire.Height(), 48);
    EXPECT_EQ(fire.At(0, 0).a, 0) << "transparent corner";
    int warm = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            glm::u8vec4 pixel = fire.At(x, y);
            // Counts nearly opaque pixels with strong red and little blue, which covers both
            // orange and red without fixing the exact artwork of a font.
            warm += pixel.a > 200 && pixel.r > 200 && pixel.b < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(warm, 200) << "a fire is orange and red";
    std::filesystem::create_directories("test-output");
    fire.SavePng("test-output/emoji-fire.png");
}

TEST(EmojiIconTest, RefusesWhatItCannotDraw) {
    // A size of zero, an empty text and a missing font file each have their own exception type.
    EXPECT_THROW(RenderEmoji("\xF0\x9F\x94\xA5", 0), Commons::ArgumentOutOfRangeException);
    EXPECT_THROW(RenderEmoji("", 32), Commons::ArgumentException);
    EXPECT_THROW(RenderEmoji("\xF0\x9F\x94\xA5", 32, "/no/such/font.ttf"), Commons::IOException);
}

}  // namespace
}  // namespace Zentor::Engine
