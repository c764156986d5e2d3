/*
 * Converts templates, scenes and component field values to and from JSON. Reading runs from a
 * scene to its root templates, their nodes, the nodes' components and finally the field values,
 * with small helpers checking the kind of each member and throwing FormatException at the first
 * wrong one. Writing builds the same shapes and leaves out some members that hold their default,
 * so the reader's fallbacks and the writer's conditions must change together.
 */
#include "engine/assets/TemplateFormat.h"

#include <boost/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace Zentor::Engine {

namespace TemplateFormatDetail {

using Commons::FormatException;

const boost::json::object& Object(const boost::json::value& value, const std::string& what) {
    const auto* object = value.if_object();
    if (!object) {
        throw FormatException(what + " must be an object.");
    }
    return *object;
}

// Gives null for an absent member, which lets the helpers below tell "not written", where the
// fallback applies, from "written with the wrong kind", which is an error.
const boost::json::value* Member(const boost::json::object& object, std::string_view name) {
    return object.if_contains(name);
}

std::string Text(const boost::json::object& object, std::string_view name, const std::string& fallback = "") {
    const auto* member = Member(object, name);
    if (!member) {
        return fallback;
    }
    const auto* text = member->if_string();
    if (!text) {
        throw FormatException("'" + std::string(name) + "' must be text.");
    }
    return std::string(*text);
}

// Takes whole numbers as well as fractions, so 3 and 3.0 both give 3.0.
double Number(const boost::json::value& value, const std::string& what) {
    if (!value.is_number()) {
        throw FormatException(what + " must be a number.");
    }
    return value.to_number<double>();
}

// Only a number held as a signed 64-bit integer and fitting an int is accepted. 7 passes, while
// 7.0 is held as a double and 2147483648 is one past the largest int, so both are refused rather
// than rounded or wrapped.
int Integer(const boost::json::object& object, std::string_view name, int fallback) {
    const auto* member = Member(object, name);
    if (!member) {
        return fallback;
    }
    if (const auto* whole = member->if_int64(); whole && *whole >= INT32_MIN && *whole <= INT32_MAX) {
        return static_cast<int>(*whole);
    }
    throw FormatException("'" + std::string(name) + "' must be a whole number.");
}

bool Flag(const boost::json::object& object, std::string_view name, bool fallback) {
    const auto* member = Member(object, name);
    if (!member) {
        return fallback;
    }
    if (!member->is_bool()) {
        throw FormatException("'" + std::string(name) + "' must be true or false.");
    }
    return member->as_bool();
}

// The list must have exactly Count numbers; a shorter one is an error and is not filled up from
// the fallback, which serves only when the member is absent.
template <std::size_t Count>
std::array<float, Count> Floats(const boost::json::object& object, std::string_view name,
                                std::array<float, Count> fallback) {
    const auto* member = Member(object, name);
    if (!member) {
        return fallback;
    }
    const auto* array = member->if_array();
    if (!array || array->size() != Count) {
        throw FormatException("'" + std::string(name) + "' must list " + std::to_string(Count) + " numbers.");
    }
    std::array<float, Count> result{};
    for (std::size_t index = 0; index < Count; ++index) {
        result[index] = static_cast<float>(Number((*array)[index], std::string(name)));
    }
    return result;
}

boost::json::array FloatArray(std::initializer_list<float> values) {
    boost::json::array array;
    for (float value : values) {
        // Every float fits a double exactly, so the cast back in Floats restores the same value.
        array.emplace_back(static_cast<double>(value));
    }
    return array;
}

// Fields are a list of pairs such as ["Speed", 2.5] rather than a JSON object. This keeps their
// order, and a repeated name stays as a second entry instead of replacing the first.
TemplateComponent ComponentFromJson(const boost::json::value& value) {
    const auto& object = Object(value, "A component");
    TemplateComponent component;
    component.Type = Text(object, "Type");
    component.Enabled = Flag(object, "Enabled", true);
    if (const auto* fields = Member(object, "Fields")) {
        const auto* list = fields->if_array();
        if (!list) {
            throw FormatException("The fields of '" + component.Type + "' must be a list.");
        }
        for (const auto& pair : *list) {
            const auto* entry = pair.if_array();
            if (!entry || entry->size() != 2 || !(*entry)[0].is_string()) {
                throw FormatException("A field of '" + component.Type + "' must be a name and a value.");
            }
            component.Fields.emplace_back(std::string((*entry)[0].as_string()), FieldValueFromJson((*entry)[1]));
        }
    }
    return component;
}

}  // namespace TemplateFormatDetail

