#include "engine/core/Fields.h"

namespace Zentor::Engine {
namespace FieldDetail {

void WrongKind(std::string_view expected) {
    throw Commons::FormatException("The field takes " + std::string(expected) + ".");
}

Color ConvertColor(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.Value)) {
        auto parsed = ParseHexColor(*text);
        if (!parsed) {
            throw Commons::FormatException("'" + *text + "' is not a colour (#rgb, #rgba, #rrggbb or #rrggbbaa).");
        }
        return *parsed;
    }
    return Expect<glm::vec4>(value, "a colour");
}

GameObject& ReferencedObject(const FieldValue& value) {
    const auto& reference = Expect<ObjectReference>(value, "a reference to an object");
    auto* object = reference.Object.Get();
    if (!object) {
        throw Commons::FormatException("The referenced object does not exist.");
    }
    return *object;
}

}  // namespace FieldDetail

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : FieldList) {
        if (field.Name == name) {
            return &field;
        }
    }
    return nullptr;
}

void ComponentType::SetField(Component& component, std::string_view field, const FieldValue& value) const {
    const auto* info = FindField(field);
    if (!info) {
        throw Commons::FormatException("The component '" + Name + "' has no field '" + std::string(field) + "'.");
    }
    try {
        info->Set(component, value);
    } catch (const Commons::FormatException& error) {
        throw Commons::FormatException(Name + "." + info->Name + ": " + error.what());
    }
}

ComponentTypes& ComponentTypes::Shared() {
    static ComponentTypes types;
    return types;
}

const ComponentType* ComponentTypes::Find(std::string_view name) const {
    auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second.get();
}

const ComponentType& ComponentTypes::Get(std::string_view name) const {
    const auto* type = Find(name);
    if (!type) {
        throw Commons::KeyNotFoundException("No component type named '" + std::string(name) + "' is registered.");
    }
    return *type;
}

const ComponentType& ComponentTypes::Add(ComponentType type) {
    if (_types.contains(type.Name)) {
        throw Commons::InvalidOperationException("The component type '" + type.Name + "' is registered already.");
    }
    auto name = type.Name;
    auto& stored = _types[name];
    stored = std::make_unique<ComponentType>(std::move(type));
    return *stored;
}

}  // namespace Zentor::Engine
