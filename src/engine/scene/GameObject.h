// GameObject: a node of the scene hierarchy that carries a transform and components.
//
// Objects are created and destroyed through the World (or the free functions below, which use the current one). The
// world owns them; everything else holds a Handle. Destroy takes effect at the end of the frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class Scene;
class Template;
class World;

/// Where an object made from a template came from: the template, its node, and the objects of the same copy.
struct TemplateOrigin {
    const Template* Source = nullptr;
    /// Keeps a shared template alive while copies of it exist.
    std::shared_ptr<const Template> Keep;
    int Node = 0;
    std::shared_ptr<const std::vector<Handle<GameObject>>> Copy;
};

class GameObject final : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string Name;
    std::string Tag;
    /// 0 to 31; cameras and raycasts choose layers by mask.
    int Layer = 0;
    /// Made by the engine or a service for its own use; tools leave hidden objects out of their lists.
    bool Hidden = false;

    World& GetWorld() const { return *_world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Commons::Lifetime& GetLifetime() { return _lifetime; }
    /// The scene this object belongs to (its root's).
    Scene* GetScene() const;

    bool IsActiveSelf() const { return _activeSelf; }
    /// Active itself and every parent up to the root.
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    /// A static object stays where it was put (a room's floor, walls and props): the scene renderer works out its
    /// placement in the world once and keeps it. Moving one afterwards is a programming error, reported once.
    bool IsStatic() const { return _static; }
    void SetStatic(bool isStatic) { _static = isStatic; }

    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    /// Moves this object under parent (null: to the root of its scene). With keepWorldPose the object stays where it
    /// is in the world; otherwise its local position, rotation and scale are kept. Throws when parent is this object
    /// or one of its descendants.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    /// Moves this object among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    /// The descendant at a path of names such as "Panel/Title", or null.
    GameObject* FindChild(std::string_view path) const;
    /// The topmost parent (this object at a root).
    GameObject& Root();

    /// Keeps this object's root and everything under it alive across single scene loads.
    void MarkPersistent();

    /// The template node this object was made from; null for objects made in code.
    const TemplateOrigin* Origin() const { return _origin ? &*_origin : nullptr; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or above it.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Component;
    friend class Template;

    Component& Attach(std::shared_ptr<Component> component);
    void CollectComponents(std::vector<Component*>& into, bool includeInactive, bool includeDestroyed = false) const;
    void DetachFromParent();
    bool IsAncestorOf(const GameObject& other) const;

    World* _world;
    Transform _transform;
    Commons::Lifetime _lifetime;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _static = false;
    std::optional<TemplateOrigin> _origin;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    auto& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    for (auto* component : all) {
        if (auto* match = dynamic_cast<T*>(component)) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    std::vector<T*> found;
    for (auto* component : all) {
        if (auto* match = dynamic_cast<T*>(component)) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const auto* object = this; object; object = object->_parent) {
        if (auto* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Zentor::Engine
