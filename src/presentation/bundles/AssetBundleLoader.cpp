/*
 * Opens asset bundles by name, blocking or as coroutines, and keeps the opened ones in
 * _loadedBundles so that later loads share them. Dependencies are looked up in the main manifests,
 * which are read from bundles of their own on first need and then kept. A load made for a caller
 * ends by counting references to the bundle and its listed dependencies; UnloadBundle takes the
 * same references away and closes what has none left. Coroutines interleave at their awaits, so
 * names in progress stand in sets that other loads poll. Nothing is locked: calls and resumed
 * loads must not run at the same time.
 */
#include "presentation/bundles/AssetBundleLoader.h"

#include <algorithm>
#include <chrono>

#include "foundation/text/StringExtensions.h"
#include "foundation/time/Clock.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace AssetBundleLoaderFile {

/// Takes a name out of a set when the scope ends, also when the scope ends with an error or a cancellation.
class SetEntryGuard {
public:
    // The set must outlive the guard. It holds a name once, so two guards on one name share the
    // entry and the first to end removes it.
    SetEntryGuard(std::set<std::string>& set, std::string name) : _set(&set), _name(std::move(name)) {
        _set->insert(_name);
    }
    SetEntryGuard(const SetEntryGuard&) = delete;
    SetEntryGuard& operator=(const SetEntryGuard&) = delete;
    ~SetEntryGuard() { _set->erase(_name); }

private:
    std::set<std::string>* _set;
    std::string _name;
};

/// Marks the main manifests' read under way for as long as the scope lives. However the scope ends (done, failed, or
/// its load cancelled when the screen that asked for it closed), the mark goes and the loads waiting on it go on:
/// the next of them reads again if the manifests are still missing.
class ManifestReadGuard {
public:
    explicit ManifestReadGuard(std::optional<Commons::TaskSource<>>& underWay) : _underWay(&underWay) {
        *_underWay = _read;
    }
    ManifestReadGuard(const ManifestReadGuard&) = delete;
    ManifestReadGuard& operator=(const ManifestReadGuard&) = delete;
    // The optional is cleared before the result is set: a waiter that resumed while it was still
    // filled would await the finished read again. The result says that the read ended, not that it
    // succeeded, so waiters look at _mainManifests themselves.
    ~ManifestReadGuard() {
        _underWay->reset();
        _read.TrySetResult();
    }

private:
    std::optional<Commons::TaskSource<>>* _underWay;
    Commons::TaskSource<> _read;
};

}  // namespace AssetBundleLoaderFile

using AssetBundleLoaderFile::ManifestReadGuard;
using AssetBundleLoaderFile::SetEntryGuard;

AssetBundleLoader::AssetBundleLoader(std::shared_ptr<const IAssetPathProvider> pathProvider,
                                     std::shared_ptr<IAssetBundleFactory> bundleFactory,
                                     std::vector<std::string> mainManifestNames)
    : _pathProvider(std::move(pathProvider)),
      _assetBundleFactory(std::move(bundleFactory)),
      _mainManifestNames(std::move(mainManifestNames)) {
    // The members are checked because the parameters have been moved from by now.
    if (!_pathProvider) {
        throw Commons::ArgumentNullException("pathProvider");
    }
    if (!_assetBundleFactory) {
        throw Commons::ArgumentNullException("bundleFactory");
    }
}

AssetBundleLoader::~AssetBundleLoader() {
    _lifetime.End();
}

std::shared_ptr<EngineAssetBundle> AssetBundleLoader::LoadBundle(const std::string& bundleName,
                                                                 bool loadBundleDependencies, bool fromDependencies) {
    Commons::VerifyNotNullOrEmpty(bundleName, "bundleName");
    auto bundle = GetLoadedBundle(bundleName);
    if (bundle) {
        if (loadBundleDependencies && !bundle->HasLoadedDependencies) {
            LoadBundleDependencies(bundleName);
            bundle->HasLoadedDependencies = true;
        }
    } else {
        bundle = LoadNewBundle(bundleName, loadBundleDependencies);
    }
    if (!bundle) {
        return nullptr;
    }
    // A dependency's load leaves the counting to the load that asked for it, since AddReferences
    // covers the listed dependencies too. A caller who loads one bundle twice adds its references
    // twice and has to unload it twice.
    if (!fromDependencies) {
        AddReferences(bundleName);
    }
    return bundle;
}

