// Typed reads and writes of the configuration entries.
#pragma once

#include "foundation/data/configuration/ConfigItem.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/json/Json.h"

#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Zentor::Commons {

class ReadOnlyConfigHandler {
public:
    explicit ReadOnlyConfigHandler(std::shared_ptr<const IReadOnlyConfigRepository> repository);
    virtual ~ReadOnlyConfigHandler() = default;

    /// The record stored under T's own key, or T's default record when there is none.
    template <Config T>
    T Get() const {
        return Get<T>(std::string(T::ConfigKey), T{});
    }

    /// The record stored under key, or none.
    template <typename T>
    std::optional<T> Get(const std::string& key) const {
        auto value = FindValue(key);
        if (!value) {
            return std::nullopt;
        }
        return Json::FromValue<T>(*value);
    }

    /// The record stored under key, or defaultConfig. Members that the stored JSON lacks keep the values a
    /// default-constructed T has; collections in it replace the defaults whole.
    template <typename T>
    T Get(const std::string& key, T defaultConfig) const {
        auto stored = Get<T>(key);
        return stored ? std::move(*stored) : std::move(defaultConfig);
    }

protected:
    /// For handlers that answer from somewhere else than a repository.
    ReadOnlyConfigHandler() = default;

    /// The JSON stored under key; none when the key is absent or holds null.
    virtual std::optional<boost::json::value> FindValue(const std::string& key) const;

private:
    std::shared_ptr<const IReadOnlyConfigRepository> _repository;
};

class ConfigHandler : public ReadOnlyConfigHandler {
public:
    explicit ConfigHandler(std::shared_ptr<IConfigRepository> repository);

    /// Stores value under its own key.
    template <Config T>
    void Set(const T& value) {
        Set(std::string(T::ConfigKey), value);
    }

    /// Stores value under key, replacing what was there; the entry keeps the time it was first stored. A value that
    /// writes as null (an empty optional) removes the entry instead.
    template <typename T>
    void Set(const std::string& key, const T& value) {
        SetValue(key, Json::ToValue(value));
    }

    /// Removes the entry of key, so that reads fall back to the default record.
    void Remove(const std::string& key);

private:
    void SetValue(const std::string& key, boost::json::value value);

    std::shared_ptr<IConfigRepository> _configRepository;
};

}  // namespace Zentor::Commons
