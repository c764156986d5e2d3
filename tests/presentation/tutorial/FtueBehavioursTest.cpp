// The tutorial's small behaviours: what each waits for before it hands over, and what it refuses.
#include "presentation/tutorial/FtueBehaviours.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/profiles/ProfileStandIn.h"
#include "services/tutorial/FtueService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace Zentor::Tidereach::Game {
namespace {

using Type = FtueStepBehaviourType;

// Puts a real FtueService with a script of one step into the service locator. A test executes a
// behaviour object on the current entry of that script and reads from the step's index whether it
// handed over.
class FtueBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        // The random suffix keeps test runs at the same time from sharing one folder of saved
        // progress.
        _folder = std::filesystem::temp_directory_path() / ("tidereach-ftue-behaviours-" + std::to_string(device()));
        std::filesystem::create_directories(_folder);
        State = std::make_shared<GlobalStateService>();
        // The dungeon test steers its behaviour through this object, by changing CurrentDungeonId
        // between two executions.
        Commons::ServiceLocator<GlobalStateService>::SetService(State);
    }
    void TearDown() override {
        // The services leave the locator before the folder is deleted, since the tutorial's
        // progress store works in that folder.
        Commons::ServiceLocator<FtueService>::SetService(nullptr);
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        // With an error code remove_all reports a failed deletion instead of throwing, so a
        // leftover folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    /// The tutorial at the first of these behaviours, with a last one that nobody carries out.
    FtueService& Start(std::vector<FtueStepBehaviour> behaviours) {
        // The added Dummy gives the last behaviour under test something to hand over to: the index
        // goes from 0 to 1 instead of the only step running out.
        FtueStepBehaviour rest;
        rest.Type = Type::Dummy;
        behaviours.push_back(rest);
        auto steps = std::make_shared<FtueSteps>();
        steps->Steps.push_back(FtueStep{"only", {}, std::move(behaviours)});
        FtueService::Dependencies dependencies;
        dependencies.Store = std::make_shared<FtueProgressStore>(_folder);
        dependencies.Steps = steps;
        // Each report becomes one string of id and details, such as "26 Level1Started". The lambda
        // holds the fixture by pointer, so the service must not log after the fixture is gone.
        dependencies.LogStep = [this](std::int32_t id, const std::string& details) {
            Logged.push_back(std::to_string(id) + " " + details);
        };
        auto service = std::make_shared<FtueService>(std::move(dependencies));
        Commons::ServiceLocator<FtueService>::SetService(service);
        // Drops whatever was logged while the service started, so that Logged holds only what the
        // behaviours report.
        Logged.clear();
        // The local pointer ends here and the locator's copy keeps the service alive. The next
        // Start replaces it, so a reference from an earlier call must not be used after that.
        return *service;
    }

    static bool AtFirst(FtueService& tutorial) { return FtueService::GetStepBehaviourIndex(tutorial.GetModel()) == 0; }

    std::shared_ptr<GlobalStateService> State;
    std::vector<std::string> Logged;

private:
    std::filesystem::path _folder;
};

TEST_F(FtueBehavioursTest, AnAwaitedAbilityIsKnownByItsIdInAnyLettersAndAnyChoiceEndsTheOtherWait) {
    const std::string awaited = "6b29ac91-2ddd-577b-5d47-fbcc5d857b52";
    struct Case {
        Type Kind;
        std::string Parameter;
        bool Finishes;
    };
    // The upper-case form of the awaited id finishes the wait, so ids are compared by value and
    // not as text. Text that is no id at all simply does not match and raises no error. The other
    // wait ignores the awaited id, but an empty choice still does not count.
    const std::vector<Case> cases{
        {Type::WaitForSelectAbility, "", false},
        {Type::WaitForSelectAbility, "0e79a359-0ce5-506b-6cfd-e2dc3b396802", false},
        {Type::WaitForSelectAbility, "not an id", false},
        {Type::WaitForSelectAbility, "6B29AC91-2DDD-577B-5D47-FBCC5D857B52", true},
        {Type::WaitForSelectAnyAbility, "", false},
        {Type::WaitForSelectAnyAbility, "0e79a359-0ce5-506b-6cfd-e2dc3b396802", true},
    };
    for (const auto& entry : cases) {
        FtueStepBehaviour wait;
        wait.Type = entry.Kind;
        wait.AbilityIndex = awaited;
        // A finished wait has moved the index on, so each case starts a tutorial of its own at
        // index 0.
        auto& tutorial = Start({wait});
        FtueWaitForSelectAbilityBehaviour(entry.Parameter).Execute(*tutorial.GetCurrentStepBehaviour());
        EXPECT_EQ(!AtFirst(tutorial), entry.Finishes) << entry.Parameter;
    }
}

