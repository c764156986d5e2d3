// The tutorial's walk through its steps, its conditions, and the progress file that carries it across restarts.
#include "services/tutorial/FtueService.h"

#include "foundation/io/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace Zentor::Tidereach::Game {
namespace FtueServiceTestFile {

// With the defaults a behaviour has no analytics description, so a tap on it reports nothing.
FtueStepBehaviour Behaviour(
    FtueStepBehaviourType type,
    FtueStepBehaviourAnalyticsDescription description = FtueStepBehaviourAnalyticsDescription::None,
    std::int32_t index = 0) {
    FtueStepBehaviour behaviour;
    behaviour.Type = type;
    behaviour.FtueStepBehaviourAnalyticsDescription = description;
    behaviour.FtueStepBehaviourAnalyticsIndex = index;
    return behaviour;
}

// Conditions come last here so that they can be left out, while FtueStep itself takes them before
// the behaviours.
FtueStep Step(std::string id, std::vector<FtueStepBehaviour> behaviours,
              std::vector<FtueStepCondition> conditions = {}) {
    return FtueStep{std::move(id), std::move(conditions), std::move(behaviours)};
}

// One call of the service's LogStep, comparable as a whole so that a test can check the list in
// order.
struct LoggedStep {
    std::int32_t Id;
    std::string Details;
    bool operator==(const LoggedStep&) const = default;
};

// Stands in for everything around the service: profile, scenes and log are members of the fixture.
// The callbacks read them when called, so a test can change Level or Loaded between two calls on a
// running service. The callbacks hold a plain pointer to the fixture, so a service must not
// outlive its test.
class FtueServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        // The random number keeps test processes running side by side from sharing a progress
        // file.
        Folder = std::filesystem::temp_directory_path() / ("tidereach-ftue-" + std::to_string(device()));
        std::filesystem::create_directories(Folder);
        // Three steps: two behaviours, one, and two.
        Steps->Steps = {Step("intro", {Behaviour(FtueStepBehaviourType::TextDialog),
                                       Behaviour(FtueStepBehaviourType::ForceGoToFtueCombat)}),
                        Step("first_battle", {Behaviour(FtueStepBehaviourType::WaitForSelectAbility)}),
                        Step("hub", {Behaviour(FtueStepBehaviourType::ShowHighlight),
                                     Behaviour(FtueStepBehaviourType::HideHighlight)})};
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the test.
        std::filesystem::remove_all(Folder, ignored);
    }

    // Starts a service on the fixture's folder. Calling it a second time acts as a restart of the
    // game: the new service knows of the old one just what the progress file tells. Steps must be
    // changed before this call.
    std::unique_ptr<FtueService> Start() {
        FtueService::Dependencies dependencies;
        dependencies.Store = std::make_shared<FtueProgressStore>(Folder);
        dependencies.Steps = Steps;
        dependencies.LogStep = [this](std::int32_t id, const std::string& details) { Logged.push_back({id, details}); };
        dependencies.Profile = [this]() -> std::optional<PlayerProfile> {
            // Level 0 stands for a player whose profile is not there yet.
            if (Level == 0) {
                return std::nullopt;
            }
            PlayerProfile profile;
            profile.Level = Level;
            return profile;
        };
        // Scenes are names in a set, so loading and unloading take effect at once and can be
        // checked right after a call.
        dependencies.Scenes.IsLoaded = [this](std::string_view scene) { return Loaded.contains(std::string(scene)); };
        dependencies.Scenes.LoadAdditive = [this](std::string_view scene) { Loaded.insert(std::string(scene)); };
        dependencies.Scenes.Unload = [this](std::string scene) { Loaded.erase(scene); };
        auto service = std::make_unique<FtueService>(std::move(dependencies));
        // Subscribed after construction, so Raised holds what happens from here on; the log
        // callback is passed in and also catches what the constructor logs.
        service->OnExecuteStepBehaviour.Subscribe(
            [this](const FtueStepBehaviour* behaviour, const std::string& parameter) {
                Raised.push_back({behaviour, parameter});
            });
        return service;
    }

    /// The progress file as the only stored copy: no backup to mend it from.
    void WriteProgress(const std::string& text) const {
        ForgetProgress();
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a service reads it. Binary mode keeps the bytes as given.
        std::ofstream(Folder / FtueProgressStore::FileName, std::ios::binary) << text;
    }
    // Removing a file that isn't there is no error, so this also works before anything was saved.
    // Without deleting the backup, old progress could come back from it.
    void ForgetProgress() const {
        std::filesystem::remove(Folder / FtueProgressStore::FileName);
        std::filesystem::remove(Folder / (std::string(FtueProgressStore::FileName) + ".backup"));
    }
    // Gives an empty string when the file is missing. Tests compare the exact text, so a change in
    // the JSON's layout shows up here.
    std::string ReadProgress() const {
        std::ifstream input(Folder / FtueProgressStore::FileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    }
    // Tests compare addresses, not contents: the service hands out pointers into this same
    // FtueSteps. Replacing a step's behaviours while a service runs would leave such pointers
    // dangling.
    const FtueStep& StepAt(std::size_t index) const { return Steps->Steps.at(index); }

    /// Starts on a first step that forces a battle and then waits for it to be won, in the battle's scene.
    std::unique_ptr<FtueService> StartOnABattleStep() {
        // Replaced before Start so that the service sees the new step. Its condition asks for the
        // battle's scene, although its first behaviour has to run from the hub.
        Steps->Steps[0] = Step(
            "battle",
            {Behaviour(FtueStepBehaviourType::ForceGoToCombat), Behaviour(FtueStepBehaviourType::PlayerFinishDungeon)},
            {{FtueCondition::Location, "Combat"}});
        return Start();
    }

    std::filesystem::path Folder;
    // Shared with each service started, which makes comparing pointers possible.
    std::shared_ptr<FtueSteps> Steps = std::make_shared<FtueSteps>();
    std::vector<LoggedStep> Logged;
    // The behaviours raised for execution, with their parameter, in order.
    std::vector<std::pair<const FtueStepBehaviour*, std::string>> Raised;
    // The player begins on the hub, with neither a battle nor the tutorial's scene loaded.
    std::set<std::string> Loaded{"Main"};
    std::int32_t Level = 1;
};

}  // namespace FtueServiceTestFile

