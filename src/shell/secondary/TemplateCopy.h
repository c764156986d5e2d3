// The secondary UI's dialogs and widgets are copies of templates in the built-in resources, made under a container.
#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "foundation/errors/Exceptions.h"

#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game::UISystem {

/// A copy of the template at resourcePath under container, as its T. ItemNotFoundException when the path holds no
/// template, InvalidCastException (and nothing left behind) when the copy has no T; kind ("dialog", "widget") names
/// what was asked for in both.
template <class T>
T& CopyTemplateAs(std::string_view resourcePath, Engine::GameObject* container, std::string_view kind) {
    auto source = Engine::Resources::Load<Engine::Template>(resourcePath);
    if (!source) {
        throw Commons::ItemNotFoundException("No " + std::string(kind) + " template is stored at '" +
                                             std::string(resourcePath) + "'.");
    }
    auto& world = Engine::World::Current();
    auto& instance = source->Instantiate(world, container);
    auto* created = instance.GetComponent<T>();
    if (!created) {
        world.Destroy(instance);
        throw Commons::InvalidCastException("The " + std::string(kind) + " template '" + std::string(resourcePath) +
                                            "' has no component of the type asked for.");
    }
    return *created;
}

}  // namespace Zentor::Tidereach::Game::UISystem
