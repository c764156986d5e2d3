// The pools of the whole game, keyed by component type and an optional identifier (none: the type's default pool).
//
//     pools.AddPool<FloatingText>(floatingTextTemplate, {}, 8);
//     auto* text = pools.GetObject<FloatingText>({}, &hudRoot);   // null when there is no such pool
//     ...
//     pools.ReturnObject(*text);
#pragma once

#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "shell/pools/SceneObjectPool.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Zentor::Tidereach::Game {

class SceneObjectPoolService {
public:
    /// Makes the hidden, switched-off container that idle instances wait under; it survives scene loads.
    explicit SceneObjectPoolService(Engine::World& world);
    ~SceneObjectPoolService();
    SceneObjectPoolService(const SceneObjectPoolService&) = delete;
    SceneObjectPoolService& operator=(const SceneObjectPoolService&) = delete;

    /// Adds a pool of copies of a template whose root carries a T, with initialAmount instances made at once, each
    /// passed to handler first. A pool that already exists for T and the identifier stays exactly as it is.
    template <class T>
    void AddPool(std::shared_ptr<const Engine::Template> source, const std::string& identifier = {},
                 int initialAmount = 0, std::function<void(T&)> handler = {}) {
        AddPoolOf<T>([this, source]() -> Engine::GameObject& { return source->Instantiate(*_world); }, identifier,
                     initialAmount, std::move(handler));
    }
    /// The same with copies of an object that a template made (World::Clone), such as an item placed in a view.
    template <class T>
    void AddPool(const T& original, const std::string& identifier = {}, int initialAmount = 0,
                 std::function<void(T&)> handler = {}) {
        Engine::Handle<Engine::GameObject> source(original.GetGameObject());
        AddPoolOf<T>([this, source]() -> Engine::GameObject& { return _world->Clone(*source); }, identifier,
                     initialAmount, std::move(handler));
    }

    /// Destroys the pool's idle instances and forgets it; lent instances stay where they are.
    template <class T>
    void RemovePool(const std::string& identifier = {}) {
        RemovePool(typeid(T), identifier);
    }

    /// A T from the pool, under parent when one is given; null when there is no such pool. InvalidCastException
    /// when the pool's instances carry no T.
    template <class T>
    T* GetObject(const std::string& identifier = {}, Engine::GameObject* parent = nullptr) {
        SceneObjectPool* pool = Find(typeid(T), identifier);
        if (!pool) {
            return nullptr;
        }
        Engine::GameObject& instance = pool->GetObject(parent);
        T* component = instance.GetComponent<T>();
        if (!component) {
            pool->ReturnObject(instance);
            throw Commons::InvalidCastException("The pool's objects have no " + std::string(typeid(T).name()) + ".");
        }
        return component;
    }

    /// Gives the object back to its pool. Without such a pool, a poolable whose own pool has been removed meanwhile
    /// (a screen that outlives its scene's pools) is destroyed rather than left where nobody takes it from again;
    /// anything else is left alone.
    template <class T>
    void ReturnObject(T& object, const std::string& identifier = {}) {
        if (SceneObjectPool* pool = Find(typeid(T), identifier)) {
            pool->ReturnObject(object.GetGameObject());
        } else if (auto* poolable = dynamic_cast<IPoolable*>(&object); poolable && poolable->Pool.expired()) {
            ReturnToPool(*poolable);
        }
    }

    /// The pool itself, or null.
    template <class T>
    SceneObjectPool* FindPool(const std::string& identifier = {}) {
        return Find(typeid(T), identifier);
    }

private:
    template <class T>
    void AddPoolOf(SceneObjectPool::Factory factory, const std::string& identifier, int initialAmount,
                   std::function<void(T&)> handler) {
        auto& pools = _pools[typeid(T)];
        if (pools.contains(identifier)) {
            return;
        }
        auto pool = std::make_shared<SceneObjectPool>(std::move(factory), *_container);
        if (handler) {
            pool->InitializeObjectCallback = [handler = std::move(handler)](Engine::GameObject& instance) {
                if (T* component = instance.GetComponent<T>()) {
                    handler(*component);
                }
            };
        }
        pools.emplace(identifier, pool);
        pool->Grow(initialAmount);
    }

    SceneObjectPool* Find(std::type_index type, const std::string& identifier);
    void RemovePool(std::type_index type, const std::string& identifier);

    Engine::World* _world;
    Engine::Handle<Engine::GameObject> _container;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<SceneObjectPool>>> _pools;
};

}  // namespace Zentor::Tidereach::Game
