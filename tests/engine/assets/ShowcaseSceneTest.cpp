// The engine's showcase scene as the build packs it: loaded from its own bundle over the built-in UI kit, played, and
// drawn at the default window and at 21:9, for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/drawing/SceneRenderer.h"
#include "engine/driver/PlayDriver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Engine {
namespace {

// The folder comes from a macro that the build has to define; without it this does not compile.
std::filesystem::path Packed() {
    return TIDEREACH_PACKED_CONTENT;
}

// Gives each test a new world with the packed scene already loaded, wired to a renderer, a UI
// system and a driver that steps them. The graphics and the component registry are shared between
// tests, while everything held in the members is rebuilt.
class ShowcaseSceneTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto& types = ComponentTypes::Shared();
        // The registry outlives a single test, so SetUp meets its own earlier registrations. One
        // type stands for its whole group: if Canvas is there, the UI components are not
        // registered again.
        if (!types.Find("Canvas")) {
            RegisterUiComponents(types);
        }
        if (!types.Find("PlayableDirector")) {
            RegisterAnimationComponents(types);
        }
        if (!types.Find("MeshRenderer")) {
            RegisterDrawingComponents(types);
        }
        Resources::Mount(Packed() / "resources" / "resources.bundle");
        Bundle = AssetBundle::Open((Packed() / "bundles" / "engine_showcase").string());
        InstallAnimationAssets(*Bundle);
        auto& graphics = Testing::SharedGraphics();
        GameWorld = std::make_unique<World>();
        Scene = std::make_unique<SceneRenderer>(*GameWorld, graphics.Drawing);
        Ui = std::make_unique<UiSystem>(*GameWorld, &graphics.Drawing);
        Driver = std::make_unique<PlayDriver>(*GameWorld, *Ui, &graphics.Drawing);
        auto showcase = Bundle->LoadAsset<SceneAsset>("EngineShowcase");
        // A fatal failure here makes the test framework skip the test body but still run TearDown.
        ASSERT_TRUE(showcase);
        // The builder captures the asset's shared pointer by value, so the asset lives as long as
        // the builder is registered. The parameter type is written as Engine::Scene because the
        // member named Scene hides the class inside this fixture.
        GameWorld->Scenes().RegisterBuilder("EngineShowcase",
                                            [showcase](Engine::Scene& scene) { showcase->Build(scene); });
        GameWorld->Scenes().Load("EngineShowcase");
        // Comes last because it writes to both the UI system and the scene renderer, which must
        // exist by then.
        Resize({1280, 720});
    }

    void TearDown() override {
        // Keep this order. The driver was built on the world and the UI, so it goes first; the
        // bundle is unloaded once the world is gone and no object of the scene can still be using
        // its assets.
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Scene.reset();
        // The scheduler is shared by the whole process, so work left over from this test would
        // otherwise run in the next one.
        Commons::FrameScheduler::Main().Clear();
        // The pointer is still empty if opening the bundle threw during SetUp, since TearDown runs
        // even then.
        if (Bundle) {
            Bundle->Unload(true);
        }
        Resources::Unmount();
    }

    /// The window's stand-in: the scene and the UI draw into one picture of this size.
    void Resize(glm::ivec2 size) {
        // Both systems must get the same new target. Changing it for only one would leave the 3D
        // scene and the UI in separate pictures.
        Target = std::make_shared<RenderTexture>(size.x, size.y);
        Ui->ScreenSize = size;
        Ui->Target = Target;
        Scene->Target = Target;
    }

    // Looks an object up by its path below the scene's root, such as "Stage/Keeper", and the path
    // must exist. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; they print the path that was not found.
    GameObject& Find(std::string_view path) {
        auto* root = GameWorld->FindObject("EngineShowcase");
        EXPECT_NE(root, nullptr);
        auto* found = root ? root->FindChild(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Left to the language, these members would be destroyed in reverse order, the UI and the
    // renderer before the world. TearDown therefore resets them by hand in the order it needs.
    std::shared_ptr<AssetBundle> Bundle;
    std::unique_ptr<World> GameWorld;
    std::unique_ptr<SceneRenderer> Scene;
    std::unique_ptr<UiSystem> Ui;
    std::unique_ptr<PlayDriver> Driver;
    std::shared_ptr<RenderTexture> Target;
};

TEST_F(ShowcaseSceneTest, TheFigurePlaysItsTimelineWithParticlesAndShowsInItsPortrait) {
    auto& keeper = Find("Stage/Keeper");
    auto* director = keeper.GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    auto& arm = Find("Stage/Keeper/Hips/Spine/ArmL");
    auto& flare = Find("Stage/Keeper/Hips/Spine/ArmR/Staff/Lantern/Flare");
    auto& motes = Find("Stage/Keeper/Hips/Spine/ArmR/Staff/Lantern/Motes");
    // The hand is taken as a point 0.8 below the arm's origin in the arm's own space, so it
    // follows the arm as that turns. It is measured before the timeline has moved anything.
    glm::vec3 handAtRest = arm.GetTransform().TransformPoint({0.0f, -0.8f, 0.0f});

    // The checks below depend on this moment: at 1.3 seconds the arm is up and the flare is on. A
    // change to the scene's timeline may need a new time here.
    Driver->RunFor(1.3);
    EXPECT_TRUE(director->IsPlaying());
    glm::vec3 raisedHand = arm.GetTransform().TransformPoint({0.0f, -0.8f, 0.0f});
    EXPECT_GT(raisedHand.y, handAtRest.y + 1.0f) << "the timeline raises the free hand to wave";
    EXPECT_TRUE(flare.IsActiveInHierarchy()) << "the lantern flares while the hand is up";
    EXPECT_GT(flare.GetComponent<ParticleSystem>()->ParticleCount(), 10);
    EXPECT_GT(motes.GetComponent<ParticleSystem>()->ParticleCount(), 5);

    Driver->SavePicture(Testing::PictureFolder() / "engine-showcase-1280x720.png");
    auto* portraitCamera = Find("Stage/PortraitCamera").GetComponent<SceneCamera>();
    ASSERT_TRUE(portraitCamera->Settings.Target) << "the portrait camera draws into a texture of its own";
    EXPECT_EQ(portraitCamera->Settings.Target->Size(), glm::ivec2(512, 512));
    auto* portrait = Find("Ui/Portrait/Picture").GetComponent<TextureImage>();
    // The picture refers to the camera component itself rather than to a texture.
    EXPECT_EQ(portrait->Source.Get(), portraitCamera);

    // The figure fills the middle of its portrait: the centre is neither the portrait's teal background nor black.
    Image portraitPicture = Testing::SharedGraphics().Drawing.ReadPixels(portraitCamera->Settings.Target.get());
    // The target is 512 pixels square, so 256 is its middle, and 8 lies just inside the corner,
    // where only background is expected.
    glm::u8vec4 centre = portraitPicture.At(256, 256);
    glm::u8vec4 corner = portraitPicture.At(8, 8);
    EXPECT_NE(centre, corner);
    // The three channels add up to at most 765, so a sum above 90 rules out a nearly black centre.
    EXPECT_GT(static_cast<int>(centre.r) + centre.g + centre.b, 90);

    // The same world plays on at the wider size. The second picture therefore shows 2.3 seconds of
    // play, by which time the flare must be off again.
    Resize({2560, 1080});
    Driver->RunFor(1.0);
    Driver->SavePicture(Testing::PictureFolder() / "engine-showcase-2560x1080.png");
    EXPECT_FALSE(flare.IsActiveInHierarchy()) << "the flare's clip has ended";
}

TEST_F(ShowcaseSceneTest, TheListScrollsAndTheButtonsAnswer) {
    // Lets the world run two frames before any position is read or anything is looked up on the
    // screen.
    Driver->Step(2);
    auto& content = Find("Ui/Menu/Stores/Viewport/Content");
    float before = RectOf(content).AnchoredPosition.y;
    EXPECT_NE(Driver->TryFind("Lantern Oil"), nullptr);
    auto& stores = Find("Ui/Menu/Stores");
    glm::vec2 middle = Driver->ScreenPosition(stores);
    // The drag goes up by 180 screen pixels. The check below asks for only 40 units of movement,
    // which leaves room for canvas scaling and for the list settling during the following second.
    Driver->Drag(middle, middle + glm::vec2(0.0f, 180.0f), 0.4);
    Driver->RunFor(1.0);
    EXPECT_GT(RectOf(content).AnchoredPosition.y, before + 40.0f) << "dragging up shows the rows further down";

    int clicks = 0;
    // The handler captures a local variable by reference, so no tap may follow once the test body
    // has returned.
    Find("Ui/Menu/Actions/SetSail")
        .GetComponent<Button>()
        ->Clicked.Subscribe(*GameWorld->FindObject("EngineShowcase"), [&clicks] { ++clicks; });
    Driver->Tap("Set Sail");
    // The second tap goes to another control. The count staying at 1 shows that Set Sail answers
    // its own tap and no other.
    Driver->Tap("The Sealed Vault");
    EXPECT_EQ(clicks, 1);
}

// How long the showcase takes to draw, with the scene's and the UI's draw calls: printed for the record.
TEST_F(ShowcaseSceneTest, DrawsAFrameInFewCalls) {
    // Half a second of play and one saved picture come before the counters are reset, so work done
    // on first use stays out of the figures.
    Driver->RunFor(0.5);
    auto& renderer = Testing::SharedGraphics().Drawing;
    Driver->SavePicture(Testing::PictureFolder() / "engine-showcase-warm.png");
    renderer.ResetStats();
    constexpr int Frames = 10;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < Frames; ++frame) {
        // Calls the world directly instead of the driver, with a fixed step of a thirtieth of a
        // second, so each run measures the same ten moments of the scene.
        GameWorld->RunFrame(1.0 / 30.0, true);
        // Sits inside the timed loop, so the time spent here counts towards the milliseconds per
        // frame.
        renderer.Finish();
    }
    double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / Frames;
    auto stats = renderer.Stats();
    std::printf("showcase at 1280x720: %d draw calls a frame (%d for the 3D scene), %lld triangles, %.2f ms a frame\n",
                stats.DrawCalls / Frames, Scene->LastStats().DrawCalls,
                static_cast<long long>(stats.Triangles / Frames), milliseconds);
    // The counter holds the calls of all ten frames, and the division drops the remainder: 1499
    // calls give 149 and pass, 1500 give 150 and fail.
    EXPECT_LT(stats.DrawCalls / Frames, 150) << "the budget of a battle holds for the showcase";
}

}  // namespace
}  // namespace Zentor::Engine
