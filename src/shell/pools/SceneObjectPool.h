// Pools of ready-made scene objects (floating texts, markers, effects): taken and given back instead of being made
// and destroyed each time. Idle objects wait, switched off, under one hidden container that survives scene loads.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class SceneObjectPool;

/// A component that wants to know its pool and when it is taken out and given back. The pool is held weakly: a
/// lent object can outlive the pool it came from.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    std::weak_ptr<SceneObjectPool> Pool;

    virtual void OnPulledFromPool() {}
    virtual void OnReturnedToPool() {}
};

/// The plain poolable: remembers its pool, and does nothing when taken or given back.
class DefaultPoolable : public Engine::Component, public IPoolable {};

class SceneObjectPool : public std::enable_shared_from_this<SceneObjectPool> {
public:
    /// Makes one new instance, at a root, from whatever the pool copies.
    using Factory = std::function<Engine::GameObject&()>;

    SceneObjectPool(Factory factory, Engine::GameObject& container);
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    /// Called with every new instance, before it first waits in the pool.
    std::function<void(Engine::GameObject&)> InitializeObjectCallback;

    /// Makes count instances and puts them in the pool.
    void Grow(int count);
    /// The instance given back last (a new one when none waits), moved under parent when one is given, its local
    /// layout kept. The pool does not switch it on: the taker does.
    Engine::GameObject& GetObject(Engine::GameObject* parent = nullptr);
    /// Puts the object back under the container; an object already waiting is left alone.
    void ReturnObject(Engine::GameObject& object);
    /// Destroys every waiting instance. Lent ones are left to whoever holds them.
    void DestroyIdle();
    /// The instances waiting now.
    int IdleCount() const;

private:
    Engine::GameObject& AddInstance();
    bool IsIdle(const Engine::GameObject& object) const;

    Factory _factory;
    Engine::Handle<Engine::GameObject> _container;
    std::vector<Engine::Handle<Engine::GameObject>> _pool;
};

/// Gives the poolable back to its pool, or destroys its object when that pool has been removed meanwhile, so that
/// nothing is stranded in a pool that nobody takes from again.
void ReturnToPool(IPoolable& poolable);

/// ReturnToPool for each component of the list that is still there.
template <class T>
void ReturnAllPoolables(const std::vector<Engine::Handle<T>>& poolables) {
    for (const auto& poolable : poolables) {
        if (auto* alive = poolable.Get()) {
            ReturnToPool(*alive);
        }
    }
}

}  // namespace Zentor::Tidereach::Game
