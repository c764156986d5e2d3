/*
 * Wires the testing room together and keeps its selection, display, characters and environment in
 * step. The room controller checks its scene references, sets up the helpers and the panel, then
 * starts a routine that creates the characters and makes the first selection. After that, events
 * carry control: the panel and clicks change the selected team, slot and target, and the targeting
 * display passes the target on to the selected slot. Characters and environments load in routines,
 * which look again at what is still there or wanted once a wait is over.
 */
#include "devtools/testroom/TestRoomController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "combat/environments/EnvironmentLoader.h"
#include "combat/ui/CharacterBar.h"
#include "devtools/testroom/TestRoomAutoCombatDirector.h"
#include "devtools/testroom/TestRoomUI.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

// --- selection ---

void TestRoomInteractionController::Setup(TestRoomUI& ui, TestRoomTeamController& playerTeam,
                                          TestRoomTeamController& enemyTeam) {
    _playerTeam = playerTeam;
    _enemyTeam = enemyTeam;
    // Set directly, without an event and without a slot. The first slot is selected later, by
    // CreateCharacters.
    _selectedTeam = playerTeam;
    ui.OnTeamChanged.Subscribe(*this, [this](bool isPlayer) { SetActiveTeam(isPlayer); });
    // Both teams share one handler; the owner passed along lets CharacterClicked tell a new
    // attacker from a new target.
    for (auto* team : {&playerTeam, &enemyTeam}) {
        team->OnSlotClicked.Subscribe(*this, [this](TestRoomCharacterSlot& slot, TestRoomTeamController& owner) {
            CharacterClicked(slot, owner);
        });
    }
}

void TestRoomInteractionController::SetActiveTeam(bool isPlayer) {
    SetSelectedTeam(isPlayer ? _playerTeam.Get() : _enemyTeam.Get());
}

void TestRoomInteractionController::SetSelectedTeam(TestRoomTeamController* team) {
    // Choosing the current team again changes nothing, so its selected slot is not reset to the
    // first.
    if (team == nullptr || team == _selectedTeam.Get()) {
        return;
    }
    _selectedTeam = team;
    OnSelectedTeamChanged.Raise(team);
    // The slot goes before the target. The targeting display gives a new target to the slot it
    // holds as selected, so in the other order the target would go to the slot of the team just
    // left.
    SetSelectedSlot(team->FirstSlot());
    auto* other = team->OtherTeam();
    if (other != nullptr && other->Targeting() != nullptr) {
        SetSelectedTargetSlot(other->Targeting()->PrimaryTargetSlot());
    }
}

void TestRoomInteractionController::SetSelectedSlot(TestRoomCharacterSlot* slot) {
    if (slot == _selectedSlot.Get()) {
        return;
    }
    // Null is a valid new slot: the previous one loses its mark, nothing gains one, and listeners
    // are told.
    if (auto* previous = _selectedSlot.Get()) {
        previous->SetSlotSelected(false);
    }
    _selectedSlot = slot;
    if (slot != nullptr) {
        slot->SetSlotSelected(true);
    }
    OnSelectedSlotChanged.Raise(slot);
}

void TestRoomInteractionController::SetSelectedTargetSlot(TestRoomCharacterSlot* slot) {
    if (slot == _currentTarget.Get()) {
        return;
    }
    _currentTarget = slot;
    OnTargetChanged.Raise(slot);
}

void TestRoomInteractionController::CharacterClicked(TestRoomCharacterSlot& slot, TestRoomTeamController& team) {
    // A click on the selected team picks who acts; a click on the other team picks who is aimed
    // at.
    if (&team == _selectedTeam.Get()) {
        SetSelectedSlot(&slot);
        return;
    }
    SetSelectedTargetSlot(&slot);
    // Announced again even when it was the target already, so that the display redraws.
    OnTargetChanged.Raise(&slot);
}

// --- targeting display ---

void TestRoomTargeting::Describe(Engine::Fields<TestRoomTargeting>& fields) {
    fields.Add("_ring", &TestRoomTargeting::_ring).Add("_line", &TestRoomTargeting::_line);
}

void TestRoomTargeting::OnCreated() {
    // Hides ring and line until Setup hands over a slot.
    SetCharacter(nullptr);
    // Without a messenger the display still aims and draws, but no damage cues reach it.
    if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
        hub->Subscribe<TriggerDamageOnTargetMessage>(
            *this, [this](const TriggerDamageOnTargetMessage& message) { OnDamageCue(message); });
    }
}

