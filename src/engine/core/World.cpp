/*
 * Owns the scene objects and steps them through a frame. Component state lives in flags (_created,
 * _live, _started, _destroyed) that Refresh, RunStarts and FinishDestruction change just before
 * they call the matching hook, so a hook that calls back into the world finds the flag already
 * set. Destroying only marks and queues; RunDestruction, last in RunFrame, runs the closing hooks
 * and frees the memory, so raw pointers taken earlier in the frame hold until then. Work that
 * hooks may add to is moved out of its queue before it is walked, and what they add is taken up in
 * a later pass.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {
namespace WorldDetail {

World* currentWorld = nullptr;

// Destroying in OnDestroyed again and again must not keep a frame from ending.
constexpr int MaximumDestructionRounds = 64;

void CollectTree(GameObject* object, const std::function<void(GameObject*)>& add) {
    add(object);
    for (auto* child : object->Children()) {
        CollectTree(child, add);
    }
}

}  // namespace WorldDetail

// Worlds form a chain through _previousWorld, and the scheduler in use is saved the same way. The
// destructor puts both back, so nested worlds have to end in the reverse order of their making.
World::World()
    : _routines(_time, _clocks),
      _scenes(std::make_unique<SceneManager>(*this)),
      _tweens(std::make_unique<TweenManager>(_time, _clocks)) {
    _thread = std::this_thread::get_id();
    _previousWorld = WorldDetail::currentWorld;
    WorldDetail::currentWorld = this;
    _previousScheduler = Commons::Scheduler::SetCurrent(&Commons::FrameScheduler::Main());
    _lastClockTicks = Commons::Clock::Current().UtcTicks();
    _startClockTicks = _lastClockTicks;
}

World::~World() {
    // Runs while this world is still the current one, so OnDisabled and OnDestroyed hooks can
    // still use World::Current() and the free functions.
    DestroyEverything();
    Commons::Scheduler::SetCurrent(_previousScheduler);
    WorldDetail::currentWorld = _previousWorld;
}

World& World::Current() {
    if (!WorldDetail::currentWorld) {
        throw Commons::InvalidOperationException("There is no world: create the engine's World first.");
    }
    return *WorldDetail::currentWorld;
}

World* World::TryCurrent() noexcept {
    return WorldDetail::currentWorld;
}

// Swallows whatever function throws after reporting it under context. Callers update their flags
// before the call, so a hook that throws is not called again for the same change.
template <class Function>
void World::Guard(Function&& function, std::string_view context) {
    try {
        function();
    } catch (...) {
        Commons::ReportError(std::current_exception(), context);
    }
}

void World::CheckThread() const {
    if (std::this_thread::get_id() != _thread) {
        throw Commons::InvalidOperationException("Scene objects can only be used on the main thread.");
    }
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    CheckThread();
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    // The reference stays good when _objects grows: the vector moves its shared pointers, not the
    // objects they own.
    auto& created = *object;
    _objects.push_back(std::move(object));
    created._scene = &_scenes->SceneForNewObjects();
    if (parent) {
        created.SetParent(parent, false);
    }
    return created;
}

GameObject& World::Instantiate(const Template& source, GameObject* parent) {
    return source.Instantiate(*this, parent);
}

GameObject& World::Clone(const GameObject& original, GameObject* parent) {
    const TemplateOrigin* origin = original.Origin();
    if (!origin) {
        throw Commons::InvalidOperationException("The object '" + original.Name +
                                                 "' was made in code, not from a template, and cannot be copied.");
    }
    // The origin is copied first: instantiating may run callbacks that destroy the original.
    TemplateOrigin source = *origin;
    // Name, active state and pose are read up front for the same reason: original is not touched
    // again once InstantiateNode has run.
    std::string name = original.Name;
    bool active = original.IsActiveSelf();
    glm::vec3 position = original.GetTransform().LocalPosition;
    glm::quat rotation = original.GetTransform().LocalRotation;
    glm::vec3 scale = original.GetTransform().LocalScale;
    GameObject& copy = source.Source->InstantiateNode(*this, source.Node, parent, source.Copy.get());
    copy.Name = std::move(name);
    copy.GetTransform().LocalPosition = position;
    copy.GetTransform().LocalRotation = rotation;
    copy.GetTransform().LocalScale = scale;
    copy.SetActive(active);
    return copy;
}

// The flag keeps an object from being queued twice. Since MarkDestroyed flags the whole tree, a
// later call on a child of a destroyed object does nothing either; the child goes with its parent.
void World::Destroy(GameObject& object) {
    CheckThread();
    if (object._destroyed) {
        return;
    }
    MarkDestroyed(object);
    _destroyedObjects.push_back(&object);
}

// Goes down the tree depth first and ends lifetimes right away, children before their parent,
// while OnDisabled and OnDestroyed wait for RunDestruction. A child already marked is skipped,
// because its own subtree was marked with it.
void World::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    for (auto* child : object._children) {
        if (!child->_destroyed) {
            MarkDestroyed(*child);
        }
    }
    for (const auto& component : object._components) {
        component->_destroyed = true;
        component->_lifetime.End();
    }
    object._lifetime.End();
}

void World::Destroy(Component& component) {
    CheckThread();
    if (component._destroyed) {
        return;
    }
    component._destroyed = true;
    _destroyedComponents.push_back(&component);
    component._lifetime.End();
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> found;
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && object->Tag == tag && (includeInactive || object->IsActiveInHierarchy())) {
            found.push_back(object.get());
        }
    }
    return found;
}

// Builds the full list and takes its front, which is the oldest match, as _objects stays in
// creation order.
GameObject* World::FindObjectWithTag(std::string_view tag, bool includeInactive) const {
    auto found = FindObjectsWithTag(tag, includeInactive);
    return found.empty() ? nullptr : found.front();
}

GameObject* World::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && object->Name == name && (includeInactive || object->IsActiveInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> all;
    for (const auto& object : _objects) {
        if (!object->IsDestroyed()) {
            all.push_back(object.get());
        }
    }
    return all;
}

// The component joins _components at once, even during construction, but none of its flags are set
// yet, so the update loops pass over it. Under a ConstructionScope it is queued and gets its first
// Refresh when the outermost scope ends.
void World::Register(Component& component) {
    CheckThread();
    _components.push_back(&component);
    if (_constructionDepth > 0) {
        _constructionQueue.emplace_back(component);
        return;
    }
    Refresh(component);
}

// Compares the wanted state with the flags and calls only the hooks that differ, so calling it
// again without a change does nothing. On an inactive object OnCreated is put off until the object
// first becomes active; a disabled component on an active object still gets OnCreated, but not
// OnEnabled.
void World::Refresh(Component& component) {
    if (_constructionDepth > 0 || component._destroyed) {
        return;
    }
    auto& object = *component._gameObject;
    if (!object.IsActiveInHierarchy()) {
        if (component._live) {
            component._live = false;
            Guard([&] { component.OnDisabled(); }, "OnDisabled");
        }
        return;
    }
    if (!component._created) {
        component._created = true;
        Guard([&] { component.OnCreated(); }, "OnCreated");
    }
    // Worked out after OnCreated, since that hook may disable or destroy the component or
    // deactivate its object.
    bool shouldLive = component._enabled && !component._destroyed && object.IsActiveInHierarchy();
    if (shouldLive && !component._live) {
        component._live = true;
        Guard([&] { component.OnEnabled(); }, "OnEnabled");
        // _startQueued keeps one entry per component: enabled, disabled and enabled again before
        // RunStarts, it is queued once and started once.
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _startQueue.emplace_back(component);
        }
    } else if (!shouldLive && component._live) {
        component._live = false;
        Guard([&] { component.OnDisabled(); }, "OnDisabled");
    }
}

void World::RefreshTree(GameObject& object) {
    // Hooks may change the hierarchy: walk a copy of it.
    Handle<GameObject> self(object);
    // The copy shares ownership, so a component that a hook removes stays allocated until this
    // walk is over.
    auto components = object._components;
    for (const auto& component : components) {
        Refresh(*component);
    }
    if (!self) {
        return;
    }
    auto children = object._children;
    for (auto* child : children) {
        RefreshTree(*child);
    }
}

World::ConstructionScope::ConstructionScope(World& world) : _world(world) {
    ++_world._constructionDepth;
}

// Only the outermost scope releases the queue: with two nested scopes the depth goes from 2 to 1
// and returns, then from 1 to 0 and refreshes everything gathered by both.
World::ConstructionScope::~ConstructionScope() {
    if (--_world._constructionDepth > 0) {
        return;
    }
    // Moved out first, because a hook run by Refresh may open a new scope that fills and empties
    // _constructionQueue itself.
    auto queue = std::move(_world._constructionQueue);
    _world._constructionQueue.clear();
    for (auto& component : queue) {
        if (auto* alive = component.Get()) {
            _world.Refresh(*alive);
        }
    }
}

void World::RunFrame(double deltaSeconds, bool draw) {
    CheckThread();
    Advance(deltaSeconds);
    RunInput();
    _stage = FrameStage::TaskContinuations;
    Commons::FrameScheduler::Main().RunPending();
    _scenes->RunPendingBuilds();
    Raise(FrameStage::TaskContinuations);
    RunUpdate();
    _stage = FrameStage::Routines;
    _routines.RunRoutineStage();
    Raise(FrameStage::Routines);
    _stage = FrameStage::Tweens;
    _tweens->Advance();
    Raise(FrameStage::Tweens);
    _stage = FrameStage::Animators;
    Raise(FrameStage::Animators);
    _stage = FrameStage::Timelines;
    Raise(FrameStage::Timelines);
    RunAfterAnimation();
    if (draw) {
        _stage = FrameStage::Draw;
        Raise(FrameStage::Draw);
    }
    _stage = FrameStage::EndOfFrame;
    _routines.RunEndOfFrameStage();
    Raise(FrameStage::EndOfFrame);
    // Has to stay last: earlier stages may still hold pointers to objects and components destroyed
    // during this frame.
    RunDestruction();
}

void World::Advance(double deltaSeconds) {
    auto now = Commons::Clock::Current().UtcTicks();
    double real = static_cast<double>(now - _lastClockTicks) / Commons::Clock::TicksPerSecond;
    _lastClockTicks = now;
    // With a MaximumDeltaTime of 0.1, a delta of 0.5 counts as 0.1; at a TimeScale of 0.5,
    // DeltaTime is then 0.05. Negative deltas and scales count as 0, so game time does not run
    // backwards.
    double unscaled = std::clamp(deltaSeconds, 0.0, std::max(0.0, _time.MaximumDeltaTime));
    ++_time.FrameCount;
    // Real time ignores the passed delta, the clamp and TimeScale. If the clock is set back, the
    // delta becomes 0 and RealTime holds its value until the clock has caught up.
    _time.RealDeltaTime = std::max(0.0, real);
    // Read from the clock, not summed: a sum of deltas drifts from the clock it came from.
    _time.RealTime =
        std::max(_time.RealTime, static_cast<double>(now - _startClockTicks) / Commons::Clock::TicksPerSecond);
    _time.UnscaledDeltaTime = unscaled;
    _time.UnscaledTime += unscaled;
    _time.DeltaTime = unscaled * std::max(0.0, _time.TimeScale);
    _time.Time += _time.DeltaTime;
    _clocks.Advance(_time.DeltaTime);
}

void World::Raise(FrameStage stage) {
    Guard([&] { StageEvent(stage).Raise(); }, "frame stage");
}

void World::RunInput() {
    _stage = FrameStage::Input;
    // Cleared before the source runs, so nothing from the last frame is left when the source is
    // unset or throws.
    _input.Clear();
    if (_inputSource) {
        Guard([&] { _inputSource(_input); }, "input");
    }
    // Switching away from the game pauses the application and coming back resumes it, before anything reads input.
    // A game on its way out is not paused: closing its window takes the focus too.
    if (!_quitRequested && (_input.FocusLost || _input.FocusGained)) {
        // When both flags are set in one frame, the loss wins and the game pauses.
        SetPaused(_input.FocusLost);
    }
    Raise(FrameStage::Input);
}

void World::RunStarts() {
    // Components made by a Start are started in the same round.
    while (!_startQueue.empty()) {
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        for (auto& handle : queue) {
            auto* component = handle.Get();
            if (!component) {
                continue;
            }
            // Reset even if Start is not run now: a component disabled before its turn leaves the
            // queue, and Refresh can queue it again when it is next enabled.
            component->_startQueued = false;
            if (component->_live && !component->_started && !component->_destroyed) {
                component->_started = true;
                Guard([&] { component->Start(); }, "Start");
            }
        }
    }
}

void World::RunUpdate() {
    _stage = FrameStage::Update;
    // Time left over carries to the next frame: with a step of 0.02 and a DeltaTime of 0.05, two
    // steps run and about 0.01 stays. A step of 0 or less skips the loop, which would otherwise
    // never end.
    if (_time.FixedDeltaTime > 0.0) {
        _fixedAccumulator += _time.DeltaTime;
        while (_fixedAccumulator >= _time.FixedDeltaTime) {
            _fixedAccumulator -= _time.FixedDeltaTime;
            Guard([&] { FixedStep.Raise(); }, "fixed step");
        }
    }
    // Follows the fixed steps and precedes the count, so components enabled in a fixed step, or
    // made by a Start, get their first Update in this same frame.
    RunStarts();
    // Components added meanwhile wait for the next frame; destroyed ones stay in the list until the end of it.
    auto count = _components.size();
    // Walks by index because Update may add components and make the vector reallocate, which would
    // break iterators.
    for (std::size_t index = 0; index < count; ++index) {
        auto* component = _components[index];
        if (component->_live && component->_started && !component->_destroyed) {
            Guard([&] { component->Update(); }, "Update");
        }
    }
    Raise(FrameStage::Update);
}

void World::RunAfterAnimation() {
    _stage = FrameStage::AfterAnimation;
    // This count takes in components added during Update, but they are not _started until the next
    // RunStarts, so the check below leaves them out.
    auto count = _components.size();
    for (std::size_t index = 0; index < count; ++index) {
        auto* component = _components[index];
        if (component->_live && component->_started && !component->_destroyed) {
            Guard([&] { component->AfterAnimation(); }, "AfterAnimation");
        }
    }
    Raise(FrameStage::AfterAnimation);
}

// May be called twice for one component, as when a child and then its parent are destroyed in the
// same frame. Clearing each flag before its hook makes the second call do nothing. OnDestroyed
// runs only for components that got OnCreated.
void World::FinishDestruction(Component& component) {
    if (component._live) {
        component._live = false;
        Guard([&] { component.OnDisabled(); }, "OnDisabled");
    }
    if (component._created) {
        component._created = false;
        Guard([&] { component.OnDestroyed(); }, "OnDestroyed");
    }
}

void World::RunDestruction() {
    _stage = FrameStage::Destruction;
    // If A's OnDestroyed destroys B, A goes in the first round and B in the second. Whatever is
    // still queued after the last round waits for the next call.
    for (int round = 0; round < WorldDetail::MaximumDestructionRounds; ++round) {
        if (_destroyedObjects.empty() && _destroyedComponents.empty()) {
            break;
        }
        auto objects = std::move(_destroyedObjects);
        auto components = std::move(_destroyedComponents);
        _destroyedObjects.clear();
        _destroyedComponents.clear();
        std::vector<Component*> dying = components;
        for (auto* object : objects) {
            object->CollectComponents(dying, true, true);
        }
        for (auto* component : dying) {
            FinishDestruction(*component);
        }
        // Hooks have run: now detach and let go. What a hook destroyed meanwhile goes in the next round.
        std::erase_if(_components, [](Component* component) { return component->_destroyed; });
        for (auto* component : components) {
            auto& owner = component->_gameObject->_components;
            if (component->_gameObject->_destroyed) {
                continue;  // goes with its object
            }
            std::erase_if(owner, [&](const std::shared_ptr<Component>& held) { return held.get() == component; });
        }
        // Only what this round finished goes: an object that a hook destroyed meanwhile is marked too, but its own
        // hooks run in the next round and it must still be there for them.
        std::unordered_set<const GameObject*> finished;
        // Gathered before detaching and erasing, while the links from parent to child are still
        // whole.
        for (auto* object : objects) {
            WorldDetail::CollectTree(object, [&](GameObject* below) { finished.insert(below); });
        }
        for (auto* object : objects) {
            object->DetachFromParent();
        }
        std::erase_if(_objects,
                      [&](const std::shared_ptr<GameObject>& object) { return finished.contains(object.get()); });
    }
    Raise(FrameStage::Destruction);
}

void World::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    Guard([&] { (paused ? Paused : Resumed).Raise(); }, paused ? "pause" : "resume");
}

// Only sets the flag and raises the event: the current frame runs to its end, and FrameLoop::Run
// checks the flag before starting another.
void World::Quit() {
    if (_quitRequested) {
        return;
    }
    _quitRequested = true;
    Guard([&] { Quitting.Raise(); }, "quit");
}

// Repeats because closing hooks may create new objects, which the next pass destroys. Anything
// left after the last pass is released by the clears below without its hooks.
void World::DestroyEverything() {
    for (int round = 0; round < WorldDetail::MaximumDestructionRounds && !_objects.empty(); ++round) {
        // A copy, so the walk does not depend on _objects staying unchanged. Destroying the roots
        // is enough, as marking reaches their children.
        auto roots = _objects;
        for (const auto& object : roots) {
            if (!object->_parent) {
                Destroy(*object);
            }
        }
        RunDestruction();
    }
    _tweens->KillAll();
    _routines.CancelAll();
    _startQueue.clear();
    _objects.clear();
    _components.clear();
}

// This and the shorthands below go through World::Current(), so they act on the current world and
// throw when there is none.
GameObject& CreateObject(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

GameObject& Instantiate(const Template& source, GameObject* parent) {
    return World::Current().Instantiate(source, parent);
}

GameObject& Clone(const GameObject& original, GameObject* parent) {
    return World::Current().Clone(original, parent);
}

void Destroy(GameObject& object) {
    World::Current().Destroy(object);
}

void Destroy(Component& component) {
    World::Current().Destroy(component);
}

}  // namespace Zentor::Engine
