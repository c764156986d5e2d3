/*
 * Runs the clips that move a character, an object or a weapon, and checks where each ends up and
 * which damage and shake cues go out. The fixture builds a figure with a view, an animator and a
 * target chooser. A test places targets, locators or nodes, plays its clips, and moves the time by
 * scrubbing or by frames. Cues gather in one list until TakeCues empties it, so each check covers
 * only what came since the last.
 */
#include "presentation/timelines/CharacterMotionClips.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "presentation/camera/CameraMessages.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/effects/MotionComponents.h"
#include "presentation/timelines/TimelineChooser.h"
#include "presentation/timelines/TimelineTestKit.h"
#include "presentation/widgets/RotateTowardsCamera.h"

namespace Zentor::Tidereach::Game {
namespace {

// Compares each axis within 0.001, as blended positions and turned vectors seldom come out exact
// in floats.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CharacterMotionClipsTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        Hub->Subscribe<TriggerCameraShakeMessage>([this](const TriggerCameraShakeMessage& message) {
            // std::to_string turns 0.5 into 0.500000, and the first three characters leave 0.5.
            // Shakes join the damage cues in one list, so a test can check their order.
            Cues.push_back("shake " + std::to_string(message.Strength).substr(0, 3));
        });
        auto& root = GameWorld->CreateObject("Hero");
        auto& model = GameWorld->CreateObject("Model", &root);
        model.AddComponent<Engine::Animator>();
        GameWorld->CreateObject("Reference", &model).AddComponent<RotateTowardsCamera>();
        root.AddComponent<TimelineChooser>();
        View = &root.AddComponent<CharacterView>();
        View->AutoSetup();
        // This set-up adds no director by name, so it is looked up only after the components are
        // in and AutoSetup has run.
        Director = root.GetComponent<Engine::PlayableDirector>();
        // The clips move the parent of the character root, so the position checks read this
        // object.
        Model = View->CharacterRoot()->Parent();
    }

    // Lets a test place a locator the view holds by handle. The handle must be set, as it is
    // dereferenced unchecked.
    Engine::GameObject& Locator(const Engine::Handle<CharacterViewLocator>& locator) {
        return locator->GetGameObject();
    }

    /// Three targets along x at 2, 4 and 6.
    void GiveTargets(int count) {
        TargetViewList targets;
        for (int index = 0; index < count; ++index) {
            auto& target = GameWorld->CreateObject("Target" + std::to_string(index));
            target.GetTransform().LocalPosition = {2.0f * static_cast<float>(index + 1), 0.0f, 0.0f};
            targets.emplace_back(&target.AddComponent<PreviewCharacterView>());
        }
        // The list order gives the numbers in the cues: the target at x 2 is 0, the one at x 6 is
        // 2.
        View->GetGameObject().GetComponent<TimelineChooser>()->SetTargets(std::move(targets));
    }

    void Play(const std::string& clip) {
        Director->Play(Build(R"({"Name": "Motion", "Tracks": [{"Type": "PlayableTrack", "Name": "Clips", "Clips": [)" +
                             clip + "]}]}"));
    }
    void At(double seconds) {
        Director->SetTime(seconds);
        Director->Evaluate();
    }

    CharacterView* View = nullptr;
    Engine::PlayableDirector* Director = nullptr;
    Engine::GameObject* Model = nullptr;
};

TEST_F(CharacterMotionClipsTest, TheSweepHitsEachTargetOnceInOrderAsItReachesIt) {
    GiveTargets(3);
    // _moveOverTargets is keyed to the time, so each scrub lands on one value.
    Play(R"({"Type": "SweepByMultipleCharactersAsset", "Start": 0, "Duration": 10, "Settings": {"Template": {
        "_dealingDamage": true, "_cameraShakeStrength": 0.5, "_cameraShakeDuration": 0.2, "_approachTargets": 1}},
        "Keys": [{"Field": "_moveOverTargets", "Keys": [{"Time": 0, "Value": 0, "OutTangent": 0.1},
                                                       {"Time": 10, "Value": 1, "InTangent": 0.1}]}]})");
    struct Step {
        double Time;
        std::vector<std::string> Cues;
    };
    // The steps share one playing clip, so their order matters. The curve is time / 10: 5.0 is the
    // middle of the row, the second target. The last target is hit at 0.95 but not at 0.94, so one
    // counts as reached slightly before the figure stands on it. The final step goes back to 0.2
    // and must not send a hit again.
    const Step steps[] = {
        {0.0, {"damage 0", "shake 0.5"}},
        {5.0, {"damage 1", "shake 0.5"}},
        {9.4, {}},
        {9.5, {"damage 2", "shake 0.5"}},
        {2.0, {}},
    };
    for (const auto& [time, cues] : steps) {
        At(time);
        EXPECT_EQ(TakeCues(), cues) << time;
    }
    ExpectNear(Model->GetTransform().Position(), {2.8f, 0.0f, 0.0f});  // a fifth of the way from the first to the last
}

