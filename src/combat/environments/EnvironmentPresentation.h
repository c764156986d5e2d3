// The battle's view of its environments: loads all of them at the start, keeps the active one switched on, carries
// the battle rig from room to room and runs the heroes' stands out of a room between waves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/environments/EnvironmentLoader.h"
#include "combat/environments/EnvironmentSettings.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

class EnvironmentPresentation {
public:
    /// How far back the heroes' stands run, in scene units, and for how long.
    static constexpr float RUN_OFFSET = 5.0f;
    static constexpr double RunDuration = 2.0;

    /// Keeps the rig and takes the environment loader from the service locator.
    void Initialize(DungeonSettings& settings);
    /// The same with a loader of the caller's (tests, tools).
    void Initialize(DungeonSettings& settings, std::shared_ptr<IEnvironmentLoader> loader);

    /// Loads every environment of the battle (the first is the default when none is given) and moves into the
    /// default's room.
    Commons::Task<> LoadAsync(std::vector<std::string> environmentIds, std::string defaultEnvironmentId);
    /// Leaves only that environment switched on and places the rig in its first room.
    void SetRoom(const std::string& environmentId);
    /// Switches every environment of the battle off.
    void Hide();
    /// The rig's stands of the player's team step back by RUN_OFFSET over RunDuration, then return at once; at the
    /// latest when the next room is set.
    void RunPlayerSpawnPoints();

    std::vector<Engine::GameObject*> GetStartLocators() const;
    std::vector<Engine::GameObject*> GetEndLocators() const;

    DungeonSettings* GetDungeonSettings() const { return _settings.Get(); }
    /// The settings of the active environment; null before loading.
    EnvironmentSettings* ActiveEnvironment() const { return _environment.Get(); }
    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    IEnvironmentLoader& Loader() const;

    /// The rig, or null before Initialize and once the scene that held it is gone: the rig's parts are then none.
    DungeonSettings* LiveSettings() const;

    Engine::Handle<DungeonSettings> _settings;
    std::shared_ptr<IEnvironmentLoader> _loader;
    std::vector<std::string> _environmentId;
    Engine::Handle<EnvironmentSettings> _environment;
    Engine::Tween _run;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
