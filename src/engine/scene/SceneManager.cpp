/*
 * Keeps the list of scenes and moves each one from added, through built, to unloaded. Scenes are
 * found by name among those still marked loaded, and unloading clears that mark without removing
 * the entry. A single load swaps scenes and builds at once, while an additive one queues a pending
 * build that RunPendingBuilds later finishes or cancels. Both paths end in Build, which directs
 * new objects into the scene under construction.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto* object : _world->Objects()) {
        // Only parentless objects count, so a child is reached through its root and not listed
        // itself.
        if (!object->Parent() && object->GetScene() == this) {
            roots.push_back(object);
        }
    }
    return roots;
}

SceneManager::SceneManager(World& world) : _world(world) {
    _persistent = &AddScene(PersistentSceneName);
    _persistent->_built = true;
    // Objects made before any scene is loaded belong to an unnamed scene that the first single load replaces.
    _active = &AddScene("");
    _active->_built = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::AddScene(std::string_view name) {
    return *_scenes.emplace_back(std::make_unique<Scene>(_world, std::string(name)));
}

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
    if (!builder) {
        throw Commons::ArgumentNullException("builder");
    }
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasBuilder(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

// The reference points into the builder map, so registering the same name again changes what it
// refers to.
const SceneBuilder& SceneManager::BuilderOf(std::string_view name) const {
    auto found = _builders.find(name);
    if (found == _builders.end()) {
        throw Commons::KeyNotFoundException("No scene named '" + std::string(name) + "' is registered.");
    }
    return found->second;
}

Scene& SceneManager::Load(std::string_view name, SceneLoadMode mode) {
    const auto& builder = BuilderOf(name);
    if (mode == SceneLoadMode::Additive) {
        return *AddSceneBuiltLater(name, builder).Target;
    }
    // Taken before the new scene is added, so that the new scene is not in the list of those to
    // unload.
    auto previous = LoadedScenes();
    auto& scene = AddScene(name);
    // The new scene becomes active before the old ones go. Otherwise UnloadScene would find its
    // scene active and pick a replacement, or add an unnamed scene.
    _active = &scene;
    for (auto* loaded : previous) {
        UnloadScene(*loaded);
    }
    Build(scene, builder);
    return scene;
}

SceneManager::PendingBuild& SceneManager::AddSceneBuiltLater(std::string_view name, const SceneBuilder& builder) {
    auto pending = std::make_shared<PendingBuild>();
    pending->Target = &AddScene(name);
    // The queue keeps its own copy of the builder, so registering another under this name does not
    // change a build already waiting.
    pending->Builder = builder;
    _pending.push_back(pending);
    return *pending;
}

Commons::Task<> SceneManager::LoadAsync(std::string name, SceneLoadMode mode) {
    // Looked up before any task is made, so an unknown name throws from the call itself and not
    // through the task.
    const auto& builder = BuilderOf(name);
    if (mode == SceneLoadMode::Additive) {
        return AddSceneBuiltLater(name, builder).Done.GetTask();
    }
    return Commons::RunFromCurrent([this, name] { Load(name, SceneLoadMode::Single); });
}

void SceneManager::Build(Scene& scene, const SceneBuilder& builder) {
    // Saved and put back because a builder may itself load a scene, which nests another Build
    // inside this one.
    auto* previous = _building;
    _building = &scene;
    try {
        // The scope ends inside the try block, so it closes while _building still names this
        // scene, even when the builder throws.
        World::ConstructionScope construction(_world);
        builder(scene);
    } catch (...) {
        _building = previous;
        // After a failure the scene counts as built and stays loaded with whatever the builder
        // made, but SceneLoaded is not raised.
        scene._built = true;
        throw;
    }
    _building = previous;
    scene._built = true;
    SceneLoaded.Raise(scene);
}

void SceneManager::RunPendingBuilds() {
    // The queue is emptied before any builder runs. An additive load made by one of these builders
    // then waits for the next run and does not disturb this loop.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& build : pending) {
        // The scene was unloaded while it waited, so its builder must not run.
        if (!build->Target->_loaded) {
            build->Done.TrySetCanceled();
            continue;
        }
        try {
            Build(*build->Target, build->Builder);
            build->Done.TrySetResult();
        } catch (...) {
            // The error goes to the task of this load alone, and the remaining builds still run.
            build->Done.TrySetException(std::current_exception());
        }
    }
}

void SceneManager::Unload(std::string_view name) {
    auto* scene = Find(name);
    if (!scene || scene == _persistent) {
        throw Commons::InvalidOperationException("The scene '" + std::string(name) + "' is not loaded.");
    }
    UnloadScene(*scene);
}

void SceneManager::UnloadScene(Scene& scene) {
    // Cleared first, so that LoadedScenes below cannot offer this scene as the new active one.
    scene._loaded = false;
    for (auto* root : scene.RootObjects()) {
        _world.Destroy(*root);
    }
    if (_active == &scene) {
        auto loaded = LoadedScenes();
        // The earliest loaded scene takes over. With none left, a fresh unnamed scene does, so
        // _active always points at a scene that new objects can join.
        _active = loaded.empty() ? &AddScene("") : loaded.front();
    }
    SceneUnloaded.Raise(scene);
}

// Of several loaded scenes with one name the earliest added wins, so repeated Unload calls remove
// them oldest first.
Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->_loaded && scene->_name == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene._loaded || &scene == _persistent) {
        throw Commons::InvalidOperationException("Only a loaded scene can be made active.");
    }
    _active = &scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : _scenes) {
        if (scene->_loaded && scene.get() != _persistent) {
            loaded.push_back(scene.get());
        }
    }
    return loaded;
}

}  // namespace Zentor::Engine
