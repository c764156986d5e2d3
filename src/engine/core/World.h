// World: every scene object, the frame loop's stages, and the time they run on.
//
// One frame, in order:
//   Input              the input source fills the frame's InputFrame; then the stage's event
//   TaskContinuations  the main thread's task queue, first in, first out; then pending additive scene builds
//   Update             fixed steps, Start of new components, Update of every live component
//   Routines           routines waiting for frames or time
//   Tweens
//   Animators, Timelines   hooks only: later code subscribes to their stage events
//   AfterAnimation     AfterAnimation of every live component
//   Draw               hook only, and only when the frame is drawn
//   EndOfFrame         routines waiting for the end of the frame
//   Destruction        objects and components destroyed during the frame go
// Each stage's event is raised after the stage's own work. Every callback is guarded: an error is reported and the
// frame goes on.
//
// The world in use is World::Current(): the one made last and still alive. Tests make their own. Objects are made,
// changed and destroyed on the world's own (main) thread only; doing so elsewhere throws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/time/GameTime.h"
#include "engine/time/NamedClock.h"
#include "foundation/events/Event.h"

namespace Zentor::Commons {
class Scheduler;
}

namespace Zentor::Engine {

class SceneManager;
class TweenManager;
class Template;

enum class FrameStage : std::uint8_t {
    Input,
    TaskContinuations,
    Update,
    Routines,
    Tweens,
    Animators,
    Timelines,
    AfterAnimation,
    Draw,
    EndOfFrame,
    Destruction,
};
inline constexpr std::size_t FrameStageCount = 11;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world in use; throws InvalidOperationException when there is none.
    static World& Current();
    static World* TryCurrent() noexcept;

    // ---- objects ----

    /// A new, active object in the scene being built (or the active scene), under parent if one is given.
    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    /// A copy of a template's objects, under parent or at a root of the active scene; returns the copy's root.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    /// Another copy of an object that a template made, with everything below it: built from the template as it is,
    /// then given the original's name, active state and local pose, under parent (null: at a root of the active
    /// scene). References into the original's template that lie outside the copied part keep naming the original's
    /// objects. InvalidOperationException for an object made in code.
    GameObject& Clone(const GameObject& original, GameObject* parent = nullptr);
    /// Destroys object and everything under it at the end of this frame; their lifetimes end at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    GameObject* FindObjectWithTag(std::string_view tag, bool includeInactive = false) const;
    /// The first object of that name, or null.
    GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
    /// Every object not yet destroyed, in creation order.
    std::vector<GameObject*> Objects() const;

    // ---- frames ----

    /// Runs one frame of deltaSeconds; draws only when draw is set. Real time is read from the clock.
    void RunFrame(double deltaSeconds, bool draw = true);
    GameTime& Time() { return _time; }
    const GameTime& Time() const { return _time; }
    NamedClocks& Clocks() { return _clocks; }
    /// The event raised at the end of a stage: where the animators, timelines and the renderer plug in.
    Commons::Event<>& StageEvent(FrameStage stage) { return _stageEvents.at(static_cast<std::size_t>(stage)); }
    /// Raised once for each fixed step that falls into this frame, before Update.
    Commons::Event<> FixedStep;

    /// Where input comes from (the window's collector, or a test driver); called at the start of every frame.
    void SetInputSource(std::function<void(InputFrame&)> source) { _inputSource = std::move(source); }
    /// This frame's input.
    const InputFrame& Input() const { return _input; }

    // ---- the application ----

    /// Raised once when the application is paused (the input source reported the focus lost) and once when it
    /// resumes; the frames go on meanwhile.
    Commons::Event<> Paused;
    Commons::Event<> Resumed;
    Commons::Event<> Quitting;
    void SetPaused(bool paused);
    /// Asks the frame loop to stop after this frame and raises Quitting once.
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }

    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }

    /// While one is alive, new components are not called back yet; when the last one ends, their OnCreated and
    /// OnEnabled run in the order they were added. Instantiation uses it so that hooks see every field set.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& _world;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend struct FrameWait;

    /// Scene objects belong to the thread that made the world; workers hand results back through tasks instead.
    void CheckThread() const;
    void Register(Component& component);
    /// Brings component's callbacks in line with its state: OnCreated, OnEnabled or OnDisabled as needed.
    void Refresh(Component& component);
    void RefreshTree(GameObject& object);
    void MarkDestroyed(GameObject& object);
    template <class Function>
    void Guard(Function&& function, std::string_view context);

    void RunInput();
    void RunUpdate();
    void RunStarts();
    void RunAfterAnimation();
    void RunDestruction();
    void FinishDestruction(Component& component);
    void Raise(FrameStage stage);
    void Advance(double deltaSeconds);
    void DestroyEverything();

    GameTime _time;
    NamedClocks _clocks;
    RoutineScheduler _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<TweenManager> _tweens;
    std::array<Commons::Event<>, FrameStageCount> _stageEvents;
    FrameStage _stage = FrameStage::Destruction;

    std::vector<std::shared_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Component>> _constructionQueue;
    int _constructionDepth = 0;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;

    std::function<void(InputFrame&)> _inputSource;
    InputFrame _input;
    std::int64_t _lastClockTicks = 0;
    std::int64_t _startClockTicks = 0;
    double _fixedAccumulator = 0.0;
    bool _paused = false;
    bool _quitRequested = false;

    std::thread::id _thread;
    World* _previousWorld = nullptr;
    Commons::Scheduler* _previousScheduler = nullptr;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
        if (object->IsDestroyed() || (!includeInactive && !object->IsActiveInHierarchy())) {
            continue;
        }
        for (auto* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (object->IsDestroyed() || (!includeInactive && !object->IsActiveInHierarchy())) {
            continue;
        }
        if (auto* component = object->GetComponent<T>()) {
            return component;
        }
    }
    return nullptr;
}

// Shorthands on the current world, for game code.
GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
GameObject& Clone(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace Zentor::Engine
