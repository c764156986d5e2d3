/*
 * Checks a tree of node descriptions once and then stamps out live copies of the whole tree or of
 * one branch. The constructor runs Check, which also looks up every component type, so that
 * copying needs no lookup of types by name. InstantiateNode makes objects, then components, then
 * sets fields, passing each value through Resolve to turn node numbers into objects. Vectors
 * indexed by node number tie these steps together, and they rely on parents coming before their
 * children.
 */
#include "engine/scene/Template.h"

#include "engine/core/World.h"

namespace Zentor::Engine {
namespace TemplateDetail {

/// Node references become the objects of this copy; nodes outside the copied part name the objects of outside.
FieldValue Resolve(const FieldValue& value, const std::vector<Handle<GameObject>>& copies) {
    if (const auto* reference = std::get_if<ObjectReference>(&value.Value)) {
        // A node number of 0 or more is a place in copies: 2 becomes the object made for node 2,
        // or an empty handle if that slot was never filled. A negative number means the reference
        // already carries its object and is kept as it is.
        if (reference->TemplateNode >= 0) {
            return ObjectReference{copies.at(static_cast<std::size_t>(reference->TemplateNode)), -1};
        }
        return value;
    }
    if (const auto* list = std::get_if<FieldList>(&value.Value)) {
        FieldList resolved;
        resolved.reserve(list->size());
        for (const auto& element : *list) {
            // Lists are resolved element by element, so references inside nested lists are
            // replaced too.
            resolved.push_back(Resolve(element, copies));
        }
        return resolved;
    }
    return value;
}

}  // namespace TemplateDetail

Template::Template(std::string name, std::vector<TemplateNode> nodes, const ComponentTypes& types)
    : _name(std::move(name)), _nodes(std::move(nodes)) {
    Check(types);
}

// Besides checking, this fills _types so that _types[node][slot] matches Components[slot] of that
// node. The entries are plain pointers, so the component types must outlive the template.
void Template::Check(const ComponentTypes& types) {
    if (_nodes.empty()) {
        throw Commons::FormatException("The template '" + _name + "' has no objects.");
    }
    for (std::size_t index = 0; index < _nodes.size(); ++index) {
        const auto& node = _nodes[index];
        std::string place = _name + "/" + node.Name;
        // Node 3 may name 0, 1 or 2 as its parent, but not 3 or 4. This rules out cycles and lets
        // InstantiateNode work in a single forward pass.
        bool rootOk =
            index == 0 ? node.Parent == -1 : node.Parent >= 0 && static_cast<std::size_t>(node.Parent) < index;
        if (!rootOk) {
            throw Commons::FormatException(place + ": the parent must be an earlier object (the first has none).");
        }
        // A row is added even for a node without components, which keeps the row numbers equal to
        // the node numbers.
        auto& resolved = _types.emplace_back();
        for (const auto& component : node.Components) {
            const auto* type = types.Find(component.Type);
            if (!type) {
                throw Commons::FormatException(place + ": unknown component '" + component.Type + "'.");
            }
            for (const auto& [field, value] : component.Fields) {
                if (!type->FindField(field)) {
                    throw Commons::FormatException(place + ": the component '" + component.Type + "' has no field '" +
                                                   field + "'.");
                }
                CheckValue(value, place + "." + component.Type + "." + field);
            }
            resolved.push_back(type);
        }
    }
}

void Template::CheckValue(const FieldValue& value, const std::string& place) const {
    if (const auto* reference = std::get_if<ObjectReference>(&value.Value)) {
        // With three nodes, 2 is the last number accepted and 3 is refused.
        if (reference->TemplateNode >= static_cast<int>(_nodes.size())) {
            throw Commons::FormatException(place + ": the reference points past the template's objects.");
        }
        if (reference->TemplateNode < 0 && !reference->Object) {
            throw Commons::FormatException(place + ": the reference names no object.");
        }
    } else if (const auto* list = std::get_if<FieldList>(&value.Value)) {
        for (const auto& element : *list) {
            CheckValue(element, place);
        }
    }
}

GameObject& Template::Instantiate(World& world, GameObject* parent) const {
    // Every node descends from node 0, so copying from there takes them all and no outside objects
    // are needed.
    return InstantiateNode(world, 0, parent, nullptr);
}

GameObject& Template::InstantiateNode(World& world, int node, GameObject* parent,
                                      const std::vector<Handle<GameObject>>* outside) const {
    if (node < 0 || static_cast<std::size_t>(node) >= _nodes.size()) {
        throw Commons::ArgumentOutOfRangeException("node", "The template '" + _name + "' has no such object.");
    }
    // Stays open until the function returns, so it covers the objects, the components and the
    // fields set below.
    World::ConstructionScope scope(world);
    // Nodes come after their parents, so one pass finds the part below node.
    auto first = static_cast<std::size_t>(node);
    std::vector<bool> copied(_nodes.size(), false);
    copied[first] = true;
    for (std::size_t index = first + 1; index < _nodes.size(); ++index) {
        // With parents -1, 0, 1, 0 and node 1 asked for, nodes 1 and 2 are marked. Node 3 is not,
        // because its parent 0 lies outside the part.
        copied[index] = _nodes[index].Parent >= 0 && copied[static_cast<std::size_t>(_nodes[index].Parent)];
    }
    // One list is shared by the origins of all objects in this copy, so an object made early also
    // sees the slots filled later.
    auto copies = std::make_shared<std::vector<Handle<GameObject>>>(_nodes.size());
    // Null when no shared_ptr owns the template; shared_from_this would throw in that case.
    std::shared_ptr<const Template> keep = weak_from_this().lock();
    std::vector<GameObject*> made(_nodes.size(), nullptr);
    for (std::size_t index = first; index < _nodes.size(); ++index) {
        if (!copied[index]) {
            if (outside && index < outside->size()) {
                (*copies)[index] = (*outside)[index];
            }
            continue;
        }
        const auto& source = _nodes[index];
        // The top of the copied part goes under the caller's parent, whatever the template says.
        // For the others the parent's entry in made is already set, since parents come first.
        auto* nodeParent = index == first ? parent : made[static_cast<std::size_t>(source.Parent)];
        auto& copy = world.CreateObject(source.Name, nodeParent);
        copy.Tag = source.Tag;
        copy.Layer = source.Layer;
        copy.SetActive(source.Active);
        auto& transform = copy.GetTransform();
        transform.LocalPosition = source.Position;
        transform.LocalRotation = source.Rotation;
        transform.LocalScale = source.Scale;
        copy._origin = TemplateOrigin{this, keep, static_cast<int>(index), copies};
        made[index] = &copy;
        (*copies)[index] = Handle<GameObject>(copy);
    }
    if (outside) {
        // The loop above starts at first, so the slots before it are filled here. The size check
        // leaves a slot empty when outside is shorter than the template.
        for (std::size_t index = 0; index < first && index < outside->size(); ++index) {
            (*copies)[index] = (*outside)[index];
        }
    }
    // Every component exists before any field is set, so that references between copies find their targets.
    std::vector<std::vector<Component*>> components(_nodes.size());
    for (std::size_t index = first; index < _nodes.size(); ++index) {
        if (!copied[index]) {
            continue;
        }
        for (std::size_t slot = 0; slot < _nodes[index].Components.size(); ++slot) {
            auto& component = _types[index][slot]->Create(*made[index]);
            component.SetEnabled(_nodes[index].Components[slot].Enabled);
            components[index].push_back(&component);
        }
    }
    try {
        for (std::size_t index = first; index < _nodes.size(); ++index) {
            // Testing copied in the condition skips nodes outside the part, whose rows in
            // components are empty and must not be indexed.
            for (std::size_t slot = 0; copied[index] && slot < _nodes[index].Components.size(); ++slot) {
                for (const auto& [field, value] : _nodes[index].Components[slot].Fields) {
                    auto resolved = TemplateDetail::Resolve(value, *copies);
                    _types[index][slot]->SetField(*components[index][slot], field, resolved);
                }
            }
        }
    } catch (...) {
        // A half-set copy would run with fields missing: take it away again.
        world.Destroy(*made[first]);
        throw;
    }
    return *made[first];
}

}  // namespace Zentor::Engine
