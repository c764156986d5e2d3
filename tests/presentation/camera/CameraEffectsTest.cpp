/*
 * Drives a camera rig and a follow camera with messages and checks animator states, layer weights
 * and the camera's transform after simulated time. Each test has its own messenger, registered as
 * a service before the test creates its components, because nothing hands it to them directly.
 * Most tests publish a message, advance the animator or run frames, then compare; the last one
 * lets a timeline clip send the message instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/World.h"
#include "engine/core/WorldFixture.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/camera/CameraEventReciever.h"
#include "presentation/camera/CameraFollow.h"
#include "presentation/camera/CameraFollowClip.h"
#include "presentation/effects/EffectsComponents.h"
#include "shell/messaging/MessengerService.h"

namespace Zentor::Tidereach::Game {
namespace {

class CameraEffectsTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
    }
    void TearDown() override {
        // The base teardown runs while the messenger is still registered, so components that end
        // with the world can still look it up. Clearing the service afterwards keeps this hub out
        // of the next test.
        WorldFixture::TearDown();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
    }

    /// A rig whose controller goes to a state named after each camera trigger, and on layer 1 to "Short" or "Long".
    Engine::Animator& MakeRig() {
        Engine::AnimatorControllerData data;
        data.Name = "TestRig";
        Engine::AnimatorLayerData moves{.Name = "Moves"};
        moves.States.push_back({.Name = "Neutral"});
        for (const char* trigger :
             {"CameraLeftTrigger", "CameraRightTrigger", "CameraIntroTrigger", "CameraLandingskillTrigger"}) {
            data.Parameters.push_back({.Name = trigger, .Type = Engine::ParameterType::Trigger});
            moves.States.push_back({.Name = trigger});
            // Starting from any state lets triggers follow one another without a way back to
            // Neutral, and a duration of 0 shows the new state after one short Advance.
            moves.AnyStateTransitions.push_back({.To = trigger, .Conditions = {{.Parameter = trigger}}, .Duration = 0});
        }
        // The layer starts at weight 0, so the weight a test reads later comes from the message.
        Engine::AnimatorLayerData shake{.Name = "Shake", .Weight = 0.0f};
        shake.States.push_back({.Name = "Still"});
        for (const char* trigger : {"CameraShakeShortTrigger", "CameraShakeLongTrigger"}) {
            data.Parameters.push_back({.Name = trigger, .Type = Engine::ParameterType::Trigger});
            shake.States.push_back({.Name = trigger});
            shake.AnyStateTransitions.push_back({.To = trigger, .Conditions = {{.Parameter = trigger}}, .Duration = 0});
        }
        data.Layers = {moves, shake};
        auto& rig = GameWorld->CreateObject("CameraRig");
        auto& animator = rig.AddComponent<Engine::Animator>();
        animator.SetController(std::make_shared<const Engine::AnimatorController>(data));
        // Added after the animator: a receiver on an object without one subscribes to nothing.
        rig.AddComponent<CameraEventReciever>();
        return animator;
    }

    CameraFollow& MakeCamera(const glm::vec3& position = {0.0f, 4.0f, -12.0f}) {
        auto& camera = GameWorld->CreateObject("Camera");
        camera.GetTransform().LocalPosition = position;
        auto& follow = camera.AddComponent<CameraFollow>();
        // These values keep the sums easy: with linear curves, a camera at (0, 4, -12) and a
        // target at (3, 1, 0) end at (0, 1, -6) after the 1 second of targeting.
        follow._scaledRotationalMovement = 0.5f;
        follow._scaledTransationalXMovement = 0.5f;
        follow._scaledTransationalYMovement = 1.0f;
        follow._targetingTime = 1.0f;
        follow._recenterTime = 0.5f;
        follow._targetingCurve = Engine::AnimationCurve::Linear();
        follow._recenterCurve = Engine::AnimationCurve::Linear();
        return follow;
    }

    Engine::GameObject& MakeTarget(const glm::vec3& position) {
        auto& target = GameWorld->CreateObject("Target");
        target.GetTransform().LocalPosition = position;
        return target;
    }

    std::shared_ptr<MessengerService> Hub;
};

TEST_F(CameraEffectsTest, ShakesPickTheirLengthByDurationAndWeighTheShakeLayer) {
    struct Case {
        float Duration;
        float Strength;
        const char* State;
    };
    // The limit belongs to the short shake: 0.5 seconds is still Short, 0.51 is Long.
    for (const Case& shake : {Case{0.5f, 0.3f, "CameraShakeShortTrigger"}, Case{0.51f, 0.8f, "CameraShakeLongTrigger"},
                              Case{0.0f, 1.0f, "CameraShakeShortTrigger"}}) {
        auto& animator = MakeRig();
        Hub->Publish(TriggerCameraShakeMessage(shake.Strength, shake.Duration));
        animator.Advance(0.01f);
        EXPECT_EQ(animator.CurrentState(1).Name, shake.State) << shake.Duration;
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(CameraEventReciever::ShakeLayer), shake.Strength);
        // The old rig goes, and a frame runs, before the next is made, so that one receiver at a
        // time answers the hub.
        GameWorld->Destroy(animator.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CameraEffectsTest, CameraEventsFireTheTriggerOfTheirName) {
    auto& animator = MakeRig();
    for (auto type : {CameraEventType::CameraLeftTrigger, CameraEventType::CameraRightTrigger,
                      CameraEventType::CameraIntroTrigger, CameraEventType::CameraLandingskillTrigger}) {
        Hub->Publish(TriggerCameraEventMessage(type, 1.0f));
        animator.Advance(0.01f);
        // A value without a described name would give the empty string, which matches no state
        // here.
        EXPECT_EQ(animator.CurrentState(0).Name, boost::describe::enum_to_string(type, ""));
    }
}

TEST_F(CameraEffectsTest, ARigWithoutAnimatorListensToNothing) {
    auto& rig = GameWorld->CreateObject("BareRig");
    rig.AddComponent<CameraEventReciever>();
    EXPECT_EQ(Hub->SubscriptionCount(), 0u);
    Hub->Publish(TriggerCameraShakeMessage(1.0f, 1.0f));
}

TEST_F(CameraEffectsTest, FollowTurnsPartWayRisesToTheTargetAndKeepsItsNeutralX) {
    auto& follow = MakeCamera();
    auto& camera = follow.GetGameObject().GetTransform();
    auto& target = MakeTarget({3.0f, 1.0f, 0.0f});
    Hub->Publish(SetCameraFollowTargetMessage(target));
    RunFor(1.5, 1.0 / 30.0);

    EXPECT_FALSE(follow.IsMoving());
    glm::vec3 position = camera.Position();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);   // never towards the target's x
    EXPECT_NEAR(position.y, 1.0f, 1e-4f);   // power 1 x height movement 1: the target's height
    EXPECT_NEAR(position.z, -6.0f, 1e-4f);  // half-way along z
    // Half of the turn from the start towards the target's ground point, as seen from where the ease ends.
    glm::vec3 ground(3.0f, 0.0f, 0.0f);
    // Here ground - position is (3, -1, 6). The left-handed form is needed because the camera
    // looks along +z.
    glm::quat full = glm::quatLookAtLH(glm::normalize(ground - position), glm::vec3(0, 1, 0));
    glm::quat half = glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), full, 0.5f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), half)), 1.0f, 1e-3f);
}

TEST_F(CameraEffectsTest, NoTargetEasesBackToNeutralOverTheRecentreTime) {
    auto& follow = MakeCamera();
    auto& camera = follow.GetGameObject().GetTransform();
    auto& target = MakeTarget({3.0f, 1.0f, 0.0f});
    Hub->Publish(SetCameraFollowTargetMessage(target));
    // Half of the 1 second ease: the return starts from a camera that is still on its way.
    RunFor(0.5, 0.05);
    Hub->Publish(SetCameraFollowTargetMessage());
    EXPECT_FALSE(follow.Target());
    // After 0.25 of the 0.5 seconds the return is still running; the 0.3 seconds that follow take
    // it past its end.
    RunFor(0.25, 0.05);
    EXPECT_TRUE(follow.IsMoving());
    RunFor(0.3, 0.05);
    EXPECT_FALSE(follow.IsMoving());
    EXPECT_NEAR(glm::distance(camera.Position(), follow.NeutralPosition()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), follow.NeutralRotation())), 1.0f, 1e-5f);
}

TEST_F(CameraEffectsTest, ANewFollowStopsARunningReturnToNeutral) {
    auto& follow = MakeCamera();
    auto& camera = follow.GetGameObject().GetTransform();
    auto& first = MakeTarget({3.0f, 1.0f, 0.0f});
    Hub->Publish(SetCameraFollowTargetMessage(first));
    RunFor(1.0, 0.05);
    follow._recenterTime = 10.0f;  // a return that would still run for a long while
    Hub->Publish(SetCameraFollowTargetMessage());
    RunFrames(2, 0.05);
    auto& second = MakeTarget({-2.0f, 2.0f, 4.0f});
    Hub->Publish(SetCameraFollowTargetMessage(second));
    RunFor(1.5, 0.05);

    // Only the follow moved the camera: the return would have kept dragging it down towards the neutral height.
    EXPECT_FALSE(follow.IsMoving());
    // The height movement of 1 brings the camera to the second target's height, 2, whereas neutral
    // is at 4.
    EXPECT_NEAR(camera.Position().y, 2.0f, 1e-4f);
    glm::vec3 settled = camera.Position();
    // By the end of this run the return would be about 2.6 seconds into its 10, so if it were
    // still alive the camera would move.
    RunFor(1.0, 0.05);
    EXPECT_NEAR(glm::distance(camera.Position(), settled), 0.0f, 1e-5f);
}

TEST_F(CameraEffectsTest, AnInactiveCameraDropsFollowMessages) {
    auto& follow = MakeCamera();
    auto& target = MakeTarget({3.0f, 1.0f, 0.0f});
    auto& parent = GameWorld->CreateObject("Rig");
    follow.GetGameObject().SetParent(&parent);
    parent.SetActive(false);
    // Called directly, not through the hub, so that the handler's own check is tested whatever the
    // subscriptions are. The camera object itself is not switched off, its parent is.
    follow.SetnewFollowTarget(SetCameraFollowTargetMessage(target));
    EXPECT_FALSE(follow.Target());
    EXPECT_FALSE(follow.IsMoving());
}

TEST_F(CameraEffectsTest, ATargetDestroyedDuringTheEaseEndsTheFollowWhereItStands) {
    auto& follow = MakeCamera();
    auto& camera = follow.GetGameObject().GetTransform();
    auto& target = MakeTarget({3.0f, 1.0f, 0.0f});
    Hub->Publish(SetCameraFollowTargetMessage(target));
    RunFor(0.3, 0.05);
    GameWorld->Destroy(target);
    // Two frames let the follow notice the loss before the position is taken; from there the
    // camera neither goes on nor returns to neutral.
    RunFrames(2, 0.05);
    glm::vec3 stopped = camera.Position();
    RunFor(1.0, 0.05);
    EXPECT_FALSE(follow.IsMoving());
    EXPECT_NEAR(glm::distance(camera.Position(), stopped), 0.0f, 1e-6f);
}

TEST_F(CameraEffectsTest, TheFollowClipSendsItsTargetOrNeutralOnlyInTheRunningGame) {
    // The clip below names its type by a string, so the type has to be registered before a
    // director plays it.
    RegisterEffectsTimelineTypes(Engine::TimelineTypes::Shared());
    auto& follow = MakeCamera();
    auto& target = MakeTarget({3.0f, 1.0f, 0.0f});
    auto timeline = [](bool active) {
        Engine::TimelineData data;
        data.Name = active ? "FollowOn" : "FollowOff";
        // The clip covers 0.1 to 0.6 seconds, so a run of 0.3 ends inside it. Its target is a key,
        // which the director resolves through the reference value set under focus.
        Engine::TimelineClipData clip{.Type = "CameraFollowAsset", .Start = 0.1, .Duration = 0.5};
        clip.Settings = boost::json::object{{"target", boost::json::object{{"Key", "focus"}}}, {"_active", active}};
        data.Tracks.push_back({.Type = "PlayableTrack", .Name = "Camera", .Clips = {clip}});
        return std::make_shared<const Engine::TimelineAsset>(data);
    };
    auto& owner = GameWorld->CreateObject("Caster");
    auto& director = owner.AddComponent<Engine::PlayableDirector>();
    director.SetReferenceValue("focus", &target);

    director.Preview = true;
    director.Play(timeline(true));
    RunFor(0.3, 0.05);
    EXPECT_FALSE(follow.Target());

    director.Preview = false;
    director.Stop();
    director.Play(timeline(true));
    RunFor(0.3, 0.05);
    EXPECT_EQ(follow.Target().Get(), &target);

    director.Stop();
    // With _active false the clip asks for neutral, although its target key is still bound.
    director.Play(timeline(false));
    RunFor(0.3, 0.05);
    EXPECT_FALSE(follow.Target());
    // The clip began at 0.1, so about 0.2 of the 0.5 seconds of return have passed.
    EXPECT_TRUE(follow.IsMoving());  // back to neutral
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