std::shared_ptr<EngineAssetBundle> AssetBundleLoader::GetLoadedBundle(const std::string& bundleName) const {
    auto found = _loadedBundles.find(bundleName);
    return found == _loadedBundles.end() ? nullptr : found->second;
}

std::string AssetBundleLoader::RequirePath(const std::string& bundleName) const {
    // A name the provider does not know has no path; the factory refuses the empty path with "bundlePath".
    return _pathProvider->GetPath(bundleName).value_or(std::string());
}

std::shared_ptr<EngineAssetBundle> AssetBundleLoader::LoadNewBundle(const std::string& bundleName,
                                                                    bool loadBundleDependencies) {
    auto bundle = _assetBundleFactory->CreateFromFile(RequirePath(bundleName));
    if (!bundle) {
        return nullptr;
    }
    // Listed before its dependencies open, so that a circle leading back here finds the bundle
    // instead of opening the file again.
    _loadedBundles[bundleName] = bundle;
    if (loadBundleDependencies) {
        LoadBundleDependencies(bundleName);
        bundle->HasLoadedDependencies = true;
    }
    return bundle;
}

// Not a coroutine itself: an empty name throws at the call, not when the task is awaited.
Commons::Task<std::shared_ptr<EngineAssetBundle>> AssetBundleLoader::LoadBundleAsync(std::string bundleName,
                                                                                     bool loadBundleDependencies,
                                                                                     bool fromDependencies) {
    Commons::VerifyNotNullOrEmpty(bundleName, "bundleName");
    return LoadBundleInChainAsync(std::move(bundleName), loadBundleDependencies, fromDependencies, {});
}

// The chain names the bundles whose dependencies are being opened on the way to this one,
// outermost first. Name and chain come by value because the coroutine may outlive the caller's
// arguments.
Commons::Task<std::shared_ptr<EngineAssetBundle>> AssetBundleLoader::LoadBundleInChainAsync(std::string bundleName,
                                                                                            bool loadBundleDependencies,
                                                                                            bool fromDependencies,
                                                                                            DependencyChain chain) {
    co_await WaitForBundleLoadingAsync(bundleName);
    // The wait may have ended by success, failure or deadline; this lookup decides whether to
    // share the bundle or to open the file here.
    auto bundle = GetLoadedBundle(bundleName);
    if (bundle && loadBundleDependencies && !bundle->HasLoadedDependencies) {
        co_await LoadBundleDependenciesAsync(bundleName, chain);
        bundle->HasLoadedDependencies = true;
    }
    if (!bundle) {
        bundle = co_await LoadNewBundleAsync(bundleName, loadBundleDependencies, std::move(chain));
    }
    if (!bundle) {
        co_return nullptr;
    }
    if (!fromDependencies) {
        AddReferences(bundleName);
    }
    co_return bundle;
}

Commons::Task<> AssetBundleLoader::WaitForBundleLoadingAsync(std::string bundleName) {
    co_await WaitWhileListedAsync(&_bundlesBeingLoaded, std::move(bundleName));
}

// Ends quietly at the deadline, so callers must look at the state again afterwards. The deadline
// also breaks circles: if A needs B and C, and these need each other, B's load can wait for C
// while C's waits for B, until time runs out and they go on.
Commons::Task<> AssetBundleLoader::WaitWhileListedAsync(const std::set<std::string>* listed, std::string bundleName) {
    auto deadline = Commons::Clock::Current().UtcTicks() +
                    static_cast<std::int64_t>(WaitForOpeningSeconds * Commons::Clock::TicksPerSecond);
    while (listed->contains(bundleName) && Commons::Clock::Current().UtcTicks() < deadline) {
        co_await Commons::Delay(std::chrono::milliseconds(WaitPollMilliseconds));
    }
}

