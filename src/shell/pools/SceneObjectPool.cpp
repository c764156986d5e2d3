/*
 * Keeps idle scene objects in _pool, used as a stack, so the instance returned last goes out
 * first. A new instance, made by Grow or by GetObject when nothing waits, goes through
 * AddInstance, which sets its Pool and ends in ReturnObject, the one place that adds to _pool.
 * weak_from_this needs an owning shared_ptr, so one must hold the pool before Grow, GetObject or
 * ReturnObject runs.
 */
#include "shell/pools/SceneObjectPool.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

SceneObjectPool::SceneObjectPool(Factory factory, Engine::GameObject& container)
    : _factory(std::move(factory)), _container(container) {}

void SceneObjectPool::Grow(int count) {
    for (int made = 0; made < count; ++made) {
        AddInstance();
    }
}

Engine::GameObject& SceneObjectPool::AddInstance() {
    Engine::GameObject& instance = _factory();
    for (auto* poolable : instance.GetComponents<IPoolable>()) {
        poolable->Pool = weak_from_this();
    }
    // Runs ahead of ReturnObject, so the callback sees the instance before its first
    // OnReturnedToPool.
    if (InitializeObjectCallback) {
        InitializeObjectCallback(instance);
    }
    ReturnObject(instance);
    return instance;
}

Engine::GameObject& SceneObjectPool::GetObject(Engine::GameObject* parent) {
    // Instances destroyed with a scene while they waited are simply gone.
    std::erase_if(_pool, [](const auto& handle) { return !handle.IsAlive() || handle->IsDestroyed(); });
    if (_pool.empty()) {
        AddInstance();
    }
    Engine::GameObject& instance = *_pool.back();
    _pool.pop_back();
    // The hooks run while the instance is still under the container; with no parent given it stays
    // there until the taker moves it.
    for (auto* poolable : instance.GetComponents<IPoolable>()) {
        poolable->OnPulledFromPool();
    }
    if (parent) {
        instance.SetParent(parent, false);
    }
    return instance;
}

bool SceneObjectPool::IsIdle(const Engine::GameObject& object) const {
    return std::ranges::any_of(_pool, [&](const auto& handle) { return handle.Get() == &object; });
}

void SceneObjectPool::ReturnObject(Engine::GameObject& object) {
    // A second entry for the same object would hand it to two takers.
    if (IsIdle(object)) {
        return;
    }
    object.SetParent(_container.Get(), false);
    for (auto* poolable : object.GetComponents<IPoolable>()) {
        // An object of a removed pool given to this one belongs here from now on.
        poolable->Pool = weak_from_this();
        poolable->OnReturnedToPool();
    }
    _pool.emplace_back(object);
}

void SceneObjectPool::DestroyIdle() {
    while (!_pool.empty()) {
        if (auto* instance = _pool.back().Get()) {
            instance->GetWorld().Destroy(*instance);
        }
        _pool.pop_back();
    }
}

int SceneObjectPool::IdleCount() const {
    return static_cast<int>(std::ranges::count_if(_pool, [](const auto& handle) { return handle.IsAlive(); }));
}

void ReturnToPool(IPoolable& poolable) {
    auto* component = dynamic_cast<Engine::Component*>(&poolable);
    if (!component) {
        return;
    }
    Engine::GameObject& object = component->GetGameObject();
    // The locked pointer keeps the pool alive until the return is done.
    if (auto pool = poolable.Pool.lock()) {
        pool->ReturnObject(object);
    } else {
        object.GetWorld().Destroy(object);
    }
}

}  // namespace Zentor::Tidereach::Game
