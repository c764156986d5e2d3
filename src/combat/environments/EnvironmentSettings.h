// What an environment scene holds for the battle: its rooms, each with the place where the battle rig stands, and
// the rig itself, which the combat scene keeps and the environment moves from room to room.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneCamera.h"

namespace Zentor::Tidereach::Game {

/// One room of an environment: where the battle rig is placed, and the camera anchor the room's camera moves by.
class Room : public Engine::Component {
public:
    /// "RoomTransform", "Camera", "CameraAnchorAnimator".
    static void Describe(Engine::Fields<Room>& fields);

    /// Where the rig is placed: the rig becomes its child at no offset.
    Engine::Handle<Engine::GameObject> RoomTransform;
    Engine::Handle<Engine::SceneCamera> Camera;
    Engine::Handle<Engine::Animator> CameraAnchorAnimator;

    /// Fills Camera and CameraAnchorAnimator from the first of each below the room; a tool's step, not the game's.
    void FindInChildren();
};

/// On the root of every environment scene. Only the first room is used by the battle.
class EnvironmentSettings : public Engine::Component {
public:
    /// "_rooms".
    static void Describe(Engine::Fields<EnvironmentSettings>& fields);

    const std::vector<Engine::Handle<Room>>& Rooms() const { return _rooms; }
    /// The first room that still exists; InvalidOperationException naming the environment when there is none.
    Room& FirstRoom() const;

private:
    std::vector<Engine::Handle<Room>> _rooms;
};

/// The stands of one team, one a slot, in slot order.
struct TeamSpawnPoint {
    std::vector<Engine::Handle<Engine::GameObject>> SpawnPoints;
};

/// Where landing skills start or end, one a slot.
struct LocatorPoint {
    std::vector<Engine::Handle<Engine::GameObject>> Locators;
};

/// The battle rig of the combat scene: its camera, the stands of both teams and the landing-skill locators. The
/// environment places it in the active room at every wave, so that every room is seen from the same pose.
class DungeonSettings : public Engine::Component {
public:
    /// "CombatCamera", "PlayerSpawnPoints", "EnemySpawnPoints", "StartLandingSkillLocators",
    /// "EndLandingSkillLocators" (the last four lists of objects).
    static void Describe(Engine::Fields<DungeonSettings>& fields);

    Engine::Handle<Engine::SceneCamera> CombatCamera;
    TeamSpawnPoint PlayerSpawnPoints;
    TeamSpawnPoint EnemySpawnPoints;
    LocatorPoint StartLandingSkillLocators;
    LocatorPoint EndLandingSkillLocators;
};

}  // namespace Zentor::Tidereach::Game
