// One entry of a reward or price list: an icon and a text, taken from a pool and given back to it.
#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "shell/pools/SceneObjectPool.h"

#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class ResourceItem : public Engine::Component, public IPoolable {
public:
    /// "_icon", "_text".
    static void Describe(Engine::Fields<ResourceItem>& fields);

    /// Shows the icon with that sprite; the text is left as it is when none is given.
    void Set(std::shared_ptr<Engine::Sprite> iconSprite, const std::optional<std::string>& info);

    /// Back in the pool the item forgets what it showed.
    void OnReturnedToPool() override;

private:
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::Label> _text;
};

}  // namespace Zentor::Tidereach::Game
