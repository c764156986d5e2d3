/*
 * Plays small JSON timelines on a director and checks what their clips do to object transforms.
 * Each test starts with a new Prop carrying a director, sets a pose and any references, calls Play
 * with a built timeline, and then jumps to a time with At or lets frames run. Clips on a tween
 * track change the director's own object, while object control clips find theirs through reference
 * keys, which the tests set before Play. The order of the At calls matters, because some clips
 * take their start from the pose they find.
 */
#include "presentation/timelines/TweenClips.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Tween.h"

#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

// Compares axis by axis, so a failure names the component that is off. The tolerance of 1e-4
// leaves room for float rounding in the blends; tests that need the exact target use EXPECT_EQ
// instead.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TweenClipsTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        // Has to come first: the world used on the next line is the base fixture's.
        TimelineFixture::SetUp();
        Owner = &GameWorld->CreateObject("Prop");
        Director = &MakeDirector(*Owner);
    }

    /// The director's time moved to seconds and evaluated there, as a scrubbing tool does.
    void At(double seconds) {
        Director->SetTime(seconds);
        Director->Evaluate();
    }

    // Neither pointer owns anything; both are taken from references that the world and the fixture
    // hand out.
    Engine::GameObject* Owner = nullptr;
    Engine::PlayableDirector* Director = nullptr;
};

TEST_F(TweenClipsTest, AScaleClipFollowsTheClipsTimeBothWaysAndEndsExactlyOnItsTarget) {
    Director->Play(Build(R"({"Name": "Grow", "Tracks": [{"Type": "TweenTrack", "Name": "Tween", "Clips": [
        {"Type": "TweenScaleAsset", "Start": 0, "Duration": 2, "Settings": {"_original": [1, 1, 1],
         "_target": [2, 2, 2], "_easingFunction": "Linear"}}]}]})"));
    // From 1 to 2 over two seconds the linear scale at time t is 1 + t / 2, so 1.5 at 1.0 and 1.8
    // at 1.6. Going back to 0.4 must give 1.2, which a clip that added up steps would miss.
    At(1.0);
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(1.5f));
    At(1.6);
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(1.8f));
    At(0.4);
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(1.2f));
    // Three more seconds from 0.4 go past the clip's end at 2. The comparison after it is exact,
    // so the clip has to write its target itself and not just the last sample before the end.
    RunFor(3.0, 0.25);
    EXPECT_EQ(Owner->GetTransform().LocalScale, glm::vec3(2.0f));
}

TEST_F(TweenClipsTest, TheLastSampleOfAClipWhoseLengthRoundsDownAsAFloatLandsOnTheTargetAndEndsTheTween) {
    // As a float, 0.9 is about 0.89999998, just short of the double that At receives. A last
    // sample judged against the wrong one of the two could stop short of the target or leave the
    // tween running.
    for (const double length : {0.9, 0.45, 0.3}) {
        SCOPED_TRACE(length);
        // Without the reset, a round whose clip did nothing would find the target of the round
        // before still in place and pass.
        Owner->GetTransform().LocalPosition = {};
        Director->Play(Build(
            R"({"Name": "Slide", "Tracks": [{"Type": "TweenTrack", "Name": "Tween", "Clips": [
            {"Type": "TweenLocalPositionAsset", "Start": 0, "Duration": )" +
            std::to_string(length) +
            R"(, "Settings": {"_original": [0, 0, 0], "_target": [3, 7, 5], "_easingFunction": "OutQuad"}}]}]})"));
        // The sample halfway gets the tween going, so the next one, exactly at the end, is the one
        // that has to finish it.
        At(length / 2.0);
        At(length);
        EXPECT_EQ(Owner->GetTransform().LocalPosition, glm::vec3(3.0f, 7.0f, 5.0f));
        // Kill serves as a probe here: a result of 0 shows that no tween was left on the
        // transform.
        EXPECT_EQ(Engine::Tweens::Kill(&Owner->GetTransform()), 0) << "the clip's tween outlived its end";
    }
}

