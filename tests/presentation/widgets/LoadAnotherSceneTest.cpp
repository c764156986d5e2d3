/*
 * Checks a loader component that brings a preview scene into a layout scene, makes it active and
 * can switch off its cameras. The fixture registers a builder for both scenes and loads the
 * layout; a test then makes a loader, runs a few frames and looks at the objects the preview's
 * builder created. A second component, placed inside the preview, switches its own object off when
 * the preview is played within another scene.
 */
#include "presentation/widgets/LoadAnotherScene.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/widgets/PresentationComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A layout scene that plays a preview scene inside itself; the preview has its own camera rig.
class LoadAnotherSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPresentationComponents(Types);
        // The builder runs when the scene is loaded and creates its objects through the captured
        // fixture.
        GameWorld->Scenes().RegisterBuilder("Preview", [this](Engine::Scene& /*scene*/) {
            auto& rig = GameWorld->CreateObject("Preview Rig");
            auto& camera = GameWorld->CreateObject("Preview Camera", &rig);
            camera.AddComponent<Engine::SceneCamera>();
            auto& alone = GameWorld->CreateObject("Only When Alone");
            alone.AddComponent<DisableCameraOnSceneLoad>();
        });
        GameWorld->Scenes().RegisterBuilder("Layout", [](Engine::Scene& /*scene*/) {});
        // Loaded first, so that the preview arrives as a second scene beside it.
        GameWorld->Scenes().Load("Layout");
    }

    void TearDown() override {
        // The world is destroyed before the shared scheduler is cleared, so work left over from
        // either does not reach the next test.
        GameWorld.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    /// A loader made as content makes it: every field set before it hears that it exists.
    void MakeLoader(bool removeCameras) {
        // Stays open until the function returns, so the loader, which loads on creation, already
        // knows its scene, mode and camera choice when it starts.
        Engine::World::ConstructionScope scope(*GameWorld);
        auto& object = GameWorld->CreateObject("Loader");
        const auto& type = Types.Get("LoadAnotherScene");
        auto& loader = type.Create(object);
        type.SetField(loader, "_loadOnCreate", true);
        type.SetField(loader, "_removeCamerasInScene", removeCameras);
        type.SetField(loader, "_mode", "Additive");
        type.SetField(loader, "_sceneName", "Preview");
    }

    void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            GameWorld->RunFrame(1.0 / 30.0, false);
        }
    }

    Engine::ComponentTypes Types;
    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
};

TEST_F(LoadAnotherSceneTest, MakesTheLoadedSceneActiveAndSwitchesOffItsCameras) {
    MakeLoader(true);
    RunFrames(3);
    auto& scenes = GameWorld->Scenes();
    // Additive loading keeps the layout, which makes two scenes.
    ASSERT_EQ(scenes.LoadedScenes().size(), 2u);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Preview");
    auto* camera = GameWorld->FindObject("Preview Camera")->GetComponent<Engine::SceneCamera>();
    EXPECT_FALSE(camera->IsEnabled());
    // The preview's own rig goes when it is played inside another scene.
    EXPECT_FALSE(GameWorld->FindObject("Only When Alone", true)->IsActiveSelf());
}

TEST_F(LoadAnotherSceneTest, KeepsTheCamerasWhenAskedTo) {
    MakeLoader(false);
    RunFrames(3);
    // The camera's object is active with either setting; the loader's choice shows in the
    // component's enabled state.
    auto* camera = GameWorld->FindObject("Preview Camera")->GetComponent<Engine::SceneCamera>();
    EXPECT_TRUE(camera->IsEnabled());
}

TEST_F(LoadAnotherSceneTest, APreviewPlayedAloneKeepsItsRig) {
    // Loaded directly, with no loader involved, and checked before a frame has run.
    GameWorld->Scenes().Load("Preview");
    EXPECT_TRUE(GameWorld->FindObject("Only When Alone")->IsActiveSelf());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
