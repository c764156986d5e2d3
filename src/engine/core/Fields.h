// What content may set on a component, by name.
//
// A component lists its settable fields once:
//
//     void HealthBar::Describe(Fields<HealthBar>& fields) {
//         fields.Add("_fill", &HealthBar::_fill).Add("_color", &HealthBar::_color);
//     }
//
// and is registered by name (ComponentTypes::Shared().Register<HealthBar>("HealthBar")). The content pipeline then
// creates components by type name and sets fields by field name with FieldValues. A value of the wrong kind, a number
// out of range, an unknown enumeration name or a reference to an object without the wanted component throws
// FormatException naming the field, and leaves the field as it was.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

/// A reference from one object's field to another object: a live object, or (inside a template) the index of a
/// template node, which instantiation replaces with that node's copy.
struct ObjectReference {
    Handle<GameObject> Object;
    int TemplateNode = -1;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;

/// A value as content writes it: a number, a flag, text, a vector or colour (x, y, z, w / r, g, b, a), a reference,
/// or a list of those. Colours may also be given as "#rrggbb" text, enumerations by name or by number.
struct FieldValue {
    using Storage = std::variant<double, bool, std::string, glm::vec4, ObjectReference, FieldList>;
    Storage Value;

    FieldValue() : Value(0.0) {}
    FieldValue(double number) : Value(number) {}                            // NOLINT(google-explicit-constructor)
    FieldValue(int number) : Value(static_cast<double>(number)) {}          // NOLINT(google-explicit-constructor)
    FieldValue(bool flag) : Value(flag) {}                                  // NOLINT(google-explicit-constructor)
    FieldValue(std::string text) : Value(std::move(text)) {}                // NOLINT(google-explicit-constructor)
    FieldValue(const char* text) : Value(std::string(text)) {}              // NOLINT(google-explicit-constructor)
    FieldValue(const glm::vec4& vector) : Value(vector) {}                  // NOLINT(google-explicit-constructor)
    FieldValue(ObjectReference reference) : Value(std::move(reference)) {}  // NOLINT(google-explicit-constructor)
    FieldValue(FieldList list) : Value(std::move(list)) {}                  // NOLINT(google-explicit-constructor)
};

enum class FieldKind : std::uint8_t { Number, Boolean, Text, Color, Vector, Enum, Reference, List, Asset };

/// A member type that converts content values itself (an asset reference written as text): it names the kind of
/// asset it takes, so that the packer can check what a field refers to before the game ever runs.
template <class M>
concept ConvertsFieldValue = requires(const FieldValue& value) {
    { M::FromFieldValue(value) } -> std::same_as<M>;
    { M::AssetTypeName() } -> std::convertible_to<std::string_view>;
};

/// A member that content sets with a reference but that holds more than the handle (such as a list that multiplies
/// the referenced item): it names its handle type as OriginHandle and keeps the handle in Origin.
template <class M>
concept HoldsOriginReference = requires(M holder) {
    typename M::OriginHandle;
    holder.Origin = typename M::OriginHandle();
};

namespace FieldDetail {

[[noreturn]] void WrongKind(std::string_view expected);

template <class T>
const T& Expect(const FieldValue& value, std::string_view expected) {
    const auto* held = std::get_if<T>(&value.Value);
    if (!held) {
        WrongKind(expected);
    }
    return *held;
}

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

/// Converts one content value into a member of type M.
template <class M>
M Convert(const FieldValue& value);

template <class M>
constexpr FieldKind KindOf() {
    if constexpr (ConvertsFieldValue<M>) {
        return FieldKind::Asset;
    } else if constexpr (HoldsOriginReference<M>) {
        return FieldKind::Reference;
    } else if constexpr (std::is_same_v<M, bool>) {
        return FieldKind::Boolean;
    } else if constexpr (std::is_enum_v<M>) {
        return FieldKind::Enum;
    } else if constexpr (std::is_arithmetic_v<M>) {
        return FieldKind::Number;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return FieldKind::Text;
    } else if constexpr (std::is_same_v<M, Color>) {
        return FieldKind::Color;
    } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::quat>) {
        return FieldKind::Vector;
    } else if constexpr (IsHandle<M>::value) {
        return FieldKind::Reference;
    } else {
        static_assert(IsVector<M>::value, "content cannot set fields of this type");
        return FieldKind::List;
    }
}

Color ConvertColor(const FieldValue& value);
GameObject& ReferencedObject(const FieldValue& value);

template <class M>
M Convert(const FieldValue& value) {
    if constexpr (ConvertsFieldValue<M>) {
        return M::FromFieldValue(value);
    } else if constexpr (HoldsOriginReference<M>) {
        M holder;
        holder.Origin = Convert<typename M::OriginHandle>(value);
        return holder;
    } else if constexpr (std::is_same_v<M, bool>) {
        return Expect<bool>(value, "true or false");
    } else if constexpr (std::is_enum_v<M>) {
        if (const auto* number = std::get_if<double>(&value.Value)) {
            return static_cast<M>(Convert<std::underlying_type_t<M>>(*number));
        }
        const auto& name = Expect<std::string>(value, "an enumeration name");
        M result{};
        if (!boost::describe::enum_from_string(name.c_str(), result)) {
            throw Commons::FormatException("'" + name + "' is not one of the names it takes.");
        }
        return result;
    } else if constexpr (std::is_arithmetic_v<M>) {
        double number = Expect<double>(value, "a number");
        if constexpr (std::is_integral_v<M>) {
            if (!std::isfinite(number) || number != std::trunc(number) ||
                number < static_cast<double>(std::numeric_limits<M>::lowest()) ||
                number > static_cast<double>(std::numeric_limits<M>::max())) {
                throw Commons::FormatException("The value is not a whole number in the range it takes.");
            }
        }
        return static_cast<M>(number);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return Expect<std::string>(value, "text");
    } else if constexpr (std::is_same_v<M, Color>) {
        return ConvertColor(value);
    } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3>) {
        return M(Expect<glm::vec4>(value, "a vector"));
    } else if constexpr (std::is_same_v<M, glm::quat>) {
        // Rotations are written as Euler angles in degrees.
        return glm::quat(glm::radians(glm::vec3(Expect<glm::vec4>(value, "a rotation"))));
    } else if constexpr (IsHandle<M>::value) {
        using Target = typename IsHandle<M>::Target;
        auto& object = ReferencedObject(value);
        if constexpr (std::is_same_v<Target, GameObject>) {
            return M(object);
        } else {
            auto* component = object.GetComponent<Target>();
            if (!component) {
                throw Commons::FormatException("The object '" + object.Name +
                                               "' has no component of the type the "
                                               "field takes.");
            }
            return M(component);
        }
    } else {
        using Element = typename IsVector<M>::Element;
        const auto& list = Expect<FieldList>(value, "a list");
        M result;
        result.reserve(list.size());
        for (const auto& element : list) {
            result.push_back(Convert<Element>(element));
        }
        return result;
    }
}

}  // namespace FieldDetail

