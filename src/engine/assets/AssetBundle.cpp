/*
 * Opens bundles, checks their index and keeps a process-wide registry, so that opening a name
 * twice gives one shared object. Every way of opening goes through ReadIndex and then Register,
 * which either enters the new bundle or counts one more holder on the open one. Unload takes a
 * holder away, and the last one removes the name; a bundle released without that removes its own
 * entry in its destructor. The registry and the holder count are guarded by one lock, while the
 * cache of loaded objects has none and so belongs to the main thread.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

namespace Zentor::Engine {

namespace AssetBundleDetail {

/// Open bundles by name; the map holds no bundle alive. Bundles are opened and unloaded on the main thread, but the
/// last hold on one may go on a worker (an asynchronous load's), so every use takes the lock.
/// Map and lock are never destroyed: a bundle held by another static object is released at exit after them, and its
/// destructor still looks itself up here.
std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>>& OpenBundles() {
    static auto* bundles = new std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>>();
    return *bundles;
}

// The mutex is not recursive: a function that holds it must not call another one here that takes
// it.
std::mutex& OpenBundlesMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// The label is the file name alone, so "data/ui.bundle" is reported as "ui.bundle". It stands in
// for the bundle's name until the index has been read.
std::shared_ptr<BundleArchive> ReadArchive(const std::string& path) {
    std::string label = path.empty() ? std::string("(no file)") : std::filesystem::path(path).filename().string();
    return BundleArchive::Open(label, path);
}

}  // namespace AssetBundleDetail

std::string ReadAssetBytes(const AssetBundle& bundle, const AssetEntry& asset) {
    return bundle.ReadEntry(asset);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    return FromArchive(AssetBundleDetail::ReadArchive(path));
}

Commons::Task<std::shared_ptr<AssetBundle>> AssetBundle::OpenAsync(std::string path) {
    // The worker builds the whole bundle but leaves the registry alone; a failed read therefore
    // throws out of co_await before anything is registered.
    auto prepared = co_await Commons::RunOnWorker([path] {
        auto archive = AssetBundleDetail::ReadArchive(path);
        auto index = ReadIndex(*archive);
        return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(archive), std::move(index)));
    });
    co_return Register(std::move(prepared));
}

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::shared_ptr<BundleArchive> archive) {
    // Read in a statement of its own, because the next line moves archive away and the order in
    // which arguments are evaluated is not fixed.
    auto index = ReadIndex(*archive);
    return Register(std::shared_ptr<AssetBundle>(new AssetBundle(std::move(archive), std::move(index))));
}

BundleIndex AssetBundle::ReadIndex(const BundleArchive& archive) {
    BundleIndex index;
    try {
        index = Commons::Json::Deserialize<BundleIndex>(archive.Read(BundleIndex::EntryName));
    } catch (const BundleException&) {
        // Passed on as it is, since it names the bundle already; the handler below would wrap its
        // message a second time.
        throw;
    } catch (const std::exception& error) {
        throw BundleException(archive.Bundle(), std::string("has a damaged index: ") + error.what());
    }
    if (index.Name.empty()) {
        throw BundleException(archive.Bundle(), "has no name in its index.");
    }
    // Names must be unique because Find returns the first match and loaded objects are cached by
    // name. With two assets called "Icon", the second insert reports false and the bundle is
    // refused.
    std::set<std::string, std::less<>> names;
    for (const auto& asset : index.Assets) {
        if (asset.Name.empty() || !names.insert(asset.Name).second) {
            throw BundleException(index.Name,
                                  "lists an asset without a name, or one name twice: '" + asset.Name + "'.");
        }
        // Checked for each asset at opening, so a missing entry shows up here and not at some
        // later load.
        if (!archive.Contains(asset.Entry)) {
            throw BundleException(index.Name, "lists the asset '" + asset.Name + "' but does not hold it.");
        }
    }
    return index;
}

// Search and entry happen under one lock, so two opens of the same name cannot both register.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<AssetBundle> bundle) {
    std::lock_guard lock(AssetBundleDetail::OpenBundlesMutex());
    auto& open = AssetBundleDetail::OpenBundles();
    auto found = open.find(bundle->Name());
    if (found != open.end()) {
        if (auto existing = found->second.lock(); existing && !existing->_unloaded) {
            // The copy just read is dropped unused; whoever opened it shares the one that is open.
            bundle->_unloaded = true;
            // Two opens give a count of 2: the first Unload lowers it to 1 and leaves the bundle
            // open, the second closes it.
            ++existing->_holders;
            return existing;
        }
    }
    // Assignment also overwrites an expired entry whose bundle is still on its way through its
    // destructor.
    open[bundle->Name()] = bundle;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::FindOpen(std::string_view name) {
    std::lock_guard lock(AssetBundleDetail::OpenBundlesMutex());
    auto& open = AssetBundleDetail::OpenBundles();
    auto found = open.find(name);
    return found == open.end() ? nullptr : found->second.lock();
}

std::vector<std::string> AssetBundle::OpenBundleNames() {
    std::lock_guard lock(AssetBundleDetail::OpenBundlesMutex());
    std::vector<std::string> names;
    for (const auto& [name, bundle] : AssetBundleDetail::OpenBundles()) {
        // An entry can be expired for a moment, between the last release of a bundle and its
        // destructor taking the lock.
        if (!bundle.expired()) {
            names.push_back(name);
        }
    }
    return names;
}

AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive, BundleIndex index)
    : _archive(std::move(archive)), _index(std::move(index)) {}

// The entry is erased only if expired: a new bundle of the same name may have replaced it while
// this destructor waited for the lock, and that one must stay registered.
AssetBundle::~AssetBundle() {
    if (!_unloaded) {
        std::lock_guard lock(AssetBundleDetail::OpenBundlesMutex());
        auto& open = AssetBundleDetail::OpenBundles();
        auto found = open.find(_index.Name);
        if (found != open.end() && found->second.expired()) {
            open.erase(found);
        }
    }
}

// A linear search. The pointer leads into the bundle's own index, so it must not outlive the
// bundle.
const AssetEntry* AssetBundle::Find(std::string_view assetName) const {
    auto found = std::ranges::find(_index.Assets, assetName, &AssetEntry::Name);
    return found == _index.Assets.end() ? nullptr : &*found;
}

void AssetBundle::CheckOpen() const {
    if (_unloaded) {
        throw Commons::InvalidOperationException("The bundle '" + Name() + "' has been unloaded.");
    }
}

// An empty name is refused before the open check, so it gives ArgumentException on an unloaded
// bundle too. An unknown name is no error and gives null.
const AssetEntry* AssetBundle::Prepare(std::string_view assetName) const {
    if (assetName.empty()) {
        throw Commons::ArgumentException("assetName cannot be empty.", "assetName");
    }
    CheckOpen();
    return Find(assetName);
}

void AssetBundle::Damaged(const AssetEntry& asset, const std::exception& error) const {
    throw BundleException(Name(), "has a damaged asset '" + asset.Name + "': " + error.what());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    {
        std::lock_guard lock(AssetBundleDetail::OpenBundlesMutex());
        // Testing _unloaded first keeps surplus calls from lowering the count further. While other
        // holders remain the call ends here, and unloadAllLoadedObjects has no effect.
        if (_unloaded || --_holders > 0) {
            return;
        }
        _unloaded = true;
        auto& open = AssetBundleDetail::OpenBundles();
        auto found = open.find(_index.Name);
        if (found != open.end() && found->second.lock().get() == this) {
            open.erase(found);
        }
    }
    // Done after the lock is released, because dropping the objects can run their destructors.
    if (unloadAllLoadedObjects) {
        _loaded.clear();
    }
}

}  // namespace Zentor::Engine
