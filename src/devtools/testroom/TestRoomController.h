// The character testing room: a developer scene in which two facing teams of heroes and enemies play their attacks,
// abilities, landings and animations at each other, without the battle's rules. TestRoomController sets the room up
// when its scene starts; the spawners load characters and environments, the formation controller moves the slots,
// the interaction controller holds what is selected and targeted, and the targeting display shows it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "devtools/testroom/TestRoomData.h"
#include "devtools/testroom/TestRoomTeams.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Engine {
class Scene;
}

namespace Zentor::Tidereach::Game {

class IEnvironmentLoader;
class TestRoomAutoCombatDirector;
class TestRoomUI;
class TriggerDamageOnTargetMessage;

/// What is selected and what it aims at. Only the player team is ever the active team, so clicking an enemy makes
/// it the target.
class TestRoomInteractionController {
public:
    void Setup(TestRoomUI& ui, TestRoomTeamController& playerTeam, TestRoomTeamController& enemyTeam);
    void SetActiveTeam(bool isPlayer);
    void SetSelectedTeam(TestRoomTeamController* team);
    void SetSelectedSlot(TestRoomCharacterSlot* slot);
    void SetSelectedTargetSlot(TestRoomCharacterSlot* slot);
    void CharacterClicked(TestRoomCharacterSlot& slot, TestRoomTeamController& team);

    TestRoomCharacterSlot* CurrentlySelectedSlot() const { return _selectedSlot.Get(); }
    TestRoomCharacterSlot* CurrentTarget() const { return _currentTarget.Get(); }
    TestRoomTeamController* CurrentSelectedTeam() const { return _selectedTeam.Get(); }

    Commons::Event<TestRoomCharacterSlot*> OnSelectedSlotChanged;
    Commons::Event<TestRoomCharacterSlot*> OnTargetChanged;
    Commons::Event<TestRoomTeamController*> OnSelectedTeamChanged;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Engine::Handle<TestRoomTeamController> _playerTeam;
    Engine::Handle<TestRoomTeamController> _enemyTeam;
    Engine::Handle<TestRoomTeamController> _selectedTeam;
    Engine::Handle<TestRoomCharacterSlot> _selectedSlot;
    Engine::Handle<TestRoomCharacterSlot> _currentTarget;
    Commons::Lifetime _lifetime;
};

/// A ring at the selected character's target and a line to it; turns the damage cues of playing timelines into hurt
/// reactions of the targeted team.
class TestRoomTargeting : public Engine::Component {
public:
    /// "_ring", "_line" (an object drawn as a unit long bar along its z, stretched between the two ends).
    static void Describe(Engine::Fields<TestRoomTargeting>& fields);

    void Setup(TestRoomInteractionController& interaction, TestRoomCharacterSlot* selectedSlot,
               TestRoomCharacterSlot* enemySlot);
    void SetCharacter(TestRoomCharacterSlot* slot);
    void SetTargetSlot(TestRoomCharacterSlot* slot);
    void SetTargetingToActiveCharacter();
    void UpdateDisplay();

    TestRoomCharacterSlot* SelectedSlot() const { return _selectedSlot.Get(); }

protected:
    void OnCreated() override;

private:
    void OnDamageCue(const TriggerDamageOnTargetMessage& message);
    void SetVisible(bool visible);
    void PlaceLine(const glm::vec3& from, const glm::vec3& to);

    Engine::Handle<ProceduralDiscMesh> _ring;
    Engine::Handle<Engine::GameObject> _line;
    Engine::Handle<TestRoomCharacterSlot> _targetedSlot;
    Engine::Handle<TestRoomCharacterSlot> _selectedSlot;
    Engine::Handle<TestRoomTeamController> _targetedTeam;
};

class TestRoomCharacterSpawner : public Engine::Component {
public:
    static constexpr std::string_view CHARACTER_BAR_POOL = "CharacterBar";
    /// Game time between starting a load and picking up the loaded figure.
    static constexpr double LOAD_WAIT_SECONDS = 0.25;

    /// "_characterBarTemplate".
    static void Describe(Engine::Fields<TestRoomCharacterSpawner>& fields);

    /// Keeps the data and registers the pool the character presentations take their health bars from.
    void Setup(std::shared_ptr<const TestRoomData> data);
    void LoadCharacter(TestRoomCharacterSlot& slot, std::optional<TestRoomAssetData> asset);

