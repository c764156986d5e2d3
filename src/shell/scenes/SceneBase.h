// The controller of a playable scene: one a scene, set up with the scene's context when the scene service loads it.
//
// A controller that the service did not load (the first playable scene of a run, or a scene opened on its own in a
// tool) sets itself up once start-up has finished, provided no other scene is current by then, with the context of
// a DebugSceneContextProviderBase on its object when there is one.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "foundation/tasks/Task.h"
#include "shell/scenes/DebugSceneContextProvider.h"

#include <memory>

namespace Zentor::Tidereach::Game {

/// What a scene is started with; scenes define their own. Loads in the game pass none.
struct SceneContext {
    virtual ~SceneContext() = default;
    SceneContext() = default;
    SceneContext(const SceneContext&) = default;
    SceneContext& operator=(const SceneContext&) = default;
};

class SceneBase : public Engine::Component {
public:
    /// A routine: the scene's own set-up, run to its end by whoever loads the scene.
    virtual Commons::Task<> Initialize(std::shared_ptr<SceneContext> context) = 0;
    /// Switches the controller's object off; its scene's unloading destroys it.
    virtual void Terminate();
};

/// A controller of scenes started with a T. A context of another type arrives as none.
template <class T>
class SceneBaseOf : public SceneBase {
public:
    Commons::Task<> Initialize(std::shared_ptr<SceneContext> context) final {
        return InitializeScene(std::dynamic_pointer_cast<T>(std::move(context)));
    }

protected:
    /// The scene's own set-up; the base does nothing.
    virtual Commons::Task<> InitializeScene(std::shared_ptr<T> /*context*/) { co_return; }

    void OnCreated() override { StartRoutine(InitializeWhenStarted()); }

private:
    Commons::Task<> InitializeWhenStarted();
};

namespace SceneBaseDetail {
/// Waits for start-up and adopts controller as the first scene when nothing is current; true when it did.
Commons::Task<bool> AdoptWhenStarted(SceneBase& controller);
}  // namespace SceneBaseDetail

template <class T>
Commons::Task<> SceneBaseOf<T>::InitializeWhenStarted() {
    if (co_await SceneBaseDetail::AdoptWhenStarted(*this)) {
        std::shared_ptr<T> context;
        if (const auto* provider = GetGameObject().template GetComponent<DebugSceneContextProviderBase<T>>()) {
            context = provider->CreateContext();
        }
        co_await InitializeScene(std::move(context));
    }
}

}  // namespace Zentor::Tidereach::Game
