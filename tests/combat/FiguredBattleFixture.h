// A battle of the real engine with a figure for every combatant, on the packed combat screen: the directors' tests
// play their directors on it. Every figure is the same small one; its basic attack is a quiet timeline of 4 seconds,
// long enough for a test to send the cues itself while an ability plays.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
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

namespace Zentor::Tidereach::Game::Testing {

class FiguredBattleFixture : public CombatUiFixture {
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

    /// A figure at its health for every combatant of the team and of the current wave.
    void GiveFigures() {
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

    /// Steps frames, letting real time pass for the directors' real-time waits, until the task is done.
    void RunToEnd(const Commons::Task<>& task) {
        for (int frame = 0; frame < 300 && !task.IsCompleted(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

}  // namespace Zentor::Tidereach::Game::Testing
