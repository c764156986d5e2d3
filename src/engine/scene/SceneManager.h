// Scenes: named sets of root objects, built by the builder registered under their name.
//
// Content registers one builder a scene (the packer's output, or code in tests and tools). A single load replaces
// every loaded scene except the persistent one; an additive load adds a scene, which counts as loaded at once and is
// built in the next frame, after the call has returned.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    /// Whether its builder has run.
    bool IsBuilt() const { return _built; }
    /// Its root objects that are not destroyed, in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class SceneManager;
    World* _world;
    std::string _name;
    bool _loaded = true;
    bool _built = false;
};

enum class SceneLoadMode { Single, Additive };

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    /// The name of the scene that holds persistent objects; it is never unloaded.
    static constexpr std::string_view PersistentSceneName = "Persistent";

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers (or replaces) the builder of the scene called name.
    void RegisterBuilder(std::string name, SceneBuilder builder);
    bool HasBuilder(std::string_view name) const;

    /// Loads the scene; KeyNotFoundException when no builder has that name. A single load destroys the objects of
    /// the other scenes (at the end of the frame) and builds the new one before returning.
    Scene& Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// Loads the scene in a later frame; the task completes once it is built.
    Commons::Task<> LoadAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Single);
    /// Destroys the scene's objects; InvalidOperationException when it is not loaded or is the persistent scene.
    void Unload(std::string_view name);

    /// The loaded scene of that name, or null.
    Scene* Find(std::string_view name) const;
    /// Where new objects go: the scene being built, else the active one.
    Scene& ActiveScene() const { return *_active; }
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *_persistent; }
    /// Every loaded scene but the persistent one, in load order.
    std::vector<Scene*> LoadedScenes() const;

    Commons::Event<Scene&> SceneLoaded;
    Commons::Event<Scene&> SceneUnloaded;

private:
    friend class World;
    struct PendingBuild {
        Scene* Target;
        SceneBuilder Builder;
        Commons::TaskSource<> Done;
    };

    Scene& SceneForNewObjects() const { return _building ? *_building : *_active; }
    void RunPendingBuilds();
    void Build(Scene& scene, const SceneBuilder& builder);
    const SceneBuilder& BuilderOf(std::string_view name) const;
    void UnloadScene(Scene& scene);
    Scene& AddScene(std::string_view name);
    /// Adds the scene now and leaves its building to the next frame.
    PendingBuild& AddSceneBuiltLater(std::string_view name, const SceneBuilder& builder);

    World& _world;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    // Scenes stay allocated after unloading: objects that are still being destroyed point at them.
    std::deque<std::unique_ptr<Scene>> _scenes;
    Scene* _persistent;
    Scene* _active;
    Scene* _building = nullptr;
    std::vector<std::shared_ptr<PendingBuild>> _pending;
};

}  // namespace Zentor::Engine
