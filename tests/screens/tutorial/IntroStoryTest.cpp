// The intro story as the game packs it: its pages turned by Back and Next, its hand-over to the tutorial from the last
// page, and the download texts under it.
#include "screens/tutorial/IntroStory.h"

#include "foundation/errors/Exceptions.h"
#include "screens/HubContentFixture.h"
#include "services/tutorial/FtueService.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Runs the packed story against a real tutorial service that keeps its progress in a folder made
// for each test. SetUp installs a default script; a test that needs another one calls UseTutorial
// before Open.
class IntroStoryTest : public HubContentFixture {
protected:
    void SetUp() override {
        HubContentFixture::SetUp();
        std::random_device device;
        // The random number keeps tests and parallel runs out of each other's stored progress.
        _folder = std::filesystem::temp_directory_path() / ("tidereach-intro-story-" + std::to_string(device()));
        std::filesystem::create_directories(_folder);
        // Two further behaviours follow the story's own, so a hand-over that moves on too far
        // shows as index 2 instead of stopping at the end of the script.
        UseTutorial(
            {Step("story", {},
                  {FtueStepBehaviourType::ShowUiScreen, FtueStepBehaviourType::Dummy, FtueStepBehaviourType::Dummy})});
    }

    static FtueStep Step(std::string id, std::vector<FtueStepCondition> conditions,
                         std::vector<FtueStepBehaviourType> types) {
        FtueStep step{std::move(id), std::move(conditions), {}};
        for (auto type : types) {
            FtueStepBehaviour behaviour;
            behaviour.Type = type;
            step.BehaviourList.push_back(behaviour);
        }
        return step;
    }

    /// A tutorial of these steps, in scenes where isLoaded says which are up (none when it is empty).
    void UseTutorial(std::vector<FtueStep> script, std::function<bool(std::string_view)> isLoaded = {}) {
        auto steps = std::make_shared<FtueSteps>();
        steps->Steps = std::move(script);
        FtueService::Dependencies dependencies;
        // Services made in the same test share this folder, so a second call starts from whatever
        // progress the first one stored.
        dependencies.Store = std::make_shared<FtueProgressStore>(_folder);
        dependencies.Steps = steps;
        dependencies.Scenes.IsLoaded = std::move(isLoaded);
        Tutorial = std::make_shared<FtueService>(std::move(dependencies));
        // The locator is global and outlives the test, which is why TearDown has to clear it.
        Commons::ServiceLocator<FtueService>::SetService(Tutorial);
    }

