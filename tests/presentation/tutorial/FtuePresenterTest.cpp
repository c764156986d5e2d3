// The tutorial's layer played on the packed views: the guide's dialog and its tap, the highlight, the arrow and the
// blocker, each handing over once and making way for the next behaviour of its kind.
#include "presentation/tutorial/FtueFixture.h"

#include "services/tutorial/FtueAbilityButton.h"
#include "shell/scenes/SceneService.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using FtuePresenterTest = FtueFixture;
using Type = FtueStepBehaviourType;

/// An ability button as the battle's screen has them, writing down what the tutorial does to it. Like the real one,
/// it lets go of a hook before running it.
class RecordingAbilityButton : public Engine::Component, public IFtueAbilityButton {
public:
    // Each call is kept as one line of text, so a test can check both the calls and their order by
    // comparing a single list.
    void ShowGraphics(bool value) override { Calls.push_back(value ? "show" : "hide"); }
    void SetButtonInteractability(bool interactable) override {
        Calls.push_back(interactable ? "interactable" : "not interactable");
    }
    void SetCooldown(std::int32_t turns) override { Calls.push_back("cooldown " + std::to_string(turns)); }
    // There is one hook at a time, and a new one replaces the old. The entry in Calls lets a test
    // see that a wait was set up again.
    void SetupWaitForClick(std::function<void()> onClick) override {
        Calls.emplace_back("hooked");
        _hook = std::move(onClick);
    }
    void Press() {
        // The hook is moved out before it runs because it may call SetupWaitForClick again from
        // inside. Clearing it afterwards would wipe the new hook, and replacing it in place would
        // destroy a function that is still running. A press without a hook does nothing.
        if (auto hook = std::exchange(_hook, {})) {
            hook();
        }
    }

    std::vector<std::string> Calls;

private:
    std::function<void()> _hook;
};

TEST_F(FtuePresenterTest, ADialogTakesNoTapInItsFirstSecondAndOneTapAfterItHandsOverOnce) {
    auto dialog = Dialog(true);
    dialog.FtueStepBehaviourAnalyticsDescription = FtueStepBehaviourAnalyticsDescription::TapToDismissInstructions0;
    dialog.FtueStepBehaviourAnalyticsIndex = 2;
    // Two Dummies follow so that a tap handed over twice would show as index 2 instead of 1.
    StartTutorial({dialog, Behaviour(Type::Dummy), Behaviour(Type::Dummy)});
    Offer();
    ASSERT_NE(Presenter(), nullptr) << "the tutorial's scene came up";
    ASSERT_NE(Presenter()->CurrentTextDialog(), nullptr);
    Driver->Find("The tide is coming in, captain.");
    Driver->RunFor(0.4);
    Pictures("ftue-text-dialog");

    Driver->TapAt(ScreenCentre());
    EXPECT_EQ(CurrentIndex(), 0U) << "half a second in, a tap is too early";
    // Together with the 0.4 seconds above this makes about 1.2, past the first second in which the
    // dialog takes no tap.
    Driver->RunFor(0.8);
    Driver->TapAt(ScreenCentre());
    Driver->TapAt(ScreenCentre());
    EXPECT_EQ(CurrentIndex(), 1U) << "a double tap moves on once";
    EXPECT_EQ(Logged, std::vector<std::string>{"2 TapToDismissInstructions0"}) << "the tap is reported as the player's";
    // The dialog leaves with a movement, so its text is looked up only after that has had time to
    // finish.
    Driver->RunFor(0.5);
    EXPECT_EQ(Driver->TryFind("The tide is coming in, captain."), nullptr) << "the dialog slid away";
}

