// The effect templates as the build packs them, placed on a small stage and drawn mid-flight, for a person to look
// at: an ability's bolts, ember and beam on their way to three targets, and the boons, banes and status looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/drawing/SceneRenderer.h"
#include "engine/driver/PlayDriver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/characters/CharacterComponents.h"
#include "presentation/effects/EffectComponents.h"
#include "presentation/effects/EffectRandom.h"
#include "presentation/effects/EffectsComponents.h"
#include "presentation/timelines/TimelineComponents.h"
#include "presentation/widgets/RotateTowardsCamera.h"

namespace Zentor::Tidereach::Game {
namespace {

// Draws effect templates from the packed resource bundle on a small stage and saves pictures for a
// person to judge, with a few loose checks on positions and particle counts. SetUp mounts the
// bundle, then builds the world, the scene and UI renderers that share one render target, and the
// driver that steps them. A test places figures, spawns effects under their anchors, runs the
// driver for a fraction of a second and saves what was drawn. The pictures are not compared with
// stored ones, so a change of look alone does not fail a test.
class EffectPicturesTest : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto& types = Engine::ComponentTypes::Shared();
        // Each check asks for one type of a group before registering that group, because the
        // registry outlives a single test and other fixtures in the program may have filled part
        // of it. The types have to be known before the bundle's templates are loaded and
        // instantiated.
        if (!types.Find("Canvas")) {
            Engine::RegisterUiComponents(types);
        }
        if (!types.Find("PlayableDirector")) {
            Engine::RegisterAnimationComponents(types);
        }
        if (!types.Find("MeshRenderer")) {
            Engine::RegisterDrawingComponents(types);
        }
        if (!types.Find("Rotator")) {
            types.Register<Rotator>("Rotator");  // other fixtures of this program register the effects alone
        }
        if (!types.Find("ProjectileEffect")) {
            RegisterEffectsComponents(types);
        }
        if (!types.Find("TimelineChooser")) {
            RegisterTimelineComponents(types);  // the built-in resources hold the characters' timelines too
        }
        if (!types.Find("RecolorEffectLight")) {
            RegisterCharacterComponents(types);  // the bolts' lights take their caster's colour
        }
        // A fixed seed before each test keeps the effects' random choices from depending on which
        // tests ran earlier.
        EffectRandom::Seed(3);
        // Mounting comes first because the next call takes its animation assets from the mounted
        // bundle.
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
        auto& graphics = Engine::Testing::SharedGraphics();
        GameWorld = std::make_unique<Engine::World>();
        Scene = std::make_unique<Engine::SceneRenderer>(*GameWorld, graphics.Drawing);
        Ui = std::make_unique<Engine::UiSystem>(*GameWorld, &graphics.Drawing);
        Driver = std::make_unique<Engine::PlayDriver>(*GameWorld, *Ui, &graphics.Drawing);
        Target = std::make_shared<Engine::RenderTexture>(1280, 720);
        // The UI's screen size matches the render target's 1280 by 720, and both renderers draw
        // into that one texture, so a saved picture can hold the scene and the UI together. Change
        // the sizes together.
        Ui->ScreenSize = {1280, 720};
        Ui->Target = Target;
        Scene->Target = Target;
        BuildStage();
    }

    void TearDown() override {
        // The driver goes first since it was built on the world and the UI. The world goes next,
        // while the UI and scene renderers still exist. Scheduled tasks are then cleared so that
        // none runs into the next test, and the bundle is unmounted last, after the objects made
        // from it are gone.
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Scene.reset();
        Commons::FrameScheduler::Main().Clear();
        Engine::Resources::Unmount();
    }

    // The camera stands 13 units in front of z = 0, where the caster is placed. The floor is 0.2
    // thick and centred at y = -0.1, so its top lies at y = 0, level with the figures' feet. It
    // reaches from z = -9 to 21, beyond the rearmost figure at z = 7.
    void BuildStage() {
        auto& camera = GameWorld->CreateObject("Camera");
        camera.Tag = "MainCamera";
        camera.GetTransform().LocalPosition = {0.0f, 2.6f, -13.0f};
        camera.GetTransform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
        auto& settings = camera.AddComponent<Engine::SceneCamera>().Settings;
        settings.Clear = Engine::ClearMode::Sky;
        settings.FieldOfView = 40.0f;
        auto& sun = GameWorld->CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<Engine::SceneLight>().Settings.Intensity = 0.8f;
        auto& floor = GameWorld->CreateObject("Floor");
        floor.GetTransform().LocalPosition = {0.0f, -0.1f, 6.0f};
        auto& ground = floor.AddComponent<Engine::MeshRenderer>();
        ground.Size = {60.0f, 0.2f, 30.0f};
        ground.SetColor({0.16f, 0.24f, 0.3f, 1.0f});
    }

