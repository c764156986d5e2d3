// One open asset bundle as the game's loaders see it, the factory that opens bundle files, a dependency manifest, and
// the provider that turns a bundle name into a local file path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "foundation/tasks/Task.h"
#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach::Game {

/// An open engine bundle, and whether the loader has opened the bundles it depends on for it.
class EngineAssetBundle {
public:
    /// bundle must not be null.
    explicit EngineAssetBundle(std::shared_ptr<Engine::AssetBundle> bundle);

    /// False when the bundle is made; the loader sets it once the bundle's dependencies are open.
    bool HasLoadedDependencies = false;

    /// The named asset, null when the bundle has none of that type; ArgumentException ("assetName") for "".
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return _bundle->LoadAsset<T>(Commons::VerifyNotNullOrEmpty(assetName, "assetName"));
    }
    /// The asset and its named parts (the frames of a sprite sheet); empty when absent.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(const std::string& assetName) {
        return _bundle->LoadAssetWithSubAssets<T>(Commons::VerifyNotNullOrEmpty(assetName, "assetName"));
    }
    /// Completes with null, not an error, when the bundle has no such asset or it is of another type.
    template <class T>
    Commons::Task<std::shared_ptr<T>> LoadAssetAsync(const std::string& assetName) {
        Commons::VerifyNotNullOrEmpty(assetName, "assetName");
        return _bundle->LoadAssetAsync<T>(assetName);
    }
    /// Closes the bundle; with unloadAllLoadedObjects it also lets go of every object already loaded from it.
    void Unload(bool unloadAllLoadedObjects) { _bundle->Unload(unloadAllLoadedObjects); }

    const std::shared_ptr<Engine::AssetBundle>& Bundle() const { return _bundle; }

private:
    std::shared_ptr<Engine::AssetBundle> _bundle;
};

/// Opens bundle files. Tests put in their own to count or hold back openings.
class IAssetBundleFactory {
public:
    virtual ~IAssetBundleFactory() = default;
    /// Null when the file cannot be opened; ArgumentException ("bundlePath") for an empty path.
    virtual std::shared_ptr<EngineAssetBundle> CreateFromFile(const std::string& bundlePath) = 0;
    /// The same; the reading is done off the main thread and the task completes on it.
    virtual Commons::Task<std::shared_ptr<EngineAssetBundle>> CreateFromFileAsync(std::string bundlePath) = 0;

protected:
    IAssetBundleFactory() = default;
    IAssetBundleFactory(const IAssetBundleFactory&) = default;
    IAssetBundleFactory& operator=(const IAssetBundleFactory&) = default;
};

/// Opens bundle files with the engine. A missing, cut or damaged file is not an error here: it yields null and a
/// warning that says why, so that a loader records nothing for it and its caller can name the bundle.
class EngineAssetBundleFactory final : public IAssetBundleFactory {
public:
    std::shared_ptr<EngineAssetBundle> CreateFromFile(const std::string& bundlePath) override;
    Commons::Task<std::shared_ptr<EngineAssetBundle>> CreateFromFileAsync(std::string bundlePath) override;
};

/// Which bundles a bundle needs, as one manifest bundle records it.
class EngineAssetBundleManifest {
public:
    explicit EngineAssetBundleManifest(std::shared_ptr<const Engine::BundleManifest> manifest)
        : _manifest(std::move(manifest)) {}

    /// Direct and indirect, in the order they should be opened; none for a bundle the manifest does not list.
    std::vector<std::string> GetDependencies(const std::string& bundleName) const {
        return _manifest->GetAllDependencies(bundleName);
    }

private:
    std::shared_ptr<const Engine::BundleManifest> _manifest;
};

/// Turns an asset's name into the path of its local copy.
class IAssetPathProvider {
public:
    virtual ~IAssetPathProvider() = default;
    /// The local path; none when the name is unknown; the empty text for a known asset that is not on the device.
    virtual std::optional<std::string> GetPath(const std::string& assetId) const = 0;
    virtual std::vector<std::string> GetAllPaths() const = 0;

protected:
    IAssetPathProvider() = default;
    IAssetPathProvider(const IAssetPathProvider&) = default;
    IAssetPathProvider& operator=(const IAssetPathProvider&) = default;
};

}  // namespace Zentor::Tidereach::Game