using namespace FtueServiceTestFile;

TEST_F(FtueServiceTest, AFirstRunStartsAtTheFirstBehaviourAndLogsTheFunnelOnce) {
    auto service = Start();
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(0));
    EXPECT_EQ(service->GetCurrentStepBehaviour(), &StepAt(0).BehaviourList[0]);
    EXPECT_EQ(service->GetModel().PreviousStepBehaviour, nullptr);
    // Logged while the service is being built, before any behaviour has run.
    EXPECT_EQ(Logged, (std::vector<LoggedStep>{{1, "FunnelInitialized"}}));
}

TEST_F(FtueServiceTest, TheWalkSavesEachCompletedStepAndARestartResumesAtTheNextOne) {
    auto service = Start();
    // Moving within a step saves nothing. Progress is kept by whole steps, so a restart in the
    // middle of one begins it again.
    EXPECT_EQ(service->GoToNextStepBehaviour(), &StepAt(0).BehaviourList[1]);
    EXPECT_FALSE(std::filesystem::exists(Folder / FtueProgressStore::FileName)) << "nothing is done yet";
    EXPECT_EQ(service->GoToNextStepBehaviour(), &StepAt(1).BehaviourList[0]) << "leaving the last behaviour moves on";
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(1));
    EXPECT_EQ(ReadProgress(), R"({"StepsCompleted":["intro"]})");
    // Saving goes through a temporary file that takes the place of the old one; none may be left
    // behind.
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
        EXPECT_FALSE(Commons::IsReplacingTemporary(entry.path().filename().string())) << entry.path();
    }

    // Both services log into the same list, so the first one's entry has to go before the restart
    // is checked.
    Logged.clear();
    auto restarted = Start();
    EXPECT_EQ(restarted->GetCurrentStep(), &StepAt(1));
    EXPECT_EQ(restarted->GetCurrentStepBehaviour(), &StepAt(1).BehaviourList[0]);
    EXPECT_TRUE(Logged.empty()) << "the funnel starts only once";
    EXPECT_EQ(restarted->GetModel().StepsCompleted.StepsCompleted, std::vector<std::string>{"intro"});
}