TEST_F(FtuePresenterTest, DialogsWithoutATapStayUntilForcedClosedAndTheForcedCloseTakesTheLatest) {
    // None of these entries waits for the player, so a single offer runs through both dialogs and
    // the close and stops at the Dummy. The second dialog does not replace the first, which leaves
    // two for the close to choose from.
    StartTutorial({Dialog(false, "First line."), Dialog(false, "Second line."), Behaviour(Type::ForceCloseTextDialog),
                   Behaviour(Type::Dummy)});
    Offer();
    EXPECT_EQ(CurrentType(), Type::Dummy) << "both dialogs hand over at once, the close too";
    Driver->RunFor(1.0);
    EXPECT_NE(Driver->TryFind("First line."), nullptr);
    EXPECT_EQ(Driver->TryFind("Second line."), nullptr);
}

TEST_F(FtuePresenterTest, AHighlightShownRightAfterAHideGetsAViewOfItsOwnAndFinishes) {
    // The target has to exist before the offer, because a highlight whose tag is not found throws.
    AddTarget();
    StartTutorial({Highlight(false), Behaviour(Type::HideHighlight), Highlight(false), Behaviour(Type::Dummy)});
    Offer();
    auto* first = Presenter()->CurrentHighlight();
    ASSERT_NE(first, nullptr);
    // Long enough for the first highlight, the hide and the second highlight to run one after
    // another, as no tap is needed for any of them.
    Driver->RunFor(1.5);

    EXPECT_EQ(CurrentType(), Type::Dummy) << "the second show finished rather than reusing the view on its way out";
    auto* second = Presenter()->CurrentHighlight();
    ASSERT_NE(second, nullptr);
    // The first view may be gone by now, so its pointer is only compared and not followed.
    EXPECT_NE(second, first);
    EXPECT_NE(second->Target(), nullptr);
}