void TestRoomTargeting::Setup(TestRoomInteractionController& interaction, TestRoomCharacterSlot* selectedSlot,
                              TestRoomCharacterSlot* enemySlot) {
    interaction.OnTargetChanged.Subscribe(*this, [this](TestRoomCharacterSlot* slot) { SetTargetSlot(slot); });
    interaction.OnSelectedSlotChanged.Subscribe(*this, [this](TestRoomCharacterSlot* slot) { SetCharacter(slot); });
    // The character must be set first, because SetTargetSlot applies the target to the slot stored
    // here.
    SetCharacter(selectedSlot);
    SetTargetSlot(enemySlot);
}

void TestRoomTargeting::SetVisible(bool visible) {
    if (auto* ring = _ring.Get()) {
        ring->GetGameObject().SetActive(visible);
    }
    if (auto* line = _line.Get()) {
        line->SetActive(visible);
    }
}

void TestRoomTargeting::SetCharacter(TestRoomCharacterSlot* slot) {
    _selectedSlot = slot;
    SetVisible(slot != nullptr);
    if (slot != nullptr) {
        UpdateDisplay();
    }
}

void TestRoomTargeting::SetTargetSlot(TestRoomCharacterSlot* slot) {
    _targetedSlot = slot;
    // The team is derived from the slot, so the two cannot disagree. A null slot clears both, and
    // the cleared target is passed on to the selected slot as well.
    _targetedTeam = slot != nullptr ? slot->BelongsToTeam() : nullptr;
    SetTargetingToActiveCharacter();
}

// Also called when neither slot nor target has changed: after a formation moves the slots and
// after the selected slot gets a new figure, so that aim and display are worked out afresh.
void TestRoomTargeting::SetTargetingToActiveCharacter() {
    auto* selected = _selectedSlot.Get();
    if (selected == nullptr) {
        return;
    }
    selected->SetTarget(_targetedSlot.Get(), _targetedTeam.Get());
    UpdateDisplay();
}

// Stretches the line object between two points by midpoint, rotation and z scale, which fits a
// mesh one unit long, centred on its origin and lying along z. From (0, 0, 0) to (0, 0, 4) it sits
// at (0, 0, 2), unturned, with z scale 4.
void TestRoomTargeting::PlaceLine(const glm::vec3& from, const glm::vec3& to) {
    auto* line = _line.Get();
    if (line == nullptr) {
        return;
    }
    glm::vec3 along = to - from;
    float length = glm::length(along);
    auto& transform = line->GetTransform();
    transform.SetPosition((from + to) * 0.5f);
    // Dividing by a length near zero would give no usable direction, so for such a short line the
    // rotation stays as it was.
    if (length > 1e-4f) {
        glm::vec3 direction = along / length;
        // Measured from +z towards +x: a line along +x gives atan2(1, 0), a quarter turn.
        float yaw = std::atan2(direction.x, direction.z);
        // Rounding can push a unit vector's y just past 1, where asin has no result, hence the
        // clamp. The sign is turned because a positive rotation about x tips +z downwards.
        float pitch = -std::asin(std::clamp(direction.y, -1.0f, 1.0f));
        // The right-hand factor acts first: the line is pitched about x, then swung about the
        // vertical axis.
        transform.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
    }
    transform.LocalScale = glm::vec3(1.0f, 1.0f, std::max(length, 1e-3f));
}

void TestRoomTargeting::UpdateDisplay() {
    auto* selected = _selectedSlot.Get();
    auto* view = selected != nullptr ? selected->View() : nullptr;
    // A slot without a figure has neither radius nor locators to draw from, so ring and line are
    // hidden instead.
    SetVisible(view != nullptr);
    if (view == nullptr) {
        return;
    }
    glm::vec3 position = selected->GetTransform().Position();
    GetTransform().SetPosition(position);
    float radius = view->Data().Radius;
    auto* locator = view->Locators().TargetLocator.Get();
    glm::vec3 target = locator != nullptr ? locator->GetTransform().Position() : position;
    glm::vec3 toTarget = target - position;
    // Without a locator the target is the slot's own position and the difference is zero.
    // Normalising that would give NaN, so +x stands in.
    glm::vec3 direction = glm::length(toTarget) > 1e-4f ? glm::normalize(toTarget) : glm::vec3(1, 0, 0);
    glm::vec3 up(0.0f, 0.02f, 0.0f);
    glm::vec3 ringPosition = target + up;
    if (auto* ring = _ring.Get()) {
        ring->GetTransform().SetPosition(ringPosition);
        ring->SetVertices(1.0f, false);
    }
    // Starts just outside the figure and ends one unit short of the ring's centre. With the figure
    // at x = 0, radius 0.5 and the target at x = 5, the line runs from 0.55 to 4.
    PlaceLine(position + direction * (radius + 0.05f) + up, ringPosition - direction);
}