TEST_F(FtueServiceTest, LeavingTheLastBehaviourEndsTheTutorial) {
    // Two of three steps are done, so the walk resumes at the third.
    WriteProgress(R"({"StepsCompleted":["intro","first_battle"]})");
    auto service = Start();
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(2));
    service->GoToNextStepBehaviour();
    // Taken before the final move, as the service has no current behaviour afterwards but still
    // gives this one as the previous.
    const auto* last = service->GetCurrentStepBehaviour();
    EXPECT_EQ(service->GoToNextStepBehaviour(), nullptr);
    EXPECT_EQ(service->GetCurrentStep(), nullptr);
    EXPECT_EQ(service->GetModel().PreviousStepBehaviour, last);
    EXPECT_EQ(ReadProgress(), R"({"StepsCompleted":["intro","first_battle","hub"]})");

    service->TryExecuteBehaviour("", false);
    EXPECT_TRUE(Raised.empty()) << "an ended tutorial runs nothing";
}

TEST_F(FtueServiceTest, StepsAreTakenByPositionAfterAStepThatWasDoneOutOfOrder) {
    // The start is the first step not listed as done, which is "intro" even though the step after
    // it is.
    WriteProgress(R"({"StepsCompleted":["first_battle","removed_step"]})");
    auto service = Start();
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(0)) << "an unknown id is ignored";
    EXPECT_EQ(service->GoToNextStep(), &StepAt(1)) << "the next step by position, although it is done";
    // Leaving "first_battle" completes it a second time. The list is appended to without a check
    // for duplicates, and the unknown id stays in it.
    service->GoToNextStep();
    EXPECT_EQ(service->GetModel().StepsCompleted.StepsCompleted,
              (std::vector<std::string>{"first_battle", "removed_step", "intro", "first_battle"}));
}

TEST_F(FtueServiceTest, AProgressFileThatCannotBeReadStartsAFirstRun) {
    // Valid JSON of the wrong shape, a text cut off in the middle and an empty file must all give
    // the same first run, without an exception reaching the caller.
    for (const char* text : {"null", R"({"StepsCompleted":null})", R"({"StepsCompleted":[null]})", R"({})",
                             R"({"StepsCompleted":"intro"})", "[\"intro\"]", "{\"StepsComp", ""}) {
        SCOPED_TRACE(text);
        WriteProgress(text);
        Logged.clear();
        auto service = Start();
        EXPECT_EQ(service->GetCurrentStep(), &StepAt(0));
        EXPECT_EQ(service->GetCurrentStepBehaviour(), &StepAt(0).BehaviourList[0]);
        EXPECT_EQ(Logged, (std::vector<LoggedStep>{{1, "FunnelInitialized"}}));
        // Leaves the whole step at once, whatever behaviour is current, and so forces a save over
        // the unreadable text.
        service->GoToNextStep();
        EXPECT_EQ(ReadProgress(), R"({"StepsCompleted":["intro"]})") << "the next save replaces the file";
    }
}

TEST_F(FtueServiceTest, ResetErasesTheProgressAndStartsOver) {
    WriteProgress(R"({"StepsCompleted":["intro"]})");
    auto service = Start();
    service->ResetFtue();
    // A reset deletes the file rather than writing an empty list, so the next start is a first
    // run.
    EXPECT_FALSE(std::filesystem::exists(Folder / FtueProgressStore::FileName));
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(0));
    EXPECT_EQ(service->GetCurrentStepBehaviour(), &StepAt(0).BehaviourList[0]);
    EXPECT_TRUE(service->GetModel().StepsCompleted.StepsCompleted.empty());
}

