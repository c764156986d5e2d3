/*
 * Tests components that write material values, give pictures their own material, move objects and
 * fire animator triggers. Most of them act when the world updates, so a test sets fields, runs
 * frames and then looks at the result; SetValue and Initialize act at once. Several tests share
 * one material between pictures and use it to see how far a write reaches. The motion tests count
 * frames, because the share of the way is taken anew in each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/core/WorldFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/UiImage.h"
#include "presentation/effects/MaterialProperties.h"
#include "presentation/effects/MotionComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

class MaterialAndMotionTest : public Engine::Testing::WorldFixture {
protected:
    // T may be either picture component, as both have a CustomMaterial. The pointer is shared, not
    // the material copied, so pictures given the same one see each other's changes.
    template <class T>
    T& Picture(const std::string& name, std::shared_ptr<Engine::Material> material) {
        auto& object = GameWorld->CreateObject(name);
        auto& picture = object.AddComponent<T>();
        picture.CustomMaterial = std::move(material);
        return picture;
    }

    /// Materials need the shaders, and so the shared hidden window.
    static std::shared_ptr<Engine::Material> UiMaterial() {
        Engine::Testing::SharedGraphics();
        return std::make_shared<Engine::Material>("UI");
    }
};

TEST_F(MaterialAndMotionTest, MaterialPropertiesWritesEveryEntryInListOrder) {
    auto shared = UiMaterial();
    auto& card = Picture<Engine::UiImage>("Card", shared);
    auto& frame = Picture<Engine::TextureImage>("Frame", shared);
    auto& properties = GameWorld->CreateObject("Driver").AddComponent<MaterialProperties>();
    // An entry holds a list of UI images, a list of texture images and a property name. Here _Burn
    // goes through both pictures and _Tint through the card alone.
    properties._normalizedRangeProperties = {{{card}, {frame}, "_Burn"}, {{card}, {}, "_Tint"}};

    properties.SetValue(0.75f);
    EXPECT_FLOAT_EQ(properties.Value(), 0.75f);
    EXPECT_FLOAT_EQ(shared->Properties.GetFloat("_Burn"), 0.75f);
    EXPECT_FLOAT_EQ(shared->Properties.GetFloat("_Tint"), 0.75f);

    // A picture destroyed meanwhile is skipped; the others still get the value.
    GameWorld->Destroy(card.GetGameObject());
    // The frame lets the destruction take effect before the next write. After it _Burn can still
    // arrive through the frame picture, while _Tint has no picture left and is not checked.
    RunFrames(1);
    properties.SetValue(0.25f);
    EXPECT_FLOAT_EQ(shared->Properties.GetFloat("_Burn"), 0.25f);
}

TEST_F(MaterialAndMotionTest, MaterialSplitGivesOnlyItsPicturesAPrivateCopy) {
    auto shared = UiMaterial();
    auto& first = Picture<Engine::TextureImage>("First", shared);
    auto& second = Picture<Engine::TextureImage>("Second", shared);
    auto& bystander = Picture<Engine::UiImage>("Bystander", shared);
    auto& split = GameWorld->CreateObject("Split").AddComponent<UiMaterialSplit>();
    split._rawImages = {first, second};

    split.Initialize();
    // These compare pointers: the two listed pictures must leave the shared material yet end up on
    // one common copy, not a copy each.
    EXPECT_NE(first.CustomMaterial, shared);
    EXPECT_EQ(first.CustomMaterial, second.CustomMaterial);
    EXPECT_EQ(bystander.CustomMaterial, shared);

    // A write to the copy must not show in the original, so the property values have to be
    // separate as well as the material object.
    first.CustomMaterial->Properties.SetFloat("_Burn", 1.0f);
    EXPECT_FALSE(shared->Properties.Has("_Burn"));
}

TEST_F(MaterialAndMotionTest, TimelineMovedObjectCoversItsShareOfTheWayEachFrame) {
    auto& pose = GameWorld->CreateObject("Pose");
    auto& moved = GameWorld->CreateObject("Moved").AddComponent<TimelineMovedObject>();
    moved._timelineObject = pose;
    moved.SetTimeLineObjectValues({8.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {3.0f, 3.0f, 3.0f});
    auto& transform = moved.GetGameObject().GetTransform();

    RunFrames(1);
    EXPECT_FLOAT_EQ(transform.Position().x, 0.0f);  // _lerp 0 leaves it alone

    moved.SetLerp(0.5f);
    RunFrames(1);
    // Half of the remaining way is covered per frame, not half of the whole: x goes 0, 4, 6
    // towards 8, and the scale goes from 1 to 2 towards 3.
    EXPECT_FLOAT_EQ(transform.Position().x, 4.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale.x, 2.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(transform.Position().x, 6.0f);

    // A share of 1 covers whatever is left, so the object lands on the goal in one frame from x =
    // 6.
    moved.SetLerp(1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(transform.Position().x, 8.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale.z, 3.0f);
}

TEST_F(MaterialAndMotionTest, LaggingMovementClosesOnItsTargetWithoutOvershooting) {
    auto& target = GameWorld->CreateObject("Target");
    target.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    auto& follower = GameWorld->CreateObject("Follower").AddComponent<LaggingMovement>();
    follower.target = target;
    float last = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        float x = follower.GetGameObject().GetTransform().Position().x;
        // Checking each frame catches a step back or past the target that the end position alone
        // would not show.
        EXPECT_GE(x, last);
        EXPECT_LE(x, 10.0f);
        last = x;
    }
    EXPECT_NEAR(last, 10.0f, 0.05f);
}

TEST_F(MaterialAndMotionTest, SetAnimationNamesTheTriggersTheFiguresKnow) {
    using Animation = SetAnimation::Animation;
    EXPECT_EQ(SetAnimation::TriggerName(Animation::Hurt), "HurtTrigger");
    EXPECT_EQ(SetAnimation::TriggerName(Animation::Ability_3), "Ability_3Trigger");
    // The enum spells it Incapacited but the trigger reads Incapacitated, so the trigger name
    // cannot be made from the enum name alone.
    EXPECT_EQ(SetAnimation::TriggerName(Animation::Incapacited), "IncapacitatedTrigger");
    EXPECT_EQ(SetAnimation::TriggerName(Animation::IdleStand_Touch), "IdleStand_TouchTrigger");
    EXPECT_EQ(SetAnimation::TriggerName(Animation::Revive), "ReviveTrigger");
    // A value cast from a bare number must still yield a trigger name.
    EXPECT_EQ(SetAnimation::TriggerName(static_cast<Animation>(40)), "BuffTrigger");
}

TEST_F(MaterialAndMotionTest, SetAnimationFiresOneTriggerEachTimePlayIsTicked) {
    Engine::AnimatorControllerData data{.Name = "Figure"};
    data.Parameters.push_back({.Name = "IncapacitatedTrigger", .Type = Engine::ParameterType::Trigger});
    Engine::AnimatorLayerData layer{.Name = "Body"};
    layer.States = {{.Name = "Idle"}, {.Name = "Down"}};
    // The transition starts from any state and has no duration, so Down is reached without a
    // blend. No transition leads back, which is why the test returns to Idle by hand.
    layer.AnyStateTransitions.push_back(
        {.To = "Down", .Conditions = {{.Parameter = "IncapacitatedTrigger"}}, .Duration = 0});
    data.Layers = {layer};
    auto& figure = GameWorld->CreateObject("Figure");
    auto& animator = figure.AddComponent<Engine::Animator>();
    animator.SetController(std::make_shared<const Engine::AnimatorController>(data));
    auto& tool = GameWorld->CreateObject("Tool").AddComponent<SetAnimation>();
    tool.model = &figure;
    tool.anim = SetAnimation::Animation::Incapacited;

    RunFrames(10);
    EXPECT_EQ(animator.CurrentState().Name, "Idle") << "nothing until Play is ticked";
    tool.Play = true;
    // Two frames give the tool time to set the trigger and the animator time to act on it,
    // whichever updates first.
    RunFrames(2);
    EXPECT_FALSE(tool.Play) << "the switch springs back";
    EXPECT_EQ(tool.animator.Get(), &animator);
    EXPECT_EQ(animator.CurrentState().Name, "Down");
    // Since the transition also leaves Idle, a trigger still set would pull the figure down again
    // within these ten frames.
    animator.Play("Idle");
    RunFrames(10);
    EXPECT_EQ(animator.CurrentState().Name, "Idle") << "one tick, one trigger: none is left to fire again";

    // Without an animator on the model a tick only warns.
    tool.model = &GameWorld->CreateObject("NoAnimator");
    tool.Play = true;
    RunFrames(2);
    EXPECT_FALSE(tool.Play);
    EXPECT_EQ(tool.animator.Get(), nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
