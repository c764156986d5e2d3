// The tutorial's first battle, "FtueCombat". It looks like a regular battle and uses the same screen, figures, rooms
// and directors, but the battle engine only builds its opening state: the tutorial's script plays every step. Each
// `AddCombatDirector` step queues one scripted director and plays it; other steps set a combatant's health, show or
// hide its bar or figure, or play one of its animations. The player acts only through the tutorial's hooks on the
// ability buttons.
//
// The battle is never sent for validation: it grants nothing and the dungeon is not recorded as played. Leaving the
// scene ends whatever step is playing without advancing the tutorial. A start the backend refuses asks to reconnect,
// as any battle's does; given up, the scene goes back to the hub and tells the tutorial, so that the hub offers to try
// again rather than forcing the battle at once.
#pragma once

#include "combat/scene/BattleSceneBase.h"
#include "combat/scene/CombatEndedDirector.h"
#include "combat/tutorial/FtueBattleState.h"
#include "combat/tutorial/FtueDirectorBlueprints.h"
#include "services/tutorial/FtueStep.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class CharacterService;
class CombatPresentationTeamsLoaderBase;
class FtueMarkersSubDirector;

class FtueCombatScene : public BattleSceneBase {
public:
    static constexpr double DelayBeforeStartNewTurnDirector = 0.3;

    enum class Phase : std::uint8_t { Idle, Loading, Running, Failed, Terminated };

    /// "DungeonSettings", "_characterBarTemplate", "_combatTextTemplate", "_buffTemplate", "_activeCharacterMarker",
    /// "_clockRegistry": as the regular battle's scene.
    static void Describe(Engine::Fields<FtueCombatScene>& fields);

    FtueCombatScene();
    ~FtueCombatScene() override;
    FtueCombatScene(const FtueCombatScene&) = delete;
    FtueCombatScene& operator=(const FtueCombatScene&) = delete;

    void Terminate() override;

    /// The handler of the tutorial's behaviours; kinds that act on no battle are left to the tutorial's presenter.
    /// A scripted lookup that fails reaches the caller, and the tutorial stays where it is.
    void ExecuteNewBehaviour(const FtueStepBehaviour& behaviour, const std::string& parameter);
    /// "GoToMain" goes back to the hub behind the loading overlay; other ids are ignored.
    void GoToMainListener(const ButtonEventMessage& message);

    Phase CurrentPhase() const { return _phase; }
    /// Null until the opening state is built.
    const FtueBattleState* Battle() const { return _battle.get(); }

protected:
    Commons::Task<> InitializeScene(std::shared_ptr<CombatSceneContext> context) override;

private:
    Commons::Task<CombatContext> PrepareScene();
    /// The forced battle's dungeon and team, when the scene was loaded before they were set.
    void ApplyForcedBattle(const FtueStepBehaviour& forcing);
    void ResetCombatModels();
    void WireBattle(const CombatContext& signedContext);
    FtueBattleServices MakeBattleServices() const;

    /// Plays the queue and then, when asked, finishes the current behaviour.
    Commons::Task<> ExecutionLoop(bool executeNextStep);
    void RefreshHealthBars() const;

    void AddCombatDirector(const FtueStepBehaviour& behaviour);
    void SetCombatInitializedDirector(const FtueCombatInitializedDirectorBlueprint& blueprint);
    void SetWaveStartedDirector(const std::shared_ptr<const FtueWaveStartedDirectorBlueprint>& blueprint);
    Commons::Task<> SetTurnStartedDirector(std::shared_ptr<const FtueTurnStartedDirectorBlueprint> blueprint);
    void SetAbilityExecutionDirector(const std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint>& blueprint);
    void SetCombatEndedDirector(const std::shared_ptr<const FtueCombatEndedDirectorBlueprint>& blueprint);
    void SetCombatantHealth(const FtueStepBehaviour& behaviour);
    void ShowCombatantHealthBar(const FtueStepBehaviour& behaviour);
    void PlayCombatantAnimation(const FtueStepBehaviour& behaviour);
    void ShowCombatant(const FtueStepBehaviour& behaviour, bool show);
    /// The combatant a step addresses by its character id; InvalidOperationException when it is not in the battle.
    CombatantState& AddressedCombatant(const FtueStepBehaviour& behaviour) const;
    /// The battle state once built; InvalidOperationException before.
    FtueBattleState& RequireBattle() const;

    void ReleaseFigures();

    // Set by the start.
    Phase _phase = Phase::Idle;
    FtueService* _ftueService = nullptr;
    CharacterService* _characterService = nullptr;
    std::shared_ptr<LevelOutcomeRecorder> _levelAnalytics;
    /// The step's forced battle: its heroes are the forced ones.
    std::optional<FtueStepBehaviour> _forcingBehaviour;
    std::shared_ptr<const CombatantStateFactory> _combatantStateFactory;
    std::unique_ptr<FtueMarkersSubDirector> _markersSubDirector;
    std::shared_ptr<CombatPresentationTeamsLoaderBase> _teamsLoader;
    std::unique_ptr<FtueBattleState> _battle;
    Commons::Subscription _behaviourSubscription;
};

}  // namespace Zentor::Tidereach::Game