// Picks the JSON shape from the type the variant holds. Numbers, flags and text are written
// plainly; vectors and references are wrapped in an object with one telling member, so that
// FieldValueFromJson can distinguish a vector from a plain list of four numbers. A new kind of
// value needs a branch in both functions.
boost::json::value FieldValueToJson(const FieldValue& value) {
    using TemplateFormatDetail::FloatArray;
    return std::visit(
        [](const auto& held) -> boost::json::value {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, double> || std::is_same_v<Held, bool>) {
                return boost::json::value(held);
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return boost::json::value(held);
            } else if constexpr (std::is_same_v<Held, glm::vec4>) {
                return boost::json::object{{"Vector", FloatArray({held.x, held.y, held.z, held.w})}};
            } else if constexpr (std::is_same_v<Held, ObjectReference>) {
                // Only the node number is written. A reference to a live object has no form in the
                // file, and reading gives back a reference with just the number set.
                return boost::json::object{{"Node", held.TemplateNode}};
            } else {
                // What remains is a list, whose elements are converted by recursion, so lists may
                // hold lists.
                boost::json::array list;
                for (const auto& element : held) {
                    list.push_back(FieldValueToJson(element));
                }
                return list;
            }
        },
        value.Value);
}

// The reverse of FieldValueToJson. The JSON kind alone decides the result, since the type of the
// component's field is not known here: 3 becomes the double 3.0, [1, 2] a list of two doubles, and
// {"Vector": [1, 2, 3, 4]} a vec4. Null, and an object with neither "Vector" nor "Node", are
// refused.
FieldValue FieldValueFromJson(const boost::json::value& value) {
    using namespace TemplateFormatDetail;
    if (value.is_bool()) {
        return value.as_bool();
    }
    if (value.is_number()) {
        return value.to_number<double>();
    }
    if (const auto* text = value.if_string()) {
        return std::string(*text);
    }
    if (const auto* list = value.if_array()) {
        FieldList values;
        values.reserve(list->size());
        for (const auto& element : *list) {
            values.push_back(FieldValueFromJson(element));
        }
        return values;
    }
    if (const auto* object = value.if_object()) {
        if (object->contains("Vector")) {
            // The member is known to be present, so the empty fallback is never used; a list of
            // any length but four throws.
            auto vector = Floats<4>(*object, "Vector", {});
            return glm::vec4(vector[0], vector[1], vector[2], vector[3]);
        }
        if (object->contains("Node")) {
            int node = Integer(*object, "Node", -1);
            // Integer has already refused fractions and text, so this catches negative numbers.
            if (node < 0) {
                throw FormatException("A reference must name an object of the template.");
            }
            return ObjectReference{{}, node};
        }
    }
    throw FormatException("A field value must be a number, a flag, text, a vector, a reference or a list.");
}

// Writes the nodes in the order given. Tag, Layer, Active and a component's Enabled appear only
// when they differ from what TemplateNodesFromJson assumes for an absent member; the parent and
// the transform are always written.
boost::json::value TemplateToJson(const std::string& name, const std::vector<TemplateNode>& nodes) {
    using TemplateFormatDetail::FloatArray;
    boost::json::array list;
    for (const auto& node : nodes) {
        boost::json::array components;
        for (const auto& component : node.Components) {
            boost::json::array fields;
            for (const auto& [field, value] : component.Fields) {
                fields.push_back(boost::json::array{boost::json::value(field), FieldValueToJson(value)});
            }
            boost::json::object entry{{"Type", component.Type}, {"Fields", std::move(fields)}};
            // An absent "Enabled" is read as true, so only false needs writing.
            if (!component.Enabled) {
                entry["Enabled"] = false;
            }
            components.emplace_back(std::move(entry));
        }
        boost::json::object object{{"Name", node.Name}, {"Parent", node.Parent}};
        if (!node.Tag.empty()) {
            object["Tag"] = node.Tag;
        }
        if (node.Layer != 0) {
            object["Layer"] = node.Layer;
        }
        if (!node.Active) {
            object["Active"] = false;
        }
        object["Position"] = FloatArray({node.Position.x, node.Position.y, node.Position.z});
        // The real part w goes first, matching the order in which the reader hands the four
        // numbers to glm::quat. Changing one side alone would silently turn every object.
        object["Rotation"] = FloatArray({node.Rotation.w, node.Rotation.x, node.Rotation.y, node.Rotation.z});
        object["Scale"] = FloatArray({node.Scale.x, node.Scale.y, node.Scale.z});
        object["Components"] = std::move(components);
        list.emplace_back(std::move(object));
    }
    return boost::json::object{{"Name", name}, {"Nodes", std::move(list)}};
}