TEST_F(TweenClipsTest, ARelativeMoveStartsWhereTheObjectIsAndAnAbsoluteOneJumpsToItsOriginal) {
    struct Case {
        bool Relative;
        glm::vec3 Halfway;
    };
    // Relative changes the start only, not the target. From (0, 1, 0) to (2, 1, 0) halfway is (1,
    // 1, 0); adding the target to the start would give (1, 1.5, 0). The absolute move runs from
    // (0, 0, 0), so halfway is (1, 0.5, 0).
    for (auto [relative, halfway] : {Case{true, {1.0f, 1.0f, 0.0f}}, Case{false, {1.0f, 0.5f, 0.0f}}}) {
        Owner->GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
        Director->Stop();
        Director->Play(Build(std::string(R"({"Name": "Slide", "Tracks": [{"Type": "TweenTrack", "Name": "Tween",
            "Clips": [{"Type": "TweenLocalPositionAsset", "Start": 0, "Duration": 1, "Settings": {
            "_isRelativePosition": )") +
                             (relative ? "true" : "false") +
                             R"(, "_original": [0, 0, 0], "_target": [2, 1, 0], "_easingFunction": "Linear"}}]}]})"));
        // Entering the clip at 0 lets the relative move take its start from the pose set above,
        // before the halfway sample.
        At(0.0);
        At(0.5);
        ExpectNear(Owner->GetTransform().LocalPosition, halfway);
    }
}

TEST_F(TweenClipsTest, ACustomCurveWithTwoKeysReplacesTheEasing) {
    // A curve that stays at 0 until the end: the object holds its start until the clip is over.
    Director->Play(Build(R"({"Name": "Snap", "Tracks": [{"Type": "TweenTrack", "Name": "Tween", "Clips": [
        {"Type": "TweenLocalPositionAsset", "Start": 0, "Duration": 1, "Settings": {"_original": [0, 0, 0],
         "_target": [4, 0, 0], "_easingFunction": "OutQuad",
         "_customEasingFunction": [{"Time": 0, "Value": 0}, {"Time": 0.99, "Value": 0}, {"Time": 1, "Value": 1}]}}]}]})"));
    // OutQuad would have the object at 4 * 0.75 = 3 by now. The key at 0.99 holds the curve at 0
    // up to there, so x is still 0.
    At(0.0);
    At(0.5);
    ExpectNear(Owner->GetTransform().LocalPosition, glm::vec3(0.0f));
}

TEST_F(TweenClipsTest, AStartPoseSetsOnlyWhatItsFlagsNameOncePerPlay) {
    Owner->GetTransform().LocalPosition = {3.0f, 0.0f, 0.0f};
    Director->Play(Build(R"({"Name": "Pose", "Tracks": [{"Type": "TweenTrack", "Name": "Tween", "Clips": [
        {"Type": "TweenStartAsset", "Start": 0, "Duration": 1, "Settings": {"_setScale": true,
         "_scale": [0.5, 0.5, 0.5], "_localPosition": [9, 9, 9]}}]}]})"));
    // The clip also carries a position of (9, 9, 9), but only _setScale is set, so the object
    // stays at x = 3.
    Frame();
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(0.5f));
    ExpectNear(Owner->GetTransform().LocalPosition, {3.0f, 0.0f, 0.0f});
    // The scale is changed by hand within the same play. A clip that wrote its pose on every frame
    // would put 0.5 back on the next one.
    Owner->GetTransform().LocalScale = glm::vec3(1.0f);
    Frame();
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(1.0f));
    // Stopping and playing the same timeline counts as a new play, so the pose is applied again
    // over the scale of 1.
    Director->Stop();
    Director->Play();
    Frame();
    ExpectNear(Owner->GetTransform().LocalScale, glm::vec3(0.5f));
}

