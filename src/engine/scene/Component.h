// Component: the unit of behaviour that content attaches to scene objects.
//
// The engine calls a component, in this order:
// - OnCreated and OnEnabled inside the call that creates it (AddComponent or instantiation), once its object is
//   active; during instantiation only after every field of every copy has been set;
// - Start once, before its first Update (in the next update stage, not inside the creating call);
// - Update every frame, AfterAnimation every frame after animators and timelines have posed the scene;
// - OnDisabled when it or its object is switched off, OnDestroyed at the end of the frame in which it was destroyed.
// A throwing hook is reported and the frame goes on.
//
// Every component owns a Lifetime. It ends as soon as Destroy is called on the component or its object, so that
// subscriptions, tweens and member coroutines tied to it never run again, even before the memory goes at the end of
// the frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class GameObject;
class Transform;
class World;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Commons::Lifetime& GetLifetime() { return _lifetime; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active with all its parents, and not destroyed.
    bool IsActiveAndEnabled() const { return _live; }
    /// Destroy has been called on it or its object.
    bool IsDestroyed() const { return _destroyed; }

    /// Keeps routine running until it finishes, is stopped, or this component is destroyed.
    RoutineHandle StartRoutine(Commons::Task<> routine);

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void AfterAnimation() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    /// Routines started here that may still run; finished ones are dropped when the next one starts. Declared before
    /// the lifetime, whose end stops them, so that it is still there when the lifetime ends in the destructor.
    std::vector<RoutineHandle> _routines;
    Commons::Lifetime _lifetime;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _routinesWatched = false;
};

}  // namespace Zentor::Engine

// Components are always used with their objects; this keeps one include enough for either.
#include "engine/scene/GameObject.h"  // IWYU pragma: export
