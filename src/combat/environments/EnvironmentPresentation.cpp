/*
 * Moves the battle through its environments and takes the rig along. Initialize comes first, since
 * loads and switches go through the loader it stores; LoadAsync then remembers the ids that
 * SetRoom and Hide later walk through. SetRoom switches the environments, fetches the new settings
 * and hangs the rig under the room's place. It also ends the run that RunPlayerSpawnPoints may
 * have left in progress, through the tween they share.
 */
#include "combat/environments/EnvironmentPresentation.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

namespace EnvironmentPresentationFile {

// Dead handles are left out rather than returned as null, so later entries move up: if the second
// of three objects is gone, index 1 of the result is the third object. An index here is therefore
// a slot number only while all objects live.
std::vector<Engine::GameObject*> LiveObjects(const std::vector<Engine::Handle<Engine::GameObject>>& handles) {
    std::vector<Engine::GameObject*> objects;
    for (const auto& handle : handles) {
        if (handle) {
            objects.push_back(handle.Get());
        }
    }
    return objects;
}

}  // namespace EnvironmentPresentationFile

void EnvironmentPresentation::Initialize(DungeonSettings& settings) {
    Initialize(settings, Commons::ServiceLocator<IEnvironmentLoader>::SharedService());
}

void EnvironmentPresentation::Initialize(DungeonSettings& settings, std::shared_ptr<IEnvironmentLoader> loader) {
    _settings = Engine::Handle<DungeonSettings>(settings);
    _loader = std::move(loader);
}

Commons::Task<> EnvironmentPresentation::LoadAsync(std::vector<std::string> environmentIds,
                                                   std::string defaultEnvironmentId) {
    // Copied before the list is moved into the loader below, as SetRoom and Hide need the ids for
    // the rest of the battle.
    _environmentId = environmentIds;
    if (defaultEnvironmentId.empty() && !environmentIds.empty()) {
        defaultEnvironmentId = environmentIds.front();
    }
    _environment = co_await Loader().LoadAsync(std::move(environmentIds), defaultEnvironmentId);
    SetRoom(defaultEnvironmentId);
}

void EnvironmentPresentation::SetRoom(const std::string& environmentId) {
    // The heroes' run out of the last room ends here, on their stands: whoever arrives in the new room arrives
    // where the team stands, not a run's length into it.
    _run.Kill(true);
    // The others go off before the new one goes on, so that the settings lookup below runs with
    // only this one of the battle's environments switched on.
    for (const auto& id : _environmentId) {
        if (id != environmentId) {
            Loader().ActivateEnvironment(id, false);
        }
    }
    Loader().ActivateEnvironment(environmentId, true);
    _environment =
        Engine::Handle<EnvironmentSettings>(Engine::World::Current().FindObjectOfType<EnvironmentSettings>());
    if (!_environment) {
        throw Commons::InvalidOperationException("The environment '" + environmentId +
                                                 "' has no environment settings.");
    }
    Room& room = _environment->FirstRoom();
    // A room without a RoomTransform takes the rig on its own object.
    Engine::GameObject& place = room.RoomTransform ? *room.RoomTransform : room.GetGameObject();
    if (_settings) {
        _settings->GetGameObject().SetParent(&place, false);
    }
    // The loader switches only the root objects of a scene, so the room's own object is switched
    // on here.
    room.GetGameObject().SetActive(true);
}

// The remembered settings and the rig's parent stay as they are, and a later SetRoom shows a room
// again. Before LoadAsync the list is empty and nothing happens.
void EnvironmentPresentation::Hide() {
    for (const auto& id : _environmentId) {
        Loader().ActivateEnvironment(id, false);
    }
}

void EnvironmentPresentation::RunPlayerSpawnPoints() {
    auto* settings = LiveSettings();
    if (!settings) {
        return;
    }
    auto stands = EnvironmentPresentationFile::LiveObjects(settings->PlayerSpawnPoints.SpawnPoints);
    // The stands move together through the parent of the first living one, so without a stand or a
    // parent there is nothing to run.
    if (stands.empty() || stands.front()->Parent() == nullptr) {
        return;
    }
    Engine::Transform& team = stands.front()->Parent()->GetTransform();
    glm::vec3 start = team.LocalPosition;
    // Only z changes: a team at local z 2 runs to z -3.
    glm::vec3 end = start - glm::vec3(0.0f, 0.0f, RUN_OFFSET);
    // The callback holds a handle, not the transform's reference, because the team object may be
    // destroyed before the run completes.
    Engine::Handle<Engine::GameObject> teamObject(stands.front()->Parent());
    _run.Kill(true);
    _run = Engine::Tweens::MoveLocal(team, end, RunDuration).OnComplete([teamObject, start] {
        if (teamObject) {
            teamObject->GetTransform().LocalPosition = start;
        }
    });
}

// The raw pointers are for use at once: unlike the stored handles, they don't notice when an
// object is destroyed.
std::vector<Engine::GameObject*> EnvironmentPresentation::GetStartLocators() const {
    auto* settings = LiveSettings();
    return settings ? EnvironmentPresentationFile::LiveObjects(settings->StartLandingSkillLocators.Locators)
                    : std::vector<Engine::GameObject*>{};
}

std::vector<Engine::GameObject*> EnvironmentPresentation::GetEndLocators() const {
    auto* settings = LiveSettings();
    return settings ? EnvironmentPresentationFile::LiveObjects(settings->EndLandingSkillLocators.Locators)
                    : std::vector<Engine::GameObject*>{};
}

// Tests the object's destroyed flag as well as the handle, so that callers need only one null
// check.
DungeonSettings* EnvironmentPresentation::LiveSettings() const {
    auto* settings = _settings.Get();
    return settings && !settings->IsDestroyed() ? settings : nullptr;
}

IEnvironmentLoader& EnvironmentPresentation::Loader() const {
    if (!_loader) {
        throw Commons::InvalidOperationException("The environment presentation is used before Initialize.");
    }
    return *_loader;
}

}  // namespace Zentor::Tidereach::Game
