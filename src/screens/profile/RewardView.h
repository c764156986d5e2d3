// One reward of the level-up dialog: the resource's icon and how much of it the player got.
#pragma once

#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class IGameResourcesIconLoader;
class IResourceService;

class RewardView : public Engine::Component {
public:
    /// "_image", "_amountText", "_nameText" (shown in place of a missing icon; may be left out).
    static void Describe(Engine::Fields<RewardView>& fields);

    /// Takes the wallet and the icon loader from the service locator; without a registered loader the icons come
    /// from the built-in resources.
    void Initialize();
    /// Shows the quantity's amount and its resource's icon. For a resource whose icon isn't shipped the name stands
    /// in its place, or the id for a resource the catalogue doesn't know, rather than a blank square.
    void Set(const ResourceQuantity& quantity);

    /// The icon at that icon path; null when there is none.
    std::shared_ptr<Engine::Sprite> GetIcon(const std::string& path) const;

private:
    Engine::Handle<Engine::UiImage> _image;
    Engine::Handle<Engine::Label> _amountText;
    Engine::Handle<Engine::Label> _nameText;
    IResourceService* _resourceService = nullptr;
    const IGameResourcesIconLoader* _gameResourcesIconLoader = nullptr;
};

}  // namespace Zentor::Tidereach::Game