TEST_F(FtuePresenterTest, TwoTappableHighlightsInARowEachTakeOneTapAndPassItOn) {
    auto& target = AddTarget();
    // With two Dummies behind the highlights, a tap that handed over once too often still lands on
    // a valid index and shows up in the checks.
    StartTutorial({Highlight(true), Highlight(true), Behaviour(Type::Dummy), Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.5);
    auto tapTarget = [&] { Driver->TapAt(Driver->ScreenPosition(target)); };

    // If this tap also counted for the second highlight, the index would already be 2.
    tapTarget();
    EXPECT_EQ(CurrentIndex(), 1U);
    // Gives the second highlight time to come in before it is tapped.
    Driver->RunFor(0.5);
    tapTarget();
    EXPECT_EQ(CurrentIndex(), 2U) << "one tap, one hand-over";
    EXPECT_EQ(Presses, 2) << "each tap on the lit area pressed the button below";
    Pictures("ftue-highlight");
}

TEST_F(FtuePresenterTest, OutsideTheLitAreaTouchesAreTakenAndWithoutATapOfItsOwnTheyReachTheObject) {
    auto& target = AddTarget();
    StartTutorial({Highlight(true), Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.5);
    Driver->TapAt({40.0f, 40.0f});
    EXPECT_EQ(CurrentIndex(), 0U) << "a tap beside the highlight does nothing";

    // Starting again unloads the tutorial's scene, so the highlight from the first half cannot
    // take the tap below. The target hangs on the UI service's canvas and stays.
    StartTutorial({Highlight(false), Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.5);
    EXPECT_EQ(CurrentType(), Type::Dummy) << "a highlight without a tap moves on by itself";
    Driver->TapAt(Driver->ScreenPosition(target));
    // Presses is not reset between the halves, so 1 also shows that the tap beside the first
    // highlight pressed nothing.
    EXPECT_EQ(Presses, 1) << "and lets the lit object take its own taps";
}

TEST_F(FtuePresenterTest, TheArrowShownRightAfterItsHideFinishesAndKeepsOneCycle) {
    AddTarget();
    auto point = Behaviour(Type::ShowPointingIndication);
    point.ObjectTag = TargetTag;
    // Covers two ways to show an arrow: the second entry finds one already up, and the last one
    // comes straight after a hide.
    StartTutorial({point, point, Behaviour(Type::HidePointingIndication), point, Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.4);
    Pictures("ftue-arrow");
    // No tap is given, so the whole chain has to finish by time alone.
    Driver->RunFor(4.0);

    EXPECT_EQ(CurrentType(), Type::Dummy);
    auto* arrow = Presenter()->CurrentPointingIndication();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsCycling());
}

TEST_F(FtuePresenterTest, WhileTheArrowComesInOnlyItsTargetTakesTapsAndAnEarlyTapCountsForWhatFollows) {
    struct Case {
        const char* Name;
        FtueStepBehaviour Next;
    };
    auto press = Behaviour(Type::WaitForAbilityButtonPress);
    // The press wait looks for its button by the same tag that the arrow points at, so one object
    // serves both.
    press.HideShowAbilityTag = TargetTag;
    const std::vector<Case> cases{{"a tappable highlight", Highlight(true)}, {"an ability button's press", press}};
    for (const auto& entry : cases) {
        auto& target = AddTarget();
        auto& ability = target.AddComponent<RecordingAbilityButton>();
        // The target gets a second listener beside the one that counts presses, so a tap on the
        // screen also runs the tutorial's hook, if one is set.
        target.GetComponent<Engine::Button>()->Clicked.Subscribe([&ability] { ability.Press(); });
        // This button adds to the same Presses counter, so a tap that gets through to either
        // object is seen.
        auto& beside = AddTarget({-420.0f, 260.0f}, "Beside");
        auto point = Behaviour(Type::ShowPointingIndication);
        point.ObjectTag = TargetTag;
        StartTutorial({point, entry.Next, Behaviour(Type::Dummy)});
        // The counter belongs to the fixture and would carry over from the case before.
        Presses = 0;
        Offer();
        // Short enough that the arrow is still coming in when the taps arrive.
        Driver->RunFor(0.2);
        Driver->TapAt(Driver->ScreenPosition(beside));
        EXPECT_EQ(Presses, 0) << entry.Name << ": a tap beside the target is taken while the arrow comes in";
        EXPECT_EQ(CurrentType(), Type::ShowPointingIndication) << entry.Name;

        // One tap passes two behaviours: the arrow at index 0 and the highlight or press wait at
        // index 1, which leaves the Dummy at index 2.
        Driver->TapAt(Driver->ScreenPosition(target));
        EXPECT_EQ(CurrentType(), Type::Dummy) << entry.Name << ": the early tap counts for the behaviour after";
        EXPECT_EQ(Presses, 1) << entry.Name << ": and reaches the target once";
        Driver->TapAt(Driver->ScreenPosition(beside));
        EXPECT_EQ(Presses, 1) << entry.Name << ": the arrow still keeps the rest of the screen";
        // The next case adds objects with the same tags, and a target left over from this one
        // could be found in its place. The frame after it gives the world time to let go of both.
        GameWorld->Destroy(target);
        GameWorld->Destroy(beside);
        Driver->Step();
    }
}

TEST_F(FtuePresenterTest, ABlockAfterAnAllowBlocksAgain) {
    auto& target = AddTarget();
    StartTutorial({Behaviour(Type::BlockUserInteraction), Behaviour(Type::AllowUserInteraction),
                   Behaviour(Type::BlockUserInteraction), Behaviour(Type::Dummy)});
    Offer();
    EXPECT_EQ(CurrentType(), Type::Dummy);
    ASSERT_NE(Presenter()->CurrentInteractionBlocker(), nullptr);
    Driver->Step(2);
    // If the second block had been lost to the allow before it, this tap would reach the target
    // and Presses would be 1.
    Driver->TapAt(Driver->ScreenPosition(target));
    EXPECT_EQ(Presses, 0) << "the new blocker takes the tap";
}

TEST_F(FtuePresenterTest, ALateSceneRunsNothingWhenTheStepNoLongerHoldsAndNothingTwiceWhenOfferedAgain) {
    StartTutorial({Dialog(true), Behaviour(Type::Dummy)});
    // The step holds only at "Main", and this flag makes the scene check answer no for it. The
    // scene is then loaded by hand, as if a load asked for earlier had finished after the player
    // left.
    InMain = false;
    GameWorld->Scenes().Load("Ftue", Engine::SceneLoadMode::Additive);
    Driver->Step(2);
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_EQ(Presenter()->CurrentTextDialog(), nullptr) << "the hub is not showing: the dialog waits";

    InMain = true;
    Offer();
    Offer();
    // Passes the first second, in which a dialog takes no tap. One tap dismisses one dialog, so if
    // the two offers had made two, the text would still be found at the end.
    Driver->RunFor(1.2);
    Driver->TapAt(ScreenCentre());
    EXPECT_EQ(CurrentType(), Type::Dummy);
    Driver->RunFor(0.5);
    EXPECT_EQ(Driver->TryFind("The tide is coming in, captain."), nullptr) << "one dialog for the two offers";
}

TEST_F(FtuePresenterTest, MissingViewsAndTargetsAreNamedAndTheTutorialStays) {
    struct Case {
        FtueStepBehaviour Behaviour;
        std::string Message;
    };
    auto point = Behaviour(Type::ShowPointingIndication);
    point.ObjectTag = "Nowhere";
    std::vector<Case> cases{
        {Behaviour(Type::ForceCloseTextDialog), "Trying to close an text dialog without having created one."},
        {Behaviour(Type::HideHighlight), "Trying to hide highlight without having created one."},
        {Behaviour(Type::HidePointingIndication), "Trying to hide pointing arrow without having created one."},
        {Behaviour(Type::AllowUserInteraction), "Trying to allow user interaction without blocking it."},
        {Highlight(false, "Nowhere"), "Object with tag Nowhere not found for use in highlight"},
        {point, "Object with tag Nowhere not found for use in pointing arrow"},
    };
    for (const auto& entry : cases) {
        StartTutorial({entry.Behaviour, Behaviour(Type::Dummy)});
        GameWorld->Scenes().Load("Ftue", Engine::SceneLoadMode::Additive);
        // With the hub out of sight during these frames, the presenter comes up without running
        // the behaviour. The direct call below is then the first to run it, so its exception
        // arrives in this test.
        InMain = false;
        Driver->Step(2);
        InMain = true;
        // The presenter is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(Presenter(), nullptr);
        try {
            Presenter()->ExecuteNewBehaviour(*Tutorial->GetCurrentStepBehaviour(), "");
            ADD_FAILURE() << entry.Message;
        } catch (const Commons::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), entry.Message);
        }
        // The failed behaviour must not hand over: the index stays at 0 although a Dummy follows.
        EXPECT_EQ(CurrentIndex(), 0U) << entry.Message;
    }
}

TEST_F(FtuePresenterTest, ABehaviourThatFailedIsTriedAgainAtTheNextOffer) {
    StartTutorial({Highlight(false), Behaviour(Type::Dummy)});
    // Brings the presenter up while the step's location does not hold, so the highlight is first
    // tried by the call below and not by the loading scene.
    InMain = false;
    GameWorld->Scenes().Load("Ftue", Engine::SceneLoadMode::Additive);
    Driver->Step(2);
    InMain = true;
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_THROW(Presenter()->ExecuteNewBehaviour(*Tutorial->GetCurrentStepBehaviour(), ""),
                 Commons::InvalidOperationException)
        << "nothing carries the tag yet";

    AddTarget();
    // The same behaviour is run a second time. If the failed try had been remembered as already
    // running, this call would show nothing.
    Presenter()->ExecuteNewBehaviour(*Tutorial->GetCurrentStepBehaviour(), "");
    EXPECT_NE(Presenter()->CurrentHighlight(), nullptr) << "the target came up: the highlight shows";
    // A highlight without a tap moves on by itself after a short time, and this leaves room for
    // it.
    Driver->RunFor(0.4);
    EXPECT_EQ(CurrentType(), Type::Dummy);
}

TEST_F(FtuePresenterTest, TheBattlesButtonKindsAWaitAndTheWayToTheHubRunAsWritten) {
    auto& object = GameWorld->CreateObject("Ability", &UiCanvas());
    object.Tag = "AbilityButton2";
    // The button starts inactive, so finding it by its tag has to include inactive objects.
    object.SetActive(false);
    auto& button = object.AddComponent<RecordingAbilityButton>();
    auto tagged = [](Type type) {
        auto behaviour = Behaviour(type);
        behaviour.HideShowAbilityTag = "AbilityButton2";
        return behaviour;
    };
    auto cooldown = tagged(Type::ShowAbilityButtonCooldown);
    cooldown.AbilityButtonCooldown = 2;
    auto wait = Behaviour(Type::Wait);
    wait.WaitAmount = 0.5;
    // The first five entries need no input, so one offer runs them all and stops at index 5, the
    // first press wait. Index 6 waits on the same button, 7 is the timed wait, 8 goes to the hub
    // and 9 is the Dummy.
    StartTutorial({tagged(Type::HideAbilityButton), tagged(Type::ShowAbilityButton),
                   tagged(Type::AbilityButtonNotInteractable), tagged(Type::AbilityButtonInteractable), cooldown,
                   tagged(Type::WaitForAbilityButtonPress), tagged(Type::WaitForAbilityButtonPress), wait,
                   Behaviour(Type::ForceGoToMain), Behaviour(Type::Dummy)});
    Offer();
    EXPECT_EQ(button.Calls,
              (std::vector<std::string>{"hide", "show", "not interactable", "interactable", "cooldown 2", "hooked"}))
        << "found on an inactive object, and each moves on at once";
    EXPECT_EQ(CurrentIndex(), 5U);

    // The press hands over to the next wait on the same button, whose hook the press must not wipe.
    button.Press();
    EXPECT_EQ(CurrentIndex(), 6U);
    EXPECT_EQ(button.Calls.back(), "hooked");
    // This press runs the hook that the second wait set up during the first press, and moves the
    // index from 6 to 7.
    button.Press();
    EXPECT_EQ(CurrentType(), Type::Wait);
    EXPECT_EQ(Logged, std::vector<std::string>{}) << "no analytics for behaviours that name none";

    auto& host = GameWorld->CreateObject("Scenes");
    // Going to the hub loads another scene, and the object that carries the scene service has to
    // outlast that change.
    host.MarkPersistent();
    auto& scenes = host.AddComponent<SceneService>();
    // The component belongs to its game object, so the shared pointer gets a deleter that does
    // nothing; the default one would delete it a second time.
    Commons::ServiceLocator<SceneService>::SetService(std::shared_ptr<SceneService>(&scenes, [](SceneService*) {}));
    bool hubLoaded = false;
    // Stands in for the hub's content: the builder only notes that the scene was built.
    GameWorld->Scenes().RegisterBuilder("Main", [&hubLoaded](Engine::Scene& /*scene*/) { hubLoaded = true; });
    // At 0.3 of the 0.5 seconds the wait must still hold; the 0.4 added next make 0.7 and take it
    // past its end.
    Driver->RunFor(0.3);
    EXPECT_EQ(CurrentType(), Type::Wait) << "half a second of game time";
    Driver->RunFor(0.4);
    EXPECT_EQ(CurrentType(), Type::Dummy) << "the wait, then the way to the hub, which moves on before it loads";
    EXPECT_TRUE(hubLoaded);
    // The locator's pointer does not keep the component alive, so it is taken out while the object
    // still exists.
    Commons::ServiceLocator<SceneService>::SetService(nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
