/*
 * Runs animators and single-clip animations in a world frame by frame and reads the outcome from
 * transforms, component fields, fired events and a log of state changes. Most tests build
 * controller data in code, attach it to a new object, advance the clock with RunFor or RunFrames
 * and compare the pose with curve values worked out by hand. The fixture points a global at the
 * running test's log before an animator is made, since the logging behaviour has no other way to
 * reach it. The last test needs no frames: it reads a controller from JSON and checks which broken
 * data its constructor refuses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/WorldFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {
namespace {

using Testing::Clip;
using Testing::Constant;
using Testing::Line;
using Testing::PositionCurve;

/// Writes "enter Name" and "exit Name" into the log of the test that runs.
std::vector<std::string>* StateLog = nullptr;

// Registered by type and named by string in the controller data, so the tests never hold an
// instance. What it hears goes out through StateLog, which must point at a live vector before an
// animator enters a state.
struct LoggingStateBehaviour : StateMachineBehaviour {
    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state) override {
        StateLog->push_back("enter " + std::string(state.Name));
    }
    void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& state) override {
        StateLog->push_back("exit " + std::string(state.Name));
    }
};

class AnimatorTest : public Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StateLog = &Log;
        // The registry is shared by the tests of one process, so the name is registered only by
        // the first of them to get here.
        if (!StateBehaviourTypes().Contains("LoggingStateBehaviour")) {
            StateBehaviourTypes().Register<LoggingStateBehaviour>("LoggingStateBehaviour");
        }
        Testing::RegisterKeyedPanel();
    }

    /// Idle (x = 0) and Wave (x = 10), one second each, with the given layers' transitions.
    static AnimatorControllerData TwoStates(std::vector<TransitionData> idleToWave,
                                            std::vector<TransitionData> anyState = {}) {
        AnimatorControllerData data;
        data.Name = "TwoStates";
        data.Parameters = {{"Go", ParameterType::Trigger, 0}, {"Flag", ParameterType::Bool, 0}};
        // Each clip holds x still, which makes x a direct reading of the blend: 0 is all Idle, 10
        // is all Wave, and 4 is a fade 40 percent done.
        data.Clips = {Clip("Idle", 1.0f, true, {PositionCurve("", Constant(0))}),
                      Clip("Wave", 1.0f, true, {PositionCurve("", Constant(10))})};
        std::vector<StateBehaviourData> logged = {{"LoggingStateBehaviour", {}}};
        // Idle stands first because the layer starts in its first state.
        data.Layers = {
            {"Base",
             LayerBlending::Override,
             1.0f,
             "",
             {{"Idle", "Idle", 1.0f, "", std::move(idleToWave), logged}, {"Wave", "Wave", 1.0f, "", {}, logged}},
             std::move(anyState)}};
        return data;
    }

    // The returned reference is good until the test destroys the object; the controller is held by
    // shared pointer, so the data passed in may go away.
    Animator& MakeAnimator(const AnimatorControllerData& data) {
        auto& object = GameWorld->CreateObject("Figure");
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(std::make_shared<const AnimatorController>(data));
        return animator;
    }

    static float X(Animator& animator) { return animator.GetGameObject().GetTransform().LocalPosition.x; }
};

TEST_F(AnimatorTest, ExitTimeStartsACrossFadeWhoseWeightsFollowTheClockAtAnyFrameRate) {
    TransitionData exit;
    exit.To = "Wave";
    // Idle lasts one second, so an exit time of 1 is the end of its first pass; the fade then
    // covers the time from 1.0 to 1.5 seconds.
    exit.HasExitTime = true;
    exit.ExitTime = 1.0f;
    exit.Duration = 0.5f;
    for (double frame : {1.0 / 30.0, 0.05, 0.2}) {
        auto& animator = MakeAnimator(TwoStates({exit}));
        // The world's clock keeps running from one frame rate to the next, so each round measures
        // from its own start.
        double start = GameWorld->Time().Time;
        RunFor(0.85, frame);
        EXPECT_FALSE(animator.IsInTransition()) << frame;
        EXPECT_FLOAT_EQ(X(animator), 0.0f);
        RunFor(0.35, frame);
        ASSERT_TRUE(animator.IsInTransition()) << frame;
        // However the frames fall, the fade began exactly at the exit time.
        auto expected = static_cast<float>((GameWorld->Time().Time - start - 1.0) / 0.5);
        EXPECT_NEAR(animator.TransitionProgress(), expected, 1e-3) << frame;
        EXPECT_NEAR(X(animator), 10.0f * expected, 1e-2) << frame;
        RunFor(0.4, frame);
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_EQ(animator.CurrentState().Name, "Wave");
        EXPECT_FLOAT_EQ(X(animator), 10.0f);
        // The old figure goes, and a frame passes, before the next rate gets a new one.
        GameWorld->Destroy(animator.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(AnimatorTest, StateBehavioursHearEnterWhenTheFadeBeginsAndExitWhenItEnds) {
    TransitionData exit;
    exit.To = "Wave";
    exit.HasExitTime = true;
    exit.ExitTime = 0.5f;
    exit.Duration = 0.25f;
    MakeAnimator(TwoStates({exit}));
    // The fade runs from 0.5 to 0.75 seconds. At 0.6 both states are active, so Wave has been
    // entered while Idle has not yet been left; the exit is logged only by 0.9.
    RunFor(0.6, 0.1);
    EXPECT_EQ(Log, (std::vector<std::string>{"enter Idle", "enter Wave"}));
    RunFor(0.3, 0.1);
    EXPECT_EQ(Log, (std::vector<std::string>{"enter Idle", "enter Wave", "exit Idle"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsTakeTriggersOnceAndDoNotRestartTheirOwnState) {
    TransitionData hurt;
    hurt.To = "Wave";
    // Without a duration the change is complete within one frame, so x reads 10 at once, yet the
    // log still has the enter before the exit.
    hurt.Duration = 0.0f;
    hurt.Conditions = {{"Go", ConditionMode::If, 0}};
    auto& animator = MakeAnimator(TwoStates({}, {hurt}));
    // Frames without the trigger come first, to show that the transition does not fire by itself.
    RunFrames(3);
    EXPECT_EQ(animator.CurrentState().Name, "Idle");
    animator.SetTrigger("Go");
    RunFrames(1);
    EXPECT_EQ(animator.CurrentState().Name, "Wave");
    EXPECT_FLOAT_EQ(X(animator), 10.0f);
    RunFrames(5);
    EXPECT_EQ(Log, (std::vector<std::string>{"enter Idle", "enter Wave", "exit Idle"})) << "the trigger was used up";
    animator.SetTrigger("Go");
    RunFrames(2);
    EXPECT_EQ(Log.size(), 3u) << "no transition into the state it is in";
}

TEST_F(AnimatorTest, UnknownParametersAndParametersOfAnotherTypeAreIgnored) {
    auto& animator = MakeAnimator(TwoStates({}));
    animator.SetTrigger("Nope");
    // Go is a trigger and Flag a bool, so this call and the next name real parameters but with the
    // wrong type; neither may change a value.
    animator.SetBool("Go", true);
    animator.SetFloat("Flag", 3.0f);
    animator.SetInteger("Nope", 4);
    animator.Play("NoSuchState");
    animator.CrossFade("NoSuchState", 0.2f);
    // The controller has one layer, index 0, so 7 is out of range.
    animator.SetLayerWeight(7, 1.0f);
    RunFrames(2);
    EXPECT_FALSE(animator.GetBool("Flag"));
    EXPECT_EQ(animator.GetFloat("Nope"), 0.0f);
    EXPECT_FALSE(animator.HasParameter("Nope"));
    EXPECT_TRUE(animator.HasParameter("Flag", ParameterType::Bool));
    EXPECT_FALSE(animator.HasParameter("Flag", ParameterType::Trigger));
    EXPECT_EQ(animator.CurrentState().Name, "Idle");
    // The same parameter takes a value of its own type, so the calls above were ignored for their
    // type and not because Flag cannot be set.
    animator.SetBool("Flag", true);
    EXPECT_TRUE(animator.GetBool("Flag"));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAlsoWhenLongFramesJumpOverThem) {
    AnimatorControllerData data;
    data.Name = "Events";
    data.Clips = {Clip("Loop", 1.0f, true, {}, {{0.0f, "Start", "", 0}, {0.5f, "Middle", "", 0}})};
    data.Layers = {{"Base", LayerBlending::Override, 1.0f, "", {{"Loop", "Loop", 1.0f, "", {}, {}}}, {}}};
    for (double frame : {1.0 / 30.0, 0.45, 0.75}) {
        auto& animator = MakeAnimator(data);
        std::vector<std::string> fired;
        // The handler holds a reference to this round's vector, so the animator is destroyed
        // before the vector goes out of scope.
        animator.EventFired.Subscribe([&](const AnimationEventData& event) { fired.push_back(event.Name); });
        // The clip passes Start at 0, 1 and 2 seconds and Middle at 0.5 and 1.5, which makes five
        // events; the next Middle would be at 2.5. With 0.75 second frames a single frame covers
        // two events, and they must still arrive in clip order.
        RunFor(2.25, frame);
        EXPECT_EQ(fired, (std::vector<std::string>{"Start", "Middle", "Start", "Middle", "Start"})) << frame;
        GameWorld->Destroy(animator.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(AnimatorTest, ClipsKeyComponentFieldsByNameAndParametersThatDriveTransitions) {
    AnimatorControllerData data;
    data.Name = "Panel";
    data.Parameters = {{"Shown", ParameterType::Float, 0}};
    // A colour takes four curves in the order red, green, blue, alpha; here red rises while alpha
    // falls.
    PropertyCurveData color{
        "", CurveProperty::Field, "KeyedPanel", "_color", {Line(0, 1), Constant(0.5f), Constant(0), Line(1, 0)}};
    PropertyCurveData alpha{"", CurveProperty::Field, "KeyedPanel", "_alpha", {Line(0, 1)}};
    PropertyCurveData position{"", CurveProperty::Field, "KeyedPanel", "_position", {Line(0, 100), Constant(-20)}};
    // This curve writes to the controller's own parameter, so the clip itself brings about the
    // transition out of its state.
    PropertyCurveData shown{"", CurveProperty::Parameter, "", "Shown", {Line(0, 1)}};
    data.Clips = {Clip("FadeIn", 1.0f, false, {color, alpha, position, shown}),
                  Clip("Rest", 1.0f, false, {PositionCurve("", Constant(7))})};
    TransitionData done;
    done.To = "Rest";
    done.Duration = 0.0f;
    done.Conditions = {{"Shown", ConditionMode::Greater, 0.75f}};
    data.Layers = {{"Base",
                    LayerBlending::Override,
                    1.0f,
                    "",
                    {{"FadeIn", "FadeIn", 1.0f, "", {done}, {}}, {"Rest", "Rest", 1.0f, "", {}, {}}},
                    {}}};
    auto& object = GameWorld->CreateObject("Panel");
    auto& panel = object.AddComponent<Testing::KeyedPanel>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(std::make_shared<const AnimatorController>(data));
    // Halfway through, Shown is 0.5 and below the 0.75 of the condition, so FadeIn still poses the
    // panel.
    RunFor(0.5, 0.1);
    EXPECT_NEAR(panel.Alpha, 0.5f, 1e-4);
    EXPECT_NEAR(panel.Tint.r, 0.5f, 1e-4);
    EXPECT_NEAR(panel.Tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(panel.Tint.a, 0.5f, 1e-4);
    EXPECT_NEAR(panel.Position.x, 50.0f, 1e-3);
    EXPECT_NEAR(panel.Position.y, -20.0f, 1e-4);
    EXPECT_NEAR(animator.GetFloat("Shown"), 0.5f, 1e-4);
    // Shown passes 0.75 during this stretch, and the zero duration puts Rest's x of 7 in place
    // without a blend.
    RunFor(0.4, 0.1);
    EXPECT_EQ(animator.CurrentState().Name, "Rest") << "the keyed parameter passed 0.75";
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition.x, 7.0f);
}

TEST_F(AnimatorTest, ClipsAnimateTheUiItsRectsColoursAndFades) {
    if (!ComponentTypes::Shared().Find("RectTransform")) {
        RegisterUiComponents(ComponentTypes::Shared());
    }
    AnimatorControllerData data;
    data.Name = "Toast";
    // Paths start below the animator's object, so Toast itself is not named. Fields go by their
    // declared names: the curve keys Color, while the test reads the member Tint.
    data.Clips = {
        Clip("Slide", 1.0f, false,
             {{"Panel", CurveProperty::Field, "RectTransform", "AnchoredPosition", {Line(-200, 0), Constant(40)}},
              {"Panel", CurveProperty::Field, "CanvasGroup", "Alpha", {Line(0, 1)}},
              {"Panel/Icon",
               CurveProperty::Field,
               "UiImage",
               "Color",
               {Constant(1), Line(1, 0), Constant(0), Constant(1)}}})};
    data.Layers = {{"Base", LayerBlending::Override, 1.0f, "", {{"Slide", "Slide", 1.0f, "", {}, {}}}, {}}};
    auto& toast = GameWorld->CreateObject("Toast");
    auto& panel = GameWorld->CreateObject("Panel", &toast);
    auto& rect = panel.AddComponent<RectTransform>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& icon = GameWorld->CreateObject("Icon", &panel).AddComponent<UiImage>();
    toast.AddComponent<Animator>().SetController(std::make_shared<const AnimatorController>(data));
    // A quarter of the way, x is -200 + 0.25 * 200 = -150, the group's alpha is 0.25 and the
    // icon's green has dropped from 1 to 0.75.
    RunFor(0.25, 0.05);
    EXPECT_NEAR(rect.AnchoredPosition.x, -150.0f, 1e-3);
    EXPECT_NEAR(rect.AnchoredPosition.y, 40.0f, 1e-4);
    EXPECT_NEAR(group.Alpha, 0.25f, 1e-4);
    EXPECT_NEAR(icon.Tint.g, 0.75f, 1e-4);
}

TEST_F(AnimatorTest, AnAdditiveLayerAddsItsClipsChangeByItsWeight) {
    AnimatorControllerData data;
    data.Name = "Layers";
    // An additive layer adds the change since the clip's start, not the keyed value. Bob's y goes
    // from 5 to 7, a change of 2, and at weight 0.5 it lifts Stand's 1 to 2; adding the raw 7
    // would give 4.5.
    data.Clips = {Clip("Stand", 1.0f, true, {PositionCurve("Body", Constant(3), Constant(1))}),
                  Clip("Bob", 1.0f, false, {PositionCurve("Body", Constant(5), Line(5, 7))})};
    data.Layers = {{"Base", LayerBlending::Override, 1.0f, "", {{"Stand", "Stand", 1.0f, "", {}, {}}}, {}},
                   {"Shake", LayerBlending::Additive, 0.5f, "", {{"Bob", "Bob", 1.0f, "", {}, {}}}, {}}};
    auto& figure = GameWorld->CreateObject("Figure");
    auto& body = GameWorld->CreateObject("Body", &figure);
    auto& animator = figure.AddComponent<Animator>();
    animator.SetController(std::make_shared<const AnimatorController>(data));
    RunFor(1.0, 0.1);
    EXPECT_NEAR(body.GetTransform().LocalPosition.x, 3.0f, 1e-4) << "Bob's x never changes: nothing to add";
    EXPECT_NEAR(body.GetTransform().LocalPosition.y, 1.0f + 0.5f * 2.0f, 1e-4);
    // With no weight the layer adds nothing, so y returns to the base layer's value although Bob
    // still holds its last frame.
    animator.SetLayerWeight(1, 0.0f);
    RunFrames(1);
    EXPECT_NEAR(body.GetTransform().LocalPosition.y, 1.0f, 1e-4);
}

TEST_F(AnimatorTest, AnAnimationPlaysOneClipAndStopsOnItsLastFrame) {
    auto& prop = GameWorld->CreateObject("Chest");
    auto& lid = prop.AddComponent<Animation>();
    // The event sits exactly on the clip's end, where a clip that stops could easily miss it.
    lid.SetClip(std::make_shared<const AnimationClip>(
        Clip("Open", 1.0f, false, {PositionCurve("", Line(0, 2))}, {{1.0f, "Opened", "", 0}})));
    std::vector<std::string> fired;
    lid.EventFired.Subscribe([&](const AnimationEventData& event) { fired.push_back(event.Name); });
    lid.Play();
    RunFor(0.5, 0.1);
    EXPECT_NEAR(prop.GetTransform().LocalPosition.x, 1.0f, 1e-4);
    // Steps of 0.3 from 0.5 go to 0.8 and then 1.1, past the end. The pose must stop at the last
    // key's 2 and not run on along the slope, and the event must fire once.
    RunFor(1.0, 0.3);
    EXPECT_FLOAT_EQ(prop.GetTransform().LocalPosition.x, 2.0f);
    EXPECT_FALSE(lid.IsPlaying());
    EXPECT_EQ(fired, (std::vector<std::string>{"Opened"}));
}

TEST_F(AnimatorTest, ControllersAreReadFromJsonAndCheckedWhenBuilt) {
    // Much is left out on purpose: the condition gives no mode and the state Hurt has no clip, and
    // both are accepted.
    auto data = Commons::Json::Deserialize<AnimatorControllerData>(R"({
        "Name": "Read",
        "Parameters": [{"Name": "Hurt", "Type": "Trigger"}],
        "Clips": [{"Name": "Idle", "Length": 1, "Loop": true}],
        "Layers": [{"Name": "Base", "States": [
            {"Name": "Idle", "Clip": "Idle", "Transitions": [{"To": "Hurt", "Conditions": [{"Parameter": "Hurt"}]}]},
            {"Name": "Hurt"}]}]})");
    AnimatorController controller(data);
    ASSERT_EQ(controller.Layers().size(), 1u);
    // The target's name has become an index into the layer's states, and Hurt is the second of
    // them.
    EXPECT_EQ(controller.Layers()[0].States[0].Transitions[0].To, 1);
    EXPECT_EQ(controller.Layers()[0].States[0].Clip->Length(), 1.0f);

    struct Broken {
        std::string What;
        std::function<void(AnimatorControllerData&)> Break;
    };
    std::vector<Broken> cases = {
        {"unknown target", [](auto& d) { d.Layers[0].States[0].Transitions[0].To = "Nowhere"; }},
        {"unknown parameter", [](auto& d) { d.Layers[0].States[0].Transitions[0].Conditions[0].Parameter = "X"; }},
        {"a trigger compared",
         [](auto& d) { d.Layers[0].States[0].Transitions[0].Conditions[0].Mode = ConditionMode::Greater; }},
        {"unknown clip", [](auto& d) { d.Layers[0].States[1].Clip = "Missing"; }},
        {"unknown behaviour", [](auto& d) { d.Layers[0].States[1].Behaviours = {{"NoSuchBehaviour", {}}}; }},
        {"two states of one name", [](auto& d) { d.Layers[0].States[1].Name = "Idle"; }},
        {"a position curve with two channels",
         [](auto& d) { d.Clips[0].Curves = {{"", CurveProperty::Position, "", "", {Constant(0), Constant(0)}}}; }},
    };
    for (const auto& broken : cases) {
        // Each case spoils a new copy of data known to build, so the exception can come only from
        // that one change.
        auto copy = data;
        broken.Break(copy);
        EXPECT_THROW(AnimatorController{copy}, Commons::FormatException) << broken.What;
    }
}

}  // namespace
}  // namespace Zentor::Engine