Commons::Task<std::shared_ptr<EngineAssetBundle>> AssetBundleLoader::LoadNewBundleAsync(std::string bundleName,
                                                                                        bool loadBundleDependencies,
                                                                                        DependencyChain chain) {
    // Whatever way this ends, the name stops counting as being opened, so no later load waits for it in vain.
    SetEntryGuard opening(_bundlesBeingLoaded, bundleName);
    auto bundle = co_await _assetBundleFactory->CreateFromFileAsync(RequirePath(bundleName));
    if (auto existing = GetLoadedBundle(bundleName)) {
        // A blocking load opened the file meanwhile: that bundle is the one every caller already holds.
        if (bundle && bundle != existing) {
            bundle->Unload(false);
        }
        // Also taken when this opening gave null: the blocking load has succeeded, so this one
        // does too.
        bundle = existing;
    } else if (bundle) {
        _loadedBundles[bundleName] = bundle;
    }
    if (!bundle) {
        co_return nullptr;
    }
    // A bundle left by a blocking load may have its dependencies open already.
    if (loadBundleDependencies && !bundle->HasLoadedDependencies) {
        co_await LoadBundleDependenciesAsync(bundleName, std::move(chain));
        bundle->HasLoadedDependencies = true;
    }
    co_return bundle;
}

// Joins the lists of the main manifests without removing repeats. A name listed in two of them is
// referenced twice on loading and released twice on unloading, so the counts still balance. If the
// manifests are not read yet, they are read with blocking calls, also when a coroutine asks.
std::vector<std::string> AssetBundleLoader::GetDependencies(const std::string& bundleName) {
    ValidateMainManifest();
    std::vector<std::string> dependencies;
    for (const auto& manifest : *_mainManifests) {
        auto listed = manifest.GetDependencies(bundleName);
        dependencies.insert(dependencies.end(), listed.begin(), listed.end());
    }
    return dependencies;
}

// _resolvingDependencies stops circles. With A and B needing each other, loading A opens B, B's
// load finds A already in _loadedBundles and asks for its dependencies again, and that inner call
// returns at once because A is being resolved.
void AssetBundleLoader::LoadBundleDependencies(const std::string& bundleName) {
    if (_resolvingDependencies.contains(bundleName)) {
        return;
    }
    SetEntryGuard resolving(_resolvingDependencies, bundleName);
    for (const auto& dependency : GetDependencies(bundleName)) {
        if (dependency != bundleName) {
            LoadBundle(dependency, true, true);
        }
    }
}

Commons::Task<> AssetBundleLoader::LoadBundleDependenciesAsync(std::string bundleName, DependencyChain chain) {
    // Awaited first, so that GetDependencies later finds the manifests read and does not block.
    co_await ValidateMainManifestAsync();
    // Has to come before the wait below: a name in the chain is listed in _dependencyOpenings by
    // this very load, which would then wait for itself until the deadline.
    if (std::ranges::find(chain, bundleName) != chain.end()) {
        co_return;
    }
    if (_dependencyOpenings.contains(bundleName)) {
        // Another load is opening them: wait for it like for an opening file, then open what it did not (it failed,
        // or a circle across two loads kept it waiting past the deadline).
        co_await WaitWhileListedAsync(&_dependencyOpenings, bundleName);
        auto bundle = GetLoadedBundle(bundleName);
        if (bundle && bundle->HasLoadedDependencies) {
            co_return;
        }
    }
    SetEntryGuard opening(_dependencyOpenings, bundleName);
    co_await OpenDependenciesAsync(bundleName, std::move(chain));
    // Looked up again because the bundle may have been unloaded while its dependencies opened.
    if (auto bundle = GetLoadedBundle(bundleName)) {
        // Before the waiting loads look again.
        bundle->HasLoadedDependencies = true;
    }
}

Commons::Task<> AssetBundleLoader::OpenDependenciesAsync(std::string bundleName, DependencyChain chain) {
    // With the name added first, a bundle that lists itself is skipped below as well. For example,
    // B opened with chain [A] and listing A and C makes the chain [A, B] and starts C alone.
    chain.push_back(bundleName);
    // All started before any is awaited: the dependencies of one bundle open side by side.
    std::vector<Commons::Task<>> loads;
    for (const auto& dependency : GetDependencies(bundleName)) {
        if (std::ranges::find(chain, dependency) == chain.end()) {
            loads.push_back(LoadDependencyAsync(dependency, chain));
        }
    }
    co_await Commons::WhenAll(std::move(loads));
}

