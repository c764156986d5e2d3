/*
 * Takes one label through four set-ups in turn: wrapped, shrunk to fit, on a single line and
 * wrapped again. Fields are changed directly and Layout or PreferredSize is called afterwards, so
 * the checks also show that the label picks up new values without a frame being run. The steps
 * share the label and its box, so their order matters.
 */
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using LabelTest = Testing::UiFixture;

TEST_F(LabelTest, WrapsShrinksAndReadsColourTags) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1280, 720});
    auto& box = Box(canvas.GetGameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {300, 200});
    auto& label = box.GetGameObject().AddComponent<Label>();
    label.Text = "The tide comes in <color=#f4c542>twice a day</color> and takes the <color=#e06050>unwary";
    label.FontSize = 32;

    EXPECT_EQ(label.PlainText(), "The tide comes in twice a day and takes the unwary") << "an unclosed tag too";
    const auto& wrapped = label.Layout();
    EXPECT_GT(wrapped.LineCount, 2);
    EXPECT_LE(wrapped.Extent.x, 300.5f) << "wrapped inside its width";
    EXPECT_FALSE(wrapped.Overflows);
    auto coloured = std::count_if(wrapped.Glyphs.begin(), wrapped.Glyphs.end(),
                                  [](const PlacedGlyph& glyph) { return glyph.Colors.Top != Color(1.0f); });
    // Spaces give no coloured glyph: "twice a day" has 5 + 1 + 3 letters and "unwary" has 6, which
    // makes 15. The other letters keep the plain white they are compared with.
    EXPECT_EQ(coloured, 15) << "the letters of the tagged words, the open tag's to the end";

    // The text took more than two lines at size 32, too many for a height of 60, so only a smaller
    // size can fit.
    box.SizeDelta = {300, 60};
    label.ShrinkToFit = true;
    label.MinimumSize = 12;
    const auto& shrunk = label.Layout();
    EXPECT_LT(shrunk.FontSize, 32.0f) << "smaller to fit the shorter box";
    EXPECT_FALSE(shrunk.Overflows);

    label.Wrap = false;
    label.ShrinkToFit = false;
    auto preferred = label.PreferredSize();
    ASSERT_TRUE(preferred.has_value());
    EXPECT_GT(preferred->x, 300.0f) << "on one line it asks for more than the box";
    EXPECT_LT(preferred->y, 60.0f);

    label.Wrap = true;
    auto wrappedPreferred = label.PreferredSize();
    // The earlier result is kept by value, so it still holds the single-line height here.
    EXPECT_GT(wrappedPreferred->y, preferred->y) << "wrapped at its width it asks for more height";
}

}  // namespace
}  // namespace Zentor::Engine
