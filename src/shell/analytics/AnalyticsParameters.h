// What an analytics event carries: a name in snake case and a map of parameters, made from a described record.
//
// A record's described public members are its parameters, under their names in snake case. Whole numbers, truth
// values, texts and enumerations (sent by name) are always sent, whatever they hold; a std::optional member is sent
// only when it holds a value.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "foundation/reflection/TypeExtensions.h"
#include "foundation/text/StringExtensions.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One parameter's value; an enumeration arrives here as its name.
using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, bool>;

/// Parameters in the order they were added, each key once.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    /// InvalidOperationException when the key is there already: two values for one key would lose one of them.
    void Add(std::string key, AnalyticsValue value);
    /// The entries of other after these, under the same rule.
    void Append(const AnalyticsParameters& other);

    const AnalyticsValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<std::string> Keys() const;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

/// The value as the remote service takes it: whole numbers in decimal, "True" or "False", texts as they are.
std::string ToText(const AnalyticsValue& value);

/// A type's own name (no namespaces) with every "Event" taken out, in snake case: AppStartEvent gives "app_start".
std::string EventNameFromTypeName(std::string_view qualifiedName);

template <class T>
std::string EventNameOf() {
    return EventNameFromTypeName(Commons::GetSafeName<T>());
}

namespace AnalyticsParametersDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
std::string EnumName(T value) {
    if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
        return name;
    }
    // A value without a name is sent as its number rather than lost.
    return std::to_string(static_cast<std::int64_t>(value));
}

template <class T>
AnalyticsValue ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        return EnumName(value);
    } else {
        static_assert(sizeof(T) == 0,
                      "an analytics parameter is text, a 32- or 64-bit integer, a bool or a "
                      "described enumeration, optionally in std::optional");
    }
}

}  // namespace AnalyticsParametersDetail

/// Turns described records into parameter maps.
class EventPropertiesConverter {
public:
    template <class T>
    AnalyticsParameters Convert(const T& record) const {
        static_assert(boost::describe::has_describe_members<T>::value, "an analytics event is a described record");
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        AnalyticsParameters parameters;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            const auto& value = record.*member.pointer;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (AnalyticsParametersDetail::IsOptional<Value>::value) {
                if (value.has_value()) {
                    parameters.Add(Commons::ToSnakeCase(member.name), AnalyticsParametersDetail::ToValue(*value));
                }
            } else {
                parameters.Add(Commons::ToSnakeCase(member.name), AnalyticsParametersDetail::ToValue(value));
            }
        });
        return parameters;
    }
};

}  // namespace Zentor::Tidereach::Game
