// Types that content names: animator state behaviours, timeline clips and tracks. Game code registers its own type
// under the name content uses, and content's settings for it (a JSON object) are read into a new instance:
//
//     TimelineTypes::Shared().Clips.Register<CameraShakeEvent>("CameraShakeEvent");
//
// T derives from the registry's base, is default-constructible, and is described (BOOST_DESCRIBE_STRUCT) with the
// members content may set; members the settings leave out keep their defaults.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/json/value.hpp>

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {

template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>(const boost::json::value& settings)>;

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T> && std::is_default_constructible_v<T>);
        Register(std::move(name), [](const boost::json::value& settings) -> std::unique_ptr<Base> {
            auto made = std::make_unique<T>();
            if constexpr (boost::describe::has_describe_members<T>::value) {
                if (!settings.is_null()) {
                    Commons::Json::FromValue(settings, *made);
                }
            }
            return made;
        });
    }

    /// Registering a name twice throws InvalidOperationException.
    void Register(std::string name, Factory factory) {
        if (_factories.contains(name)) {
            throw Commons::InvalidOperationException("The type '" + name + "' is registered already.");
        }
        _factories.emplace(std::move(name), std::move(factory));
    }

    bool Contains(std::string_view name) const { return _factories.find(name) != _factories.end(); }

    /// Every registered name, in name order (for tools and checks over all content).
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(_factories.size());
        for (const auto& entry : _factories) {
            names.push_back(entry.first);
        }
        return names;
    }

    /// A new instance; KeyNotFoundException for an unknown name, FormatException (naming the type) for bad settings.
    std::unique_ptr<Base> Create(std::string_view name, const boost::json::value& settings) const {
        auto found = _factories.find(name);
        if (found == _factories.end()) {
            throw Commons::KeyNotFoundException("No type named '" + std::string(name) + "' is registered.");
        }
        try {
            return found->second(settings);
        } catch (const Commons::FormatException& error) {
            throw Commons::FormatException(std::string(name) + error.what());
        }
    }

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Zentor::Engine
