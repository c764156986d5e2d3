// The five studio templates as the build packs them, each lent by the service from the packed settings and given the
// packed figures, drawn side by side into one picture for a person to look at (test-output/photo_studios.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/drawing/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "presentation/characters/GachaView.h"
#include "presentation/characters/LevelUpEffect.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "presentation/photostudio/StudioFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

// Sets up the same services as StudioFixture, but on a graphics fixture and with packed content in
// place of templates made in code, so it needs the content to have been built.
class StudioPicturesTest : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Testing::RegisterStudioTestComponents();
        // Has to come before the settings are loaded, because the settings loader answers null
        // while nothing is mounted.
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
        auto& graphics = Engine::Testing::SharedGraphics();
        GameWorld = std::make_unique<Engine::World>();
        Scene = std::make_unique<Engine::SceneRenderer>(*GameWorld, graphics.Drawing);
        Ui = std::make_unique<Engine::UiSystem>(*GameWorld, &graphics.Drawing);
        Target = std::make_shared<Engine::RenderTexture>(1600, 900);
        Ui->ScreenSize = {1600, 900};
        Ui->Target = Target;
        Ui->ClearColor = Engine::Color{0.06f, 0.15f, 0.23f, 1.0f};
        // The scene and the UI share one target, so a single read of it gives the whole composed
        // picture.
        Scene->Target = Target;
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
        auto settings = PhotoStudioServiceSettingsLoader::Load();
        // A fatal failure here skips the test body, so the test never runs against a missing
        // service. TearDown still runs, and its resets accept the empty pointers.
        ASSERT_NE(settings, nullptr) << "the packed settings";
        // No templates are passed, so the service takes its studios from the packed settings.
        Service = std::make_shared<PhotoStudioService>(*GameWorld, *settings);
        Commons::ServiceLocator<PhotoStudioService>::SetService(Service);
        auto& canvas = GameWorld->CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Canvas = Engine::Handle<Engine::GameObject>(canvas);
    }

    void TearDown() override {
        Commons::ServiceLocator<PhotoStudioService>::SetService(nullptr);
        Service.reset();
        // The UI system and the scene renderer were built on a reference to the world, so both go
        // before it.
        Ui.reset();
        Scene.reset();
        GameWorld.reset();
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        Commons::FrameScheduler::Main().Clear();
        // Bundles are unloaded after the world is gone, because its figures use the assets that
        // came from them.
        for (auto& bundle : _opened) {
            bundle->Unload(true);
        }
        Engine::Resources::Unmount();
    }

    Engine::AssetBundle& Bundle(const std::string& name) {
        // A bundle that is already open is reused. It is not added to the list again, so each one
        // opened here is unloaded once.
        if (auto open = Engine::AssetBundle::FindOpen(name)) {
            return *open;
        }
        auto bundle =
            Engine::AssetBundle::Open((std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "bundles" / name).string());
        // The bundle's animations are installed before its caller can instantiate a template from
        // it.
        Engine::InstallAnimationAssets(*bundle);
        _opened.push_back(bundle);
        return *bundle;
    }

    /// A packed hero's figure, initialised as its loader would.
    CharacterView& Figure(const std::string& assetId) {
        // Opened ahead of the hero's own bundle for each figure. After the first figure it is
        // already open and is simply found again.
        Bundle("figures");
        auto visual = Bundle(assetId + "3d").LoadAsset<Engine::Template>("ID_Character_Visual");
        auto& object = visual->Instantiate(*GameWorld);
        auto* view = object.GetComponent<CharacterView>();
        view->Initialize();
        return *view;
    }

    /// A studio picture on a framed panel of the canvas, in UI units from the middle.
    PhotoStudioView& Picture(PhotoStudioType type, glm::vec2 position, glm::vec2 size) {
        auto& panel = GameWorld->CreateObject("Panel", Canvas.Get());
        auto& rect = panel.AddComponent<Engine::RectTransform>();
        rect.AnchoredPosition = position;
        // The panel is 16 units larger than the picture, which leaves a border of 8 on each side.
        // The painted-share check below takes the panel's colour from that border.
        rect.SizeDelta = size + glm::vec2(16.0f);
        panel.AddComponent<Engine::UiImage>().Tint = Engine::Color{0.13f, 0.27f, 0.36f, 1.0f};
        auto& picture = GameWorld->CreateObject("Picture", &panel);
        picture.AddComponent<Engine::RectTransform>().SizeDelta = size;
        picture.AddComponent<Engine::TextureImage>();
        auto& view = picture.AddComponent<PhotoStudioView>();
        // The view comes last and is initialised once the picture has its size, because the
        // studio's texture is made to that size.
        view.Initialize(type);
        return view;
    }

    /// The gacha's tome until the gachas bring theirs: a book on a small stand, as a gacha view.
    GachaView& Tome() {
        auto& root = GameWorld->CreateObject("Tome");
        // Positions are local to the tome's root, so the parts move with it when a studio places
        // the model.
        auto part = [&](const char* name, glm::vec3 position, glm::vec3 size, Engine::Color color) {
            auto& object = GameWorld->CreateObject(name, &root);
            object.GetTransform().LocalPosition = position;
            auto& shape = object.AddComponent<Engine::MeshRenderer>();
            shape.Size = size;
            shape.SetColor(color);
            return &object;
        };
        part("Cover", {0.0f, 1.5f, 0.0f}, {1.5f, 1.9f, 0.35f}, {0.45f, 0.2f, 0.5f, 1.0f});
        part("Pages", {0.0f, 1.5f, 0.05f}, {1.36f, 1.76f, 0.36f}, {0.95f, 0.9f, 0.75f, 1.0f});
        part("Clasp", {0.0f, 1.5f, -0.2f}, {0.3f, 0.3f, 0.1f}, {0.9f, 0.72f, 0.29f, 1.0f});
        return root.AddComponent<GachaView>();
    }

    std::unique_ptr<Engine::World> GameWorld;
    std::unique_ptr<Engine::SceneRenderer> Scene;
    std::unique_ptr<Engine::UiSystem> Ui;
    std::shared_ptr<Engine::RenderTexture> Target;
    std::shared_ptr<SceneObjectPoolService> Pools;
    std::shared_ptr<PhotoStudioService> Service;
    Engine::Handle<Engine::GameObject> Canvas;

