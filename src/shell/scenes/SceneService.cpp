#include "shell/scenes/SceneService.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/scenes/Startup.h"

namespace Zentor::Tidereach::Game {

void SceneBase::Terminate() {
    GetGameObject().SetActive(false);
}

namespace SceneBaseDetail {

Commons::Task<bool> AdoptWhenStarted(SceneBase& controller) {
    Engine::Handle<SceneBase> self(controller);
    while (!Startup::IsStarted()) {
        co_await Engine::NextFrame();
    }
    auto* service = Commons::ServiceLocator<SceneService>::TryService();
    auto* alive = self.Get();
    co_return service&& alive && !alive->IsDestroyed() && service->TrySetInitialScene(*alive);
}

}  // namespace SceneBaseDetail

Engine::SceneManager& SceneService::Scenes() const {
    return GetGameObject().GetWorld().Scenes();
}

bool SceneService::TrySetInitialScene(SceneBase& scene) {
    if (_loading > 0) {
        return false;
    }
    if (auto* current = _currentScene.Get(); current && !current->IsDestroyed()) {
        return false;
    }
    _currentScene = &scene;
    SceneLoaded.Raise(Engine::Handle<SceneBase>(), Engine::Handle<SceneBase>(scene));
    return true;
}

void SceneService::LoadScene(std::string scene, std::shared_ptr<SceneContext> context) {
    StartRoutine(Load(std::move(scene), std::move(context), false));
}

void SceneService::LoadSceneAsync(std::string scene, std::shared_ptr<SceneContext> context) {
    StartRoutine(Load(std::move(scene), std::move(context), true));
}

namespace {
/// Counts a running load for as long as its routine exists, however the routine ends.
struct SceneServiceLoadCount {
    explicit SceneServiceLoadCount(int& count) : Count(count) { ++Count; }
    ~SceneServiceLoadCount() { --Count; }
    SceneServiceLoadCount(const SceneServiceLoadCount&) = delete;
    SceneServiceLoadCount& operator=(const SceneServiceLoadCount&) = delete;
    int& Count;
};
}  // namespace

Commons::Task<> SceneService::Load(std::string scene, std::shared_ptr<SceneContext> context, bool async) {
    SceneServiceLoadCount counting(_loading);
    const auto load = ++_lastLoad;
    Engine::Handle<SceneBase> previous = _currentScene;
    if (auto* ending = previous.Get(); ending && !ending->IsDestroyed()) {
        ending->Terminate();
        ending->GetGameObject().SetActive(false);
    }
    // A load started after this one replaces its scene: this one stops where it is, and the later one sets up the
    // controller it finds. Both going on would set one controller up twice (a tap that loads a scene in the frame
    // after another load built its own: the first load, resuming, would find the second one's controller).
    try {
        if (async) {
            co_await Engine::NextFrame();
            if (load != _lastLoad) {
                co_return;
            }
        }
        Scenes().Load(scene);
        co_await Engine::NextFrame();
    } catch (const Commons::OperationCanceledException&) {
        throw;
    } catch (...) {
        // An unknown scene is reported; the load still ends, with no controller.
        Commons::ReportError(std::current_exception(), "Loading scene " + scene);
    }
    if (load != _lastLoad) {
        co_return;
    }
    auto* found = GetGameObject().GetWorld().FindObjectOfType<SceneBase>();
    Engine::Handle<SceneBase> current(found);
    _currentScene = current;
    if (found) {
        co_await found->Initialize(std::move(context));
    }
    if (load == _lastLoad) {
        SceneLoaded.Raise(previous, current);
    }
}

void SceneService::LoadSceneAdditive(std::string_view scene) {
    Scenes().Load(scene, Engine::SceneLoadMode::Additive);
}

Commons::Task<> SceneService::LoadSceneAdditiveAsync(std::string scene, std::function<void()> onDone) {
    co_await Scenes().LoadAsync(std::move(scene), Engine::SceneLoadMode::Additive);
    if (onDone) {
        onDone();
    }
}

Commons::Task<> SceneService::UnloadSceneAsync(std::string scene) {
    Scenes().Unload(scene);
    // The scene's objects go at the end of this frame.
    co_await Engine::NextFrame();
}

std::vector<Engine::Scene*> SceneService::GetAllLoadedScenes() const {
    return Scenes().LoadedScenes();
}

bool SceneService::CheckIfSceneIsLoaded(std::string_view sceneName) const {
    for (auto* scene : Scenes().LoadedScenes()) {
        if (scene->Name() == sceneName) {
            return true;
        }
    }
    return false;
}

}  // namespace Zentor::Tidereach::Game