TEST_F(TweenClipsTest, ObjectClipsBlendBetweenTheirReferencesAndDoNothingWithOneMissing) {
    auto& from = GameWorld->CreateObject("From");
    auto& to = GameWorld->CreateObject("To");
    from.GetTransform().LocalPosition = {0.0f, 0.0f, 0.0f};
    to.GetTransform().LocalPosition = {4.0f, 2.0f, 0.0f};
    to.GetTransform().LocalScale = glm::vec3(3.0f);
    to.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& moved = GameWorld->CreateObject("Moved");
    Director->SetReferenceValue("moved", &moved);
    Director->SetReferenceValue("from", &from);
    Director->SetReferenceValue("to", &to);
    Director->Play(Build(R"({"Name": "Between", "Tracks": [{"Type": "ObjectControlTrack", "Name": "Objects", "Clips": [
        {"Type": "TweenTransformAsset", "Start": 0, "Duration": 1, "Settings": {"affectedObject": {"Key": "moved"},
         "originalPosition": {"Key": "from"}, "targetPosition": {"Key": "to"}},
         "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 0.5}]}]},
        {"Type": "TweenPositionAsset", "Start": 1, "Duration": 1, "Settings": {"affectedObject": {"Key": "moved"},
         "originalPosition": {"Key": "from"}, "targetPosition": {"Key": "nowhere"}},
         "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 1}]}]}]}]})"));
    // A single key holds the blend at 0.5 for the whole clip. Position, scale and yaw are each
    // halfway: (4, 2, 0) gives (2, 1, 0), scales 1 and 3 give 2, and 0 and 90 degrees give 45.
    At(0.5);
    ExpectNear(moved.GetTransform().Position(), {2.0f, 1.0f, 0.0f});
    ExpectNear(moved.GetTransform().LocalScale, glm::vec3(2.0f));
    EXPECT_NEAR(moved.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
    // The second clip is active with a blend of 1, but no reference was set under "nowhere". The
    // object keeps what the first clip left; a missing target read as the origin would have moved
    // it to (0, 0, 0).
    At(1.5);
    ExpectNear(moved.GetTransform().Position(), {2.0f, 1.0f, 0.0f});
}

TEST_F(TweenClipsTest, TheParentConstraintSwapsParentsWithoutAJump) {
    auto& home = GameWorld->CreateObject("Home");
    auto& hand = GameWorld->CreateObject("Hand");
    hand.GetTransform().LocalPosition = {5.0f, 1.0f, 0.0f};
    auto& sword = GameWorld->CreateObject("Sword", &home);
    sword.GetTransform().LocalPosition = {1.0f, 0.0f, 0.0f};
    Director->SetReferenceValue("sword", &sword);
    Director->SetReferenceValue("home", &home);
    Director->SetReferenceValue("hand", &hand);
    Director->Play(Build(R"({"Name": "Grab", "Tracks": [{"Type": "ObjectControlTrack", "Name": "Objects", "Clips": [
        {"Type": "ParentConstraintAsset", "Start": 0, "Duration": 2, "Settings": {"affectedObject": {"Key": "sword"},
         "originalParent": {"Key": "home"}, "targetParent": {"Key": "hand"}},
         "Keys": [{"Field": "active", "Keys": [{"Time": 0, "Value": 1}, {"Time": 0.99, "Value": 1},
                                               {"Time": 1, "Value": 0}]}]}]}]})"));
    // Under the hand at (5, 1, 0) the sword needs a local position of (-4, -1, 0) to stay at (1,
    // 0, 0) in the world. Keeping the old local position would make it jump to (6, 1, 0).
    At(0.5);
    EXPECT_EQ(sword.Parent(), &hand);
    ExpectNear(sword.GetTransform().Position(), {1.0f, 0.0f, 0.0f});
    // Moving the hand by 1 along x carries the sword from x = 1 to x = 2, which shows that it
    // really hangs there.
    hand.GetTransform().LocalPosition = {6.0f, 1.0f, 0.0f};
    // Key times count in seconds of the clip, so 1.5 lies past the key that sets active to 0. The
    // sword returns to its home but keeps (2, 0, 0), where the hand brought it, and not the place
    // it started from.
    At(1.5);
    EXPECT_EQ(sword.Parent(), &home);
    ExpectNear(sword.GetTransform().Position(), {2.0f, 0.0f, 0.0f});
}

TEST_F(TweenClipsTest, TheLookAtBlendsFromTheNeutralRotation) {
    auto& head = GameWorld->CreateObject("Head");
    auto& target = GameWorld->CreateObject("Target");
    target.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    auto& neutral = GameWorld->CreateObject("Neutral");
    Director->SetReferenceValue("head", &head);
    Director->SetReferenceValue("target", &target);
    Director->SetReferenceValue("neutral", &neutral);
    Director->Play(Build(R"({"Name": "Look", "Tracks": [{"Type": "ObjectControlTrack", "Name": "Objects", "Clips": [
        {"Type": "LookAtPositionAsset", "Start": 0, "Duration": 1, "Settings": {"affectedObject": {"Key": "head"},
         "target": {"Key": "target"}, "neutralRotationObject": {"Key": "neutral"}},
         "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 1}]}]}]}]})"));
    // A blend of 1 is all target and no neutral rotation, so the head at the origin faces straight
    // along x towards (10, 0, 0).
    At(0.5);
    ExpectNear(head.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
