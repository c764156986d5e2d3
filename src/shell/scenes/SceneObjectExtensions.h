// Scene objects as a whole: the layer of a subtree, and copies of a component's object.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

namespace Zentor::Tidereach::Game {

/// Sets the layer on the object and every object below it, inactive ones too.
void SetLayerInChildren(Engine::GameObject& object, int layer);

/// amount new copies of the component's object (one made from a template) under parent; the copies' components of
/// the same type, in order. The copies take the original's local pose, or its world pose with keepWorldPosition.
template <class T>
std::vector<T*> InstantiateMultiple(const T& original, int amount, Engine::GameObject* parent,
                                    bool keepWorldPosition = false) {
    std::vector<T*> made;
    auto& world = original.GetGameObject().GetWorld();
    const auto& source = original.GetGameObject().GetTransform();
    for (int index = 0; index < amount; ++index) {
        auto& copy = world.Clone(original.GetGameObject(), parent);
        if (keepWorldPosition) {
            copy.GetTransform().SetPosition(source.Position());
            copy.GetTransform().SetRotation(source.Rotation());
        }
        made.push_back(copy.template GetComponent<T>());
    }
    return made;
}

/// The original followed by amount copies placed beside it, under the same parent.
template <class T>
std::vector<T*> Multiply(T& original, int amount) {
    auto made = InstantiateMultiple(original, amount, original.GetGameObject().Parent(), false);
    made.insert(made.begin(), &original);
    return made;
}

}  // namespace Zentor::Tidereach::Game