// Reads only the nodes and ignores the template's own "Name", which the caller must read itself,
// as SceneAsset::FromJson does. The nodes keep their order in the file. One bad member throws, so
// no partial list is ever returned.
std::vector<TemplateNode> TemplateNodesFromJson(const boost::json::value& value) {
    using namespace TemplateFormatDetail;
    const auto& object = Object(value, "A template");
    const auto* nodes = Member(object, "Nodes");
    if (!nodes || !nodes->is_array()) {
        throw FormatException("A template must list its objects under 'Nodes'.");
    }
    std::vector<TemplateNode> result;
    for (const auto& entry : nodes->as_array()) {
        const auto& fields = Object(entry, "An object of a template");
        TemplateNode node;
        node.Name = Text(fields, "Name");
        node.Tag = Text(fields, "Tag");
        node.Layer = Integer(fields, "Layer", 0);
        node.Active = Flag(fields, "Active", true);
        // An object without a "Parent" gets -1.
        node.Parent = Integer(fields, "Parent", -1);
        auto position = Floats<3>(fields, "Position", {0, 0, 0});
        // The fallback is the identity rotation, w = 1 with x, y and z at 0, and the scale below
        // falls back to 1 on each axis, so an object without a transform stays unturned and at its
        // own size.
        auto rotation = Floats<4>(fields, "Rotation", {1, 0, 0, 0});
        auto scale = Floats<3>(fields, "Scale", {1, 1, 1});
        node.Position = {position[0], position[1], position[2]};
        node.Rotation = glm::quat(rotation[0], rotation[1], rotation[2], rotation[3]);
        node.Scale = {scale[0], scale[1], scale[2]};
        if (const auto* components = Member(fields, "Components")) {
            if (!components->is_array()) {
                throw FormatException("The components of '" + node.Name + "' must be a list.");
            }
            for (const auto& component : components->as_array()) {
                node.Components.push_back(ComponentFromJson(component));
            }
        }
        result.push_back(std::move(node));
    }
    return result;
}

// Makes objects from each root template, in order, in the current world. The scene argument is not
// used, so a call made while no scene is being built would not put the objects into the scene
// passed in.
void SceneAsset::Build(Scene& /*scene*/) const {
    // The scene manager puts new objects into the scene being built.
    auto& world = World::Current();
    for (const auto& root : _roots) {
        root->Instantiate(world);
    }
}

// Each root should be a value made by TemplateToJson, because FromJson requires a "Nodes" list in
// every one. The roots are copied in without being checked.
boost::json::value SceneAsset::ToJson(const std::string& name, const std::vector<boost::json::value>& roots) {
    boost::json::array list(roots.begin(), roots.end());
    return boost::json::object{{"Name", name}, {"Roots", std::move(list)}};
}

std::shared_ptr<SceneAsset> SceneAsset::FromJson(const boost::json::value& value) {
    using namespace TemplateFormatDetail;
    const auto& object = Object(value, "A scene");
    std::string name = Text(object, "Name");
    const auto* roots = Member(object, "Roots");
    if (!roots || !roots->is_array()) {
        throw FormatException("A scene must list its objects under 'Roots'.");
    }
    std::vector<std::shared_ptr<const Template>> templates;
    for (const auto& root : roots->as_array()) {
        const auto& rootObject = Object(root, "A root of a scene");
        // The same JSON value is read twice: here for the root's name, and in
        // TemplateNodesFromJson for its nodes. The templates are const because the scene keeps
        // them as patterns to instantiate from.
        templates.push_back(std::make_shared<const Template>(Text(rootObject, "Name"), TemplateNodesFromJson(root)));
    }
    return std::make_shared<SceneAsset>(std::move(name), std::move(templates));
}

}  // namespace Zentor::Engine
