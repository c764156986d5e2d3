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

class Template {
public:
    /// Checks the nodes up front: FormatException for an empty list, a bad parent, an unknown component type or
    /// field, or a reference to a node that does not exist.
    Template(std::string name, std::vector<TemplateNode> nodes, const ComponentTypes& types = ComponentTypes::Shared());

    const std::string& Name() const { return _name; }
    const std::vector<TemplateNode>& Nodes() const { return _nodes; }

    /// Makes a copy under parent (or at a root of the active scene). Every component's OnCreated and OnEnabled run
    /// before this returns, after all fields of the copy are set.
    GameObject& Instantiate(World& world, GameObject* parent = nullptr) const;

private:
    void Check(const ComponentTypes& types);
    void CheckValue(const FieldValue& value, const std::string& place) const;

    std::string _name;
    std::vector<TemplateNode> _nodes;
    std::vector<std::vector<const ComponentType*>> _types;
};

}  // namespace Zentor::Engine