TEST_F(FtueServiceTest, ABehaviourRunsOnlyWhenItsConditionsHoldAndTheTutorialSceneFollows) {
    Steps->Steps[0].ConditionList = {{FtueCondition::Location, "Combat"}};
    auto service = Start();
    // The hub alone doesn't meet the location condition: the behaviour is not raised, and the
    // tutorial's scene is not loaded for it.
    service->TryExecuteBehaviour("", false);
    EXPECT_TRUE(Raised.empty());
    EXPECT_FALSE(Loaded.contains("Ftue"));

    Loaded.insert("Combat");
    // The text passed in reaches the listeners unchanged, next to the behaviour.
    service->TryExecuteBehaviour("ability", false);
    ASSERT_EQ(Raised.size(), 1U);
    EXPECT_EQ(Raised[0].first, &StepAt(0).BehaviourList[0]);
    EXPECT_EQ(Raised[0].second, "ability");
    EXPECT_TRUE(Loaded.contains("Ftue"));

    // The scene is checked anew on each call, so leaving the battle makes the next one unload the
    // tutorial's scene.
    Loaded.erase("Combat");
    service->TryExecuteBehaviour("", false);
    EXPECT_FALSE(Loaded.contains("Ftue")) << "the tutorial scene goes while its step can't run";
}

TEST_F(FtueServiceTest, ABattleStepLeftForTheHubStartsAgainAtItsForcedBattleThere) {
    auto service = StartOnABattleStep();
    const auto* forcing = &StepAt(0).BehaviourList[0];
    const auto* finishing = &StepAt(0).BehaviourList[1];
    // Assigning the set replaces all loaded scenes, so the hub is gone while the battle runs.
    Loaded = {"Combat"};
    service->GoToNextStepBehaviour();
    service->TryExecuteBehaviour("", false);
    ASSERT_EQ(Raised.size(), 1U);
    EXPECT_EQ(Raised.back().first, finishing) << "in the battle, the battle's behaviours run";

    // The battle was left or lost: on the hub its step begins again, and the forced battle runs there.
    Loaded = {"Main"};
    // On the hub without the battle, one call does two things: it moves back from the second
    // behaviour to the forced battle, then raises it. The step's location condition would
    // otherwise block it here.
    service->TryExecuteBehaviour("", false);
    EXPECT_EQ(service->GetCurrentStepBehaviour(), forcing);
    ASSERT_EQ(Raised.size(), 2U);
    EXPECT_EQ(Raised.back().first, forcing);
    EXPECT_TRUE(service->CanRunCurrentBehaviour()) << "a tutorial scene that comes up late runs it too";

    // Past the forced battle, the step's other behaviours still wait for the battle.
    service->GoToNextStepBehaviour();
    // With the battle loaded as well, the hub doesn't count as having left it: the conditions hold
    // and the step is not rewound.
    Loaded = {"Main", "Combat"};
    EXPECT_TRUE(service->CheckStepMeetConditions(false));
    // Neither hub nor battle: the behaviour can't run, and the position in the step is kept.
    Loaded = {"Other"};
    service->TryExecuteBehaviour("", false);
    EXPECT_EQ(service->GetCurrentStepBehaviour(), finishing) << "nowhere near the hub, nothing is rewound";
    EXPECT_EQ(Raised.size(), 2U);
}

TEST_F(FtueServiceTest, ABattleThatFailedToStartWaitsOnTheHubUntilItIsTriedAgain) {
    auto service = StartOnABattleStep();
    const auto* forcing = &StepAt(0).BehaviourList[0];
    Loaded = {"Combat", FtueService::FtueSceneName};
    service->GoToNextStepBehaviour();
    // Reported from the second behaviour, when the forced one has already been left. From here the
    // forced battle is held back until a retry.
    service->ReportBattleStartFailed();
    ASSERT_TRUE(service->IsForcedBattleHeldBack());

    // Back on the hub nothing forces the battle again, and the hub is left free of the tutorial's layer.
    Loaded = {"Main", FtueService::FtueSceneName};
    service->TryExecuteBehaviour("", false);
    // A second call shows that the hold outlasts repeated attempts. Without it, each return to the
    // hub would start the failing battle again.
    service->TryExecuteBehaviour("", false);
    EXPECT_TRUE(Raised.empty());
    EXPECT_FALSE(service->CanRunCurrentBehaviour());
    EXPECT_FALSE(Loaded.contains(FtueService::FtueSceneName));
    // Holding back stops the battle from running but not the move back to it, so a retry finds the
    // right behaviour current.
    EXPECT_EQ(service->GetCurrentStepBehaviour(), forcing) << "the step waits at its forced battle";

    // Lifts the hold and runs the behaviour within the same call; no further TryExecuteBehaviour
    // is needed.
    service->RetryForcedBattle();
    EXPECT_FALSE(service->IsForcedBattleHeldBack());
    ASSERT_EQ(Raised.size(), 1U);
    EXPECT_EQ(Raised.back().first, forcing) << "tried again, the forced battle runs from the hub";

    // Only a battle step holds anything back.
    service->GoToNextStep();
    service->ReportBattleStartFailed();
    EXPECT_FALSE(service->IsForcedBattleHeldBack());
}

