/*
 * Binds the field names of rooms, environments and the battle rig to their members, and hands the
 * battle the room it uses. FirstRoom reads the list filled through those names, so it can answer
 * only once the scene's components have their fields.
 */
#include "combat/environments/EnvironmentSettings.h"

#include <string>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

void Room::Describe(Engine::Fields<Room>& fields) {
    fields.Add("RoomTransform", &Room::RoomTransform)
        .Add("Camera", &Room::Camera)
        .Add("CameraAnchorAnimator", &Room::CameraAnchorAnimator);
}

// Replaces both handles even if they were set before; RoomTransform is left as it is.
void Room::FindInChildren() {
    Camera = Engine::Handle<Engine::SceneCamera>(GetGameObject().GetComponentInChildren<Engine::SceneCamera>(true));
    CameraAnchorAnimator =
        Engine::Handle<Engine::Animator>(GetGameObject().GetComponentInChildren<Engine::Animator>(true));
}

void EnvironmentSettings::Describe(Engine::Fields<EnvironmentSettings>& fields) {
    fields.Add("_rooms", &EnvironmentSettings::_rooms);
}

Room& EnvironmentSettings::FirstRoom() const {
    // Only the front entry is tried: if it is gone, this throws even when a second room is still
    // there. The empty test comes first because front() on an empty vector is undefined.
    if (_rooms.empty() || !_rooms.front()) {
        throw Commons::InvalidOperationException("The environment '" + GetGameObject().Name + "' has no room.");
    }
    return *_rooms.front();
}

void DungeonSettings::Describe(Engine::Fields<DungeonSettings>& fields) {
    using Objects = std::vector<Engine::Handle<Engine::GameObject>>;
    // The four lists sit inside TeamSpawnPoint and LocatorPoint, where a pointer to a member of
    // DungeonSettings can't reach, so each has a setter that replaces the whole list.
    fields
        .Add("CombatCamera", &DungeonSettings::CombatCamera)

        .AddSetter<Objects>(
            "PlayerSpawnPoints",
            [](DungeonSettings& rig, Objects value) { rig.PlayerSpawnPoints.SpawnPoints = std::move(value); })
        .AddSetter<Objects>(
            "EnemySpawnPoints",
            [](DungeonSettings& rig, Objects value) { rig.EnemySpawnPoints.SpawnPoints = std::move(value); })
        .AddSetter<Objects>(
            "StartLandingSkillLocators",
            [](DungeonSettings& rig, Objects value) { rig.StartLandingSkillLocators.Locators = std::move(value); })
        .AddSetter<Objects>("EndLandingSkillLocators", [](DungeonSettings& rig, Objects value) {
            rig.EndLandingSkillLocators.Locators = std::move(value);
        });
}

}  // namespace Zentor::Tidereach::Game
