// Small helpers for scene objects, layout rectangles, colours, collections and built-in resources that screens and
// tools share.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

/// The same red, green and blue with another alpha.
inline Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

/// Sets the layer on the object and every object below it, inactive ones too.
void SetLayerInChildren(Engine::GameObject& object, int layer);

/// Moves the element, keeping its size, so that it lies inside its parent's rectangle where it fits; on an axis on
/// which it is larger than the parent its lower edge wins. InvalidOperationException under a parent without a
/// rectangle.
void ClampToParent(Engine::RectTransform& rect);
/// The world position of the middle of the element's top edge.
glm::vec3 GetTopCenterPosition(Engine::RectTransform& rect);

/// Tweens the x of the element's lower-left (Min) or upper-right (Max) offset to value, keeping its y.
Engine::Tween TweenOffsetMinX(Engine::RectTransform& rect, float value, double duration);
Engine::Tween TweenOffsetMaxX(Engine::RectTransform& rect, float value, double duration);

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

/// The position of the first item the predicate accepts, -1 when none does.
template <class Range, class Predicate>
int IndexOf(const Range& items, Predicate&& predicate) {
    int index = 0;
    for (const auto& item : items) {
        if (std::invoke(predicate, item)) {
            return index;
        }
        ++index;
    }
    return -1;
}

/// Loads one built-in asset from a fixed path; null when the resources hold none there.
template <class T>
class ResourceLoader {
public:
    explicit ResourceLoader(std::string path) : _path(std::move(path)) {}
    virtual ~ResourceLoader() = default;
    ResourceLoader(const ResourceLoader&) = default;
    ResourceLoader& operator=(const ResourceLoader&) = default;

    virtual std::shared_ptr<T> Load() const { return Engine::Resources::Load<T>(_path); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace Zentor::Tidereach::Game
