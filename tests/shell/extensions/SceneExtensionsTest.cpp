/*
 * Exercises the scene helpers on plain values first, then on real rects and objects. The UI and
 * layer tests share the fixture, which supplies the canvas and the world their objects are created
 * in.
 */
#include "shell/extensions/SceneExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WorldFixture.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Tidereach::Game {
namespace SceneExtensionsTestFile {

using Engine::Testing::UiFixture;

TEST(SceneExtensionsTest, IndexOfFindsTheFirstMatchAndMinusOneOtherwise) {
    std::vector<std::string> names{"ember", "tide", "tide"};
    EXPECT_EQ(IndexOf(names, [](const std::string& name) { return name == "tide"; }), 1);
    EXPECT_EQ(IndexOf(names, [](const std::string& name) { return name.empty(); }), -1);
    EXPECT_EQ(IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
    EXPECT_EQ(WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f), Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

using SceneExtensionsUiTest = UiFixture;

TEST_F(SceneExtensionsUiTest, ClampToParentPullsAnElementBackInsideOnBothAxes) {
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
    // Parent and element are both centred, so the element's centre may move (400 - 100) / 2 = 150
    // sideways and (300 - 50) / 2 = 125 up or down. {-300, -200} therefore becomes {-150, -125},
    // while {120, 140} keeps its x and loses only the excess on y.
    for (const auto& test : cases) {
        auto& element = Box(parent.GetGameObject(), "Element", glm::vec2(0.5f), test.Position, {100, 50});
        ClampToParent(element);
        EXPECT_NEAR(element.AnchoredPosition.x, test.Expected.x, 0.01f) << test.Position.x;
        EXPECT_NEAR(element.AnchoredPosition.y, test.Expected.y, 0.01f) << test.Position.y;
    }
    // An object created without a parent has no bounds to clamp to, so the call must throw rather
    // than leave the position alone.
    auto& loose = Engine::RectOf(GameWorld->CreateObject("Loose"));
    EXPECT_THROW(ClampToParent(loose), Commons::InvalidOperationException);
}

TEST_F(SceneExtensionsUiTest, LayersReachInactiveChildren) {
    auto& root = GameWorld->CreateObject("Root");
    auto& child = GameWorld->CreateObject("Child", &root);
    auto& grandchild = GameWorld->CreateObject("Grandchild", &child);
    child.SetActive(false);
    // The grandchild sits below a switched-off child, so it gets the layer only if the walk does
    // not stop at inactive objects.
    SetLayerInChildren(root, 5);
    EXPECT_EQ(root.Layer, 5);
    EXPECT_EQ(grandchild.Layer, 5);
}

}  // namespace SceneExtensionsTestFile
}  // namespace Zentor::Tidereach::Game