    /// Raised once a slot's load has run its course, also after an empty or failed one.
    Commons::Event<TestRoomCharacterSlot&> OnCharacterSelected;

private:
    Commons::Task<> LoadCharacterFlow(Engine::Handle<TestRoomCharacterSlot> slot,
                                      std::optional<TestRoomAssetData> asset);

    Engine::AssetRef<Engine::Template> _characterBarTemplate;
    std::shared_ptr<const TestRoomData> _data;
    bool _poolRegistered = false;
};

/// Shows the room's own set or one loaded environment. A switch while a load runs unloads the superseded
/// environment once it arrives; a load that fails is logged.
class TestRoomEnvironmentSpawner : public Engine::Component {
public:
    /// "_baseRoom".
    static void Describe(Engine::Fields<TestRoomEnvironmentSpawner>& fields);

    void Setup(std::shared_ptr<const TestRoomData> data, TestRoomUI& ui);
    /// None shows the room's own set.
    void LoadEnvironment(const std::optional<std::string>& menuName);
    Commons::Task<> LoadAsync(std::string assetName, int request);

    /// The environment scene shown now, empty while the room's set is.
    const std::string& ActiveEnvironment() const { return _activeEnvironment; }

private:
    void RemoveActiveEnvironment();
    void Unload(const std::string& sceneName);

    Engine::Handle<Engine::GameObject> _baseRoom;
    std::shared_ptr<const TestRoomData> _data;
    IEnvironmentLoader* _environmentLoader = nullptr;
    std::string _roomScene;
    std::string _activeEnvironment;
    int _request = 0;
};

class TestRoomFormationController : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestRoomFormationController>& /*fields*/) {}

    void Setup(std::shared_ptr<const TestRoomData> data, TestRoomTeamController& playerTeam,
               TestRoomTeamController& enemyTeam, TestRoomTargeting& targeting);
    void ChangeFormation(bool useCombatFormation);

private:
    std::shared_ptr<const TestRoomData> _data;
    Engine::Handle<TestRoomTeamController> _playerTeam;
    Engine::Handle<TestRoomTeamController> _enemyTeam;
    Engine::Handle<TestRoomTargeting> _targeting;
};

class TestRoomController : public Engine::Component {
public:
    /// Game time after start before the selection is shown: longer than a character's load.
    static constexpr double SELECTION_WAIT_SECONDS = 0.35;

    /// "_ui", "_targetingDisplay", "_autoCombat", "_characterSpawner", "_environmentSpawner", "_formationController",
    /// "_playerTeam", "_enemyTeam", "_data" (a TestRoomData record).
    static void Describe(Engine::Fields<TestRoomController>& fields);

    void LoadCharacter(TestRoomCharacterSlot& slot, const std::optional<TestRoomAssetData>& asset);
    void CharacterCreated(TestRoomCharacterSlot& slot);

    TestRoomInteractionController& InteractionController() { return _interactionController; }
    TestRoomTeamController* PlayerTeam() const { return _playerTeam.Get(); }
    TestRoomTeamController* EnemyTeam() const { return _enemyTeam.Get(); }
    TestRoomUI* UI() const { return _ui.Get(); }
    TestRoomEnvironmentSpawner* EnvironmentSpawner() const { return _environmentSpawner.Get(); }
    TestRoomAutoCombatDirector* AutoCombat() const { return _autoCombat.Get(); }
    /// True once the start characters are loaded and the first player slot is selected.
    bool IsReady() const { return _ready; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Commons::Task<> CreateCharacters();
    void SetStackUiActive(bool active);

    Engine::Handle<TestRoomUI> _ui;
    Engine::Handle<TestRoomTargeting> _targetingDisplay;
    Engine::Handle<TestRoomAutoCombatDirector> _autoCombat;
    Engine::Handle<TestRoomCharacterSpawner> _characterSpawner;
    Engine::Handle<TestRoomEnvironmentSpawner> _environmentSpawner;
    Engine::Handle<TestRoomFormationController> _formationController;
    Engine::Handle<TestRoomTeamController> _playerTeam;
    Engine::Handle<TestRoomTeamController> _enemyTeam;
    Engine::AssetRef<TestRoomData> _data;
    TestRoomInteractionController _interactionController;
    bool _ready = false;
};

}  // namespace Zentor::Tidereach::Game
