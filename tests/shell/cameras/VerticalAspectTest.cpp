/*
 * Tests two components that depend on the main camera: one sets its vertical field of view from
 * the screen's shape, the other turns an object towards it. The formula is checked alone first,
 * then the components in a world run frame by frame. Screen size and camera position are changed
 * between frames, so each RunFrame must pick up the new state.
 */
#include "shell/cameras/VerticalAspect.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tasks/Scheduler.h"
#include "shell/cameras/LookAtCamera.h"
#include "shell/cameras/MainCamera.h"

namespace Zentor::Tidereach::Game {
namespace {

// The vertical angle is 2 * atan(tan(horizontal / 2) / aspect). For 55.52 degrees the tangent of
// the half is about 0.526; at 16:9 that becomes 0.296, which gives 33.0 degrees, and at 9:16 it
// becomes 0.936, which gives 86.2.
TEST(VerticalFieldOfViewTest, KeepsTheHorizontalAngleAtEveryShape) {
    struct Case {
        float Aspect;
        float Expected;
    };
    for (auto [aspect, expected] : {Case{16.0f / 9.0f, 33.0f}, Case{9.0f / 16.0f, 86.2f}, Case{1.0f, 55.52f}}) {
        EXPECT_NEAR(VerticalFieldOfView(55.52f, aspect), expected, 0.05f) << "aspect " << aspect;
    }
}

class CameraViewsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The UI was built on a reference to the world, so it has to go first.
        Ui.reset();
        GameWorld.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    Engine::SceneCamera& MakeCamera(const std::string& name, const std::string& tag) {
        auto& object = GameWorld->CreateObject(name);
        object.Tag = tag;
        return object.AddComponent<Engine::SceneCamera>();
    }

    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
    std::unique_ptr<Engine::UiSystem> Ui = std::make_unique<Engine::UiSystem>(*GameWorld, nullptr);
};

TEST_F(CameraViewsTest, FollowsTheMainCamerasShapeEveryFrame) {
    // Created first and left untagged, so the lookup only passes if it goes by the tag and not by
    // the order of creation.
    MakeCamera("Stage", "Untagged");
    auto& main = MakeCamera("Main", "MainCamera");
    ASSERT_EQ(FindMainCamera(*GameWorld), &main);
    auto& own = main.GetGameObject().AddComponent<VerticalAspect>();
    own.horizontalFOV = 55.52f;

    Ui->ScreenSize = {1920, 1080};
    GameWorld->RunFrame(1.0 / 30.0, false);
    EXPECT_NEAR(main.Settings.FieldOfView, 33.0f, 0.05f);

    Ui->ScreenSize = {1080, 1920};
    GameWorld->RunFrame(1.0 / 30.0, false);
    EXPECT_NEAR(main.Settings.FieldOfView, 86.2f, 0.05f);
}

TEST_F(CameraViewsTest, LookAtCameraFacesTheMainCameraAsItMoves) {
    auto& camera = MakeCamera("Main", "MainCamera");
    camera.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
    auto& plate = GameWorld->CreateObject("Name Plate");
    plate.AddComponent<LookAtCamera>();
    GameWorld->RunFrame(1.0 / 30.0, false);
    glm::vec3 forward = plate.GetTransform().Forward();
    // The plate stands at the origin and the camera at z = -10, so facing it means looking along
    // -z. With the camera at x = 10 the same plate must look along +x.
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);

    camera.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    GameWorld->RunFrame(1.0 / 30.0, false);
    forward = plate.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
