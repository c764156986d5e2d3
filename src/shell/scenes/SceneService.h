// Loads the game's scenes. A single load terminates the current scene's controller, loads the new scene, finds its
// controller, sets it up with the context and then tells SceneLoaded which controller replaced which; additive
// scenes (the tutorial layer) come and go beside it without changing the current controller.
//
// The service lives on a persistent object, so its loading routines survive the scene changes they make. While a
// single load runs, no controller can adopt itself as the first scene: the one being loaded is set up by the load.
// Of single loads that overlap, only the last one begun sets a controller up and reports.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "shell/scenes/SceneBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class SceneService : public Engine::Component {
public:
    /// (previous, current) controllers. The previous one has been destroyed with its scene by the time a single load
    /// reports, so its handle is usually empty; current is empty when the new scene has no controller.
    Commons::Event<Engine::Handle<SceneBase>, Engine::Handle<SceneBase>> SceneLoaded;

    /// Adopts scene as current when there is none and no load is running; raises SceneLoaded(none, scene).
    bool TrySetInitialScene(SceneBase& scene);
    /// Single load, built at once; the rest runs as a routine on the service.
    void LoadScene(std::string scene, std::shared_ptr<SceneContext> context = nullptr);
    /// Single load, built in a later frame.
    void LoadSceneAsync(std::string scene, std::shared_ptr<SceneContext> context = nullptr);
    void LoadSceneAdditive(std::string_view scene);
    Commons::Task<> LoadSceneAdditiveAsync(std::string scene, std::function<void()> onDone = {});
    /// Ends once the scene's objects are gone.
    Commons::Task<> UnloadSceneAsync(std::string scene);
    std::vector<Engine::Scene*> GetAllLoadedScenes() const;
    bool CheckIfSceneIsLoaded(std::string_view sceneName) const;

    SceneBase* CurrentScene() const { return _currentScene.Get(); }
    bool IsLoading() const { return _loading > 0; }

private:
    Commons::Task<> Load(std::string scene, std::shared_ptr<SceneContext> context, bool async);
    Engine::SceneManager& Scenes() const;

    Engine::Handle<SceneBase> _currentScene;
    int _loading = 0;
    /// Counts the single loads begun; a load that is no longer the last one begun gives way to it.
    std::uint64_t _lastLoad = 0;
};

using ISceneService = SceneService;

}  // namespace Zentor::Tidereach::Game