    /// A stand-in figure: a body, a head to aim at and an effects anchor at its chest.
    EffectTarget Figure(const std::string& name, const glm::vec3& feet, const glm::vec4& color) {
        // The parts stack up from the feet: the body is 1.8 high and centred at 0.9, so it ends at
        // 1.8, and the head, 0.6 across and centred at 2.1, begins right there. The effects anchor
        // at 1.5 is a separate object, so effects hang from a point that carries no shape or size
        // of its own.
        auto& root = GameWorld->CreateObject(name);
        root.GetTransform().LocalPosition = feet;
        auto& body = GameWorld->CreateObject("Body", &root);
        body.GetTransform().LocalPosition = {0.0f, 0.9f, 0.0f};
        auto& shape = body.AddComponent<Engine::MeshRenderer>();
        shape.Shape = Engine::MeshShape::Cylinder;
        shape.Size = {0.8f, 1.8f, 0.8f};
        shape.SetColor(color);
        auto& effects = GameWorld->CreateObject("Effects", &root);
        effects.GetTransform().LocalPosition = {0.0f, 1.5f, 0.0f};
        auto& head = GameWorld->CreateObject("Head", &root);
        head.GetTransform().LocalPosition = {0.0f, 2.1f, 0.0f};
        auto& headShape = head.AddComponent<Engine::MeshRenderer>();
        headShape.Shape = Engine::MeshShape::Sphere;
        headShape.Size = glm::vec3(0.6f);
        headShape.SetColor(color * 1.2f);
        // The order matters: root, then the parent for effects, then the point to hit. Tests read
        // them back as Root, EffectParent and HitPosition.
        return {root, effects, head};
    }

    // The name is looked up under Effects/ in the mounted resources. The instance becomes a child
    // of the given parent and so takes its place on the stage from that figure; the world owns it.
    Engine::GameObject& Spawn(const std::string& name, Engine::GameObject* parent) {
        auto source = Engine::Resources::Load<Engine::Template>("Effects/" + name);
        EXPECT_TRUE(source) << name;
        return source->Instantiate(*GameWorld, parent);
    }

    // Setup comes before Play so that the timeline finds its end points set from its first frame.
    // The projectile starts at the caster's head although the instance hangs from the chest
    // anchor. The template needs both ProjectileEffect and PlayableDirector on its root, because
    // both are used without a null check.
    ProjectileEffect& Fire(const std::string& name, const EffectTarget& caster, const EffectTarget& target,
                           Engine::GameObject* aim, int index) {
        auto& instance = Spawn(name, caster.EffectParent.Get());
        auto& projectile = *instance.GetComponent<ProjectileEffect>();
        projectile.Setup(caster.HitPosition.Get(), aim, target, index);
        instance.GetComponent<Engine::PlayableDirector>()->Play();
        return projectile;
    }

    std::unique_ptr<Engine::World> GameWorld;
    std::unique_ptr<Engine::SceneRenderer> Scene;
    std::unique_ptr<Engine::UiSystem> Ui;
    std::unique_ptr<Engine::PlayDriver> Driver;
    std::shared_ptr<Engine::RenderTexture> Target;
};

