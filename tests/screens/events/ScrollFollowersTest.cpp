/*
 * Checks two components that follow a scroll view: a backdrop that shifts its picture with the
 * scroll, and a container that keeps its spare width around a child. Build lays both out in one
 * template with the same scroll view, and the tests raise ValueChanged by hand instead of
 * dragging. The component types must be registered before Build, since the template names them by
 * string.
 */
#include "screens/events/MainSceneBackgroundController.h"
#include "screens/events/ScrollViewElementContainerScaler.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "screens/ScreensComponents.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace ScrollFollowersTestFile {

TEST(MainSceneBackgroundControllerFit, FitsTheWindowAndDriftsWithTheContent) {
    // Width over height times 0.55: 1920 / 1080 * 0.55 is about 0.978, and 1080 / 1920 * 0.55
    // about 0.309.
    EXPECT_NEAR(MainSceneBackgroundController::FittedWidth(1920, 1080), 0.978f, 0.001f);
    EXPECT_NEAR(MainSceneBackgroundController::FittedWidth(1080, 1920), 0.309f, 0.001f);
    EXPECT_FLOAT_EQ(MainSceneBackgroundController::SpeedFor(2000), 0.1f);
}

/// A scroll view over content 2000 wide, a backdrop following it (or not), and a container 300 wide around a child
/// 200 wide that follows the scroll too.
class ScrollFollowersTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        RegisterScreensComponents(Types);
    }

    static Engine::TemplateComponent Rect(float width) {
        return {"RectTransform", true, {{"SizeDelta", glm::vec4(width, 100, 0, 0)}}};
    }
    // Points at a node by its place in the vector Build fills, so moving a node there means
    // renumbering the parents and references that name it.
    static Engine::FieldValue Node(int index) { return Engine::ObjectReference{{}, index}; }

    Engine::GameObject& Build(bool backdropFollows) {
        // Parents come before their children here, while references may point ahead, as Scroll
        // does to Content.
        std::vector<Engine::TemplateNode> nodes(6);
        nodes[0].Name = "Root";
        nodes[0].Components = {{"Canvas", true, {}}};
        nodes[1].Name = "Scroll";
        nodes[1].Parent = 0;
        nodes[1].Components = {Rect(800), {"ScrollView", true, {{"Content", Node(2)}, {"Vertical", false}}}};
        nodes[2].Name = "Content";
        nodes[2].Parent = 1;
        nodes[2].Components = {Rect(2000)};
        nodes[3].Name = "Backdrop";
        nodes[3].Parent = 0;
        std::vector<std::pair<std::string, Engine::FieldValue>> follow = {{"_image", Node(3)}};
        // Without these two fields the controller has no scroll to follow, and its speed must stay
        // 0.
        if (backdropFollows) {
            follow.emplace_back("_scrollRect", Node(1));
            follow.emplace_back("_contentRect", Node(2));
        }
        nodes[3].Components = {Rect(800), {"TextureImage", true, {}}, {"MainSceneBackgroundController", true, follow}};
        nodes[4].Name = "Parent";
        nodes[4].Parent = 2;
        nodes[4].Components = {
            Rect(300),
            {"ScrollViewElementContainerScaler",
             true,
             {{"_scrollRect", Node(1)}, {"_scrollRectContent", Node(2)}, {"_parent", Node(4)}, {"_child", Node(5)}}}};
        nodes[5].Name = "Child";
        nodes[5].Parent = 4;
        nodes[5].Components = {Rect(200)};
        Layout = std::make_shared<const Engine::Template>("ScrollFollowers", nodes, Types);
        return Layout->Instantiate(*GameWorld);
    }

    Engine::ComponentTypes Types;
    std::shared_ptr<const Engine::Template> Layout;
};

TEST_F(ScrollFollowersTest, TheBackdropDriftsWithItsScrollAndOneWithoutAScrollOnlyFits) {
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "following" : "fitted only");
        auto& root = Build(follows);
        auto* backdrop = root.FindChild("Backdrop");
        auto& image = *backdrop->GetComponent<Engine::TextureImage>();
        auto& controller = *backdrop->GetComponent<MainSceneBackgroundController>();
        auto& scroll = *root.FindChild("Scroll")->GetComponent<Engine::ScrollView>();
        EXPECT_NEAR(image.UvRect.Width, 16.0f / 9.0f * 0.55f, 0.001f) << "the fixture's window is 1280 x 720";

        // Scroll position 1 times speed 0.1 gives X 0.1. Going back to 0 gives 0 again, so X is
        // worked out from the position and not added up.
        scroll.ValueChanged.Raise(glm::vec2(1.0f, 0.0f));
        EXPECT_FLOAT_EQ(image.UvRect.X, follows ? 0.1f : 0.0f);
        EXPECT_FLOAT_EQ(controller.Speed(), follows ? 0.1f : 0.0f);
        scroll.ValueChanged.Raise(glm::vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(image.UvRect.X, 0.0f);
        // Clears this layout away before the next pass builds its own in the same world.
        GameWorld->Destroy(root);
        Driver->Step();
    }
}

TEST_F(ScrollFollowersTest, TheContainerKeepsTheMarginItWasLaidOutWithAsItsChildGrows) {
    auto& root = Build(true);
    auto& parent = *root.FindChild("Scroll/Content/Parent")->GetComponent<Engine::RectTransform>();
    auto& child = *root.FindChild("Scroll/Content/Parent/Child")->GetComponent<Engine::RectTransform>();
    auto& scaler = *parent.GetComponent<ScrollViewElementContainerScaler>();
    // The margin is the difference in the layout as built: 300 - 200 = 100.
    EXPECT_FLOAT_EQ(scaler.RightEdgeSpacing(), 100.0f);

    child.SizeDelta.x = 240.0f;
    root.FindChild("Scroll")->GetComponent<Engine::ScrollView>()->ValueChanged.Raise(glm::vec2(0.3f, 0.0f));
    // 240 + 100. The size is checked after a scroll event, though the 0.3 itself plays no part in
    // it.
    EXPECT_FLOAT_EQ(parent.Size().x, 340.0f);
    child.SizeDelta.x = 180.0f;
    scaler.OnScrolling(glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(parent.Size().x, 280.0f);
    // Still the first margin: measuring again at the last resize, 340 - 180, would have given 160.
    EXPECT_FLOAT_EQ(scaler.RightEdgeSpacing(), 100.0f);
}

}  // namespace ScrollFollowersTestFile
}  // namespace Zentor::Tidereach::Game
