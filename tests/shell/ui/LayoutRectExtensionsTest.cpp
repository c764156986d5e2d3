/*
 * Places boxes inside a 400 x 300 parent and checks where ClampToParent leaves their anchored
 * positions, then checks that it throws for a rect created without a parent.
 */
#include "shell/ui/LayoutRectExtensions.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace LayoutRectExtensionsTestFile {

using LayoutRectExtensionsTest = Engine::Testing::UiFixture;

TEST_F(LayoutRectExtensionsTest, ClampToParentPullsAnElementBackInsideOnBothAxes) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1920, 1080});
    auto& parent = Box(canvas.GetGameObject(), "Parent", glm::vec2(0.5f), {0, 0}, {400, 300});
    struct Case {
        glm::vec2 Position;
        glm::vec2 Expected;
    };
    // A 100 x 50 element with its pivot in the middle, anchored at the parent's centre.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{300, 0}, {150, 0}},
        {{-300, -200}, {-150, -125}},
        {{120, 140}, {120, 125}},
    };
    // The limit on each axis is half the parent less half the element: 200 - 50 = 150 across and
    // 150 - 25 = 125 up. So (-300, -200) comes back as (-150, -125), while in (120, 140) only the
    // 140 is cut.
    for (const auto& test : cases) {
        auto& element = Box(parent.GetGameObject(), "Element", glm::vec2(0.5f), test.Position, {100, 50});
        ClampToParent(element);
        EXPECT_NEAR(element.AnchoredPosition.x, test.Expected.x, 0.01f) << test.Position.x;
        EXPECT_NEAR(element.AnchoredPosition.y, test.Expected.y, 0.01f) << test.Position.y;
    }
    auto& loose = Engine::RectOf(GameWorld->CreateObject("Loose"));
    EXPECT_THROW(ClampToParent(loose), Commons::InvalidOperationException);
}

}  // namespace LayoutRectExtensionsTestFile
}  // namespace Zentor::Tidereach::Game