// Owns its name and chain, since the list that OpenDependenciesAsync walks is gone before the
// loads are awaited. The bundle itself is dropped here, so a dependency that yields null raises no
// error.
Commons::Task<> AssetBundleLoader::LoadDependencyAsync(std::string dependency, DependencyChain chain) {
    co_await LoadBundleInChainAsync(std::move(dependency), true, true, std::move(chain));
}

// Lowers the asked name but not the configured ones, so _mainManifestNames must be given in lower
// case to match.
bool AssetBundleLoader::IsMainManifestName(const std::string& bundleName) const {
    return std::ranges::find(_mainManifestNames, Commons::ToLowerAscii(bundleName)) != _mainManifestNames.end();
}

// Runs after the bundle may have been closed, and therefore uses the pointer just to tell the two
// failures apart. The bundle is checked first because without one the manifest is null as well.
EngineAssetBundleManifest AssetBundleLoader::ReadManifest(const std::string& manifestName,
                                                          const std::shared_ptr<EngineAssetBundle>& bundle,
                                                          std::shared_ptr<const Engine::BundleManifest> manifest) {
    if (!bundle) {
        throw Commons::ItemNotFoundException("The main manifest bundle '" + manifestName + "' could not be opened.");
    }
    if (!manifest) {
        throw Commons::ItemNotFoundException("The main manifest bundle '" + manifestName + "' holds no '" +
                                             std::string(Engine::BundleManifest::AssetName) + "'.");
    }
    return EngineAssetBundleManifest(std::move(manifest));
}

// Collects into a local list and stores it at the end, so a failure at the second of two manifests
// leaves _mainManifests empty and the next lookup starts over.
void AssetBundleLoader::ValidateMainManifest() {
    if (_mainManifests) {
        return;
    }
    std::vector<EngineAssetBundleManifest> manifests;
    for (const auto& name : _mainManifestNames) {
        // A manifest bundle that an asynchronous read holds open stays open for it.
        bool openedHere = GetLoadedBundle(name) == nullptr;
        // No dependencies and no references: either would call GetDependencies, which comes back
        // here while _mainManifests is still empty, without end.
        auto bundle = LoadBundle(name, false, true);
        std::shared_ptr<const Engine::BundleManifest> manifest;
        try {
            if (bundle) {
                manifest = bundle->LoadAsset<Engine::BundleManifest>(std::string(Engine::BundleManifest::AssetName));
            }
        } catch (...) {
            if (openedHere) {
                UnloadBundle(name, false);
            }
            throw;
        }
        // If the bundle could not be opened, UnloadBundle finds nothing under the name and
        // returns, and ReadManifest then reports the failure.
        if (openedHere) {
            UnloadBundle(name, false);
        }
        manifests.push_back(ReadManifest(name, bundle, std::move(manifest)));
    }
    _mainManifests = std::move(manifests);
}

Commons::Task<> AssetBundleLoader::ValidateMainManifestAsync() {
    while (!_mainManifests) {
        if (_mainManifestsRead) {
            // One read at a time: a second would share the manifest bundle and find it closed under it. When the
            // first fails, the next round reads again.
            auto underWay = *_mainManifestsRead;
            // Awaits through a copy of the source, because the guard empties the optional before
            // it wakes the waiters.
            co_await underWay.GetTask();
            continue;
        }
        // No await lies between the check above and this mark, so no other load can slip in and
        // start a second read. An error from the read goes to this caller; the waiters try for
        // themselves.
        ManifestReadGuard reading(_mainManifestsRead);
        co_await ReadMainManifestsAsync();
    }
}

