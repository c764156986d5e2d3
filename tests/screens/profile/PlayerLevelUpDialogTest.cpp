// The level-up dialog on its packed layout, over the offline player.
#include "screens/profile/PlayerLevelUpDialog.h"

#include <gtest/gtest.h>

#include "screens/profile/ProfileFixture.h"
#include "services/tutorial/FtueService.h"
#include "shell/formatting/ValuePresentation.h"

#include <filesystem>
#include <random>

namespace Zentor::Tidereach::Game {
namespace {

// Runs the level-up dialog with a recording analytics adapter and, in tests that ask for one, a
// tutorial service with its progress in a temporary folder. The profile, wallet and hero services
// come from the base fixture.
class PlayerLevelUpDialogTest : public Testing::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The adapter is kept as a member as well as registered, so a test can read the event
        // names it collected. The base TearDown empties the locator's slot again.
        Analytics = std::make_shared<Testing::RecordingAnalyticsAdapter>();
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(Analytics);
        Service->CreateAndShow(UiId::LoadingOverlay);
    }

    void TearDown() override {
        // The tutorial's callbacks capture this fixture and read Profiles, so the service leaves
        // the locator before the base fixture resets that pointer.
        Commons::ServiceLocator<FtueService>::SetService(nullptr);
        // The path is empty in tests that never start a tutorial. The overload with an error code
        // is used so that a folder that can't be deleted doesn't throw out of the tear-down.
        if (!TutorialFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(TutorialFolder, ignored);
        }
        ProfileFixture::TearDown();
    }

    PlayerLevelUpDialog& Open() {
        auto* dialog = dynamic_cast<PlayerLevelUpDialog*>(&Service->CreateAndShow(UiId::PlayerLevelUp));
        EXPECT_NE(dialog, nullptr);
        // Half a second of frames passes before the caller reads labels or taps buttons.
        Driver->RunFor(0.5);
        return *dialog;
    }

    /// The amounts the reward views show, in the order they stand in the row.
    static std::vector<std::string> ShownAmounts(const PlayerLevelUpDialog& dialog) {
        std::vector<std::string> amounts;
        for (auto* child : dialog.GetGameObject().FindChild("Panel/Rewards")->Children()) {
            // Hidden children and those already marked as destroyed are skipped, so the result
            // holds what a player would see in the row.
            if (child->IsActiveInHierarchy() && !child->IsDestroyed()) {
                amounts.push_back(child->FindChild("Amount")->GetComponent<Engine::Label>()->Text);
            }
        }
        return amounts;
    }

    /// A tutorial whose one step waits for a level-up, or for something else.
    std::shared_ptr<FtueService> StartTutorial(FtueStepBehaviourType waitsFor) {
        std::random_device device;
        // The random suffix keeps the progress of one tutorial from being picked up by the next.
        TutorialFolder = std::filesystem::temp_directory_path() / ("tidereach-levelup-" + std::to_string(device()));
        std::filesystem::create_directories(TutorialFolder);
        auto steps = std::make_shared<FtueSteps>();
        FtueStepBehaviour behaviour;
        behaviour.Type = waitsFor;
        steps->Steps.push_back(FtueStep{"level_up", {}, {behaviour}});
        FtueService::Dependencies dependencies;
        dependencies.Store = std::make_shared<FtueProgressStore>(TutorialFolder);
        dependencies.Steps = steps;
        dependencies.LogStep = [](std::int32_t, const std::string&) {};
        // The profile is looked up on every call instead of being captured once, so the tutorial
        // sees a level that changed after it was built.
        dependencies.Profile = [this] { return Profiles->Model()->GetPlayerProfile(); };
        // Scenes always count as loaded, and loading or unloading does nothing, so no step has to
        // wait for a scene.
        dependencies.Scenes.IsLoaded = [](std::string_view) { return true; };
        dependencies.Scenes.LoadAdditive = [](std::string_view) {};
        dependencies.Scenes.Unload = [](std::string) {};
        auto tutorial = std::make_shared<FtueService>(std::move(dependencies));
        // Records the type of every behaviour the tutorial runs; the length of TutorialRan tells
        // whether opening the dialog moved it.
        tutorial->OnExecuteStepBehaviour.Subscribe(
            [this](const FtueStepBehaviour* ran, const std::string&) { TutorialRan.push_back(ran->Type); });
        Commons::ServiceLocator<FtueService>::SetService(tutorial);
        return tutorial;
    }

