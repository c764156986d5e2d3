// A service that needs the frame loop (routines, updates) lives as a component on an object of its own that survives
// scene loads. The object is named after the service's type, so that it is easy to find in the scene's objects.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

#include "foundation/reflection/TypeExtensions.h"

#include <string>
#include <typeinfo>

namespace Zentor::Tidereach::Game {

/// T's name without its namespaces.
template <class T>
std::string PersistentServiceName() {
    return Commons::GetShortName<T>();
}

/// A new object named after T, kept across single scene loads (its root, when it has a parent), with a T on it.
template <class T>
T& InstantiatePersistentService(Engine::World& world, Engine::GameObject* parent = nullptr) {
    auto& object = world.CreateObject(PersistentServiceName<T>(), parent);
    object.MarkPersistent();
    return object.template AddComponent<T>();
}

}  // namespace Zentor::Tidereach::Game
