// The built-in pictures and props that design data names by path: a resource's icon (its IconAssetPath) and the
// props that rooms and screens place.
#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

/// The icon of a resource, registered in the service locator so that tests can hand out their own pictures.
class IGameResourcesIconLoader {
public:
    virtual ~IGameResourcesIconLoader() = default;
    /// The sprite for a resource's IconAssetPath; null when the built-in resources hold none.
    virtual std::shared_ptr<Engine::Sprite> Load(const std::string& id) const = 0;
};

class GameResourcesIconLoader final : public IGameResourcesIconLoader {
public:
    static constexpr std::string_view IconsFolder = "UI/Icons/";

    /// "UI/Icons/" + id; null for the empty id.
    std::shared_ptr<Engine::Sprite> Load(const std::string& id) const override;
};

class IGameResourcesPropLoader {
public:
    virtual ~IGameResourcesPropLoader() = default;
    /// The prop's template; null when the built-in resources hold none.
    virtual std::shared_ptr<const Engine::Template> Load(const std::string& id) const = 0;
};

class GameResourcesPropLoader final : public IGameResourcesPropLoader {
public:
    static constexpr std::string_view PropsFolder = "Props/";

    /// "Props/" + id; null for the empty id.
    std::shared_ptr<const Engine::Template> Load(const std::string& id) const override;
};

}  // namespace Zentor::Tidereach::Game