TEST_F(FtueServiceTest, ConditionsAreReadByKind) {
    struct Case {
        std::vector<FtueStepCondition> Conditions;
        std::int32_t Level;
        bool Met;
    };
    // A location may be given by name or by number, and one that can't be matched is not met. Both
    // level limits include their own value: 3 passes for a minimum and a maximum of 3. A level
    // text that is no number fails, whatever the player's level. With Level 0 there is no profile,
    // so even a minimum of 1 fails. An unknown kind is not met, while an empty list is.
    const std::vector<Case> cases = {
        {{{FtueCondition::Location, "Main"}}, 1, true},        {{{FtueCondition::Location, "0"}}, 1, true},
        {{{FtueCondition::Location, "FtueCombat"}}, 1, false}, {{{FtueCondition::Location, "7"}}, 1, false},
        {{{FtueCondition::Location, "Harbour"}}, 1, false},    {{{FtueCondition::MinLevel, "3"}}, 3, true},
        {{{FtueCondition::MinLevel, "3"}}, 2, false},          {{{FtueCondition::MinLevel, "three"}}, 9, false},
        {{{FtueCondition::MinLevel, "1"}}, 0, false},          {{{FtueCondition::MaxLevel, "3"}}, 3, true},
        {{{FtueCondition::MaxLevel, "x"}}, 1, false},          {{{FtueCondition::FirstTimeInGame, ""}}, 1, true},
        {{{static_cast<FtueCondition>(9), ""}}, 1, false},     {{}, 1, true},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(index);
        Level = cases[index].Level;
        Steps->Steps[0].ConditionList = cases[index].Conditions;
        // Each case gets a fresh service, as the step and the profile are set up before it starts.
        auto service = Start();
        EXPECT_EQ(service->CheckStepMeetConditions(false), cases[index].Met);
        // A failed check leaves the step where it is, including a maximum that can't be read: it
        // is not taken as exceeded.
        EXPECT_EQ(service->GetCurrentStep(), &StepAt(0));
    }
}

TEST_F(FtueServiceTest, AStepPastItsMaximumLevelIsSkippedAsDoneUnlessAnEarlierConditionStopsFirst) {
    Level = 4;
    Steps->Steps[0].ConditionList = {{FtueCondition::MaxLevel, "3"}};
    auto service = Start();
    // Put there by hand to show that skipping also takes the tutorial's scene away.
    Loaded.insert("Ftue");
    // Level 4 is above the maximum of 3, so the step is stored as done and the walk moves on. The
    // new step's behaviour waits for the next call.
    service->TryExecuteBehaviour("", false);
    EXPECT_TRUE(Raised.empty()) << "no behaviour of the skipped step runs";
    EXPECT_EQ(service->GetCurrentStep(), &StepAt(1));
    EXPECT_EQ(service->GetCurrentStepBehaviour(), &StepAt(1).BehaviourList[0]);
    EXPECT_EQ(ReadProgress(), R"({"StepsCompleted":["intro"]})");
    EXPECT_FALSE(Loaded.contains("Ftue"));

    // The skip was saved, so without this the next service would start at the second step.
    ForgetProgress();
    Steps->Steps[0].ConditionList = {{FtueCondition::Location, "Combat"}, {FtueCondition::MaxLevel, "3"}};
    auto stopped = Start();
    // Conditions are checked in list order up to the first that fails. The order in the data thus
    // decides whether a step out of place can be skipped.
    EXPECT_FALSE(stopped->CheckStepMeetConditions(false));
    EXPECT_EQ(stopped->GetCurrentStep(), &StepAt(0)) << "the location stops the walk before the level is read";
    // The second argument leaves location conditions aside. The level is reached then, and the
    // check moves the walk on although it returns false.
    EXPECT_FALSE(stopped->CheckStepMeetConditions(StepAt(0), true));
    EXPECT_EQ(stopped->GetCurrentStep(), &StepAt(1)) << "without the location the level skips the step";
}