TEST_F(EffectPicturesTest, BoltsEmberAndBeamFlyAtTheirTargets) {
    auto caster = Figure("Caster", {-5.0f, 0.0f, 0.0f}, {0.3f, 0.55f, 0.75f, 1.0f});
    std::vector<EffectTarget> targets;
    // The targets stand at x = 2.0, 3.8 and 5.6 and step back by 1.5 in z, so they do not hide one
    // another.
    for (int index = 0; index < 3; ++index) {
        targets.push_back(Figure("Enemy" + std::to_string(index),
                                 {2.0f + 1.8f * static_cast<float>(index), 0.0f, 1.5f * static_cast<float>(index)},
                                 {0.55f, 0.3f, 0.35f, 1.0f}));
    }
    std::vector<ProjectileEffect*> bolts;
    for (int index = 0; index < 2; ++index) {
        bolts.push_back(&Fire("FxTideBolt", caster, targets[index], targets[index].EffectParent.Get(), index));
    }
    // The ember aims at the third target's root, at floor height, while the bolts aim at chest
    // anchors.
    auto& ember = Fire("FxEmberBolt", caster, targets[2], targets[2].Root.Get(), 2);
    auto& beam = Spawn("FxBeam", caster.EffectParent.Get());
    auto* line = beam.FindChild("Line")->GetComponent<LineRenderer>();
    glm::vec3 from = caster.HitPosition->GetTransform().Position();
    glm::vec3 to = targets[1].HitPosition->GetTransform().Position() + glm::vec3(0.0f, -0.6f, 0.0f);
    // The beam is posed by hand instead of by a timeline. It runs from (-5, 2.1, 0) towards (3.8,
    // 1.5, 1.5) and stops at 80 percent of the way, about (2.04, 1.62, 1.2), where its End object
    // is put as well.
    const glm::vec3 points[] = {from, glm::mix(from, to, 0.8f)};
    line->SetPositions(points);
    beam.FindChild("End")->GetTransform().SetPosition(points[1]);

    Driver->RunFor(0.3);
    // The bounds are wide on purpose, so a retimed flight can still pass: the first bolt may be
    // anywhere between x = -4 and 1.5 after 0.3 s.
    for (auto* bolt : bolts) {
        glm::vec3 position = bolt->_projectile->GetTransform().Position();
        EXPECT_GT(position.x, from.x + 1.0f) << "on its way";
        EXPECT_LT(position.x, bolt->Target().HitPosition->GetTransform().Position().x - 0.5f) << "not there yet";
    }
    // A straight path from head height, 2.1, to a root at 0 would sink at once, so being above the
    // start shows the arc.
    EXPECT_GT(ember._projectile->GetTransform().Position().y, from.y) << "the ember arcs up";
    Driver->SavePicture(Engine::Testing::PictureFolder() / "effects-projectiles-mid-flight.png");

    // Time runs on from the first picture, so this one shows 0.7 s after firing.
    Driver->RunFor(0.4);
    auto* impact = bolts[0]->GetGameObject().FindChild("To/Impact");
    EXPECT_TRUE(impact->IsActiveSelf()) << "the bolt bursts on arrival";
    Driver->SavePicture(Engine::Testing::PictureFolder() / "effects-projectiles-arrival.png");
}

TEST_F(EffectPicturesTest, BoonsBanesAndStatusLooks) {
    const char* looks[] = {"FxHeal", "FxShield", "FxBuff", "FxDebuff", "FxStun", "FxSleep", "FxBurn", "FxLevelUp"};
    float x = -7.0f;
    // Each figure bears the name of its look, which lets the check below find it again. Eight
    // figures 2 units apart fill x = -7 to 7.
    for (const char* look : looks) {
        auto hero = Figure(look, {x, 0.0f, 2.0f}, {0.4f, 0.45f, 0.55f, 1.0f});
        // The level-up look is placed at the feet; the others hang from the chest anchor.
        bool atFeet = std::string(look) == "FxLevelUp";
        Spawn(look, atFeet ? hero.Root.Get() : hero.EffectParent.Get());
        x += 2.0f;
    }
    // The struck figure stands behind the row, in the gap between the figures at x = -1 and 1. Its
    // spark and slash are not checked, just drawn.
    auto hit = Figure("Struck", {0.0f, 0.0f, 7.0f}, {0.5f, 0.35f, 0.3f, 1.0f});
    Spawn("FxHitSpark", hit.HitPosition.Get());
    Spawn("FxSlash", hit.EffectParent.Get());
    Driver->RunFor(0.6);
    for (const char* look : looks) {
        auto* hero = GameWorld->FindObject(look);
        ASSERT_NE(hero, nullptr);
        int particles = 0;
        // The count is summed over the figure's whole subtree, so a look with several systems
        // passes as long as one of them has live particles at 0.6 s. The figure has none itself,
        // so they come from the effect.
        for (auto* system : hero->GetComponentsInChildren<Engine::ParticleSystem>()) {
            particles += system->ParticleCount();
        }
        EXPECT_GT(particles, 0) << look;
    }
    Driver->SavePicture(Engine::Testing::PictureFolder() / "effects-status-looks.png");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
