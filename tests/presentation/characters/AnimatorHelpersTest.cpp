/*
 * Tests the small components that dress up a figure: its drop shadow, its idle random numbers, its
 * level-up stage and its preview targets. Most tests build a throwaway Engine::World, add the
 * component to it and drive it with World.RunFrame or by calling its methods directly. The idle
 * tests share IdleFigure, and their draws come from EffectRandom, which is seeded through a static
 * call, so a repeatable sequence has to be seeded before the first draw.
 */
#include "presentation/characters/AnimatorHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/effects/EffectRandom.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A figure whose model runs one idle state with the two random parameters the idle helpers write, and the helper
/// that sets the idle numbers on its root.
struct IdleFigure {
    // Both pointers refer to components inside the world passed to the constructor, so the figure
    // must not be used after that world is gone.
    Engine::Animator* Model = nullptr;
    SetRandomNumberOnAnimator* Random = nullptr;

    explicit IdleFigure(Engine::World& world) {
        auto& root = world.CreateObject("Figure");
        Model = &world.CreateObject("Model", &root).AddComponent<Engine::Animator>();
        Engine::AnimatorControllerData data;
        data.Name = "Idle";
        // The parameters start at -1, outside the 0 to 1 range expected of RandomNumber, so a
        // value that was never drawn can be told from a real one.
        data.Parameters.push_back({"RandomNumber", Engine::ParameterType::Float, -1.0f});
        data.Parameters.push_back({"RandomCycleOffset", Engine::ParameterType::Float, -1.0f});
        Engine::AnimatorLayerData layer;
        layer.States.push_back({"Idle", "", 1.0f, "", {}, {}});
        data.Layers.push_back(layer);
        Model->SetController(std::make_shared<Engine::AnimatorController>(data));
        // Added after the controller is set, so the parameters it writes already exist when it
        // starts.
        Random = &root.AddComponent<SetRandomNumberOnAnimator>();
    }
};

TEST(DropShadowTest, TheShadowFadesAndShrinksWithHeight) {
    struct Case {
        float Height;
        float Fade;
        std::uint8_t Alpha;  // at full timeline influence, linear curves
    };
    // With a range of 2 the fade is 1 - height / 2, held between 0 and 1: height 1 gives 0.5,
    // height 3.5 would give -0.75 and becomes 0, and height -1 would give 1.5 and becomes 1. Half
    // of 255 is 127.5, which rounds up to alpha 128.
    for (Case row : {Case{0.0f, 1.0f, 255}, Case{1.0f, 0.5f, 128}, Case{2.0f, 0.0f, 0}, Case{3.5f, 0.0f, 0},
                     Case{-1.0f, 1.0f, 255}}) {
        float fade = DropShadow::Fade(row.Height, 2.0f);
        EXPECT_FLOAT_EQ(fade, row.Fade) << row.Height;
        EXPECT_EQ(DropShadow::Alpha(1.0f, fade), row.Alpha) << row.Height;
        EXPECT_EQ(DropShadow::Alpha(0.0f, fade), 0) << row.Height;
    }
}

class DropShadowFrameTest : public Engine::Testing::GraphicsTest {};

TEST_F(DropShadowFrameTest, TheShadowFollowsTheFigureOnTheGroundWithItsOwnMesh) {
    Engine::World world;
    auto& figure = world.CreateObject("Figure");
    figure.GetTransform().SetPosition({2.0f, 1.0f, -3.0f});
    auto& plane = world.CreateObject("Shadow");
    auto& renderer = plane.AddComponent<Engine::MeshRenderer>();
    renderer.Shape = Engine::MeshShape::Quad;
    auto& shadow = plane.AddComponent<DropShadow>();
    shadow.model = figure;
    // One frame lets the shadow make its mesh and place its plane. The figure stands at height 1,
    // so scale and alpha come out at half. The plane takes x and z from the figure but lies at
    // 0.01, just above a ground at height 0.
    world.RunFrame(1.0 / 30.0, false);

    ASSERT_NE(shadow.OwnMesh(), nullptr);
    EXPECT_EQ(renderer.CustomMesh.get(), shadow.OwnMesh());
    EXPECT_EQ(plane.GetTransform().Position(), glm::vec3(2.0f, 0.01f, -3.0f));
    EXPECT_FLOAT_EQ(plane.GetTransform().LocalScale.x, 0.5f);
    EXPECT_EQ(shadow.OwnMesh()->Vertices().front().Color.a, 128);

    // The influence reaches the vertex colours when the shadow next updates, so a frame runs
    // before the alpha is read.
    shadow.SetTimelineInfluence(0.0f);
    world.RunFrame(1.0 / 30.0, false);
    EXPECT_EQ(shadow.OwnMesh()->Vertices().front().Color.a, 0);
}

