/*
 * Sets up the item pools for one visit of the hub and takes them down again. Each pool depends on
 * its template being set, so a scene that lacks one goes without that pool and keeps the others.
 * Hero items and gacha results share one assets object, which their setup callbacks hold by shared
 * pointer and which Initialize fills as its last step.
 */
#include "screens/main/MainSceneListItemPoolInitializer.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/widgets/HeroAbilityContainers.h"
#include "screens/gacha/GachaResultLootPresenter.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/shop/ShopItemView.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/toasts/TextMessage.h"

namespace Zentor::Tidereach::Game {

void MainSceneListItemPoolInitializer::Describe(Engine::Fields<MainSceneListItemPoolInitializer>& fields) {
    fields.Add("_textMessageTemplate", &MainSceneListItemPoolInitializer::_textMessageTemplate)
        .Add("_itemTemplate", &MainSceneListItemPoolInitializer::_itemTemplate)
        .Add("_itemBackground", &MainSceneListItemPoolInitializer::_itemBackground)
        .Add("_progressBarBackground", &MainSceneListItemPoolInitializer::_progressBarBackground)
        .Add("_shopItemViewTemplate", &MainSceneListItemPoolInitializer::_shopItemViewTemplate)
        .Add("_gachaResultLootPresenterTemplate", &MainSceneListItemPoolInitializer::_gachaResultLootPresenterTemplate);
}

void MainSceneListItemPoolInitializer::Initialize() {
    auto& pools = Commons::ServiceLocator<SceneObjectPoolService>::Service();
    // The hero items paint their portraits through the one icon loader of the game.
    if (!Commons::ServiceLocator<ICharacterIconLoader>::TryService() &&
        Commons::ServiceLocator<IAssetBundleService>::TryService()) {
        // Registered only when no loader exists yet and asset bundles are available. Terminate
        // leaves it in place, so a later visit finds it and does not replace it.
        Commons::ServiceLocator<ICharacterIconLoader>::SetService(std::make_shared<CharacterIconLoader>());
    }
    if (_itemTemplate) {
        std::shared_ptr<const HeroCollectionListItemAssets> assets = _itemAssets;
        // The callback captures a shared pointer of its own, not this component, so the assets
        // live as long as the pool needs them.
        pools.AddPool<HeroCollectionListItem>(_itemTemplate.Shared(), {}, HeroItemsMadeUpFront,
                                              [assets](HeroCollectionListItem& item) { item.Initialize(assets); });
    }
    if (_shopItemViewTemplate) {
        pools.AddPool<ShopItemView>(_shopItemViewTemplate.Shared());
    }
    if (_gachaResultLootPresenterTemplate) {
        std::shared_ptr<const HeroCollectionListItemAssets> assets = _itemAssets;
        // The 0 asks for no results in advance, unlike the hero items above, which start with
        // five.
        pools.AddPool<GachaResultLootPresenter>(
            _gachaResultLootPresenterTemplate.Shared(), {}, 0,
            [assets](GachaResultLootPresenter& result) { result.Initialize(assets); });
    }
    if (_textMessageTemplate) {
        pools.AddPool<TextMessage>(_textMessageTemplate.Shared());
    }
    // The hero screen and the ability upgrade dialog fill their ability containers from these. Without the views'
    // templates the hub still opens; only those screens fail.
    try {
        // Only a missing item is tolerated here; an exception of another type leaves Initialize
        // before the assets are filled.
        RegisterHeroAbilityViewPools(pools);
    } catch (const Commons::ItemNotFoundException& error) {
        Log::Instance().Warning(std::string("#MainScene# No pools of ability views: ") + error.what());
    }
    // Fills the very object that the callbacks above captured, so it must not be swapped for a new
    // one here. A picture that is not set is passed as null.
    _itemAssets->Initialize(_itemBackground ? _itemBackground.Shared() : nullptr,
                            _progressBarBackground ? _progressBarBackground.Shared() : nullptr);
}

// The pool service may already be gone when the scene ends, hence TryService. The ability view
// pools are left alone because the battle shares them.
void MainSceneListItemPoolInitializer::Terminate() {
    if (auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService()) {
        pools->RemovePool<HeroCollectionListItem>();
        pools->RemovePool<ShopItemView>();
        pools->RemovePool<GachaResultLootPresenter>();
        pools->RemovePool<TextMessage>();
    }
}

}  // namespace Zentor::Tidereach::Game