// With a team, -1 hits all its slots and an index within range hits one. Everything else falls
// back to the targeted slot: an index past the end, another negative number, or any index when
// there is no team.
void TestRoomTargeting::OnDamageCue(const TriggerDamageOnTargetMessage& message) {
    auto* team = _targetedTeam.Get();
    int index = message.TargetIndex;
    if (team != nullptr && index == -1) {
        for (auto* slot : team->Slots()) {
            slot->PlayDamage();
        }
        return;
    }
    auto slots = team != nullptr ? team->Slots() : std::vector<TestRoomCharacterSlot*>{};
    if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) {
        slots[static_cast<std::size_t>(index)]->PlayDamage();
    } else if (auto* targeted = _targetedSlot.Get()) {
        targeted->PlayDamage();
    }
}

// --- characters ---

void TestRoomCharacterSpawner::Describe(Engine::Fields<TestRoomCharacterSpawner>& fields) {
    fields.Add("_characterBarTemplate", &TestRoomCharacterSpawner::_characterBarTemplate);
}

void TestRoomCharacterSpawner::Setup(std::shared_ptr<const TestRoomData> data) {
    _data = std::move(data);
    if (Commons::ServiceLocator<CharacterViewLoader>::TryService() == nullptr) {
        // Nothing outside a battle registers the figures' loader: the room brings its own.
        Commons::ServiceLocator<CharacterViewLoader>::SetService(
            std::make_shared<CharacterViewLoader>(CharacterViewLoaderSettingsLoader::Load()));
    }
    auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService();
    // The flag keeps a second Setup of this spawner from adding the pool again.
    if (pools != nullptr && _characterBarTemplate && !_poolRegistered) {
        pools->AddPool<CharacterBar>(_characterBarTemplate.Shared(), std::string(CHARACTER_BAR_POOL), 0);
        _poolRegistered = true;
    }
}

void TestRoomCharacterSpawner::LoadCharacter(TestRoomCharacterSlot& slot, std::optional<TestRoomAssetData> asset) {
    StartRoutine(LoadCharacterFlow(slot, std::move(asset)));
}

// The slot comes as a handle and the asset by value, because the routine runs on after the caller
// has returned.
Commons::Task<> TestRoomCharacterSpawner::LoadCharacterFlow(Engine::Handle<TestRoomCharacterSlot> slot,
                                                            std::optional<TestRoomAssetData> asset) {
    if (auto* live = slot.Get()) {
        live->LoadCharacter(asset);
    }
    co_await Engine::Seconds(LOAD_WAIT_SECONDS);
    // Looked up again, since the slot may have been destroyed during the wait and the earlier
    // pointer would then dangle.
    if (auto* live = slot.Get()) {
        live->CharacterLoaded();
        // Raised for a load with no asset too, so listeners must check whether the slot has a
        // figure.
        OnCharacterSelected.Raise(*live);
    }
}

// --- environments ---

void TestRoomEnvironmentSpawner::Describe(Engine::Fields<TestRoomEnvironmentSpawner>& fields) {
    fields.Add("_baseRoom", &TestRoomEnvironmentSpawner::_baseRoom);
}

void TestRoomEnvironmentSpawner::Setup(std::shared_ptr<const TestRoomData> data, TestRoomUI& ui) {
    _data = std::move(data);
    ui.OnEnvironmentSelected.Subscribe(*this,
                                       [this](const std::optional<std::string>& name) { LoadEnvironment(name); });
    _environmentLoader = Commons::ServiceLocator<IEnvironmentLoader>::TryService();
    if (_environmentLoader == nullptr) {
        // Outside a battle nothing has made the loader yet: the room makes its own, for as long as the game runs.
        Commons::ServiceLocator<IEnvironmentLoader>::SetService(std::make_shared<EnvironmentLoader>());
        _environmentLoader = Commons::ServiceLocator<IEnvironmentLoader>::TryService();
    }
    // Whatever scene is active now counts as the room's own: Unload refuses to remove it and
    // returns to it when no environment is active.
    _roomScene = GetGameObject().GetWorld().Scenes().ActiveScene().Name();
}

