/*
 * Checks the path from tagged text to placed glyphs. ParseRichText strips colour tags and returns
 * plain text with colour spans; LayoutText then wraps, aligns, shrinks and colours that text
 * within a box. The layout tests share a style based on one font and mostly compare glyph edges
 * with the box, with a small tolerance because outlines do not fill their advance exactly.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/Font.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

TEST(RichTextTest, ColourTagsAreStrippedAndSpanTheirText) {
    struct Case {
        const char* Input;
        const char* Plain;
        std::size_t SpanCount;
    };
    const Case cases[] = {
        {"a <color=#f00>red</color> b", "a red b", 1},
        {"<color=#00ff00>unclosed to the end", "unclosed to the end", 1},
        {"<color=\"#123456\">quoted</color>", "quoted", 1},
        {"<color=#f00>outer <color=#0f0>inner</color> again</color>", "outer inner again", 3},
        {"<color=#zzz>bad</color>", "<color=#zzz>bad</color>", 0},
        {"1 < 2 and </color> stays", "1 < 2 and </color> stays", 0},
        {"<b>bold is not ours</b>", "<b>bold is not ours</b>", 0},
        {"<color=#abc>", "", 0},
    };
    for (const Case& test : cases) {
        RichText rich = ParseRichText(test.Input);
        EXPECT_EQ(rich.Plain, test.Plain) << test.Input;
        EXPECT_EQ(rich.Colors.size(), test.SpanCount) << test.Input;
    }
    // The plain text is abcdef with spans 0 to 2, 2 to 4 and 4 to 6. End is exclusive, and offsets
    // count plain characters, not the tagged input.
    RichText nested = ParseRichText("<color=#f00>ab<color=#0f0>cd</color>ef");
    ASSERT_EQ(nested.Colors.size(), 3u);
    EXPECT_EQ(nested.Colors[1].Begin, 2u);
    EXPECT_EQ(nested.Colors[1].End, 4u);
    EXPECT_EQ(nested.Colors[1].Value, Color(0, 1, 0, 1));
    EXPECT_EQ(nested.Colors[2].Value, Color(1, 0, 0, 1)) << "the outer colour resumes";
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextStyle Style(float size = 24.0f) {
        TextStyle style;
        style.Typeface = FontLibrary::Instance().Get("Lato");
        style.Size = size;
        return style;
    }

    // Gives the right edge of the widest line, as glyphs of all lines are compared. The result is
    // 0 for a layout without glyphs.
    static float Right(const TextLayoutResult& layout) {
        float right = 0.0f;
        for (const PlacedGlyph& glyph : layout.Glyphs) {
            right = std::max(right, glyph.Area.Right());
        }
        return right;
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    TextStyle style = Style();
    auto oneLine = LayoutText("Strike the nearest foe", style, {0, 0, 1000, 100});
    EXPECT_EQ(oneLine.LineCount, 1);
    auto wrapped = LayoutText("Strike the nearest foe", style, {0, 0, 120, 200});
    EXPECT_GT(wrapped.LineCount, 1);
    EXPECT_LE(Right(wrapped), 120.5f);
    // Lines start with a word, never a space.
    for (const PlacedGlyph& glyph : wrapped.Glyphs) {
        // Cluster is an index into PlainText, which leads from a glyph back to its character.
        EXPECT_NE(wrapped.PlainText[glyph.Cluster], ' ');
    }
    // There is no space to wrap at, so the word itself has to be split to stay within 80 units.
    auto longWord = LayoutText("Unbreakablewordthatgoesonandon", style, {0, 0, 80, 400});
    EXPECT_GT(longWord.LineCount, 2);
    EXPECT_LE(Right(longWord), 80.5f);
    auto paragraphs = LayoutText("one\n\nthree", style, {0, 0, 1000, 400});
    // The empty line between the two breaks counts as a line of its own.
    EXPECT_EQ(paragraphs.LineCount, 3);
    style.Wrap = false;
    auto unwrapped = LayoutText("Strike the nearest foe", style, {0, 0, 120, 200});
    EXPECT_EQ(unwrapped.LineCount, 1);
    // Without wrapping the line runs past the box, and the layout reports that instead of cutting
    // the text.
    EXPECT_TRUE(unwrapped.Overflows);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    TextStyle style = Style();
    // The box covers x from 100 to 500 and y from 100 to 300.
    const Rect box{100, 100, 400, 200};
    auto left = LayoutText("Gold", style, box);
    style.Horizontal = HorizontalAlignment::Right;
    style.Vertical = VerticalAlignment::Bottom;
    auto right = LayoutText("Gold", style, box);
    style.Horizontal = HorizontalAlignment::Center;
    style.Vertical = VerticalAlignment::Middle;
    auto centre = LayoutText("Gold", style, box);
    ASSERT_FALSE(left.Glyphs.empty());
    EXPECT_NEAR(left.Glyphs.front().Area.X, 100.0f, 3.0f);
    EXPECT_NEAR(Right(right), 500.0f, 3.0f);
    // The y axis points up, so top-aligned text has the larger y, close to 300.
    EXPECT_GT(left.Glyphs.front().Area.Y, 250.0f) << "top aligned";
    EXPECT_LT(right.Glyphs.front().Area.Y, 115.0f) << "bottom aligned";
    float middleX = (centre.Glyphs.front().Area.X + Right(centre)) * 0.5f;
    EXPECT_NEAR(middleX, 300.0f, 3.0f);
}

TEST_F(TextLayoutTest, ShrinksToFitButNotBelowTheMinimum) {
    TextStyle style = Style(48.0f);
    style.ShrinkToFit = true;
    style.MinimumSize = 12.0f;
    const std::string text = "A long description of an ability that will not fit at full size";
    auto shrunk = LayoutText(text, style, {0, 0, 300, 60});
    EXPECT_LT(shrunk.FontSize, 48.0f);
    EXPECT_FALSE(shrunk.Overflows);
    EXPECT_LE(shrunk.Extent.y, 60.5f);
    // One unit more than the chosen size must overflow, which rules out a search that stops too
    // early at a needlessly small size.
    TextStyle oneLarger = style;
    oneLarger.ShrinkToFit = false;
    oneLarger.Size = shrunk.FontSize + 1.0f;
    EXPECT_TRUE(LayoutText(text, oneLarger, {0, 0, 300, 60}).Overflows) << "the largest size that fits is chosen";
    // At 40 the text still does not fit, so shrinking stops at the minimum and Overflows stays
    // set.
    style.MinimumSize = 40.0f;
    auto floor = LayoutText(text, style, {0, 0, 300, 60});
    EXPECT_NEAR(floor.FontSize, 40.0f, 0.5f);
    EXPECT_TRUE(floor.Overflows) << "it says so when even the minimum is too big";
    style.ShrinkToFit = false;
    EXPECT_NEAR(LayoutText("short", style, {0, 0, 300, 60}).FontSize, 48.0f, 0.5f);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtTheirSizeOnScreen) {
    TextStyle style = Style(24.0f);
    // The last argument is the number of screen pixels per layout unit: 24 units need a 24 pixel
    // face at scale 1 and a 48 pixel face at scale 2.
    auto normal = LayoutText("Hero", style, {0, 0, 500, 100}, 1.0f);
    auto doubled = LayoutText("Hero", style, {0, 0, 500, 100}, 2.0f);
    ASSERT_FALSE(normal.Glyphs.empty());
    EXPECT_EQ(normal.Glyphs.front().Face->PixelSize(), 24);
    EXPECT_EQ(doubled.Glyphs.front().Face->PixelSize(), 48);
    // The same layout size either way, within a screen pixel.
    EXPECT_NEAR(Right(normal), Right(doubled), 1.0f);
    EXPECT_THROW(LayoutText("x", style, {0, 0, 1, 1}, 0.0f), Commons::ArgumentOutOfRangeException);
    EXPECT_THROW(FontLibrary::Instance().Get("NoSuchFont"), Commons::KeyNotFoundException);
}

TEST_F(TextLayoutTest, TagsAndGradientsColourTheGlyphs) {
    TextStyle style = Style();
    style.Tint = {1, 1, 1, 1};
    // The first colour is the bottom one and the second the top one, so red rises from 0 to 1
    // going up.
    style.Gradient = QuadColors({0, 0, 1, 1}, {1, 1, 0, 1});
    auto layout = LayoutText("ab<color=#f00>cd", style, {0, 0, 500, 100});
    ASSERT_EQ(layout.Glyphs.size(), 4u);
    // Glyphs 2 and 3 lie inside the tag, whose colour replaces the gradient at top and bottom
    // alike.
    EXPECT_EQ(layout.Glyphs[2].Colors.Top, Color(1, 0, 0, 1));
    EXPECT_EQ(layout.Glyphs[3].Colors.Bottom, Color(1, 0, 0, 1));
    EXPECT_GT(layout.Glyphs[0].Colors.Top.r, layout.Glyphs[0].Colors.Bottom.r) << "gradient runs bottom to top";
    style.RichText = false;
    // With rich text off, the tag is ordinary text and is laid out as typed.
    EXPECT_EQ(LayoutText("<color=#f00>x", style, {0, 0, 500, 100}).PlainText, "<color=#f00>x");
}

}  // namespace
}  // namespace Zentor::Engine