Commons::Task<> AssetBundleLoader::ReadMainManifestsAsync() {
    std::vector<EngineAssetBundleManifest> manifests;
    for (const auto& name : _mainManifestNames) {
        // Asked before the load, because afterwards the bundle is listed either way and one opened
        // by somebody else would be closed here.
        bool openedHere = GetLoadedBundle(name) == nullptr;
        // With dependencies switched on, this load would reach ValidateMainManifestAsync and await
        // the very read it belongs to.
        auto bundle = co_await LoadBundleAsync(name, false, true);
        std::shared_ptr<const Engine::BundleManifest> manifest;
        try {
            if (bundle) {
                manifest = co_await bundle->LoadAssetAsync<Engine::BundleManifest>(
                    std::string(Engine::BundleManifest::AssetName));
            }
        } catch (...) {
            if (openedHere) {
                UnloadBundle(name, false);
            }
            throw;
        }
        if (openedHere) {
            UnloadBundle(name, false);
        }
        manifests.push_back(ReadManifest(name, bundle, std::move(manifest)));
    }
    // A blocking lookup may have read them meanwhile; the first complete set stays.
    if (!_mainManifests) {
        _mainManifests = std::move(manifests);
    }
}

// Counts the names the manifests list for this bundle without following those names' own lists.
// RemoveReferences must mirror it exactly, or bundles close too early or stay open.
void AssetBundleLoader::AddReferences(const std::string& bundleName) {
    _assetBundleReferenceCounter.Add(bundleName);
    for (const auto& dependency : GetDependencies(bundleName)) {
        _assetBundleReferenceCounter.Add(dependency);
    }
}

void AssetBundleLoader::RemoveReferences(const std::string& bundleName, const std::vector<std::string>& dependencies) {
    _assetBundleReferenceCounter.Subtract(bundleName);
    for (const auto& dependency : dependencies) {
        _assetBundleReferenceCounter.Subtract(dependency);
    }
}

// Meant to be called once for each load that counted references. A name that is not loaded is
// ignored and its counts stay untouched.
void AssetBundleLoader::UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    auto found = _loadedBundles.find(bundleName);
    if (found == _loadedBundles.end()) {
        return;
    }
    // Manifest bundles hold no references. This branch also has to come before GetDependencies,
    // since ValidateMainManifest closes its bundles through here before _mainManifests is set and
    // would otherwise start reading again.
    if (IsMainManifestName(bundleName)) {
        auto bundle = found->second;
        _loadedBundles.erase(found);
        bundle->Unload(unloadAllLoadedObjects);
        return;
    }
    auto dependencies = GetDependencies(bundleName);
    // All references go before the first check. If "ui" and "menu" are loaded once each and both
    // list "shared", unloading "ui" takes "shared" from 2 to 1, so "ui" closes and "shared" stays
    // open for "menu".
    RemoveReferences(bundleName, dependencies);
    CheckReferenceAndUnload(bundleName, unloadAllLoadedObjects);
    for (const auto& dependency : dependencies) {
        CheckReferenceAndUnload(dependency, unloadAllLoadedObjects);
    }
}

void AssetBundleLoader::CheckReferenceAndUnload(const std::string& bundleName, bool unloadAllLoadedObjects) {
    if (_assetBundleReferenceCounter.Get(bundleName) >= 1) {
        return;
    }
    // A dependency listed twice is closed at its first check and no longer found at the second.
    auto found = _loadedBundles.find(bundleName);
    if (found == _loadedBundles.end()) {
        return;
    }
    // The copied pointer keeps the bundle alive past the erase, and erasing first means that no
    // lookup can hand out a bundle that is being unloaded.
    auto bundle = found->second;
    _loadedBundles.erase(found);
    bundle->Unload(unloadAllLoadedObjects);
}

// Closes the bundles whatever their counts, then forgets the counts. A later UnloadBundle for one
// of them does nothing unless it has been loaded again. A load still waiting for its file is not
// stopped and lists its bundle afterwards.
void AssetBundleLoader::UnloadAllBundles(bool unloadAllLoadedObjects) {
    auto bundles = std::exchange(_loadedBundles, {});
    for (auto& [name, bundle] : bundles) {
        bundle->Unload(unloadAllLoadedObjects);
    }
    _assetBundleReferenceCounter.Clear();
}

// Passes on an empty optional for a name without a path, where RequirePath would turn it into an
// empty string.
std::optional<std::string> AssetBundleLoader::GetBundlePath(const std::string& bundleId) const {
    return _pathProvider->GetPath(bundleId);
}

void AssetBundleLoader::PrintReferences() const {
    _assetBundleReferenceCounter.PrintReferences(Log::Instance());
}

}  // namespace Zentor::Tidereach::Game