private:
    std::vector<std::shared_ptr<Engine::AssetBundle>> _opened;
};

TEST_F(StudioPicturesTest, EveryStudioTypeFramesItsModelsApartFromTheOthers) {
    // Positions are the pictures' centres, with y pointing up. The painted-share check repeats
    // these numbers, so moving or resizing a picture means changing them in both places.
    auto& hero = Picture(PhotoStudioType::Hero, {-690.0f, 190.0f}, {340.0f, 560.0f});
    auto& merchant = Picture(PhotoStudioType::Merchant, {-290.0f, 190.0f}, {400.0f, 560.0f});
    auto& gacha = Picture(PhotoStudioType::Gacha, {130.0f, 190.0f}, {360.0f, 560.0f});
    auto& portrait = Picture(PhotoStudioType::Portrait, {600.0f, 300.0f}, {320.0f, 320.0f});
    auto& team = Picture(PhotoStudioType::PlayerTeam, {0.0f, -330.0f}, {1500.0f, 360.0f});

    hero.Set(Figure("orla"));
    merchant.Set(Figure("kestrel"));  // the merchant's own figure comes with the merchant
    gacha.Set(Tome());
    portrait.Set(Figure("senna"));
    team.Set(
        std::vector<Engine::Component*>{&Figure("ishbel"), &Figure("marrow"), &Figure("nacre"), &Figure("quillon")});

    EXPECT_EQ(Service->InUseCount(), 5);
    auto* heroStudio = hero.PhotoStudio();
    EXPECT_NE(heroStudio->GetGameObject().GetComponentInChildren<LevelUpEffect>(true), nullptr);
    EXPECT_EQ(team.PhotoStudio()->AnchorCount(), 4);
    // All five studios are in use, so no slot is null here. A returned studio would leave a null
    // entry, which this loop would follow.
    for (auto* studio : Service->Slots()) {
        EXPECT_EQ(studio->GetTransform().Position().y, 0.0f) << "studios stand at floor height";
        EXPECT_NE(studio->GetGameObject().Layer, 0) << "on a layer of their own";
        // At 2000 units neighbouring float values lie about 0.0001 apart, while at the default
        // start of 10000 it is about 0.001. The packed settings therefore have to place the
        // studios nearer than the defaults do.
        EXPECT_LE(glm::length(studio->GetTransform().Position()), 2000.0f) << "near enough for exact positions";
    }

    // The first nineteen frames let poses and the portrait framing settle for about two thirds of
    // a second. Only the last one is drawn, and that is the one read back.
    for (int frame = 0; frame < 20; ++frame) {
        GameWorld->RunFrame(1.0 / 30.0, frame == 19);
    }
    auto picture = Engine::Testing::SharedGraphics().Drawing.ReadPixels(Target.get());
    picture.SavePng(Engine::Testing::PictureFolder() / "photo_studios.png");

    // Each studio drew its own models: much of each picture is no longer the panel's colour.
    auto paintedShare = [&](glm::vec2 centre, glm::vec2 size) {
        // The canvas is 1080 units high and the target 900 pixels, so one unit is about 0.83
        // pixels.
        float scale = 900.0f / 1080.0f;
        auto pixel = [&](glm::vec2 ui) {
            // Goes from units around the middle, y up, to pixels from the top left, y down. The
            // hero's centre (-690, 190) becomes x = 800 - 575 = 225 and y = 450 - 158.3, cut to
            // 291.
            return picture.At(static_cast<int>(800.0f + ui.x * scale), static_cast<int>(450.0f - ui.y * scale));
        };
        // Sampled 4 units to the right of the picture, halfway into the panel's border of 8.
        auto panel = pixel(centre + glm::vec2(size.x / 2.0f + 4.0f, 0.0f));
        int painted = 0;
        int counted = 0;
        // Samples every 8 units instead of reading each pixel: the hero's 340 by 560 picture gives
        // 43 columns and 70 rows, 3010 samples in all.
        for (float x = -size.x / 2.0f; x < size.x / 2.0f; x += 8.0f) {
            for (float y = -size.y / 2.0f; y < size.y / 2.0f; y += 8.0f) {
                ++counted;
                painted += pixel(centre + glm::vec2(x, y)) != panel ? 1 : 0;
            }
        }
        return static_cast<float>(painted) / static_cast<float>(counted);
    };
    // A loose lower bound: more than 602 of the 3010 samples must differ from the panel. It shows
    // that something was drawn, not that it looks right, which is left to the person viewing the
    // saved picture.
    EXPECT_GT(paintedShare({-690.0f, 190.0f}, {340.0f, 560.0f}), 0.2f) << "hero";
    EXPECT_GT(paintedShare({-290.0f, 190.0f}, {400.0f, 560.0f}), 0.2f) << "merchant";
    EXPECT_GT(paintedShare({130.0f, 190.0f}, {360.0f, 560.0f}), 0.15f) << "gacha";
    EXPECT_GT(paintedShare({600.0f, 300.0f}, {320.0f, 320.0f}), 0.3f) << "portrait";
    EXPECT_GT(paintedShare({0.0f, -330.0f}, {1500.0f, 360.0f}), 0.1f) << "team";

    // The hero studio's level-up raises its ring of light over the hero and closes it; a star-up opens its ring of
    // stars and closes it when the hero's upgrade motion reports its end.
    auto* levelUp = heroStudio->GetGameObject().GetComponentInChildren<LevelUpEffect>(true);
    auto* rise = levelUp->GetGameObject().FindChild("Rise");
    auto* starUp = levelUp->GetGameObject().FindChild("StarUp");
    ASSERT_NE(rise, nullptr);
    ASSERT_NE(starUp, nullptr);
    EXPECT_FALSE(starUp->IsActiveSelf());
    // Steps in whole frames without drawing until at least the given time has passed, so half a
    // second takes about fifteen frames.
    auto run = [&](double seconds) {
        for (double passed = 0.0; passed < seconds; passed += 1.0 / 30.0) {
            GameWorld->RunFrame(1.0 / 30.0, false);
        }
    };
    // The screens give the effect the hero's colour, which its ring of light takes.
    levelUp->SetColor(CharacterColor::Red);
    const auto& ring = rise->FindChild("Ring")->GetComponent<Engine::MeshRenderer>()->Surface->Properties;
    EXPECT_FLOAT_EQ(ring.GetFloat("_GradientMap"), 1.0f);
    // The colour is carried by a gradient picture: Red has to select GradientRed.
    EXPECT_EQ(ring.GetTexture("_Gradient"), Engine::ResolveAsset<Engine::Texture>("Effects/Pictures/GradientRed"));
    levelUp->LevelUp(LevelUpEffect::Type::LevelUp);
    run(0.5);
    // The frames before were not drawn, so one drawn frame is needed for the saved picture to show
    // the raised ring.
    GameWorld->RunFrame(1.0 / 30.0, true);
    Engine::Testing::SharedGraphics()
        .Drawing.ReadPixels(Target.get())
        .SavePng(Engine::Testing::PictureFolder() / "photo_studios_level_up_red.png");
    EXPECT_GT(rise->GetTransform().LocalScale.x, 0.5f);
    EXPECT_GT(rise->GetTransform().LocalPosition.y, 1.0f) << "rising over the hero";
    run(1.0);
    // About a second and a half after the start the ring has shrunk away by itself, with no call
    // to end it.
    EXPECT_LT(rise->GetTransform().LocalScale.x, 0.01f) << "closed again";
    levelUp->LevelUp(LevelUpEffect::Type::StarUp);
    run(0.6);
    EXPECT_TRUE(starUp->IsActiveSelf());
    EXPECT_GT(starUp->GetTransform().LocalScale.x, 0.9f);
    // Stands in for the upgrade motion reporting its end. The stars were still open 0.6 seconds
    // after the start, and this call is what closes them.
    levelUp->PlayLevelUpComplete();
    run(0.6);
    EXPECT_LT(starUp->GetTransform().LocalScale.x, 0.01f);

    // The texture each view sized goes with its studio.
    std::weak_ptr<Engine::RenderTexture> texture = hero.PhotoStudio()->Camera()->Camera()->Settings.Target;
    // The pointer is weak so that the test does not keep the texture alive. A shared one would
    // stop it from expiring after Terminate.
    ASSERT_FALSE(texture.expired());
    EXPECT_EQ(texture.lock()->Size(), glm::ivec2(340, 560));
    // The texture is gone as soon as this returns, with no frame in between, so the studio's
    // camera held its last owner.
    hero.Terminate();
    EXPECT_TRUE(texture.expired());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
