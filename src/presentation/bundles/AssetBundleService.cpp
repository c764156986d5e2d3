/*
 * Passes each call on to the shared loader, which holds the open bundles and their counts. The one
 * thing added on the way is that a null bundle becomes an exception, so callers can use the result
 * of a load without testing it.
 */
#include "presentation/bundles/AssetBundleService.h"

#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach::Game {

AssetBundleService::AssetBundleService(std::shared_ptr<AssetBundleLoader> assetBundleLoader)
    : _assetBundleLoader(std::move(assetBundleLoader)) {
    // Checked once here, because every other method dereferences the pointer without a test.
    if (!_assetBundleLoader) {
        throw Commons::ArgumentNullException("assetBundleLoader");
    }
}

std::shared_ptr<EngineAssetBundle> AssetBundleService::LoadBundle(const std::string& bundleName,
                                                                  bool loadBundleDependencies) {
    // The false marks an outside load, which is counted and which UnloadBundle later gives back.
    auto bundle = _assetBundleLoader->LoadBundle(bundleName, loadBundleDependencies, false);
    // A failed load counted nothing, so the caller has nothing to unload after this exception.
    if (!bundle) {
        ThrowNotOpened(bundleName);
    }
    return bundle;
}

void AssetBundleService::CheckNames(const std::string& bundleName, const std::string& assetName) {
    Commons::VerifyNotNullOrEmpty(assetName, "assetName");
    Commons::VerifyNotNullOrEmpty(bundleName, "bundleName");
}

// Shared by the blocking load and the asynchronous template in the header, so both report the same
// error.
void AssetBundleService::ThrowNotOpened(const std::string& bundleName) {
    throw Commons::ItemNotFoundException("The asset bundle '" + bundleName + "' could not be opened.");
}

void AssetBundleService::UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    _assetBundleLoader->UnloadBundle(bundleName, unloadAllLoadedObjects);
}

void AssetBundleService::UnloadAllBundles(bool unloadAllLoadedObjects) {
    _assetBundleLoader->UnloadAllBundles(unloadAllLoadedObjects);
}

std::optional<std::string> AssetBundleService::GetBundlePath(const std::string& bundleId) const {
    return _assetBundleLoader->GetBundlePath(bundleId);
}

void AssetBundleService::PrintReferences() const {
    _assetBundleLoader->PrintReferences();
}

}  // namespace Zentor::Tidereach::Game
