// An executed ability replayed on the packed combat screen, over the real battle engine: the timeline's cues land the
// engine's changes on the figures they name, and a series kills only on its last hit.
#include "combat/abilities/AbilityExecutionDirector.h"

#include <gtest/gtest.h>

#include "combat/FiguredBattleFixture.h"
#include "presentation/cues/CueMessages.h"
#include "shell/logging/Log.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::MakeStats;

class AbilityExecutionDirectorTest : public FiguredBattleFixture {
protected:
    /// Starts the battle, gives everyone a figure, and has the hero strike: the director of that ability.
    std::unique_ptr<AbilityExecutionDirector> Strike() {
        Manager = Battle.Start();
        AbilityExecutionDirectorFactory factory(*Manager, nullptr);
        std::unique_ptr<ICombatDirector> made;
        factory.SetDirectorCreated([&made](std::unique_ptr<ICombatDirector> director) { made = std::move(director); });
        Manager->StartTurn();
        GiveFigures();
        ActOnFirstFoe(*Manager);
        auto* director = dynamic_cast<AbilityExecutionDirector*>(made.release());
        EXPECT_NE(director, nullptr);
        return std::unique_ptr<AbilityExecutionDirector>(director);
    }

    void Cue(int32_t targetIndex) {
        Hub->Publish(TriggerDamageOnTargetMessage(targetIndex));
        Driver->Step(2);
    }

    void Hit(int32_t targetIndex, int32_t number, int32_t count) {
        Hub->Publish(TriggerMultipleDamageOnTargetMessage(targetIndex, count, number));
        Driver->Step(2);
    }
};

TEST_F(AbilityExecutionDirectorTest, EachCueLandsOnTheTargetAtItsPositionInTheRow) {
    Guid sweep = Battle.Add(AbilityBuilder::Strike("Sweep", "30", "AllEnemies"));
    Battle.AddHero(Battle.AddCharacter("Hero", MakeStats(100, 10, 30), {sweep}));
    Guid grunt = Battle.AddCharacter("Grunt", MakeStats(100), {sweep});
    Battle.AddWave({grunt, grunt, grunt});
    auto director = Strike();
    ASSERT_NE(director, nullptr);
    auto task = director->ExecuteAsync();
    Driver->Step();

    // A run along the row hits the last one first here: the others keep their health until their own cue.
    Cue(2);
    EXPECT_FLOAT_EQ(Bar(2), 70.0f);
    EXPECT_FLOAT_EQ(Bar(0), 100.0f);
    EXPECT_FLOAT_EQ(Bar(1), 100.0f);
    Cue(0);
    EXPECT_FLOAT_EQ(Bar(0), 70.0f);
    EXPECT_FLOAT_EQ(Bar(1), 100.0f);
    Cue(2);  // already hit: nothing more
    EXPECT_FLOAT_EQ(Bar(2), 70.0f);
    Cue(1);
    EXPECT_FLOAT_EQ(Bar(1), 70.0f);
    RunToEnd(task);
}

TEST_F(AbilityExecutionDirectorTest, AnOverkillingSeriesNeverRaisesTheBarAndKillsOnItsLastHit) {
    Guid crush = Battle.Add(AbilityBuilder::Strike("Crush", "300"));
    Battle.AddHero(Battle.AddCharacter("Hero", MakeStats(100, 10, 30), {crush}));
    Battle.AddWave({Battle.AddCharacter("Grunt", MakeStats(60), {crush})});
    auto director = Strike();
    ASSERT_NE(director, nullptr);
    auto task = director->ExecuteAsync();
    Driver->Step();

    for (int32_t number = 1; number <= 2; ++number) {
        Hit(0, number, 3);
        EXPECT_FLOAT_EQ(Bar(0), 60.0f) << number;  // the overkill does not lift the bar on the way down
        EXPECT_NE(State(0), "Death") << number;
    }
    Hit(0, 3, 3);
    EXPECT_FLOAT_EQ(Bar(0), 0.0f);
    EXPECT_EQ(State(0), "Death");
    RunToEnd(task);
}

TEST_F(AbilityExecutionDirectorTest, WhatNoCueLandedIsShownWhenTheAbilityEnds) {
    Guid poke = Battle.Add(AbilityBuilder::Strike("Poke", "25"));
    Battle.AddHero(Battle.AddCharacter("Hero", MakeStats(100, 10, 30), {poke}));
    Battle.AddWave({Battle.AddCharacter("Grunt", MakeStats(100), {poke})});
    auto director = Strike();
    ASSERT_NE(director, nullptr);
    auto task = director->ExecuteAsync();
    Driver->Step(10);
    EXPECT_FLOAT_EQ(Bar(0), 100.0f);  // the blow waits for its cue
    RunToEnd(task);
    EXPECT_FLOAT_EQ(Bar(0), 75.0f);
}

TEST_F(AbilityExecutionDirectorTest, AChangeNoCueLandedIsNamedAtTheEndEvenBesideTheTargets) {
    // A strike with a recoil on the striker: the recoil is outside the ability's targets, so only a cue for every
    // target (-1) lands it with the blow.
    auto recoil = AbilityBuilder::Strike("Recoil", "25");
    const Guid self = recoil.Node("Targets", {recoil.Value("Self")});
    recoil.Node("Damage", {self, recoil.Value("10"), recoil.Value("None"), recoil.Value("0")});
    const Guid ability = Battle.Add(recoil);
    Battle.AddHero(Battle.AddCharacter("Hero", MakeStats(100, 10, 30), {ability}));
    Battle.AddWave({Battle.AddCharacter("Grunt", MakeStats(100), {ability})});

    std::vector<std::string> warnings;
    Log::Instance().SetLogLevel(LogLevel::Warning);
    Log::SetObserver([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    auto heroBar = [this] {
        return Manager->State()
            ->Players->Combatants.front()
            ->Metadata.Get<CharacterPresentation>()
            ->HealthBar()
            ->CurrentHealth();
    };
    struct Case {
        const char* Name;
        bool CueForAll;
        bool Warned;
    };
    for (const Case example : {Case{"no cue at all", false, true}, Case{"one cue for every target", true, false}}) {
        SCOPED_TRACE(example.Name);
        warnings.clear();
        Figures.clear();
        auto director = Strike();
        ASSERT_NE(director, nullptr);
        auto task = director->ExecuteAsync();
        Driver->Step();
        if (example.CueForAll) {
            Cue(TriggerDamageOnTargetMessage::AllTargets);
            EXPECT_FLOAT_EQ(Bar(0), 75.0f);
            EXPECT_FLOAT_EQ(heroBar(), 90.0f) << "the recoil lands with the blow";
        }
        RunToEnd(task);
        director->Terminate();
        EXPECT_FLOAT_EQ(Bar(0), 75.0f);
        EXPECT_FLOAT_EQ(heroBar(), 90.0f) << "the bars end right either way";
        const bool warned = std::ranges::any_of(
            warnings, [](const std::string& line) { return line.find("Sync issue: health") != std::string::npos; });
        EXPECT_EQ(warned, example.Warned);
    }
    Log::SetObserver({});
    Log::Instance().SetLogLevel(LogLevel::Error);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
