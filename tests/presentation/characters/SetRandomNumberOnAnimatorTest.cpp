#include "presentation/characters/SetRandomNumberOnAnimator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "presentation/effects/EffectRandom.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A figure whose model runs one idle state with the two random parameters the idle helpers write, and the helper
/// that sets the idle numbers on its root.
struct IdleFigure {
    Engine::Animator* Model = nullptr;
    SetRandomNumberOnAnimator* Random = nullptr;

    explicit IdleFigure(Engine::World& world) {
        auto& root = world.CreateObject("Figure");
        Model = &world.CreateObject("Model", &root).AddComponent<Engine::Animator>();
        Engine::AnimatorControllerData data;
        data.Name = "Idle";
        data.Parameters.push_back({"RandomNumber", Engine::ParameterType::Float, -1.0f});
        data.Parameters.push_back({"RandomCycleOffset", Engine::ParameterType::Float, -1.0f});
        Engine::AnimatorLayerData layer;
        layer.States.push_back({"Idle", "", 1.0f, "", {}, {}});
        data.Layers.push_back(layer);
        Model->SetController(std::make_shared<Engine::AnimatorController>(data));
        Random = &root.AddComponent<SetRandomNumberOnAnimator>();
    }
};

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
        for (int frame = 0; frame < wait; ++frame) {
            random.Step();
            EXPECT_EQ(animator.GetFloat("RandomNumber"), value);
        }
        animator.SetFloat("RandomNumber", -1.0f);
        random.Step();
        EXPECT_GE(animator.GetFloat("RandomNumber"), 0.0f);
    }
}

TEST(SetRandomNumberOnAnimatorTest, TheIdleRandomsRepeatUnderTheSameEffectSeed) {
    // What a seeded play-through sees of one figure: its cycle offset, then some frames of idle numbers.
    auto run = [](std::uint32_t seed) {
        EffectRandom::Seed(seed);
        Engine::World world;
        IdleFigure figure(world);
        auto& animator = *figure.Model;
        auto& random = *figure.Random;
        SetRandomCycleOffset{}.OnStateEnter(animator, animator.CurrentState());
        std::vector<float> seen{animator.GetFloat("RandomCycleOffset")};
        world.RunFrame(1.0 / 30.0, false);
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

}  // namespace
}  // namespace Zentor::Tidereach::Game