TEST_F(FtueServiceTest, ATapReportsTheBehaviourItFinished) {
    Steps->Steps[0].BehaviourList[0] =
        Behaviour(FtueStepBehaviourType::TextDialog, FtueStepBehaviourAnalyticsDescription::UseSkill0, 7);
    auto service = Start();
    // Drops the funnel entry written at the start, so that just the reports remain.
    Logged.clear();
    // A report is about the behaviour before the current one, so the described behaviour has to be
    // left first.
    service->GoToNextStepBehaviour();
    service->TryExecuteBehaviour("", false);
    EXPECT_TRUE(Logged.empty()) << "only a tap reports";
    service->TryExecuteBehaviour("", true);
    // The log takes the index as its id and the description's name as its details.
    EXPECT_EQ(Logged, (std::vector<LoggedStep>{{7, "UseSkill0"}}));

    // The previous behaviour is now the forced battle, which was built without a description.
    service->GoToNextStepBehaviour();
    Logged.clear();
    service->TryExecuteBehaviour("", true);
    EXPECT_TRUE(Logged.empty()) << "a behaviour without a description reports nothing";
}

TEST_F(FtueServiceTest, ASaveReplacesTheWholeFileAndOneThatCannotBeWrittenRaises) {
    // Longer than what is saved next, so any rest of the old text after the new one would show.
    WriteProgress(R"({"StepsCompleted":["intro","first_battle","hub","and more"]})");
    FtueProgressStore store(Folder);
    store.Save(FtueStepsCompleted{{"intro"}});
    EXPECT_EQ(ReadProgress(), R"({"StepsCompleted":["intro"]})");
    EXPECT_EQ(store.Load().StepsCompleted, std::vector<std::string>{"intro"});

    // A folder that can't be made: its parent is a file.
    std::ofstream(Folder / "a-file") << "not a folder";
    // Creating the store on an impossible path raises nothing; the failure comes with the first
    // Save.
    FtueProgressStore nowhere(Folder / "a-file" / "progress");
    EXPECT_THROW(nowhere.Save(FtueStepsCompleted{{"intro"}}), Commons::IOException);
    EXPECT_EQ(store.Load().StepsCompleted, std::vector<std::string>{"intro"}) << "the good file is untouched";
}

TEST_F(FtueServiceTest, StepsFilledInAsSkippedStayApartFromStepsPlayedAndAResetForgetsTheSkip) {
    FtueProgressStore store(Folder);
    // With no progress stored, every step is filled in as done. This fill sets no skip mark, so
    // the tutorial counts as played.
    store.CompleteAllUnlessStarted(Steps.get());
    EXPECT_EQ(store.Load().StepsCompleted, (std::vector<std::string>{"intro", "first_battle", "hub"}));
    EXPECT_FALSE(Start()->WereStepsSkipped()) << "played through";

    // Progress of its own is kept: neither fill touches it, nor marks it.
    store.Save(FtueStepsCompleted{{"intro"}});
    // One stored step is enough to count as started, so the fill does nothing at all.
    store.SkipAllUnlessStarted(Steps.get());
    EXPECT_EQ(store.Load().StepsCompleted, std::vector<std::string>{"intro"});
    EXPECT_FALSE(store.WasSkipped());

    ForgetProgress();
    store.SkipAllUnlessStarted(Steps.get());
    auto service = Start();
    EXPECT_EQ(service->GetCurrentStep(), nullptr) << "past the tutorial";
    EXPECT_TRUE(service->WereStepsSkipped());
    // The reset must clear the mark together with the steps. Otherwise the fill below, which is
    // meant as played, would still be taken for a skip.
    service->ResetFtue();
    EXPECT_FALSE(service->WereStepsSkipped());
    store.CompleteAllUnlessStarted(Steps.get());
    EXPECT_FALSE(store.WasSkipped()) << "a tutorial played after the reset counts";
}

}  // namespace Zentor::Tidereach::Game