void TestRoomEnvironmentSpawner::LoadEnvironment(const std::optional<std::string>& menuName) {
    if (auto* room = _baseRoom.Get()) {
        room->SetActive(!menuName.has_value());
    }
    RemoveActiveEnvironment();
    // Counted up even when no environment is chosen, so that a load under way becomes outdated. If
    // A starts as request 1 and the choice is then cleared, the count is 2; A arrives with 1 and
    // is unloaded.
    ++_request;
    if (!menuName) {
        return;
    }
    auto assetName = _data ? _data->GetEnvironmentAssetNameByMenuName(*menuName) : std::nullopt;
    if (!assetName) {
        Log::Instance().Error("The testing room has no environment named '" + *menuName + "'.");
        return;
    }
    StartRoutine(LoadAsync(*assetName, _request));
}

void TestRoomEnvironmentSpawner::Unload(const std::string& sceneName) {
    auto& scenes = GetGameObject().GetWorld().Scenes();
    // An empty name, the room's own scene and a scene that is not loaded are passed over, but the
    // active scene is still set below.
    if (!sceneName.empty() && sceneName != _roomScene && scenes.Find(sceneName) != nullptr) {
        scenes.Unload(sceneName);
    }
    // A superseded load that arrives late must not take the active scene from the environment chosen after it.
    const std::string& keep = _activeEnvironment.empty() ? _roomScene : _activeEnvironment;
    if (auto* active = scenes.Find(keep)) {
        scenes.SetActiveScene(*active);
    }
}

void TestRoomEnvironmentSpawner::RemoveActiveEnvironment() {
    // The exchange empties _activeEnvironment before Unload runs, so Unload returns to the room's
    // scene and not to the one being removed.
    Unload(std::exchange(_activeEnvironment, std::string()));
}

Commons::Task<> TestRoomEnvironmentSpawner::LoadAsync(std::string assetName, int request) {
    if (_environmentLoader == nullptr) {
        co_return;
    }
    try {
        co_await _environmentLoader->LoadAsync(std::vector<std::string>{assetName}, assetName);
    } catch (const std::exception&) {
        Log::Instance().Error("The testing room cannot load the environment '" + assetName + "'",
                              std::current_exception());
        co_return;
    }
    if (request != _request) {
        // Another entry was chosen while this one loaded: it is not wanted any more.
        Unload(assetName);
        co_return;
    }
    // Recorded only once the load is complete and still wanted, so this name never stands for an
    // environment still on its way.
    _activeEnvironment = assetName;
}

// --- formations ---

void TestRoomFormationController::Setup(std::shared_ptr<const TestRoomData> data, TestRoomTeamController& playerTeam,
                                        TestRoomTeamController& enemyTeam, TestRoomTargeting& targeting) {
    _data = std::move(data);
    _playerTeam = playerTeam;
    _enemyTeam = enemyTeam;
    _targeting = targeting;
}

void TestRoomFormationController::ChangeFormation(bool useCombatFormation) {
    if (!_data) {
        return;
    }
    const auto& allies = useCombatFormation ? _data->AlliesCombatFormation : _data->AlliesTestSceneFormation;
    const auto& enemies = useCombatFormation ? _data->EnemiesCombatFormation : _data->EnemiesTestSceneFormation;
    auto place = [](TestRoomTeamController* team, const std::vector<TestRoomSpawnPointData>& points) {
        if (team == nullptr) {
            return;
        }
        auto slots = team->Slots();
        // Stops at the shorter list: with four slots and three points the fourth slot stays where
        // it is.
        for (std::size_t index = 0; index < slots.size() && index < points.size(); ++index) {
            auto& transform = slots[index]->GetTransform();
            transform.LocalPosition = points[index].Position;
            transform.SetLocalEulerAngles(points[index].Rotation);
        }
    };
    place(_playerTeam.Get(), allies);
    place(_enemyTeam.Get(), enemies);
    // The slots have moved, so the aim, ring and line from before no longer fit.
    if (auto* targeting = _targeting.Get()) {
        targeting->SetTargetingToActiveCharacter();
    }
}

// --- the room ---

void TestRoomController::Describe(Engine::Fields<TestRoomController>& fields) {
    fields.Add("_ui", &TestRoomController::_ui)
        .Add("_targetingDisplay", &TestRoomController::_targetingDisplay)
        .Add("_autoCombat", &TestRoomController::_autoCombat)
        .Add("_characterSpawner", &TestRoomController::_characterSpawner)
        .Add("_environmentSpawner", &TestRoomController::_environmentSpawner)
        .Add("_formationController", &TestRoomController::_formationController)
        .Add("_playerTeam", &TestRoomController::_playerTeam)
        .Add("_enemyTeam", &TestRoomController::_enemyTeam)
        .Add("_data", &TestRoomController::_data);
}

