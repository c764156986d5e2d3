/*
 * Turns YAML objects into flat lists of engine nodes in three stages. Expand and Build make a tree
 * of Nodes, laying each file's text over the template it extends or copies. Resolve then converts
 * the raw YAML of the fields and looks up object references by path, and Flatten numbers the nodes
 * and writes the JSON. Between the last two stages a reference holds a node id, because indices
 * aren't known until the tree is complete. LoadSources has to run first, since the compile methods
 * look names up in what it stored; it reports faults, while they throw.
 */
#include "pack/assets/TemplateCompiler.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TemplateFormat.h"
#include "engine/render/Color.h"

namespace Zentor::Tidereach::Pack {

using Engine::FieldKind;
using Engine::FieldValue;

// The editable form of an object while templates are merged. Fields stay as YAML until Resolve, so
// a later overlay can still replace them one by one.
struct TemplateCompiler::Node {
    struct Field {
        std::string Name;
        const Engine::FieldInfo* Info = nullptr;
        // Names the right file in a fault, which may be a base template or the theme rather than
        // the file being compiled, and shares ownership of that source with the field.
        std::shared_ptr<const YamlSource> Source;
        YAML::Node Value;
        int Origin = 0;
        // Empty until Resolve fills it, and emptied again when an overlay replaces the value. An
        // object reference in here holds a Node's Id, not its index.
        std::optional<FieldValue> Converted;
        std::vector<AssetReference> References;
    };
    struct Component {
        std::string Type;
        const Engine::ComponentType* Info = nullptr;
        std::vector<Field> Fields;
    };

