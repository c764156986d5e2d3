// One built-in asset at a fixed path.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"

namespace Zentor::Tidereach::Game {

/// Loads one built-in asset from a fixed path; null when the resources hold none there.
template <class T>
class ResourceLoader {
public:
    explicit ResourceLoader(std::string path) : _path(std::move(path)) {}
    virtual ~ResourceLoader() = default;
    ResourceLoader(const ResourceLoader&) = default;
    ResourceLoader& operator=(const ResourceLoader&) = default;

    virtual std::shared_ptr<T> Load() const { return Engine::Resources::Load<T>(_path); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace Zentor::Tidereach::Game