void TestRoomController::SetStackUiActive(bool active) {
    // The locator may hold no service, or one already destroyed; the second case matters when this
    // is called from OnDestroyed.
    if (auto* service = Commons::ServiceLocator<UiService>::TryService(); service && !service->IsDestroyed()) {
        service->GetGameObject().SetActive(active);
    }
}

void TestRoomController::OnCreated() {
    auto* ui = _ui.Get();
    auto* player = _playerTeam.Get();
    auto* enemy = _enemyTeam.Get();
    auto* spawner = _characterSpawner.Get();
    // These are used without further checks later on, so their absence ends the setup before
    // anything is subscribed. The director, environment spawner, formation controller and
    // targeting display may be missing and are checked where they are used.
    if (ui == nullptr || player == nullptr || enemy == nullptr || spawner == nullptr || !_data) {
        throw Commons::InvalidOperationException("The testing room's scene lacks its panel, teams, spawner or data.");
    }
    std::shared_ptr<const TestRoomData> data = _data.Shared();
    _interactionController.Setup(*ui, *player, *enemy);
    if (auto* director = _autoCombat.Get()) {
        director->Setup(*ui, *player, *enemy);
    }
    spawner->Setup(data);
    if (auto* environments = _environmentSpawner.Get()) {
        environments->Setup(data, *ui);
    }
    // Subscribed before CreateCharacters starts, so that the first characters are reported as
    // well.
    spawner->OnCharacterSelected.Subscribe(*this, [this](TestRoomCharacterSlot& slot) { CharacterCreated(slot); });
    SetStackUiActive(false);
    player->Setup(*enemy);
    enemy->Setup(*player);
    auto* targeting = _targetingDisplay.Get();
    if (auto* formation = _formationController.Get(); formation != nullptr && targeting != nullptr) {
        formation->Setup(data, *player, *enemy, *targeting);
        // Holds a handle, so a formation change after the controller is gone does nothing.
        ui->OnFormationChanged.Subscribe(
            *this, [formation = Engine::Handle<TestRoomFormationController>(formation)](bool combat) {
                if (auto* live = formation.Get()) {
                    live->ChangeFormation(combat);
                }
            });
    }
    // Events the panel raises during its own setup reach the helpers subscribed above, but not the
    // character handler added after it.
    ui->Setup(data->GetUIContext(), _interactionController);
    ui->OnCharacterSelected.Subscribe(
        *this, [this](TestRoomCharacterSlot& slot, const std::optional<TestRoomAssetData>& asset) {
            LoadCharacter(slot, asset);
        });
    StartRoutine(CreateCharacters());
}

// Brings back the stack UI that OnCreated switched off for the room.
void TestRoomController::OnDestroyed() {
    SetStackUiActive(true);
}

Commons::Task<> TestRoomController::CreateCharacters() {
    auto context = _data->GetTeamContext();
    _playerTeam->CreateCharacters(*this, context);
    _enemyTeam->CreateCharacters(*this, context);
    // Gives the characters time to appear, but does not check that they have. If the selected
    // slot's figure arrives later, CharacterCreated brings panel and display up to date.
    co_await Engine::Seconds(SELECTION_WAIT_SECONDS);
    auto* firstPlayer = _playerTeam->FirstSlot();
    auto* firstEnemy = _enemyTeam->FirstSlot();
    if (auto* targeting = _targetingDisplay.Get()) {
        // Done before the selection below, so that the display is already listening when those
        // events are raised.
        targeting->Setup(_interactionController, firstPlayer, firstEnemy);
    }
    // The model selects what the panel and the display show, so that the first play acts on it.
    _interactionController.SetSelectedSlot(firstPlayer);
    _interactionController.SetSelectedTargetSlot(firstEnemy);
    _ui->SetSlotSelected(firstPlayer);
    _ready = true;
}

void TestRoomController::LoadCharacter(TestRoomCharacterSlot& slot, const std::optional<TestRoomAssetData>& asset) {
    if (auto* spawner = _characterSpawner.Get()) {
        spawner->LoadCharacter(slot, asset);
    }
}

void TestRoomController::CharacterCreated(TestRoomCharacterSlot& slot) {
    // Loads of other slots are reported here too, but panel and display show only the selected
    // one. A slot left without a figure has nothing to show.
    if (&slot != _interactionController.CurrentlySelectedSlot() || slot.View() == nullptr) {
        return;
    }
    _ui->SetSlotSelected(&slot);
    if (auto* targeting = _targetingDisplay.Get()) {
        // Gives the current target to the slot again and redraws with the new figure's radius and
        // locator.
        targeting->SetTargetingToActiveCharacter();
    }
}

}  // namespace Zentor::Tidereach::Game