    std::shared_ptr<Testing::RecordingAnalyticsAdapter> Analytics;
    std::filesystem::path TutorialFolder;
    std::vector<FtueStepBehaviourType> TutorialRan;
};

TEST_F(PlayerLevelUpDialogTest, ShowsOneViewPerRewardInRewardOrder) {
    struct Case {
        std::vector<ResourceQuantity> Rewards;
        std::vector<std::string> Shown;
    };
    // Covers several rewards, one and none. The 12000 must come out grouped as "12 000", while 200
    // and 5 stay as they are.
    const Case cases[] = {
        {{{"SoftCurrency", 200}, {"HardCurrency", 5}, {"XpPotion", 12000}}, {"200", "5", "12 000"}},
        {{{"HardCurrency", 5}}, {"5"}},
        {{}, {}},
    };
    for (const auto& [rewards, shown] : cases) {
        // The rewards go into the model before the dialog is opened, and the dialog is closed at
        // the end of the round, so the next case starts with a new one.
        Profiles->Model()->SetLevelUpRewards(rewards);
        auto& dialog = Open();
        EXPECT_EQ(ShownAmounts(dialog), shown);
        EXPECT_EQ(dialog.RewardViews().size(), rewards.size());
        EXPECT_NE(Driver->TryFind("Max + 1"), nullptr) << "every level raises the energy cap";
        if (rewards.size() == 3) {
            Pictures("level-up-dialog");
        }
        Driver->Tap("Continue");
        Driver->RunFor(0.5);
        EXPECT_EQ(Service->GetById("PlayerLevelUpDialog"), nullptr);
    }
}

TEST_F(PlayerLevelUpDialogTest, OpeningItReportsTheLevelAndMovesATutorialThatWaitsForIt) {
    for (auto waitsFor : {FtueStepBehaviourType::PlayerLevelUp, FtueStepBehaviourType::TextDialog}) {
        TutorialRan.clear();
        // Both records are emptied in each round: the assertion below compares the whole list of
        // names, so an event left from the first round would fail the second.
        Analytics->Names.clear();
        auto tutorial = StartTutorial(waitsFor);
        auto& dialog = Open();
        // With a step that waits for PlayerLevelUp, one behaviour runs; with one that waits for
        // TextDialog, none does. The analytics event is expected in both rounds.
        EXPECT_EQ(TutorialRan.size(), waitsFor == FtueStepBehaviourType::PlayerLevelUp ? 1U : 0U);
        ASSERT_EQ(Analytics->Names, std::vector<std::string>{"player_state_changed"});
        Service->Close(&dialog);
        Driver->RunFor(0.5);
    }
}

TEST_F(PlayerLevelUpDialogTest, AfterALevelUpItShowsTheNewLevelAndItsRewards) {
    // This is a copy, so setting its amount changes nothing in the wallet until UpdateWithResults
    // is given it.
    auto experience = *Wallet->PlayerExperienceResource()->GetPlayerResource();
    experience.Amount = Profiles->GetLeveling()->GetXpRequired(2);
    Wallet->UpdateWithResults({experience}, AnalyticsEventSource::None);
    // The new experience alone is not relied on to raise the level: the progress check is run to
    // its end first, and the level and rewards are read after it.
    Await(Profiles->CheckPlayerProgress());
    ASSERT_EQ(Profiles->Model()->GetPlayerProfile()->Level, 2);
    const auto& rewards = Profiles->Model()->GetLevelUpRewards();
    // With no rewards the comparison at the end would hold for an empty row and prove nothing.
    ASSERT_FALSE(rewards.empty());

    auto& dialog = Open();
    EXPECT_EQ(Driver->ReadLabel("NewLevel"), "2");
    std::vector<std::string> expected;
    for (const auto& reward : rewards) {
        // The expected texts go through the formatting helper, so this test is about which amounts
        // appear and in what order; the literal format is pinned by the first test.
        expected.push_back(ValuePresentationExtensions::ToPresentation(reward.Quantity));
    }
    EXPECT_EQ(ShownAmounts(dialog), expected);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
