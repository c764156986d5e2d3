// What every battle scene shares, the regular one and the tutorial's scripted one: the parts set in the scene (the
// battle rig, the bar, number and buff templates, the ground ring, the clocks), the combat screen with its presentation
// context, the rooms of the dungeon's waves, the request for the signed battle context, the turn strip's controller,
// the director queue, and the way back to the hub behind the loading overlay.
//
// The derived scene decides the order of its set-up and of its Terminate; the helpers here each do one part of it and
// accept being called on a scene whose set-up stopped early.
#pragma once

#include "combat/scene/CombatEndedDirector.h"
#include "domain/combat/CombatContext.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "foundation/tasks/Task.h"
#include "shell/scenes/SceneBase.h"
#include "shell/ui/UiMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach {
class CombatManager;
struct Dungeon;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class ClockRegistry;
class CombatDirectorController;
class CombatMarkerBase;
class CombatPresentationContext;
class CombatScreen;
class DungeonSettings;
class EnvironmentPresentation;
class MessengerService;
class QualitySettingsService;
class TurnOrderMovementController;
class UiBase;
class UiService;
struct GlobalStateService;

/// What a battle may be started with in a tool; the game's battles read everything from the global state instead.
struct CombatSceneContext : SceneContext {
    CombatSceneContext(std::vector<std::string> environmentId, std::vector<std::string> playerHeroes,
                       std::vector<std::string> enemyHeroes)
        : EnvironmentId(std::move(environmentId)),
          PlayerHeroes(std::move(playerHeroes)),
          EnemyHeroes(std::move(enemyHeroes)) {}

    std::vector<std::string> EnvironmentId;
    std::vector<std::string> PlayerHeroes;
    std::vector<std::string> EnemyHeroes;
};

class BattleSceneBase : public SceneBaseOf<CombatSceneContext> {
public:
    static constexpr std::string_view GoToMainSignalMessage = "GoToMain";
    static constexpr std::string_view MainSceneName = "Main";

    /// The fields a battle scene's layout sets: "DungeonSettings" (the battle rig), "_characterBarTemplate",
    /// "_combatTextTemplate", "_buffTemplate", "_activeCharacterMarker" (the ground ring), "_clockRegistry".
    template <class Scene>
    static void DescribeBattleScene(Engine::Fields<Scene>& fields) {
        fields.Add("DungeonSettings", &BattleSceneBase::_dungeonSettings)
            .Add("_characterBarTemplate", &BattleSceneBase::_characterBarTemplate)
            .Add("_combatTextTemplate", &BattleSceneBase::_combatTextTemplate)
            .Add("_buffTemplate", &BattleSceneBase::_buffTemplate)
            .Add("_activeCharacterMarker", &BattleSceneBase::_activeCharacterMarker)
            .Add("_clockRegistry", &BattleSceneBase::_clockRegistry);
    }

    BattleSceneBase();
    ~BattleSceneBase() override;
    BattleSceneBase(const BattleSceneBase&) = delete;
    BattleSceneBase& operator=(const BattleSceneBase&) = delete;

    /// The environments of the dungeon's waves in the order of their index, each once, in the order first used.
    static std::vector<std::string> GetDungeonEnvironments(const Dungeon& dungeon);

    /// Null before the set-up has made it and once it is gone.
    CombatScreen* Screen() const;
    /// Makes the scene's clock registry the one the battle's clocks are found in.
    void InitializeClockRegistry();

protected:
    /// The global state (InvalidOperationException without one), the quality settings and the UI service.
    void TakeBattleServices();
    /// The pools of bars, numbers and buffs, from the scene's templates.
    void InitializePoolService();
    /// Hears every button message of the hub in handler, until Terminate empties the hub.
    void SubscribeButtonMessages(std::function<void(const ButtonEventMessage&)> handler);
    /// Creates (does not show) the combat screen, then the rooms' presentation and the presentation context over it.
    void CreateCombatScreen();
    /// The current dungeon's rooms (ItemNotFoundException for a dungeon the design data lacks).
    std::vector<std::string> GetDungeonEnvironments() const;
    /// Sets the rooms up on the scene's rig and loads them; a failure reaches the caller.
    Commons::Task<> LoadEnvironments(std::vector<std::string> environmentIds);
    /// The current dungeon and team, unsigned.
    CombatContext CreateUnsignedCombatContext() const;
    /// Asks the backend on a worker for the signed context of CreateUnsignedCombatContext.
    Commons::Task<CombatContext> GetSignedCombatContextAsync() const;
    /// The signed context, after as many "Reconnect"s as it takes; none when the player gave up on it.
    Commons::Task<std::optional<CombatContext>> AwaitSignedContext(Commons::Task<CombatContext> request);
    /// Tells the tutorial that this battle could not start, so that the hub does not force it again at once.
    static void ReportStartFailedToTheTutorial();
    /// The battle engine of this scene, over the gateway client's state factory.
    void CreateCombatManager();
    /// The turn strip's controller, sized to the screen's strip.
    void CreateTurnOrderMovementController();
    /// What the end of this battle needs of the scene: the services, the screen and rooms hidden under the end
    /// screen, the battle's scene active for it, and whether the player is already on the way out.
    CombatEndServices MakeCombatEndServices(FtueService* tutorial, ILevelStateAnalytics* levelAnalytics);
    /// Behind the loading overlay (shown unless it already is) to the hub.
    void LeaveBehindLoadingOverlay();
    /// Closes every screen but the top one and loads the hub, once.
    void GoToMain();
    /// The back key can pop the overlay before its show has ended, and then its callback never comes: once the
    /// overlay is gone without having led to the hub, it is put up again, so that leaving never hangs.
    Commons::Task<> LeaveAgainIfOverlayGoes(Engine::Handle<UiBase> overlay);
    /// Ends the director queue and the turn strip's controller, when made.
    void TerminateBattleParts();
    /// Empties the message hub (when this scene subscribed to it) and lets go of the scene's clock registry.
    void ReleaseSceneServices();

    // Set in the scene.
    Engine::Handle<DungeonSettings> _dungeonSettings;
    Engine::AssetRef<Engine::Template> _characterBarTemplate;
    Engine::AssetRef<Engine::Template> _combatTextTemplate;
    Engine::AssetRef<Engine::Template> _buffTemplate;
    Engine::Handle<CombatMarkerBase> _activeCharacterMarker;
    Engine::Handle<ClockRegistry> _clockRegistry;

    // Set by the set-up.
    std::shared_ptr<GlobalStateService> _globalState;
    QualitySettingsService* _qualitySettingsService = nullptr;
    UiService* _uiService = nullptr;
    MessengerService* _messengerService = nullptr;
    std::unique_ptr<CombatManager> _combatManager;
    Engine::Handle<UiBase> _combatScreen;
    std::shared_ptr<EnvironmentPresentation> _environment;
    std::shared_ptr<CombatPresentationContext> _presentationContext;
    std::unique_ptr<TurnOrderMovementController> _turnOrderMovementController;
    std::unique_ptr<CombatDirectorController> _combatDirectorController;
    bool _leaving = false;
    bool _wentToMain = false;
};

}  // namespace Zentor::Tidereach::Game