TEST_F(CharacterMotionClipsTest, ASweepCurvePastTheEndsStaysOnTheRow) {
    GiveTargets(3);
    Play(R"({"Type": "SweepByMultipleCharactersAsset", "Start": 0, "Duration": 2, "Settings": {"Template": {
        "_dealingDamage": true, "_approachTargets": 1}},
        "Keys": [{"Field": "_moveOverTargets", "Keys": [{"Time": 0, "Value": -0.5, "OutTangent": 1},
                                                       {"Time": 2, "Value": 1.5, "InTangent": 1}]}]})");
    // The curve gives -0.4 here, which is held at 0, the first target.
    At(0.1);
    EXPECT_EQ(TakeCues(), std::vector<std::string>{"damage 0"});
    ExpectNear(Model->GetTransform().Position(), {2.0f, 0.0f, 0.0f});
    // The curve gives 1.4, held at 1, the last target. The scrub skips the middle one, and damage
    // 1 is not sent late.
    At(1.9);
    EXPECT_EQ(TakeCues(), std::vector<std::string>{"damage 2"});
    ExpectNear(Model->GetTransform().Position(), {6.0f, 0.0f, 0.0f});
}

TEST_F(CharacterMotionClipsTest, ASweepWithOneTargetApproachesItAndQuietOnesOnlyMove) {
    GiveTargets(1);
    Play(R"({"Type": "SweepByMultipleCharactersAsset", "Start": 0, "Duration": 1, "Settings": {"Template": {
        "_moveOverTargets": 0.7, "_approachTargets": 0.5}}})");
    // With one target there is no row to cross, so the 0.7 plays no part: half of the way from 0
    // to 2 is 1.
    At(0.5);
    EXPECT_TRUE(TakeCues().empty());
    ExpectNear(Model->GetTransform().Position(), {1.0f, 0.0f, 0.0f});
    View->GetGameObject().GetComponent<TimelineChooser>()->SetTargets(TargetViewList{});
    // Put back to zero by hand, so that a move made with an empty target list would show.
    Model->GetTransform().LocalPosition = glm::vec3(0.0f);
    At(0.6);
    ExpectNear(Model->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(CharacterMotionClipsTest, TheLandingLeapsFromTheStartToTheTargetAndOnToItsPlace) {
    Locator(View->Locators().LandingSkillStartLocator).GetTransform().LocalPosition = {-8.0f, 0.0f, 0.0f};
    Locator(View->Locators().TargetLocator).GetTransform().LocalPosition = {4.0f, 0.0f, 0.0f};
    Play(R"({"Type": "LandingSkillAsset", "Start": 0, "Duration": 1,
        "Keys": [{"Field": "_movement", "Keys": [{"Time": 0, "Value": 0, "OutTangent": 1},
                                                {"Time": 1, "Value": 1, "InTangent": 1}]},
                 {"Field": "_additionalMovement.y", "Keys": [{"Time": 0, "Value": 1}]}]})");
    struct Case {
        double Movement;
        glm::vec3 Expected;
    };
    // The curve equals the time, so one number serves as both. The first half goes from the start
    // locator at -8 to the target at 4, the second from there to the figure's own place at 0. So
    // 0.25 is halfway along the first leg, -2, and 0.75 halfway along the second, 2. The extra
    // height of 1 is added whole at each point.
    for (auto [movement, expected] :
         {Case{0.25, {-2.0f, 1.0f, 0.0f}}, Case{0.5, {4.0f, 1.0f, 0.0f}}, Case{0.75, {2.0f, 1.0f, 0.0f}}}) {
        At(movement);
        ExpectNear(Model->GetTransform().Position(), expected);
    }
}

TEST_F(CharacterMotionClipsTest, TheLungeStopsItsDistanceShortOfTheTarget) {
    Locator(View->Locators().TargetLocator).GetTransform().LocalPosition = {6.0f, 0.0f, 0.0f};
    Play(R"({"Type": "MoveToOtherCharacterAsset", "Start": 0, "Duration": 1, "Settings": {"DistanceToTarget": 2,
        "UseRotation": true}, "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 1}]},
                                       {"Field": "rotate", "Keys": [{"Time": 0, "Value": 1}]}]})");
    At(0.5);
    // The target's 6 less the distance of 2 leaves x 4.
    ExpectNear(Model->GetTransform().LocalPosition, {4.0f, 0.0f, 0.0f});
    // Figures face -z: turned to the target, their back is to the room's start.
    ExpectNear(Model->GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f), {1.0f, 0.0f, 0.0f});
}