TEST_F(FtueBehavioursTest, ADungeonBehaviourWaitsForItsDungeonAndReportsItOnce) {
    FtueStepBehaviour start;
    start.Type = Type::PlayerStartDungeon;
    start.DungeonId = "shore_1_1";
    start.FtueStepBehaviourAnalyticsIndex = 26;
    start.FtueStepBehaviourAnalyticsDescription = FtueStepBehaviourAnalyticsDescription::Level1Started;
    auto& tutorial = Start({start});

    // Only the first letter differs in case. For ability ids that makes no difference, but here it
    // is enough to keep the behaviour waiting, and nothing is reported.
    State->CurrentDungeonId = "Shore_1_1";
    PlayerStartDungeonBehaviour("shore_1_1").Execute(*tutorial.GetCurrentStepBehaviour());
    EXPECT_TRUE(AtFirst(tutorial)) << "dungeon ids are compared exactly";
    EXPECT_TRUE(Logged.empty());

    State->CurrentDungeonId = "shore_1_1";
    PlayerStartDungeonBehaviour("shore_1_1").Execute(*tutorial.GetCurrentStepBehaviour());
    EXPECT_FALSE(AtFirst(tutorial));
    // Comparing the whole list checks the count as well: the first, unmatched execution must have
    // added no entry.
    EXPECT_EQ(Logged, std::vector<std::string>{"26 Level1Started"});
}

TEST_F(FtueBehavioursTest, ALevelUpWaitsForExactlyItsLevelAndReportsItWithTheLevel) {
    auto profiles = std::make_shared<Testing::FixedProfileService>();
    // The behaviour is given only the level it waits for; the player's current level comes from
    // this service, which the loop below changes.
    Commons::ServiceLocator<IPlayerProfileService>::SetService(profiles);
    FtueStepBehaviour levelUp;
    levelUp.Type = Type::PlayerLevelUp;
    levelUp.LevelReached = 2;
    levelUp.FtueStepBehaviourAnalyticsIndex = 30;
    levelUp.FtueStepBehaviourAnalyticsDescription = FtueStepBehaviourAnalyticsDescription::PlayerLevelUp;
    auto& tutorial = Start({levelUp});
    struct Offer {
        std::int32_t Level;
        bool Finishes;
    };
    // Each offer looks again from the start; a player already past the level never finishes it.
    for (const Offer offer : {Offer{1, false}, Offer{3, false}, Offer{2, true}}) {
        profiles->SetLevel(offer.Level);
        PlayerLevelUpBehaviour(levelUp.LevelReached).Execute(*tutorial.GetCurrentStepBehaviour());
        EXPECT_EQ(!AtFirst(tutorial), offer.Finishes) << "at level " << offer.Level;
    }
    // The level is joined to the description, so PlayerLevelUp and 2 become PlayerLevelUp2. A
    // single entry also shows that the offers at levels 1 and 3 reported nothing.
    EXPECT_EQ(Logged, std::vector<std::string>{"30 PlayerLevelUp2"});
    // TearDown does not clear this service, so the test has to do it, or the next test would find
    // this profile.
    Commons::ServiceLocator<IPlayerProfileService>::SetService(nullptr);
}

TEST_F(FtueBehavioursTest, EveryBehaviourObjectRefusesAKindOfAnother) {
    // A text dialog is the kind that none of the objects below carries out, so one entry serves
    // for all of them.
    FtueStepBehaviour dialog;
    dialog.Type = Type::TextDialog;
    auto& tutorial = Start({dialog});
    const auto& current = *tutorial.GetCurrentStepBehaviour();
    // Generic because each behaviour is a class of its own. An Execute that returns normally
    // reaches ADD_FAILURE, and an exception of another type leaves the lambda and fails the test.
    auto expectRefused = [&](auto&& behaviour) {
        try {
            behaviour.Execute(current);
            ADD_FAILURE() << "a dialog was taken";
        } catch (const Commons::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Wrong Behaviour Type Created!");
        }
    };
    expectRefused(FtueForceGoToCombatBehaviour("Combat", false));
    expectRefused(FtueForceGoToMainBehaviour());
    expectRefused(FtueWaitForSelectAbilityBehaviour("x"));
    expectRefused(FtueShowHideAbilityBehaviour());
    expectRefused(FtueInteractabilityAbilityBehaviour());
    expectRefused(FtueShowAbilityButtonCooldownBehaviour());
    expectRefused(FtueWaitForAbilityButtonPressBehaviour());
    expectRefused(FtueShowUiScreenBehaviour());
    expectRefused(FtueCloseUiScreenBehaviour());
    expectRefused(PlayerStartDungeonBehaviour("d"));
    expectRefused(PlayerFinishDungeonBehaviour("d"));
    expectRefused(PlayerLevelUpBehaviour(2));
    // A refusal has to come before any hand-over, so after all of them the tutorial still stands
    // at the dialog.
    EXPECT_TRUE(AtFirst(tutorial));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