TEST(SetRandomNumberOnAnimatorTest, ValuesChangeEveryOneToSixFrames) {
    Engine::World world;
    IdleFigure figure(world);
    auto& animator = *figure.Model;
    auto& random = *figure.Random;
    world.RunFrame(1.0 / 30.0, false);  // starts, and sets a first value at once
    for (int draw = 0; draw < 20; ++draw) {
        float value = animator.GetFloat("RandomNumber");
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        int wait = random.FramesToWait();
        ASSERT_GE(wait, 0);
        ASSERT_LE(wait, 5);
        // With a wait of 3, three steps leave the value alone and the fourth draws a new one.
        // Waits of 0 to 5 therefore mean a change after one to six steps.
        for (int frame = 0; frame < wait; ++frame) {
            random.Step();
            EXPECT_EQ(animator.GetFloat("RandomNumber"), value);
        }
        // Overwriting the value first makes the redraw visible even if the new number happens to
        // equal the old one.
        animator.SetFloat("RandomNumber", -1.0f);
        random.Step();
        EXPECT_GE(animator.GetFloat("RandomNumber"), 0.0f);
    }
}

TEST(SetRandomNumberOnAnimatorTest, TheIdleRandomsRepeatUnderTheSameEffectSeed) {
    // What a seeded play-through sees of one figure: its cycle offset, then some frames of idle numbers.
    auto run = [](std::uint32_t seed) {
        // Seeding comes before the figure exists, so no draw of this run can be taken from the
        // previous run's sequence.
        EffectRandom::Seed(seed);
        Engine::World world;
        IdleFigure figure(world);
        auto& animator = *figure.Model;
        auto& random = *figure.Random;
        SetRandomCycleOffset{}.OnStateEnter(animator, animator.CurrentState());
        std::vector<float> seen{animator.GetFloat("RandomCycleOffset")};
        world.RunFrame(1.0 / 30.0, false);
        // Recording the waits as well as the numbers also catches a change in the order of draws.
        // A run yields 1 + 30 * 2 = 61 values, and one difference among them is enough for seed 8
        // to count as different.
        for (int frame = 0; frame < 30; ++frame) {
            seen.push_back(animator.GetFloat("RandomNumber"));
            seen.push_back(static_cast<float>(random.FramesToWait()));
            random.Step();
        }
        return seen;
    };
    auto first = run(7u);
    EXPECT_EQ(first, run(7u));
    EXPECT_NE(first, run(8u));
}

TEST(LevelUpEffectTest, TheStarUpStageStaysHiddenUntilAStarIsGained) {
    Engine::World world;
    auto& stage = world.CreateObject("Stage");
    // The stage stays inactive until its director field is filled in, so the effect does not wake
    // up with an unset reference.
    stage.SetActive(false);
    auto& effect = stage.AddComponent<LevelUpEffect>();
    auto& starUp = world.CreateObject("StarUp", &stage).AddComponent<Engine::PlayableDirector>();
    starUp.PlayOnAwake = false;
    Engine::Fields<LevelUpEffect> fields;
    LevelUpEffect::Describe(fields);
    // The field is set through the component's own description, by its serialised name; if that
    // name changes, the loop matches nothing and the reference stays empty.
    for (auto& field : fields.All()) {
        if (field.Name == "_starUpDirector") {
            Engine::ObjectReference reference;
            reference.Object = starUp.GetGameObject();
            field.Set(effect, Engine::FieldValue(reference));
        }
    }
    stage.SetActive(true);
    // IsActiveSelf reads the object's own flag, so the active parent has no bearing on the answer.
    EXPECT_FALSE(starUp.GetGameObject().IsActiveSelf());
    effect.LevelUp(LevelUpEffect::Type::Ascend);
    EXPECT_FALSE(starUp.GetGameObject().IsActiveSelf());
    effect.LevelUp(LevelUpEffect::Type::StarUp);
    EXPECT_TRUE(starUp.GetGameObject().IsActiveSelf());
}

TEST(MultiTargetPreviewTest, ACharacterGetsAtMostThreePreviewTargets) {
    Engine::World world;
    auto& root = world.CreateObject("Figure");
    auto& character = root.AddComponent<CharacterView>();
    auto& locator = world.CreateObject("TargetLocator", &root);
    locator.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    auto& preview = locator.AddComponent<MultiTargetPreview>();

    // Validate supplies the first target. Three more are then asked for, and the last request is
    // ignored because three is the limit.
    preview.Validate();
    ASSERT_EQ(preview.Targets().size(), 1U);
    preview.AddTarget();
    preview.AddTarget();
    preview.AddTarget();
    ASSERT_EQ(preview.Targets().size(), 3U);
    // The extra targets stand 2.5 to either side of the locator at x = 6: 6 - 2.5 = 3.5 and 6 +
    // 2.5 = 8.5.
    EXPECT_EQ(preview.Targets()[1]->GetTransform().Position(), glm::vec3(3.5f, 0.0f, 0.0f));
    EXPECT_EQ(preview.Targets()[2]->GetTransform().Position(), glm::vec3(8.5f, 0.0f, 0.0f));
    for (const auto& target : preview.Targets()) {
        auto* dummy = target->GetGameObject().FindChild("Dummy");
        ASSERT_NE(dummy, nullptr) << "each target is drawn as a stand-in figure";
        EXPECT_TRUE(dummy->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    }
    static_cast<void>(character);

    // Three removals take the count from 3 to 2 to 1, and there it stays: the last target cannot
    // be removed.
    preview.RemoveTarget();
    EXPECT_EQ(preview.Targets().size(), 2U);
    preview.RemoveTarget();
    preview.RemoveTarget();
    EXPECT_EQ(preview.Targets().size(), 1U);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
