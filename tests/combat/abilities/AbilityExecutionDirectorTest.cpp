// An executed ability replayed on the packed combat screen, over the real battle engine: the timeline's cues land the
// engine's changes on the figures they name, and a series kills only on its last hit.
#include "combat/abilities/AbilityExecutionDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/CombatManager.h"
#include "battle/state/StateQueries.h"
#include "combat/DirectorWorld.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/ui/CombatUiFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineAsset.h"
#include "foundation/json/Json.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/characters/WrittenBundles.h"
#include "presentation/cues/CueMessages.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::MakeStats;

class AbilityExecutionDirectorTest : public CombatUiFixture {
protected:
    void SetUp() override {
        CombatUiFixture::SetUp();
        Bundles = std::make_unique<WrittenBundles>();
        // A hurt while hurt plays again, as the figures' own controllers have it, so no trigger is left pending.
        auto controller = FigureController();
        for (auto& transition : controller.Layers.front().AnyStateTransitions) {
            transition.CanTransitionToSelf = true;
        }
        Engine::AnimationLibrary::Shared().Add(std::make_shared<Engine::AnimatorController>(controller));
        // Long enough for a test to send its cues while the ability plays.
        Engine::AnimationLibrary::Shared().Add(std::make_shared<const Engine::TimelineAsset>(
            Commons::Json::Deserialize<Engine::TimelineData>(R"({"Name": "Test_Blow", "Duration": 4, "Tracks": []})")));
        Bundles->Add("hero_a3d", [](auto& writer) {
            auto nodes = FigureNodes("CharacterView", "TestFigure");
            nodes[0].Components.push_back(
                {"TimelineChooser", true, {{"_attackTimeline", Engine::FieldValue("Test_Blow")}}});
            writer.AddTemplate("ID_Character_Visual", nodes);
        });
        Loader = std::make_shared<CharacterViewLoader>();
        Commons::ServiceLocator<CharacterViewLoader>::SetService(Loader);
        Icons = std::make_shared<StatusEffectsIconLoader>();
        Commons::ServiceLocator<IStatusEffectsIconLoader>::SetService(Icons);
        OpenScreen();
    }

    void TearDown() override {
        Figures.clear();
        Commons::ServiceLocator<IStatusEffectsIconLoader>::SetService(nullptr);
        Commons::ServiceLocator<CharacterViewLoader>::SetService(nullptr);
        Bundles.reset();
        Engine::AnimationLibrary::Shared().Clear();
        CombatUiFixture::TearDown();
    }

    /// Starts the battle, gives every combatant of it a figure at its health, and has the hero strike.
    std::unique_ptr<AbilityExecutionDirector> Strike() {
        Manager = Battle.Start();
        AbilityExecutionDirectorFactory factory(*Manager, nullptr);
        std::unique_ptr<ICombatDirector> made;
        factory.SetDirectorCreated([&made](std::unique_ptr<ICombatDirector> director) { made = std::move(director); });
        Manager->StartTurn();
        CombatState& state = *Manager->State();
        for (auto* team : {&state.Players->Combatants, &state.Dungeon->CurrentWave->Npcs->Combatants}) {
            for (const auto& combatant : *team) {
                auto figure = std::make_shared<CharacterPresentation>();
                figure->Load("Hero_A");
                figure->SetMaxHealth(Health(*combatant).ToDouble(), false);
                combatant->Metadata.Add<CharacterPresentation>(figure);
                Figures.push_back(figure);
            }
        }
        ActOnFirstFoe(*Manager);
        auto* director = dynamic_cast<AbilityExecutionDirector*>(made.release());
        EXPECT_NE(director, nullptr);
        return std::unique_ptr<AbilityExecutionDirector>(director);
    }

    CharacterPresentation& FigureOfEnemy(int index) {
        return *Manager->State()
                    ->Dungeon->CurrentWave->Npcs->Combatants[static_cast<size_t>(index)]
                    ->Metadata.Get<CharacterPresentation>();
    }

    float Bar(int enemy) { return FigureOfEnemy(enemy).HealthBar()->CurrentHealth(); }

    std::string State(int enemy) {
        return std::string(FigureOfEnemy(enemy).View()->GetAnimator()->CurrentState(0).Name);
    }

    void Cue(int32_t targetIndex) {
        Hub->Publish(TriggerDamageOnTargetMessage(targetIndex));
        Driver->Step(2);
    }

    void Hit(int32_t targetIndex, int32_t number, int32_t count) {
        Hub->Publish(TriggerMultipleDamageOnTargetMessage(targetIndex, count, number));
        Driver->Step(2);
    }

    void RunToEnd(const Commons::Task<>& task) {
        for (int frame = 0; frame < 300 && !task.IsCompleted(); ++frame) {
            Driver->Step();
        }
        EXPECT_TRUE(task.IsCompleted());
    }

    Tidereach::Testing::World Battle;
    std::unique_ptr<CombatManager> Manager;
    std::unique_ptr<WrittenBundles> Bundles;
    std::shared_ptr<CharacterViewLoader> Loader;
    std::shared_ptr<StatusEffectsIconLoader> Icons;
    std::vector<std::shared_ptr<CharacterPresentation>> Figures;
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

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
