// The pools of the hub's repeated item views. The hub's screens never make those views themselves: they take them
// from the pools registered here when the main scene starts, and give them back. The scene's end removes the pools;
// an item given back after that (a screen that closes after its scene) is destroyed by the pool service.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "screens/herocollection/HeroCollectionListItemAssets.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class MainSceneListItemPoolInitializer : public Engine::Component {
public:
    /// "_textMessageTemplate", "_itemTemplate" (the hero item), "_itemBackground" and "_progressBarBackground" (the
    /// pictures that the hero items tint in each hero colour), "_shopItemViewTemplate" (the merchant's offers),
    /// "_gachaResultLootPresenterTemplate" (what a gacha pull gave). The ability views are no field here: their
    /// pools, shared with the battle, come from the built-in templates (RegisterHeroAbilityViewPools).
    static void Describe(Engine::Fields<MainSceneListItemPoolInitializer>& fields);

    /// Registers the pools; those that exist already stay as they are.
    void Initialize();
    /// Removes the pools that belong to one visit of the hub.
    void Terminate();

    /// What hero items, requirement icons and gacha results colour themselves with.
    const std::shared_ptr<HeroCollectionListItemAssets>& GetHeroCollectionListItemAssets() const { return _itemAssets; }

    static constexpr int HeroItemsMadeUpFront = 5;

private:
    Engine::AssetRef<Engine::Template> _textMessageTemplate;
    Engine::AssetRef<Engine::Template> _itemTemplate;
    Engine::AssetRef<Engine::Sprite> _itemBackground;
    Engine::AssetRef<Engine::Sprite> _progressBarBackground;
    Engine::AssetRef<Engine::Template> _shopItemViewTemplate;
    Engine::AssetRef<Engine::Template> _gachaResultLootPresenterTemplate;
    std::shared_ptr<HeroCollectionListItemAssets> _itemAssets = std::make_shared<HeroCollectionListItemAssets>();
};

}  // namespace Zentor::Tidereach::Game