/// One settable field of a component type.
struct FieldInfo {
    std::string Name;
    FieldKind Kind = FieldKind::Number;
    /// For lists, the kind of their elements.
    FieldKind ElementKind = FieldKind::Number;
    /// For asset fields (and lists of them), the kind of asset they take: "Picture", "Template", "Record"...
    std::string AssetType;
    std::function<void(Component&, const FieldValue&)> Set;
};

template <class T>
class Fields {
public:
    /// member may be declared in a base of T (fields a family of components shares).
    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Add(std::string name, M Owner::* member) {
        FieldInfo info = Named<M>(std::move(name));
        info.Set = [member](Component& component, const FieldValue& value) {
            static_cast<T&>(component).*member = FieldDetail::Convert<M>(value);
        };
        _fields.push_back(std::move(info));
        return *this;
    }

    /// A field that content sets through a function of the component's own (a value that is stored in another form,
    /// or that must be applied at once): setter(component, value) with the value converted as for a member of type M.
    template <class M, class Setter>
    Fields& AddSetter(std::string name, Setter setter) {
        FieldInfo info = Named<M>(std::move(name));
        info.Set = [setter](Component& component, const FieldValue& value) {
            setter(static_cast<T&>(component), FieldDetail::Convert<M>(value));
        };
        _fields.push_back(std::move(info));
        return *this;
    }

    std::vector<FieldInfo>& All() { return _fields; }

private:
    /// A field's name and what it takes, so that tools can check content against it.
    template <class M>
    static FieldInfo Named(std::string name) {
        FieldInfo info;
        info.Name = std::move(name);
        info.Kind = FieldDetail::KindOf<M>();
        if constexpr (ConvertsFieldValue<M>) {
            info.AssetType = std::string(M::AssetTypeName());
        } else if constexpr (FieldDetail::IsVector<M>::value) {
            info.ElementKind = FieldDetail::KindOf<typename FieldDetail::IsVector<M>::Element>();
            if constexpr (ConvertsFieldValue<typename FieldDetail::IsVector<M>::Element>) {
                info.AssetType = std::string(FieldDetail::IsVector<M>::Element::AssetTypeName());
            }
        }
        return info;
    }

    std::vector<FieldInfo> _fields;
};

/// A component type that content can create by name.
class ComponentType {
public:
    std::string Name;
    std::function<Component&(GameObject&)> Create;
    /// The first live component of this type on object, or null: how clips find the component whose field they key.
    std::function<Component*(const GameObject&)> Find;
    std::vector<FieldInfo> FieldList;

    const FieldInfo* FindField(std::string_view name) const;
    /// Sets the field of that name; FormatException names the type and field on a bad value or an unknown name.
    void SetField(Component& component, std::string_view field, const FieldValue& value) const;
};

class ComponentTypes {
public:
    /// The registry that the game's modules fill and content reads.
    static ComponentTypes& Shared();

    /// Registers T under name, with the fields its Describe lists (if it has one). Registering a name twice throws.
    template <class T>
    const ComponentType& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        ComponentType type;
        type.Name = name;
        type.Create = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        type.Find = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
        if constexpr (requires(Fields<T>& fields) { T::Describe(fields); }) {
            Fields<T> fields;
            T::Describe(fields);
            type.FieldList = std::move(fields.All());
        }
        return Add(std::move(type));
    }

    /// The type of that name, or null.
    const ComponentType* Find(std::string_view name) const;
    /// The type of that name; KeyNotFoundException when none is registered.
    const ComponentType& Get(std::string_view name) const;
    /// Every registered name, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : _types) {
            names.push_back(entry.first);
        }
        return names;
    }
    void Clear() { _types.clear(); }

private:
    const ComponentType& Add(ComponentType type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _types;
};

}  // namespace Zentor::Engine
