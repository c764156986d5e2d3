// Templates: immutable descriptions of a group of objects, made once (by content, or by code) and copied at will.
//
// Node 0 is the root; every other node names an earlier node as its parent. A field value may refer to another node
// of the same template (ObjectReference::TemplateNode); each copy's references point into that copy.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class World;

struct TemplateComponent {
    std::string Type;
    bool Enabled = true;
    std::vector<std::pair<std::string, FieldValue>> Fields;
};

struct TemplateNode {
    std::string Name;
    std::string Tag;
    int Layer = 0;
    bool Active = true;
    /// The index of the parent node; -1 for the root (node 0 only).
    int Parent = -1;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<TemplateComponent> Components;
};

class Template : public std::enable_shared_from_this<Template> {
public:
    /// Checks the nodes up front: FormatException for an empty list, a bad parent, an unknown component type or
    /// field, or a reference to a node that does not exist.
    Template(std::string name, std::vector<TemplateNode> nodes, const ComponentTypes& types = ComponentTypes::Shared());

    const std::string& Name() const { return _name; }
    const std::vector<TemplateNode>& Nodes() const { return _nodes; }

    /// Makes a copy under parent (or at a root of the active scene). Every component's OnCreated and OnEnabled run
    /// before this returns, after all fields of the copy are set. Each object of the copy remembers its node, so that
    /// World::Clone can copy it again: a template held by a shared_ptr (as bundles hold theirs) is kept alive by its
    /// copies; any other must outlive them.
    GameObject& Instantiate(World& world, GameObject* parent = nullptr) const;
    /// Copies one node and everything below it, as the template has them. References to nodes outside that part go
    /// to the objects of outside (an earlier copy of the whole template), or nowhere when it is null.
    GameObject& InstantiateNode(World& world, int node, GameObject* parent,
                                const std::vector<Handle<GameObject>>* outside) const;

private:
    void Check(const ComponentTypes& types);
    void CheckValue(const FieldValue& value, const std::string& place) const;

    std::string _name;
    std::vector<TemplateNode> _nodes;
    std::vector<std::vector<const ComponentType*>> _types;
};

}  // namespace Zentor::Engine
