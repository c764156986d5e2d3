/*
 * Checks how a canvas scales to a window and how anchors, pivots, offsets, rotation and scale turn
 * into screen positions. The tests pass window sizes straight to UpdateLayout, so one canvas can
 * be tried at several shapes. For an overlay canvas, world positions are screen pixels with the
 * origin at the bottom left, and many of the expected values rely on that. The last test covers a
 * canvas placed in front of a camera, where the two differ and WorldToScreenPoint converts.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneCamera.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using RectTransformTest = Testing::UiFixture;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(RectTransformTest, TheReferenceLayoutFitsEveryWindowFromFourThreeToTwentyOneNine) {
    struct Case {
        glm::ivec2 Screen;
        float Scale;
        glm::vec2 CanvasSize;
    };
    // The smaller of the two ratios to 1920 x 1080 sets the scale, so the canvas is never smaller
    // than that in either direction. At 1024 x 768 the ratios are 0.533 and 0.711; the first wins,
    // and 768 / 0.533 gives a height of 1440.
    const Case cases[] = {
        {{1920, 1080}, 1.0f, {1920, 1080}},
        {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
        {{1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},  // 4:3 grows taller
        {{2560, 1080}, 1.0f, {2560, 1080}},              // 21:9 grows wider
        {{3840, 2160}, 2.0f, {1920, 1080}},
    };
    auto& canvas = MakeCanvas();
    for (const auto& test : cases) {
        canvas.UpdateLayout(test.Screen);
        std::string at = std::to_string(test.Screen.x) + " x " + std::to_string(test.Screen.y);
        EXPECT_NEAR(canvas.ScaleFactor(), test.Scale, 1e-5f) << at;
        ExpectNear(canvas.Size(), test.CanvasSize, at);
        // The canvas reports a size of its own, and the rectangle on its object has to agree with
        // it.
        ExpectNear(RectOf(canvas.GetGameObject()).Size(), test.CanvasSize, at);
    }
    canvas.ScaleMode = CanvasScaleMode::MatchWidthOrHeight;
    // Matching the height alone gives 1080 / 1080 = 1, where matching the width would give 1.33.
    // ScaleFactorFor takes the window size as an argument, so no new layout is needed.
    canvas.MatchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas.ScaleFactorFor({2560, 1080}), 1.0f, 1e-5f) << "matching the height";
    canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
    EXPECT_NEAR(canvas.ScaleFactorFor({2560, 1080}), 1.0f, 1e-5f);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceCornersInScreenPixelsAtEverySize) {
    auto& canvas = MakeCanvas();
    auto& root = canvas.GetGameObject();
    // A 200 x 100 badge 20 units in from the top-right corner, and a bar stretched along the bottom with 40-unit
    // margins, 80 tall.
    auto& badge = Testing::UiFixture::Box(root, "Badge", {1, 1}, {-20, -20}, {200, 100});
    auto& bar = Testing::UiFixture::Box(root, "Bar", {0, 0}, {0, 0}, {0, 80});
    // The anchors now span the parent's width at its bottom edge. They are set before the offsets,
    // which are measured from them: bottom at 10 and top at 90 give the height of 80.
    bar.AnchorMax = {1, 0};
    bar.Pivot = {0.5f, 0.0f};
    bar.SetOffsetMin({40, 10});
    bar.SetOffsetMax({-40, 90});
    const glm::ivec2 screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}};
    for (auto screen : screens) {
        canvas.UpdateLayout(screen);
        float scale = canvas.ScaleFactor();
        glm::vec2 size(screen);
        std::string at = std::to_string(screen.x) + " x " + std::to_string(screen.y);
        auto corners = badge.WorldCorners();
        // Corner 2 is the top right and corner 0 the bottom left. Margins are in canvas units, so
        // they shrink with the scale: at 1280 x 720 the 20 units are 13.3 pixels.
        ExpectNear(glm::vec2(corners[2]), size - glm::vec2(20, 20) * scale, at + ": badge top right");
        ExpectNear(glm::vec2(corners[0]), size - glm::vec2(220, 120) * scale, at + ": badge bottom left");
        auto barCorners = bar.WorldCorners();
        ExpectNear(glm::vec2(barCorners[0]), glm::vec2(40, 10) * scale, at + ": bar bottom left");
        ExpectNear(glm::vec2(barCorners[2]), glm::vec2(size.x - 40 * scale, 90 * scale), at + ": bar top right");
        ExpectNear(bar.Size(), glm::vec2(canvas.Size().x - 80, 80), at + ": bar size");
    }
    // Laying out at three window sizes must leave the stored offsets as they were set.
    ExpectNear(bar.OffsetMin(), {40, 10}, "offsets read back");
    ExpectNear(bar.OffsetMax(), {-40, 90}, "offsets read back");
}

TEST_F(RectTransformTest, NestedRotationScaleAndWorldPositionsAgree) {
    auto& canvas = MakeCanvas();
    canvas.UpdateLayout({1920, 1080});
    auto& panel = Testing::UiFixture::Box(canvas.GetGameObject(), "Panel", {0.5f, 0.5f}, {100, 0}, {400, 400});
    auto& child = Testing::UiFixture::Box(panel.GetGameObject(), "Child", {0, 0}, {0, 0}, {100, 50});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    panel.GetTransform().LocalScale = {2, 2, 1};
    // Screen centre is (960, 540); the panel's pivot is 100 to the right of it. Turned a quarter to the left and
    // doubled, the child's corner (the panel's bottom left, 200 units away on both axes) lands up and to the right.
    auto corners = child.WorldCorners();
    // The corner is at (-200, -200) from the panel's pivot. Doubled that is (-400, -400), and a
    // quarter turn to the left makes it (400, -400).
    ExpectNear(glm::vec2(corners[0]), {1060 + 400, 540 - 400}, "child pivot after the turn");
    glm::vec2 screenPosition = child.ScreenPosition();
    ExpectNear(screenPosition, {1460, 140}, "screen position of an overlay element is its world position");
    // The point is (-20, 10) pixels from the child's pivot. Turning that back to the right gives
    // (10, 20), and halving it for the scale gives (5, 10).
    auto local = child.ScreenToLocalPoint({1460 - 20, 140 + 10});
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {5, 10}, "a screen point back in the child's turned, doubled space");

    // The parent is still turned and doubled, so the setter has to undo both to reach the
    // requested place.
    child.SetWorldPosition({700, 300, 0});
    ExpectNear(glm::vec2(child.WorldPosition()), {700, 300}, "SetWorldPosition round trip");
}

TEST_F(RectTransformTest, ACameraCanvasFillsItsCameraAndFallsBackToOverlayWithoutOne) {
    auto& cameraObject = GameWorld->CreateObject("UI Camera");
    auto& camera = cameraObject.AddComponent<SceneCamera>();
    // The camera is moved off the origin so that its position has to be taken into account: z -30
    // plus the plane distance of 50 puts the canvas at z 20.
    cameraObject.GetTransform().LocalPosition = {5, 2, -30};
    auto& canvas = MakeCanvas();
    canvas.Mode = CanvasMode::Camera;
    canvas.WorldCamera = &camera;
    canvas.PlaneDistance = 50;
    auto& corner = Testing::UiFixture::Box(canvas.GetGameObject(), "Corner", {1, 1}, {0, 0}, {100, 100});
    canvas.UpdateLayout({1280, 720});
    ASSERT_TRUE(canvas.UsesCamera());
    ExpectNear(canvas.WorldToScreenPoint(corner.WorldPosition()), {1280, 720}, "top-right corner of the view");
    EXPECT_NEAR(corner.WorldPosition().z, 20.0f, 1e-3f) << "the plane lies in front of the camera";
    // The corner box has its pivot at the top right of the view, so a point one pixel further in
    // has small negative coordinates.
    auto local = corner.ScreenToLocalPoint({1280 - 1, 720 - 1});
    ASSERT_TRUE(local.has_value());
    EXPECT_LT(local->x, 0.0f);
    EXPECT_GT(local->x, -5.0f);

    // WorldCamera still points to the camera, but its object is inactive. The next UpdateLayout is
    // what makes the canvas go back to overlay positions.
    cameraObject.SetActive(false);
    canvas.UpdateLayout({1280, 720});
    EXPECT_FALSE(canvas.UsesCamera());
    ExpectNear(glm::vec2(corner.WorldPosition()), {1280, 720}, "drawn as an overlay while the camera is off");
}

}  // namespace
}  // namespace Zentor::Engine