TEST_F(CharacterMotionClipsTest, AMovedObjectSnapsHomeWhileUnaffected) {
    auto& spear = GameWorld->CreateObject("Spear", View->CharacterRoot());
    auto& moved = spear.AddComponent<TimelineMovedObject>();
    spear.GetTransform().LocalPosition = {1.0f, 2.0f, 3.0f};
    Locator(View->Locators().TargetLocator).GetTransform().LocalPosition = {6.0f, 0.0f, 0.0f};
    Director->SetReferenceValue("spear", &spear);
    // The curve stays at 0 until 0.5, then climbs to 0.5 within a hundredth of a second, so one
    // clip shows both the unaffected and the affected state.
    Play(R"({"Type": "MoveObjectToOtherCharacterAsset", "Start": 0, "Duration": 1, "Settings": {
        "target": {"Key": "spear"}, "DistanceToTarget": 1, "ZeroTranformWhenUnaffected": true},
        "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 0}, {"Time": 0.5, "Value": 0},
                                            {"Time": 0.51, "Value": 0.5}]}]})");
    At(0.25);
    ExpectNear(spear.GetTransform().LocalPosition, glm::vec3(0.0f));
    At(0.75);
    EXPECT_NEAR(moved.Lerp(), 0.5f, 1e-4f);
}

// Off by default, the weapon goes to a world node placed beforehand; with PlaceWorldNodeAtStart it is let go where
// it was as the clip started.
TEST_F(CharacterMotionClipsTest, AWeaponGoesToItsPlacedWorldNodeUnlessTheClipPutsTheNodeAtTheWeapon) {
    auto& blade = GameWorld->CreateObject("Blade", Model);
    blade.GetTransform().LocalPosition = {0.5f, 1.0f, 0.0f};
    auto& node = GameWorld->CreateObject("WeaponWorldR");
    const auto& type = Types.Get("CharacterWeaponController");
    auto& controller = *View->Components().WeaponController;
    type.SetField(controller, "_rightWeapon._weaponNode", Engine::ObjectReference{Engine::Handle(blade)});
    type.SetField(controller, "_rightWeapon._worldNode", Engine::ObjectReference{Engine::Handle(node)});
    struct Case {
        bool PlaceAtStart;
        glm::vec3 Expected;
    };
    for (const auto& [placeAtStart, expected] : {Case{false, {6.0f, 2.0f, 0.0f}}, Case{true, {0.5f, 1.0f, 0.0f}}}) {
        // Set on each pass, because a clip with PlaceWorldNodeAtStart moves the node.
        node.GetTransform().LocalPosition = {6.0f, 2.0f, 0.0f};  // where a throw should land
        // fmt reads doubled braces as literal ones. The single pair takes the bool, which prints
        // as true or false and so is valid JSON.
        Play(fmt::format(R"({{"Type": "WeaponControlAsset", "Start": 0, "Duration": 1, "Settings": {{
            "PlaceWorldNodeAtStart": {}, "Template": {{"value": 1}}}}}})",
                         placeAtStart));
        RunFor(0.5, 0.1);
        ExpectNear(blade.GetTransform().Position(), expected);
        ExpectNear(node.GetTransform().Position(), expected);
        Director->Stop();
        // A weight of 0 towards the world returns the blade to the hand. The next case needs this,
        // since it expects the blade where it was when the clip started.
        controller.LerpTowardsWorld(true, 0.0f);
        Frame();
        ExpectNear(blade.GetTransform().Position(), {0.5f, 1.0f, 0.0f});  // back in the hand
    }
}

TEST_F(CharacterMotionClipsTest, ClipsOnAFigureWithoutAViewDoNothing) {
    auto& prop = GameWorld->CreateObject("Prop");
    auto& director = MakeDirector(prop);
    director.Play(Build(R"({"Name": "Bare", "Tracks": [{"Type": "PlayableTrack", "Name": "Clips", "Clips": [
        {"Type": "SweepByMultipleCharactersAsset", "Start": 0, "Duration": 1, "Settings": {"Template": {
         "_dealingDamage": true}}},
        {"Type": "LandingSkillAsset", "Start": 0, "Duration": 1},
        {"Type": "MoveToOtherCharacterAsset", "Start": 0, "Duration": 1},
        {"Type": "WeaponControlAsset", "Start": 0, "Duration": 1},
        {"Type": "WeaponVisibilityAsset", "Start": 0, "Duration": 1}]}]})"));
    // Runs past the clips' end at 1, so that starting, playing and ending are all covered without
    // a CharacterView.
    RunFor(1.5, 0.1);
    EXPECT_TRUE(TakeCues().empty());
    EXPECT_EQ(prop.GetTransform().Position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
