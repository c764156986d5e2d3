// Helpers of layout and preview scenes that are built to be played alone or inside another scene.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/tasks/Task.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game {

enum class LoadSceneMode : std::uint8_t { Single = 0, Additive = 1 };
BOOST_DESCRIBE_ENUM(LoadSceneMode, Single, Additive)

/// Loads another scene, and makes the scene loaded after the first one the active scene, optionally switching off
/// its cameras so that this scene's own camera keeps drawing.
class LoadAnotherScene : public Engine::Component {
public:
    /// "_loadOnCreate", "_removeCamerasInScene", "_mode", "_sceneName".
    static void Describe(Engine::Fields<LoadAnotherScene>& fields);

    /// Starts the load; it ends with this component.
    void LoadScene();

protected:
    void OnCreated() override;

private:
    Commons::Task<> LoadRoutine();

    bool _loadOnCreate = false;
    bool _removeCamerasInScene = false;
    LoadSceneMode _mode = LoadSceneMode::Additive;
    std::string _sceneName;
};

/// Switches its object off when it is made while more than one scene is loaded: a scene's own camera rig stays only
/// when that scene is played alone.
class DisableCameraOnSceneLoad : public Engine::Component {
protected:
    void OnCreated() override;
};

}  // namespace Zentor::Tidereach::Game
