/*
 * Looks pools up in two steps, component type first and identifier second, with null for a miss at
 * either. The constructor makes the one container that all pools share, and the destructor
 * destroys it if it still exists.
 */
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game {

SceneObjectPoolService::SceneObjectPoolService(Engine::World& world) : _world(&world) {
    Engine::GameObject& container = world.CreateObject("Pooled objects");
    container.Hidden = true;
    container.SetActive(false);
    container.MarkPersistent();
    _container = Engine::Handle<Engine::GameObject>(container);
}

SceneObjectPoolService::~SceneObjectPoolService() {
    if (auto* container = _container.Get()) {
        _world->Destroy(*container);
    }
}

SceneObjectPool* SceneObjectPoolService::Find(std::type_index type, const std::string& identifier) {
    auto pools = _pools.find(type);
    if (pools == _pools.end()) {
        return nullptr;
    }
    auto pool = pools->second.find(identifier);
    return pool == pools->second.end() ? nullptr : pool->second.get();
}

void SceneObjectPoolService::RemovePool(std::type_index type, const std::string& identifier) {
    auto pools = _pools.find(type);
    if (pools == _pools.end()) {
        return;
    }
    auto pool = pools->second.find(identifier);
    if (pool == pools->second.end()) {
        return;
    }
    // Erasing the pool alone would leave its idle objects under the container. Once the pool is
    // gone, the weak Pool of lent instances expires and ReturnToPool destroys them.
    pool->second->DestroyIdle();
    pools->second.erase(pool);
}

}  // namespace Zentor::Tidereach::Game
