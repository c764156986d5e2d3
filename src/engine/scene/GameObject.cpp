/*
 * Keeps the object tree consistent: parent and child links, sibling order, scene membership and
 * the active state inherited from above. Parents and children refer to each other by plain
 * pointers, so both sides change together. Only a root's scene pointer counts, and queries walk up
 * to it. When a change alters the active state, the world is told through RefreshTree after the
 * links are in place.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

GameObject::GameObject(World& world, std::string name) : Name(std::move(name)), _world(&world), _transform(*this) {}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const {
    const auto* object = this;
    while (object->_parent) {
        object = object->_parent;
    }
    // An object below a root may still hold an old scene pointer, so only the root's is read.
    return object->_scene;
}

bool GameObject::IsActiveInHierarchy() const {
    for (const auto* object = this; object; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world->RefreshTree(*this);
}

// Counts the object itself as its own ancestor, which lets SetParent refuse both cases with one
// test.
bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const auto* object = &other; object; object = object->_parent) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

void GameObject::DetachFromParent() {
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make the loops that follow _parent upwards run forever.
    if (parent && IsAncestorOf(*parent)) {
        throw Commons::ArgumentException("An object cannot be moved under itself or one of its children.", "parent");
    }
    if (parent && parent->_world != _world) {
        throw Commons::ArgumentException("The parent belongs to another world.", "parent");
    }
    // Activity, world pose and scene all depend on the old parents, so they are read before the
    // link is cut.
    bool wasActive = IsActiveInHierarchy();
    glm::vec3 position = _transform.Position();
    glm::quat rotation = _transform.Rotation();
    glm::vec3 scale = _transform.LossyScale();
    Scene* scene = GetScene();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    } else {
        // The new root takes over the scene its former root belonged to.
        _scene = scene;
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2
            // becomes 3 locally. An axis where the parent's scale is 0 cannot be divided and takes
            // the world scale as it is.
            _transform.LocalScale[axis] = parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        }
    }
    // Comes last, so that the world sees the finished links and pose, and only when the move
    // changed the effective state.
    if (wasActive != IsActiveInHierarchy()) {
        _world->RefreshTree(*this);
    }
}

int GameObject::SiblingIndex() const {
    // Roots have no sibling list here; they report 0, and SetSiblingIndex leaves them alone.
    if (!_parent) {
        return 0;
    }
    auto found = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(found - _parent->_children.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index counts the other siblings only: with four children,
    // 9 becomes 3, the last place.
    auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// Takes one name per round: "Panel/Title" looks for Panel here, then Title below it. An empty path
// returns this object. Among children of the same name the first that is not destroyed is taken,
// with no return to the others if the rest of the path fails below it.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto found = std::find_if(current->_children.begin(), current->_children.end(),
                                  [&](const GameObject* child) { return !child->_destroyed && child->Name == name; });
        if (found == current->_children.end()) {
            return nullptr;
        }
        current = *found;
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::Root() {
    auto* object = this;
    while (object->_parent) {
        object = object->_parent;
    }
    return *object;
}

void GameObject::MarkPersistent() {
    // Set on the root because GetScene reads it there, so the whole tree moves along.
    Root()._scene = &_world->Scenes().PersistentScene();
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
    _world->CheckThread();
    if (_destroyed) {
        throw Commons::InvalidOperationException("Cannot add a component to a destroyed object.");
    }
    auto& added = *component;
    // The owner and the list entry are set before Register, so that hooks run during registration
    // can already reach the object and find the component on it.
    added._gameObject = this;
    _components.push_back(std::move(component));
    _world->Register(added);
    return added;
}

void GameObject::CollectComponents(std::vector<Component*>& into, bool includeInactive, bool includeDestroyed) const {
    // An inactive object makes everything below it inactive, so the whole branch can be skipped.
    if (!includeInactive && !IsActiveInHierarchy()) {
        return;
    }
    for (const auto& component : _components) {
        if (includeDestroyed || !component->IsDestroyed()) {
            into.push_back(component.get());
        }
    }
    // Own components go in before those of the children, in child order, which gives the
    // depth-first order that GetComponentInChildren relies on for its first match.
    for (const auto* child : _children) {
        child->CollectComponents(into, includeInactive, includeDestroyed);
    }
}

}  // namespace Zentor::Engine