    // Handed out once per created node and kept through renames and overlays, so references
    // converted early still find their target after the tree around it has changed.
    int Id = 0;
    std::string Name;
    std::string Tag;
    int Layer = 0;
    bool Active = true;
    glm::vec3 Position{0.0f};
    // Euler angles in degrees, as written in the YAML; Flatten makes the quaternion.
    glm::vec3 Rotation{0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<Component> Components;
    std::vector<std::unique_ptr<Node>> Children;
    SourcePlace Place;
};

namespace TemplateCompilerDetail {

glm::vec3 ReadVector3(const YamlSource& source, const YAML::Node& node) {
    if (!node.IsSequence() || node.size() != 3) {
        throw source.ErrorAt(node, "expected three numbers");
    }
    return {static_cast<float>(source.Number(node[0])), static_cast<float>(source.Number(node[1])),
            static_cast<float>(source.Number(node[2]))};
}

// Missing numbers become 0, except the fourth, which becomes padding. With padding 1, [0.2, 0.4,
// 0.6] gives (0.2, 0.4, 0.6, 1); with least 2 and padding 0, [3, 4] gives (3, 4, 0, 0).
glm::vec4 ReadVector4(const YamlSource& source, const YAML::Node& node, std::size_t least, float padding) {
    if (!node.IsSequence() || node.size() < least || node.size() > 4) {
        throw source.ErrorAt(node, "expected " + std::to_string(least) + " to 4 numbers");
    }
    glm::vec4 vector(0.0f, 0.0f, 0.0f, padding);
    for (std::size_t index = 0; index < node.size(); ++index) {
        vector[static_cast<int>(index)] = static_cast<float>(source.Number(node[index]));
    }
    return vector;
}

/// Whether the component takes fields named "name.something": a record written as a map under name.
bool IsRecord(const Engine::ComponentType& type, const std::string& name) {
    // The dot is part of the prefix so that "gun" matches a field "gun.muzzle" but not one called
    // "gunner".
    std::string prefix = name + ".";
    return std::ranges::any_of(type.FieldList, [&](const auto& field) { return field.Name.starts_with(prefix); });
}

// Maps each node's path below the root to its id; the root itself has the empty path. When
// siblings share a name, emplace keeps the first one met, so a path leads to the earlier sibling.
void CollectPaths(TemplateCompiler::Node& node, const std::string& path, std::map<std::string, int>& paths) {
    paths.emplace(path, node.Id);
    for (auto& child : node.Children) {
        // A child of the root gets its bare name, without a leading slash: "Body", then
        // "Body/Arm".
        CollectPaths(*child, path.empty() ? child->Name : path + "/" + child->Name, paths);
    }
}

// Lists a parent before its children, so a parent's index is smaller than theirs. A root with
// children A and B, where A has a child C, gives root 0 (parent -1), A 1 (parent 0), C 2 (parent
// 1) and B 3 (parent 0).
void Preorder(TemplateCompiler::Node& node, int parent, std::vector<std::pair<TemplateCompiler::Node*, int>>& order) {
    int index = static_cast<int>(order.size());
    order.emplace_back(&node, parent);
    for (auto& child : node.Children) {
        Preorder(*child, index, order);
    }
}

// Swaps the node id in a reference for the node's index in the flattened list, going into lists so
// that references inside them change too. The id must belong to the tree being flattened: at
// throws for one that isn't in the map.
void Renumber(FieldValue& value, const std::map<int, int>& indexOfId) {
    if (auto* reference = std::get_if<Engine::ObjectReference>(&value.Value)) {
        reference->TemplateNode = indexOfId.at(reference->TemplateNode);
    } else if (auto* list = std::get_if<Engine::FieldList>(&value.Value)) {
        for (auto& element : *list) {
            Renumber(element, indexOfId);
        }
    }
}

// Visits a node before its children. The visitor is passed on as a plain name, not forwarded,
// because the same object is called again for the nodes that follow.
template <class Visit>
void ForEachNode(TemplateCompiler::Node& node, Visit&& visit) {
    visit(node);
    for (auto& child : node.Children) {
        ForEachNode(*child, visit);
    }
}

}  // namespace TemplateCompilerDetail

TemplateCompiler::TemplateCompiler(PackContext& context, const Engine::ComponentTypes& types)
    : _context(context), _types(types) {}

TemplateCompiler::~TemplateCompiler() = default;

void TemplateCompiler::LoadSources() {
    if (std::filesystem::exists(_context.ContentRoot() / "theme.yaml")) {
        try {
            auto source = std::make_shared<const YamlSource>(YamlSource::Load(_context.ContentRoot(), "theme.yaml"));
            // Set before the entries are read, because OverlayComponents passes this source along
            // with a style's fields so that their faults point into the theme.
            _theme.Source = source;
            source->CheckKeys(source->Root(), {"colors", "styles"});
            if (auto colors = source->Optional(source->Root(), "colors"); colors.IsDefined()) {
                for (const auto& entry : colors) {
                    std::string value = source->Text(entry.second);
                    if (!Engine::ParseHexColor(value)) {
                        throw source->ErrorAt(entry.second, "'" + value + "' is not a colour (#rrggbb)");
                    }
                    // Stored without the "@" that content writes before it, which is why
                    // ThemeColor strips that character before looking.
                    _theme.Colors[source->Text(entry.first)] = value;
                }
            }
            if (auto styles = source->Optional(source->Root(), "styles"); styles.IsDefined()) {
                for (const auto& entry : styles) {
                    if (!entry.second.IsMap()) {
                        throw source->ErrorAt(entry.second, "a text style is a map of fields");
                    }
                    _theme.Styles[source->Text(entry.first)] = entry.second;
                }
            }
        } catch (const PackError& error) {
            // A fault ends the reading of the theme but keeps the entries stored so far, and the
            // templates below are still loaded.
            _context.Report().Add(error);
        }
    }
    for (const char* folder : {"templates", "layouts"}) {
        for (const auto& file : _context.FilesUnder(folder, ".yaml")) {
            std::string name = std::filesystem::relative(file, folder).replace_extension().generic_string();
            try {
                auto source = std::make_shared<const YamlSource>(YamlSource::Load(_context.ContentRoot(), file));
                if (_templates.contains(name)) {
                    throw PackError({file.generic_string(), 0}, "a second template named '" + name + "'");
                }
                _templates[name] = std::move(source);
            } catch (const PackError& error) {
                _context.Report().Add(error);
            }
        }
    }
}

std::string TemplateCompiler::ThemeColor(const YamlSource& source, const YAML::Node& node) const {
    std::string text = source.Text(node);
    // The first character is dropped without being looked at, so the text must begin with "@".
    // Convert checks this before calling.
    auto found = _theme.Colors.find(text.substr(1));
    if (found == _theme.Colors.end()) {
        throw source.ErrorAt(node, "the theme has no colour '" + text.substr(1) + "'");
    }
    return found->second;
}

// Builds a fresh tree on each call, with new node ids, so two copies of one template can be
// changed separately. The result has already been through Resolve, with its references bound
// inside the copy.
std::unique_ptr<TemplateCompiler::Node> TemplateCompiler::Expand(const std::string& name, const SourcePlace& from) {
    auto found = _templates.find(name);
    if (found == _templates.end()) {
        throw PackError(from, "there is no template '" + name + "'");
    }
    // Holds the names whose expansion is under way. If A copies B and B copies A, the second
    // insert of A fails and the recursion stops there. The name is erased on success, so siblings
    // may copy the same template; after a throw it stays, which is why the compile methods clear
    // the set first.
    if (!_expanding.insert(name).second) {
        throw PackError(from, "the template '" + name + "' contains or extends itself");
    }
    const auto& source = found->second;
    // A root without a name takes the last part of the template's name: "ui/Button" gives
    // "Button".
    std::string stem = std::filesystem::path(name).filename().string();
    auto node = Build(source, source->Root(), stem, true);
    _expanding.erase(name);
    return node;
}

// Starts from the base template if there is one, otherwise from an empty node, and lays this YAML
// over it. The base comes back with its own references converted, so the Resolve at the end deals
// with just the fields this file set or added.
std::unique_ptr<TemplateCompiler::Node> TemplateCompiler::Build(const std::shared_ptr<const YamlSource>& source,
                                                                const YAML::Node& yaml, const std::string& defaultName,
                                                                bool root) {
    if (!yaml.IsMap()) {
        throw source->ErrorAt(yaml, "an object is a map of its name, components and children");
    }
    int origin = _nextOrigin++;
    std::unique_ptr<Node> node;
    auto base = source->Optional(yaml, root ? "extends" : "template");
    if (auto misplaced = source->Optional(yaml, root ? "template" : "extends"); misplaced.IsDefined()) {
        throw source->ErrorAt(misplaced, root ? "the root extends a template rather than copying one"
                                              : "only a template's root can extend another");
    }
    if (base.IsDefined()) {
        node = Expand(source->Text(base), source->PlaceOf(base));
    } else {
        node = std::make_unique<Node>();
        node->Id = _nextNodeId++;
        node->Name = defaultName;
    }
    // Replaces the base's place, so a fault found in Flatten points at the file that extends
    // rather than at the one extended.
    node->Place = source->PlaceOf(yaml);
    Overlay(*node, source, yaml, origin);
    if (root) {
        Resolve(*node);
    }
    return node;
}

// Changes just what the YAML mentions; keys left out keep the value from the template below.
// Children are matched by name and handled recursively. New field values stay unconverted, so
// Resolve must run on the root afterwards.
void TemplateCompiler::Overlay(Node& node, const std::shared_ptr<const YamlSource>& source, const YAML::Node& yaml,
                               int origin) {
    source->CheckKeys(yaml, {"extends", "template", "name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children"});
    if (auto value = source->Optional(yaml, "name"); value.IsDefined()) {
        node.Name = source->Text(value);
    }
    if (auto value = source->Optional(yaml, "tag"); value.IsDefined()) {
        node.Tag = source->Text(value);
    }
    if (auto value = source->Optional(yaml, "layer"); value.IsDefined()) {
        node.Layer = static_cast<int>(source->Integer(value));
        if (node.Layer < 0 || node.Layer > 31) {
            throw source->ErrorAt(value, "a layer runs from 0 to 31");
        }
    }
    if (auto value = source->Optional(yaml, "active"); value.IsDefined()) {
        node.Active = source->Boolean(value);
    }
    if (auto value = source->Optional(yaml, "position"); value.IsDefined()) {
        node.Position = TemplateCompilerDetail::ReadVector3(*source, value);
    }
    if (auto value = source->Optional(yaml, "rotation"); value.IsDefined()) {
        node.Rotation = TemplateCompilerDetail::ReadVector3(*source, value);
    }
    if (auto value = source->Optional(yaml, "scale"); value.IsDefined()) {
        node.Scale = TemplateCompilerDetail::ReadVector3(*source, value);
    }
    if (auto components = source->Optional(yaml, "components"); components.IsDefined()) {
        OverlayComponents(node, source, components, origin);
    }
    auto children = source->Optional(yaml, "children");
    if (!children.IsDefined()) {
        return;
    }
    if (!children.IsSequence()) {
        throw source->ErrorAt(children, "children are a list of objects");
    }
    for (const auto& childYaml : children) {
        if (!childYaml.IsMap()) {
            throw source->ErrorAt(childYaml, "an object is a map of its name, components and children");
        }
        if (auto misplaced = source->Optional(childYaml, "extends"); misplaced.IsDefined()) {
            throw source->ErrorAt(misplaced,
                                  "only a template's root can extend another; a child copies one with 'template'");
        }
        auto nameNode = source->Optional(childYaml, "name");
        auto templateNode = source->Optional(childYaml, "template");
        if (!nameNode.IsDefined() && !templateNode.IsDefined()) {
            throw source->ErrorAt(childYaml, "a child needs a name (or a template to copy)");
        }
        // An unnamed copy of "ui/Button" is called "Button". Two copies of one template under the
        // same parent therefore need names of their own, or the second takes the first one's
        // place.
        std::string name = nameNode.IsDefined() ? source->Text(nameNode)
                                                : std::filesystem::path(source->Text(templateNode)).filename().string();
        auto existing = std::ranges::find_if(node.Children, [&](const auto& child) { return child->Name == name; });
        // A matching name without a template edits the child that is there, keeping its other
        // components and children. With a template the child is replaced whole, as the code below
        // does.
        if (existing != node.Children.end() && !templateNode.IsDefined()) {
            Overlay(**existing, source, childYaml, origin);
            continue;
        }
        std::unique_ptr<Node> child;
        if (templateNode.IsDefined()) {
            // The copy's own references are bound during this call. Fields that the overlay below
            // sets on it are converted later, with paths counted from the outer root.
            child = Expand(source->Text(templateNode), source->PlaceOf(templateNode));
            child->Name = name;
        } else {
            child = std::make_unique<Node>();
            child->Id = _nextNodeId++;
            child->Name = name;
        }
        child->Place = source->PlaceOf(childYaml);
        Overlay(*child, source, childYaml, origin);
        // The replacement takes the old child's slot, so the order of the siblings doesn't change.
        // The iterator is still good here because nothing since the search has added to this
        // node's children.
        if (existing != node.Children.end()) {
            *existing = std::move(child);
        } else {
            node.Children.push_back(std::move(child));
        }
    }
}

// Merges components by type, so a node holds at most one of each type, and merges their fields by
// name. Fields not mentioned keep their inherited values.
void TemplateCompiler::OverlayComponents(Node& node, const std::shared_ptr<const YamlSource>& source,
                                         const YAML::Node& yaml, int origin) {
    if (!yaml.IsMap()) {
        throw source->ErrorAt(yaml, "components are a map from type to fields");
    }
    for (const auto& entry : yaml) {
        std::string type = source->Text(entry.first);
        const auto* info = _types.Find(type);
        if (!info) {
            throw source->ErrorAt(entry.first, "unknown component '" + type + "'");
        }
        auto component = std::ranges::find(node.Components, type, &Node::Component::Type);
        if (component == node.Components.end()) {
            node.Components.push_back({type, info, {}});
            // push_back may move the vector's elements, so the iterator is taken again before the
            // fields are filled through it.
            component = node.Components.end() - 1;
        }
        // A type with nothing after it adds the component without fields, or leaves an inherited
        // one as it was.
        if (entry.second.IsNull()) {
            continue;
        }
        if (!entry.second.IsMap()) {
            throw source->ErrorAt(entry.second, "a component's fields are a map");
        }
        // A record inside a component (a weapon of two nodes and an amount) is written as a map under its name; its
        // fields are described as "record.field" and set one by one.
        std::function<void(const std::shared_ptr<const YamlSource>&, const std::string&, const YAML::Node&,
                           const YAML::Node&)>
            set;
        // Stores one field, or walks into a record by calling itself, which is why it is a named
        // std::function. For "weapon: {amount: 3}" the first call finds no field "weapon" but does
        // find the prefix "weapon.", and the second sets "weapon.amount". Record fields that
        // aren't listed keep what they had.
        set = [&](const std::shared_ptr<const YamlSource>& from, const std::string& field, const YAML::Node& key,
                  const YAML::Node& value) {
            const auto* fieldInfo = info->FindField(field);
            if (!fieldInfo && TemplateCompilerDetail::IsRecord(*info, field)) {
                if (!value.IsMap()) {
                    throw from->ErrorAt(value,
                                        "'" + field + "' of the component '" + type + "' is a map of its fields");
                }
                for (const auto& inner : value) {
                    set(from, field + "." + from->Text(inner.first), inner.first, inner.second);
                }
                return;
            }
            if (!fieldInfo) {
                throw from->ErrorAt(key, "the component '" + type + "' has no field '" + field + "'");
            }
            auto existing = std::ranges::find(component->Fields, field, &Node::Field::Name);
            Node::Field made{field, fieldInfo, from, value, origin, std::nullopt, {}};
            if (existing != component->Fields.end()) {
                // Assigning one YAML node to another rebinds the node they share: that would rewrite the source of
                // the template this field came from, and every later copy of that template would carry this value.
                // The field is pointed at the new value instead.
                existing->Info = made.Info;
                existing->Source = made.Source;
                existing->Value.reset(made.Value);
                existing->Origin = made.Origin;
                // The old conversion and its asset references belong to the replaced value.
                // Without these resets Resolve would skip the field, and the old asset would still
                // be listed as needed.
                existing->Converted.reset();
                existing->References.clear();
            } else {
                component->Fields.push_back(std::move(made));
            }
        };
        // The style goes first so that the component's own fields overwrite it: a style with size
        // 32 and a component with size 20 give 20. It also overwrites fields inherited from a
        // template, since both pass through the same set.
        if (auto style = source->Optional(entry.second, "style"); style.IsDefined()) {
            auto found = _theme.Styles.find(source->Text(style));
            if (found == _theme.Styles.end()) {
                throw source->ErrorAt(style, "the theme has no text style '" + source->Text(style) + "'");
            }
            for (const auto& styled : found->second) {
                set(_theme.Source, _theme.Source->Text(styled.first), styled.first, styled.second);
            }
        }
        for (const auto& field : entry.second) {
            // "style" chooses theme fields and isn't looked up as a field of the component, so it
            // is passed over here.
            if (field.first.IsScalar() && field.first.Scalar() == "style") {
                continue;
            }
            set(source, source->Text(field.first), field.first, field.second);
        }
    }
}

// Has to follow the overlays of the whole tree, because paths are built from the final names and
// children. A path may lead to any object below this root, or to the root itself as ".".
void TemplateCompiler::Resolve(Node& root) {
    std::map<std::string, int> paths;
    TemplateCompilerDetail::CollectPaths(root, "", paths);
    paths.emplace(".", root.Id);
    // Every field not yet converted belongs to this file or was copied in by it: its references are to this root.
    TemplateCompilerDetail::ForEachNode(root, [&](Node& node) {
        for (auto& component : node.Components) {
            for (auto& field : component.Fields) {
                // Values converted earlier are left alone. If Door refers to "Handle" and is
                // copied as "Front", that reference already holds the handle's id; looked up again
                // from here it would need the path "Front/Handle".
                if (!field.Converted) {
                    field.Converted =
                        Convert(*field.Source, field.Value, field.Info->Kind, *field.Info, paths, field.References);
                }
            }
        }
    });
}

// Checks a value against its field's kind and makes the engine's value from it. Asset keys found
// on the way, including those inside lists, are added to references for a later check.
FieldValue TemplateCompiler::Convert(const YamlSource& source, const YAML::Node& value, FieldKind kind,
                                     const Engine::FieldInfo& info, const std::map<std::string, int>& paths,
                                     std::vector<AssetReference>& references) const {
    switch (kind) {
        case FieldKind::Number:
            return source.Number(value);
        case FieldKind::Boolean:
            return source.Boolean(value);
        case FieldKind::Text:
            return source.Text(value);
        case FieldKind::Enum: {
            std::string text = source.Text(value);
            // Digits and minus signs are read as the enum's number and stored as a double; other
            // text is kept as a name. So "2" becomes 2.0 and "Center" stays "Center".
            bool numeric = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
            return numeric ? FieldValue(static_cast<double>(source.Integer(value))) : FieldValue(text);
        }
        case FieldKind::Color: {
            if (value.IsSequence()) {
                // Three numbers make an opaque colour, because alpha is padded with 1.
                return TemplateCompilerDetail::ReadVector4(source, value, 3, 1.0f);
            }
            std::string text = source.Text(value);
            if (text.starts_with("@")) {
                return ThemeColor(source, value);
            }
            if (!Engine::ParseHexColor(text)) {
                throw source.ErrorAt(value, "'" + text + "' is not a colour (#rrggbb or a theme colour as @name)");
            }
            // Parsing above was just a check; the colour stays text, as a theme colour does.
            return text;
        }
        case FieldKind::Vector:
            return TemplateCompilerDetail::ReadVector4(source, value, 2, 0.0f);
        case FieldKind::Reference: {
            if (!value.IsMap()) {
                throw source.ErrorAt(value, "a reference to an object is written {node: Path/To/Object}");
            }
            source.CheckKeys(value, {"node"});
            std::string path = source.Text(source.Require(value, "node"));
            auto found = paths.find(path);
            if (found == paths.end()) {
                throw source.ErrorAt(value, "there is no object '" + path + "' in this template");
            }
            // This is the target's id, which Flatten turns into an index once the order of the
            // nodes is settled.
            return Engine::ObjectReference{{}, found->second};
        }
        case FieldKind::List: {
            if (!value.IsSequence()) {
                throw source.ErrorAt(value, "expected a list");
            }
            Engine::FieldList list;
            for (const auto& element : value) {
                // Elements share the list's field info, so a list of assets takes its asset type
                // from there.
                list.push_back(Convert(source, element, info.ElementKind, info, paths, references));
            }
            return list;
        }
        case FieldKind::Asset: {
            std::string key = source.Text(value);
            // An empty key is kept as the value but asks for no asset, so nothing is recorded to
            // be checked.
            if (!key.empty()) {
                references.push_back({key, info.AssetType, source.PlaceOf(value)});
            }
            return key;
        }
    }
    throw source.ErrorAt(value, "a field of a kind the packer does not know");
}

// Expects a tree that has been through Resolve, since it reads each field's converted value
// without testing for one. Indices are assigned to all nodes before the first field is written,
// because a reference may point forward to a later node.
CompiledTemplate TemplateCompiler::Flatten(const std::string& name, Node& root) {
    std::vector<std::pair<Node*, int>> order;
    TemplateCompilerDetail::Preorder(root, -1, order);
    std::map<int, int> indexOfId;
    for (std::size_t index = 0; index < order.size(); ++index) {
        indexOfId[order[index].first->Id] = static_cast<int>(index);
    }
    CompiledTemplate compiled;
    for (auto& [node, parent] : order) {
        Engine::TemplateNode made;
        made.Name = node->Name;
        made.Tag = node->Tag;
        made.Layer = node->Layer;
        made.Active = node->Active;
        made.Parent = parent;
        made.Position = node->Position;
        // glm takes Euler angles in radians, so 90 degrees goes in as about 1.571.
        made.Rotation = glm::quat(glm::radians(node->Rotation));
        made.Scale = node->Scale;
        for (auto& component : node->Components) {
            Engine::TemplateComponent madeComponent{component.Type, true, {}};
            for (auto& field : component.Fields) {
                // A copy, so the tree keeps its ids while the output gets indices.
                FieldValue value = *field.Converted;
                TemplateCompilerDetail::Renumber(value, indexOfId);
                madeComponent.Fields.emplace_back(field.Name, std::move(value));
                compiled.References.insert(compiled.References.end(), field.References.begin(), field.References.end());
            }
            made.Components.push_back(std::move(madeComponent));
        }
        compiled.Nodes.push_back(std::move(made));
    }
    try {
        // Built for the checks in its constructor and then dropped. Its exception carries no place
        // in the YAML, so the root's is added.
        Engine::Template check(name, compiled.Nodes, _types);
    } catch (const Commons::FormatException& error) {
        throw PackError(root.Place, error.what());
    }
    compiled.Json = Engine::TemplateToJson(name, compiled.Nodes);
    return compiled;
}

CompiledTemplate TemplateCompiler::Compile(const std::string& name, const SourcePlace& from) {
    // A compile that threw may have left names behind, and they would look like a template
    // containing itself.
    _expanding.clear();
    auto root = Expand(name, from);
    // The compiled template carries its root's name, which can differ from the name asked for:
    // "ui/Button" may come out as "Button".
    return Flatten(root->Name, *root);
}

// Compiles each object as a separate tree with indices starting at 0, so a reference can't reach
// from one object into another. The result has Json and References; its Nodes stay empty. The
// first fault ends the whole scene.
CompiledTemplate TemplateCompiler::CompileScene(const std::string& name) {
    std::filesystem::path file = std::filesystem::path("scenes") / (name + ".yaml");
    auto source = std::make_shared<const YamlSource>(YamlSource::Load(_context.ContentRoot(), file));
    source->CheckKeys(source->Root(), {"objects"});
    auto objects = source->Require(source->Root(), "objects");
    if (!objects.IsSequence()) {
        throw source->ErrorAt(objects, "a scene's objects are a list");
    }
    CompiledTemplate scene;
    std::vector<boost::json::value> roots;
    for (const auto& object : objects) {
        _expanding.clear();
        if (!object.IsMap()) {
            throw source->ErrorAt(object, "an object is a map of its name, components and children");
        }
        if (auto misplaced = source->Optional(object, "extends"); misplaced.IsDefined()) {
            throw source->ErrorAt(misplaced, "a scene's object copies a template with 'template'");
        }
        auto templateNode = source->Optional(object, "template");
        std::unique_ptr<Node> root;
        int origin = _nextOrigin++;
        if (templateNode.IsDefined()) {
            root = Expand(source->Text(templateNode), source->PlaceOf(templateNode));
        } else {
            root = std::make_unique<Node>();
            root->Id = _nextNodeId++;
            root->Name = "Object";
        }
        root->Place = source->PlaceOf(object);
        Overlay(*root, source, object, origin);
        // Needed even after Expand, which resolved the template before this scene's own fields
        // were laid over it.
        Resolve(*root);
        auto compiled = Flatten(root->Name, *root);
        roots.push_back(std::move(compiled.Json));
        scene.References.insert(scene.References.end(), compiled.References.begin(), compiled.References.end());
    }
    scene.Json = Engine::SceneAsset::ToJson(name, roots);
    return scene;
}

}  // namespace Zentor::Tidereach::Pack
