// The one entry through which the game loads assets out of bundles: the asset named A, of type T, from the bundle
// named B. Every load counts one reference to B and to each of its dependencies (see AssetBundleLoader); only
// UnloadBundle gives them back.
//
//     auto& bundles = Commons::ServiceLocator<IAssetBundleService>::Service();
//     auto banner = bundles.GetAssetFromBundle<Engine::Sprite>(campaign.AssetsId, "Main_Screen_Banner");
//     auto view = co_await bundles.GetAssetFromBundleAsync<Engine::Template>("ember3d", "ID_Character_Visual");
//
// A bundle whose file cannot be opened is an ItemNotFoundException naming it; a bundle without the asset gives null.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/errors/Exceptions.h"
#include "foundation/lifetime/Lifetime.h"
#include "presentation/bundles/AssetBundleLoader.h"

namespace Zentor::Tidereach::Game {

class AssetBundleService {
public:
    explicit AssetBundleService(std::shared_ptr<AssetBundleLoader> assetBundleLoader);

    /// The open bundle, with its dependencies open when asked for.
    std::shared_ptr<EngineAssetBundle> LoadBundle(const std::string& bundleName, bool loadBundleDependencies = true);

    /// Null when the bundle holds no asset of that name and type. The asset name is checked first.
    template <class T>
    std::shared_ptr<T> GetAssetFromBundle(const std::string& bundleName, const std::string& assetName,
                                          bool loadBundleDependencies = true) {
        CheckNames(bundleName, assetName);
        return LoadBundle(bundleName, loadBundleDependencies)->LoadAsset<T>(assetName);
    }
    /// The asset and its named parts (one sprite a frame of a sheet); empty when absent.
    template <class T>
    std::vector<std::shared_ptr<T>> GetAssetFromBundleWithSubAssets(const std::string& bundleName,
                                                                    const std::string& assetName,
                                                                    bool loadBundleDependencies = true) {
        CheckNames(bundleName, assetName);
        return LoadBundle(bundleName, loadBundleDependencies)->LoadAssetWithSubAssets<T>(assetName);
    }
    /// Bad names fault the task at once, before anything is opened.
    template <class T>
    Commons::Task<std::shared_ptr<T>> GetAssetFromBundleAsync(std::string bundleName, std::string assetName,
                                                              bool loadBundleDependencies = true) {
        CheckNames(bundleName, assetName);
        auto bundle = co_await _assetBundleLoader->LoadBundleAsync(bundleName, loadBundleDependencies, false);
        if (!bundle) {
            ThrowNotOpened(bundleName);
        }
        co_return co_await bundle->template LoadAssetAsync<T>(assetName);
    }

    void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects = true);
    void UnloadAllBundles(bool unloadAllLoadedObjects = true);
    std::optional<std::string> GetBundlePath(const std::string& bundleId) const;
    void PrintReferences() const;

    AssetBundleLoader& Loader() { return *_assetBundleLoader; }
    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    static void CheckNames(const std::string& bundleName, const std::string& assetName);
    [[noreturn]] static void ThrowNotOpened(const std::string& bundleName);

    std::shared_ptr<AssetBundleLoader> _assetBundleLoader;
    Commons::Lifetime _lifetime;
};

/// What callers look the service up by.
using IAssetBundleService = AssetBundleService;

}  // namespace Zentor::Tidereach::Game
