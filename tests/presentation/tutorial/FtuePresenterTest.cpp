// The tutorial's layer played on the packed views: the guide's dialog and its tap, the highlight, the arrow and the
// blocker, each handing over once and making way for the next behaviour of its kind.
#include "presentation/tutorial/FtueFixture.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using FtuePresenterTest = FtueFixture;
using Type = FtueStepBehaviourType;

TEST_F(FtuePresenterTest, ADialogTakesNoTapInItsFirstSecondAndOneTapAfterItHandsOverOnce) {
    auto dialog = Dialog(true);
    dialog.FtueStepBehaviourAnalyticsDescription = FtueStepBehaviourAnalyticsDescription::TapToDismissInstructions0;
    dialog.FtueStepBehaviourAnalyticsIndex = 2;
    StartTutorial({dialog, Behaviour(Type::Dummy), Behaviour(Type::Dummy)});
    Offer();
    ASSERT_NE(Presenter(), nullptr) << "the tutorial's scene came up";
    ASSERT_NE(Presenter()->CurrentTextDialog(), nullptr);
    Driver->Find("The tide is coming in, captain.");
    Driver->RunFor(0.4);
    Pictures("ftue-text-dialog");

    Driver->TapAt(ScreenCentre());
    EXPECT_EQ(CurrentIndex(), 0U) << "half a second in, a tap is too early";
    Driver->RunFor(0.8);
    Driver->TapAt(ScreenCentre());
    Driver->TapAt(ScreenCentre());
    EXPECT_EQ(CurrentIndex(), 1U) << "a double tap moves on once";
    EXPECT_EQ(Logged, std::vector<std::string>{"2 TapToDismissInstructions0"}) << "the tap is reported as the player's";
    Driver->RunFor(0.5);
    EXPECT_EQ(Driver->TryFind("The tide is coming in, captain."), nullptr) << "the dialog slid away";
}

TEST_F(FtuePresenterTest, DialogsWithoutATapStayUntilForcedClosedAndTheForcedCloseTakesTheLatest) {
    StartTutorial({Dialog(false, "First line."), Dialog(false, "Second line."), Behaviour(Type::ForceCloseTextDialog),
                   Behaviour(Type::Dummy)});
    Offer();
    EXPECT_EQ(CurrentType(), Type::Dummy) << "both dialogs hand over at once, the close too";
    Driver->RunFor(1.0);
    EXPECT_NE(Driver->TryFind("First line."), nullptr);
    EXPECT_EQ(Driver->TryFind("Second line."), nullptr);
}

TEST_F(FtuePresenterTest, AHighlightShownRightAfterAHideGetsAViewOfItsOwnAndFinishes) {
    AddTarget();
    StartTutorial({Highlight(false), Behaviour(Type::HideHighlight), Highlight(false), Behaviour(Type::Dummy)});
    Offer();
    auto* first = Presenter()->CurrentHighlight();
    ASSERT_NE(first, nullptr);
    Driver->RunFor(1.5);

    EXPECT_EQ(CurrentType(), Type::Dummy) << "the second show finished rather than reusing the view on its way out";
    auto* second = Presenter()->CurrentHighlight();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(second->Target(), nullptr);
}

TEST_F(FtuePresenterTest, TwoTappableHighlightsInARowEachTakeOneTapAndPassItOn) {
    auto& target = AddTarget();
    StartTutorial({Highlight(true), Highlight(true), Behaviour(Type::Dummy), Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.5);
    auto tapTarget = [&] { Driver->TapAt(Driver->ScreenPosition(target)); };

    tapTarget();
    EXPECT_EQ(CurrentIndex(), 1U);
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

    StartTutorial({Highlight(false), Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.5);
    EXPECT_EQ(CurrentType(), Type::Dummy) << "a highlight without a tap moves on by itself";
    Driver->TapAt(Driver->ScreenPosition(target));
    EXPECT_EQ(Presses, 1) << "and lets the lit object take its own taps";
}

TEST_F(FtuePresenterTest, TheArrowShownRightAfterItsHideFinishesAndKeepsOneCycle) {
    AddTarget();
    auto point = Behaviour(Type::ShowPointingIndication);
    point.ObjectTag = TargetTag;
    StartTutorial({point, point, Behaviour(Type::HidePointingIndication), point, Behaviour(Type::Dummy)});
    Offer();
    Driver->RunFor(0.4);
    Pictures("ftue-arrow");
    Driver->RunFor(4.0);

    EXPECT_EQ(CurrentType(), Type::Dummy);
    auto* arrow = Presenter()->CurrentPointingIndication();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsCycling());
}

TEST_F(FtuePresenterTest, ABlockAfterAnAllowBlocksAgain) {
    auto& target = AddTarget();
    StartTutorial({Behaviour(Type::BlockUserInteraction), Behaviour(Type::AllowUserInteraction),
                   Behaviour(Type::BlockUserInteraction), Behaviour(Type::Dummy)});
    Offer();
    EXPECT_EQ(CurrentType(), Type::Dummy);
    ASSERT_NE(Presenter()->CurrentInteractionBlocker(), nullptr);
    Driver->Step(2);
    Driver->TapAt(Driver->ScreenPosition(target));
    EXPECT_EQ(Presses, 0) << "the new blocker takes the tap";
}

TEST_F(FtuePresenterTest, ALateSceneRunsNothingWhenTheStepNoLongerHoldsAndNothingTwiceWhenOfferedAgain) {
    StartTutorial({Dialog(true), Behaviour(Type::Dummy)});
    InMain = false;
    GameWorld->Scenes().Load("Ftue", Engine::SceneLoadMode::Additive);
    Driver->Step(2);
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_EQ(Presenter()->CurrentTextDialog(), nullptr) << "the hub is not showing: the dialog waits";

    InMain = true;
    Offer();
    Offer();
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
        InMain = false;
        Driver->Step(2);
        InMain = true;
        ASSERT_NE(Presenter(), nullptr);
        try {
            Presenter()->ExecuteNewBehaviour(*Tutorial->GetCurrentStepBehaviour(), "");
            ADD_FAILURE() << entry.Message;
        } catch (const Commons::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), entry.Message);
        }
        EXPECT_EQ(CurrentIndex(), 0U) << entry.Message;
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