    // The locator is cleared first, so nothing reaches this test's tutorial through it while the
    // base fixture comes down. The folder goes last, and the error code overload keeps a failed
    // deletion from throwing.
    void TearDown() override {
        Commons::ServiceLocator<FtueService>::SetService(nullptr);
        HubContentFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // The cast to a reference throws if the service shows some other screen. The driver then runs
    // for a while, so that tests meet the story after its opening.
    IntroStory& Open() {
        auto& story = dynamic_cast<IntroStory&>(Service->CreateAndShow(UiId::IntroStory));
        Driver->RunFor(1.0);
        return story;
    }

    // The index counts within the current step, so it is 0 again when the tutorial enters the next
    // step.
    std::int32_t TutorialIndex() const { return FtueService::GetStepBehaviourIndex(Tutorial->GetModel()); }

    std::shared_ptr<FtueService> Tutorial;

private:
    std::filesystem::path _folder;
};

TEST_F(IntroStoryTest, PagesTurnBothWaysAndBackShowsOnlyPastTheFirstPage) {
    auto& story = Open();
    ASSERT_EQ(story.PanelCount(), 3U);
    EXPECT_EQ(Driver->TryFind("Back"), nullptr) << "no way back from the first page";
    Pictures("intro-story");

    Driver->Tap("Next");
    EXPECT_EQ(story.CurrentPanel(), 1);
    Driver->Find("Back");
    Driver->Tap("Back");
    EXPECT_EQ(story.CurrentPanel(), 0);
    EXPECT_EQ(Driver->TryFind("Back"), nullptr);
    // Called directly, since the first page has no Back button to tap.
    story.MoveBack();
    EXPECT_EQ(story.CurrentPanel(), 0) << "back on the first page stays there";
    // Turning pages must leave the tutorial where it was.
    EXPECT_EQ(TutorialIndex(), 0);
}

TEST_F(IntroStoryTest, NextOnTheLastPageHandsOverOnceHoweverOftenItIsPressed) {
    auto& story = Open();
    Driver->Tap("Next");
    Driver->Tap("Next");
    EXPECT_EQ(story.CurrentPanel(), 2);
    EXPECT_EQ(TutorialIndex(), 0) << "the last page is shown, nothing handed over yet";

    // The first of these three taps hands over. The other two must change nothing, though the
    // script still has a behaviour left to move to.
    Driver->Tap("Next");
    Driver->Tap("Next");
    Driver->Tap("Next");
    EXPECT_EQ(TutorialIndex(), 1) << "a double tap moves the tutorial on once";
    EXPECT_TRUE(story.HasHandedOver());
    EXPECT_EQ(story.CurrentPanel(), 2) << "the story stays until the tutorial closes it";
}

TEST_F(IntroStoryTest, AHandOverWhoseNextBehaviourFailsIsOfferedAgainByTheNextPressAndNothingIsSkipped) {
    auto& story = Open();
    story.MoveForward();
    story.MoveForward();
    int offers = 0;
    bool failing = true;
    // An exception thrown here travels through the tutorial and out of MoveForward. The handler
    // refers to the locals above, so it is unsubscribed before they go.
    auto offered = Tutorial->OnExecuteStepBehaviour.Subscribe([&](const FtueStepBehaviour*, const std::string&) {
        ++offers;
        if (failing) {
            throw Commons::InvalidOperationException("not ready");
        }
    });
    // The index moves on before the behaviour is offered, so it is already 1 although the handler
    // threw.
    EXPECT_THROW(story.MoveForward(), Commons::InvalidOperationException);
    EXPECT_EQ(TutorialIndex(), 1);
    // Said on the story until the next press, not for a moment.
    Driver->RunFor(5.0);
    EXPECT_NE(Driver->TryFind(IntroStory::HandOverFailedText), nullptr);

    failing = false;
    // A retry offers the behaviour at index 1 again. Moving on as a normal hand-over does would
    // have made it 2 and lost that behaviour.
    story.MoveForward();
    EXPECT_EQ(Driver->TryFind(IntroStory::HandOverFailedText), nullptr) << "gone once the next try starts";
    EXPECT_EQ(TutorialIndex(), 1) << "the failed behaviour is offered again, not skipped";
    EXPECT_EQ(offers, 2);
    story.MoveForward();
    EXPECT_EQ(offers, 2) << "once it started, a press hands over nothing more";
    offered.Unsubscribe();
}

TEST_F(IntroStoryTest, WhatWaitsForItsPlaceIsOfferedAgainByAPressUntilItHasStartedAndNoFurther) {
    // Read during the download, the story hands over to a behaviour of the hub's, which start-up has not loaded yet.
    bool onTheHub = false;
    // Replaces the tutorial from SetUp. The story step has a single behaviour, so handing over
    // ends it and leads to the battle step, which waits for the Main scene. The scene check reads
    // onTheHub by reference, so flipping the flag later is enough to bring the hub up.
    UseTutorial({Step("story", {}, {FtueStepBehaviourType::ShowUiScreen}),
                 Step("battle", {{FtueCondition::Location, "Main"}},
                      {FtueStepBehaviourType::Dummy, FtueStepBehaviourType::Dummy})},
                [&](std::string_view scene) { return onTheHub && scene == "Main"; });
    int offers = 0;
    bool failing = false;
    auto offered = Tutorial->OnExecuteStepBehaviour.Subscribe([&](const FtueStepBehaviour*, const std::string&) {
        ++offers;
        if (failing) {
            throw Commons::InvalidOperationException("no team");
        }
    });
    auto& story = Open();
    // Two presses turn the pages and the third ends the story step. The fourth finds the battle
    // step still waiting and must not move past it.
    for (int press = 0; press < 4; ++press) {
        story.MoveForward();
    }
    EXPECT_EQ(Tutorial->GetCurrentStep()->Id, "battle");
    EXPECT_EQ(TutorialIndex(), 0);
    EXPECT_EQ(offers, 0) << "nothing runs before the hub is up";

    // The hub's own offer fails; the story, still up over it, is no dead end.
    onTheHub = true;
    failing = true;
    // This is the first offer and it throws. The press after it makes the second, which succeeds,
    // and the last press makes none.
    EXPECT_THROW(Tutorial->TryExecuteBehaviour("", false), Commons::InvalidOperationException);
    failing = false;
    story.MoveForward();
    EXPECT_EQ(offers, 2);
    story.MoveForward();
    EXPECT_EQ(offers, 2) << "once it started, a press offers nothing more";
    EXPECT_EQ(TutorialIndex(), 0) << "and skips nothing";
    offered.Unsubscribe();
}

TEST_F(IntroStoryTest, TheDownloadTextsShowWhileContentComesAndGoWhenItHasCome) {
    auto& story = Open();
    auto* container = story.GetGameObject().FindChild("Download");
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->IsActiveSelf());

    // The sizes are in bytes and 1024-based, so 12 * 1024 * 1024 reads as 12mb.
    story.OnDownloadProgress(3.0 * 1024 * 1024, 12.0 * 1024 * 1024);
    Driver->Step(3);
    EXPECT_TRUE(container->IsActiveSelf());
    EXPECT_NE(Driver->ReadLabel(*container->FindChild("Progress")).find("mb / 12mb)"), std::string::npos);

    // No step follows this report, so the texts have to be hidden within the call itself.
    story.OnDownloadProgress(12.0 * 1024 * 1024, 12.0 * 1024 * 1024);
    EXPECT_FALSE(container->IsActiveSelf()) << "hidden in the frame the last report comes";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
