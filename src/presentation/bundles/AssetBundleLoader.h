// The open bundles of one loader: each bundle is opened once and the same object handed to every later request, the
// bundles it depends on are opened on request, and references are counted per bundle name so that a bundle, and every
// dependency nothing else still needs, closes when its last user lets it go.
//
// Each outside load of bundle B adds 1 to B's count and 1 to every bundle the main manifests list as a dependency of
// B (once per manifest that lists it), whether or not the dependencies are opened; each outside unload of B takes
// exactly that back. Loads made for another bundle (fromDependencies) count nothing.
//
// A bundle whose file can't be opened (missing, damaged, not yet downloaded) is neither kept open nor counted, and
// neither are its dependencies: the load answers null and leaves no trace, so that PrintReferences shows only what
// is really open, and the next load tries the file again, which by then may be on the device.
//
// Main thread only: the asynchronous forms resume on the main thread, so the state needs no lock.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"
#include "presentation/bundles/AssetBundleReferenceCounter.h"
#include "presentation/bundles/EngineAssetBundle.h"

namespace Zentor::Tidereach::Game {

class AssetBundleLoader {
public:
    /// How long an asynchronous load waits for another one that is opening the same bundle, and how often it looks.
    static constexpr double WaitForOpeningSeconds = 30.0;
    static constexpr int WaitPollMilliseconds = 16;

    AssetBundleLoader(std::shared_ptr<const IAssetPathProvider> pathProvider,
                      std::shared_ptr<IAssetBundleFactory> bundleFactory, std::vector<std::string> mainManifestNames);
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;
    ~AssetBundleLoader();

    /// The open bundle, opening it when needed; null when its file cannot be opened (nothing is then recorded or
    /// counted). ArgumentException ("bundleName") for an empty name, ("bundlePath") for a name without a path.
    std::shared_ptr<EngineAssetBundle> LoadBundle(const std::string& bundleName, bool loadBundleDependencies,
                                                  bool fromDependencies);
    /// The same without blocking; a load of a bundle whose opening is under way waits for it rather than open the
    /// file again. Errors fault the task.
    Commons::Task<std::shared_ptr<EngineAssetBundle>> LoadBundleAsync(std::string bundleName,
                                                                      bool loadBundleDependencies,
                                                                      bool fromDependencies);
    /// Gives back one outside load; closes the bundle and its dependencies whose counts reach 0. Nothing happens for
    /// a bundle that is not open.
    void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
    /// Closes every bundle and forgets every count; the manifests already read stay.
    void UnloadAllBundles(bool unloadAllLoadedObjects);
    std::optional<std::string> GetBundlePath(const std::string& bundleId) const;
    void PrintReferences() const;

    int ReferenceCount(const std::string& bundleName) const { return _assetBundleReferenceCounter.Get(bundleName); }
    bool IsOpen(const std::string& bundleName) const { return _loadedBundles.contains(bundleName); }
    bool IsBeingLoaded(const std::string& bundleName) const { return _bundlesBeingLoaded.contains(bundleName); }

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    std::shared_ptr<EngineAssetBundle> GetLoadedBundle(const std::string& bundleName) const;
    std::shared_ptr<EngineAssetBundle> LoadNewBundle(const std::string& bundleName, bool loadBundleDependencies);
    // The chain is the bundles whose dependencies this load is opening on behalf of, outermost first: a name in it
    // is a circle in the manifest, which is neither waited for nor opened again.
    using DependencyChain = std::vector<std::string>;
    Commons::Task<std::shared_ptr<EngineAssetBundle>> LoadBundleInChainAsync(std::string bundleName,
                                                                             bool loadBundleDependencies,
                                                                             bool fromDependencies,
                                                                             DependencyChain chain);
    Commons::Task<std::shared_ptr<EngineAssetBundle>> LoadNewBundleAsync(std::string bundleName,
                                                                         bool loadBundleDependencies,
                                                                         DependencyChain chain);
    Commons::Task<> WaitForBundleLoadingAsync(std::string bundleName);
    // Polls until the name leaves the set or the deadline passes; the set is the loader's own, which outlives the
    // wait (the loader's lifetime ends first).
    Commons::Task<> WaitWhileListedAsync(const std::set<std::string>* listed, std::string bundleName);
    std::string RequirePath(const std::string& bundleName) const;

    std::vector<std::string> GetDependencies(const std::string& bundleName);
    void LoadBundleDependencies(const std::string& bundleName);
    Commons::Task<> LoadBundleDependenciesAsync(std::string bundleName, DependencyChain chain);
    Commons::Task<> OpenDependenciesAsync(std::string bundleName, DependencyChain chain);
    Commons::Task<> LoadDependencyAsync(std::string dependency, DependencyChain chain);
    void ValidateMainManifest();
    Commons::Task<> ValidateMainManifestAsync();
    Commons::Task<> ReadMainManifestsAsync();
    EngineAssetBundleManifest ReadManifest(const std::string& manifestName,
                                           const std::shared_ptr<EngineAssetBundle>& bundle,
                                           std::shared_ptr<const Engine::BundleManifest> manifest);
    bool IsMainManifestName(const std::string& bundleName) const;

    void AddReferences(const std::string& bundleName);
    void RemoveReferences(const std::string& bundleName, const std::vector<std::string>& dependencies);
    void CheckReferenceAndUnload(const std::string& bundleName, bool unloadAllLoadedObjects);

    std::map<std::string, std::shared_ptr<EngineAssetBundle>> _loadedBundles;
    std::set<std::string> _bundlesBeingLoaded;
    // Bundles whose dependencies are being opened now: a manifest with a circle must not make a load go round it.
    std::set<std::string> _resolvingDependencies;
    // Asynchronous openings of a bundle's dependencies under way: a second load of that bundle waits for the first
    // rather than report the bundle ready while its dependencies are still closed.
    std::set<std::string> _dependencyOpenings;
    std::shared_ptr<const IAssetPathProvider> _pathProvider;
    std::shared_ptr<IAssetBundleFactory> _assetBundleFactory;
    std::vector<std::string> _mainManifestNames;
    // Stored only once every manifest is read, so that no lookup ever meets a missing one; read again after a failure.
    std::optional<std::vector<EngineAssetBundleManifest>> _mainManifests;
    // The asynchronous read under way, which later asynchronous lookups wait for instead of reading beside it.
    std::optional<Commons::TaskSource<>> _mainManifestsRead;
    AssetBundleReferenceCounter _assetBundleReferenceCounter;
    // Last, so that it ends first: no load in flight resumes into a loader being destroyed.
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
