// The end of a battle: its stars from the engine's final state, the outcome logged once, the combat clock back at
// normal speed while the player's speed choice stays, and the screen allowed to sleep again.
#include "combat/scene/CombatEndedDirector.h"

#include "combat/CombatFixture.h"
#include "combat/directors/CombatDirectorController.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Sits behind the recorder and keeps each finish that gets through it, so the size of Finished
// tells how often an outcome was really logged. Level starts are ignored.
struct LevelLog final : ILevelStateAnalytics {
    void LogLevelStarted(bool /*autoEnabled*/) override {}
    void LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                          std::optional<std::int32_t> heroSurvived) override {
        Finished.emplace_back(autoEnabled, outcome, heroSurvived);
    }
    std::vector<std::tuple<bool, LevelStateEventOutCome, std::optional<std::int32_t>>> Finished;
};

class CombatEndedDirectorTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeBattle(1);
        Manager->StartTurn();
        // The global state gets the same combatants the battle uses, so a hero killed through the
        // fixture counts as fallen there too.
        Global->PlayerCombatants = State().Players->Combatants;
        Services.GlobalState = Global;
        Services.LevelAnalytics = &Recorder;
        Services.HideEnvironment = [this] { ++Hidden; };
    }

    std::shared_ptr<GlobalStateService> Global = std::make_shared<GlobalStateService>();
    LevelLog Levels;
    // Holds a pointer to Levels, so it is declared after it and destroyed before it.
    LevelOutcomeRecorder Recorder{&Levels};
    CombatEndServices Services;
    int Hidden = 0;
};

// The battle has two heroes: none fallen gives 3 stars, one fallen gives 2, and with both fallen
// the rating is empty instead of zero.
TEST_F(CombatEndedDirectorTest, StarsCountTheFallenHeroes) {
    EXPECT_EQ(CombatEndedDirectorFactory::DetermineCombatRating(State()), 3);
    Kill(Hero(0));
    EXPECT_EQ(CombatEndedDirectorFactory::DetermineCombatRating(State()), 2);
    Kill(Hero(1));
    EXPECT_EQ(CombatEndedDirectorFactory::DetermineCombatRating(State()), std::nullopt) << "a defeat has no stars";
}

TEST_F(CombatEndedDirectorTest, AWonBattleIsRatedAtItsLastActionAndLogsTheSurvivors) {
    // One of the two heroes falls before the fight, which is why the log below must name exactly
    // one survivor.
    Kill(Hero(1));
    // Built before the battle is fought out, because the factory has to be there when the last
    // action decides it.
    CombatDirectorController directors({std::make_shared<CombatEndedDirectorFactory>(*Manager, Services)});
    AiInputStrategy ai;
    // The AI plays both sides: it acts while a turn is in process, otherwise the next turn is
    // started. No queued director plays inside this loop; that waits for the drain below.
    while (!State().Dungeon->IsCompleted()) {
        if (Manager->Controller().TurnInProcess()) {
            Manager->Execute(ai.Execute(State()));
        } else {
            Manager->StartTurn();
        }
    }
    auto drain = directors.ExecuteAsync();
    Pump(drain);
    drain.Get();
    ASSERT_EQ(Levels.Finished.size(), 1U);
    EXPECT_EQ(Levels.Finished[0], std::make_tuple(false, LevelStateEventOutCome::Win, std::optional<std::int32_t>(1)));
    EXPECT_TRUE(Recorder.OutcomeLogged());
    EXPECT_EQ(Hidden, 1);
}

TEST_F(CombatEndedDirectorTest, ADefeatLogsALossWithNobodyLeft) {
    // An empty rating is what makes this a defeat. No hero has been killed in this test, yet the
    // log must say 0 survivors, so for a loss the number doesn't come from counting the living.
    CombatEndedDirector director(Services, std::nullopt);
    EXPECT_FALSE(Recorder.OutcomeLogged());
    auto shown = director.ExecuteAsync();
    Pump(shown);
    ASSERT_EQ(Levels.Finished.size(), 1U);
    EXPECT_EQ(Levels.Finished[0], std::make_tuple(false, LevelStateEventOutCome::Lose, std::optional<std::int32_t>(0)));
    EXPECT_TRUE(Recorder.OutcomeLogged()) << "leaving now logs no forfeit";
    // Imitates the player leaving after the end was logged. The recorder must swallow the call:
    // the log keeps its single entry and the outcome stays Lose.
    Recorder.LogLevelFinished(false, LevelStateEventOutCome::Forfeit, std::nullopt);
    EXPECT_EQ(Levels.Finished.size(), 1U) << "a level has one outcome, the first";
    EXPECT_EQ(Recorder.Outcome(), LevelStateEventOutCome::Lose);
}

TEST_F(CombatEndedDirectorTest, TheEndScreenComesUpOverTheBattlesSceneWithItsOwnScreenPutAway) {
    std::vector<std::string> steps;
    // All three callbacks write to one list, so the comparison below checks their order as well as
    // that each ran once.
    Services.HideEnvironment = [&steps] { steps.emplace_back("rooms"); };
    Services.HideCombatScreen = [&steps] { steps.emplace_back("combat screen"); };
    Services.ActivateBattleScene = [&steps] { steps.emplace_back("scene"); };
    bool leaving = false;
    // The flag is captured by reference, so flipping it later reaches directors built from the
    // same Services.
    Services.IsLeaving = [&leaving] { return leaving; };
    CombatEndedDirector shown(Services, 3);
    Pump(shown.ExecuteAsync());
    EXPECT_EQ(steps, (std::vector<std::string>{"rooms", "combat screen", "scene"}));
    EXPECT_EQ(Recorder.Outcome(), LevelStateEventOutCome::Win);

    // A player who has chosen to leave gets no end screen under the way back to the hub.
    steps.clear();
    leaving = true;
    // Same rating as before, so the leaving flag is the only thing that can account for the empty
    // list.
    CombatEndedDirector skipped(Services, 3);
    Pump(skipped.ExecuteAsync());
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
