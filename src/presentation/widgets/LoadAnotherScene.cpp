/*
 * One component loads a named scene in a routine, waits for it, then activates the second entry of
 * the loaded list and may disable the cameras under its roots. The other reads the same list once,
 * on creation, to decide whether its object stays on.
 */
#include "presentation/widgets/LoadAnotherScene.h"

#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneManager.h"

namespace Zentor::Tidereach::Game {

void LoadAnotherScene::Describe(Engine::Fields<LoadAnotherScene>& fields) {
    fields.Add("_loadOnCreate", &LoadAnotherScene::_loadOnCreate)
        .Add("_removeCamerasInScene", &LoadAnotherScene::_removeCamerasInScene)
        .Add("_mode", &LoadAnotherScene::_mode)
        .Add("_sceneName", &LoadAnotherScene::_sceneName);
}

void LoadAnotherScene::OnCreated() {
    if (_loadOnCreate) {
        LoadScene();
    }
}

void LoadAnotherScene::LoadScene() {
    StartRoutine(LoadRoutine());
}

Commons::Task<> LoadAnotherScene::LoadRoutine() {
    auto& scenes = GetGameObject().GetWorld().Scenes();
    // Any value other than Single loads additively.
    auto mode = _mode == LoadSceneMode::Single ? Engine::SceneLoadMode::Single : Engine::SceneLoadMode::Additive;
    co_await scenes.LoadAsync(_sceneName, mode);
    auto loaded = scenes.LoadedScenes();
    // Entry 1 exists only with two scenes loaded; with fewer, the active scene is left alone.
    if (loaded.size() < 2) {
        co_return;
    }
    Engine::Scene& second = *loaded[1];
    scenes.SetActiveScene(second);
    if (!_removeCamerasInScene) {
        co_return;
    }
    for (auto* root : second.RootObjects()) {
        for (auto* camera : root->GetComponentsInChildren<Engine::SceneCamera>(true)) {
            camera->SetEnabled(false);
        }
    }
}

void DisableCameraOnSceneLoad::OnCreated() {
    // One loaded scene keeps the object on; two or more switch it off.
    if (GetGameObject().GetWorld().Scenes().LoadedScenes().size() > 1) {
        GetGameObject().SetActive(false);
    }
}

}  // namespace Zentor::Tidereach::Game
