// Bundles: one file each, holding named, typed assets (pictures, templates, scenes, materials, meshes, manifests and
// described records) that other bundles may refer to.
//
// Opening reads and checks the whole file; a missing, cut or damaged file is a BundleException naming the bundle,
// never a crash. Loading an asset makes it once and hands the same object to every later load of it. The
// asynchronous forms read and decode on a worker and make the object (a texture, say) on the main thread, where they
// resume. Open bundles are known by name, so that a template in one bundle can refer to "other:Asset".
//
//     auto bundle = AssetBundle::Open(path);
//     auto icon = bundle->LoadAsset<Sprite>("Icon");           // null when absent or of another type
//     auto view = co_await bundle->LoadAssetAsync<Template>("ID_Character_Visual");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleIndex.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Engine {

namespace AssetBundleDetail {
/// One address per type, which works for types only declared here (typeid does not).
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace AssetBundleDetail

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    /// Opens the bundle file at path; BundleException when it is missing or damaged. When a bundle of its name is open
    /// already, that one is shared: every open is matched by an Unload, and the last one closes it.
    static std::shared_ptr<AssetBundle> Open(const std::string& path);
    /// The same, with the reading and checking on a worker; the task resumes on the main thread.
    static Commons::Task<std::shared_ptr<AssetBundle>> OpenAsync(std::string path);
    /// Opens a bundle from an archive already in memory.
    static std::shared_ptr<AssetBundle> FromArchive(std::shared_ptr<BundleArchive> archive);

    /// The open bundle of that name, or null.
    static std::shared_ptr<AssetBundle> FindOpen(std::string_view name);
    /// The names of every open bundle, sorted.
    static std::vector<std::string> OpenBundleNames();

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return _index.Name; }
    /// The bundles its assets refer to directly.
    const std::vector<std::string>& Dependencies() const { return _index.Dependencies; }
    const std::vector<AssetEntry>& Assets() const { return _index.Assets; }
    /// The asset of that name, or null.
    const AssetEntry* Find(std::string_view assetName) const;
    bool IsUnloaded() const { return _unloaded; }

    /// The named asset as T; null when the bundle has no such asset or it is of another type. ArgumentException
    /// ("assetName") for an empty name, BundleException when its bytes are damaged.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName);
    /// The asset and its named parts (the frames of a sprite sheet) after it; empty when absent.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(std::string_view assetName);
    /// LoadAsset with the reading and decoding on a worker; completes on the main thread, with null when absent or
    /// of another type.
    template <class T>
    Commons::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetName);

    /// Gives up one open; the last closes the bundle: it is no longer found by name and loads from it fail. The objects
    /// already loaded from it are shared; with unloadAllLoadedObjects the bundle also drops its own hold on them at
    /// once (without, they stay cached until the bundle object itself goes). Anything still using one keeps it valid.
    void Unload(bool unloadAllLoadedObjects);

    /// An entry's raw bytes (for loaders).
    std::string ReadEntry(const AssetEntry& asset) const { return _archive->Read(asset.Entry); }

    /// Keeps an object made for an asset, so that later loads of it find it.
    template <class T>
    void Remember(const std::string& assetName, std::shared_ptr<T> object);
    template <class T>
    std::shared_ptr<T> Remembered(const std::string& assetName) const;

private:
    AssetBundle(std::shared_ptr<BundleArchive> archive, BundleIndex index);
    static BundleIndex ReadIndex(const BundleArchive& archive);
    static std::shared_ptr<AssetBundle> Register(std::shared_ptr<AssetBundle> bundle);
    /// The asset to load, or null; checks the name and that the bundle is still open.
    const AssetEntry* Prepare(std::string_view assetName) const;
    void CheckOpen() const;
    [[noreturn]] void Damaged(const AssetEntry& asset, const std::exception& error) const;

    std::shared_ptr<BundleArchive> _archive;
    BundleIndex _index;
    std::map<std::pair<std::string, const void*>, std::shared_ptr<void>, std::less<>> _loaded;
    bool _unloaded = false;
    // How many opens share this bundle; guarded by the registry's lock.
    int _holders = 1;
};

template <class T>
void AssetBundle::Remember(const std::string& assetName, std::shared_ptr<T> object) {
    _loaded[{assetName, AssetBundleDetail::TypeKey<T>()}] = std::move(object);
}

template <class T>
std::shared_ptr<T> AssetBundle::Remembered(const std::string& assetName) const {
    auto found = _loaded.find(std::pair<std::string, const void*>{assetName, AssetBundleDetail::TypeKey<T>()});
    return found == _loaded.end() ? nullptr : std::static_pointer_cast<T>(found->second);
}

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view assetName) {
    const auto* asset = Prepare(assetName);
    if (!asset || !AssetLoader<T>::Accepts(*asset)) {
        return nullptr;
    }
    if (auto known = Remembered<T>(asset->Name)) {
        return known;
    }
    std::shared_ptr<T> made;
    try {
        made = AssetLoader<T>::Finish(*this, *asset, AssetLoader<T>::Decode(*this, *asset));
    } catch (const BundleException&) {
        throw;
    } catch (const std::exception& error) {
        Damaged(*asset, error);
    }
    Remember<T>(asset->Name, made);
    return made;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetBundle::LoadAssetWithSubAssets(std::string_view assetName) {
    std::vector<std::shared_ptr<T>> all;
    auto main = LoadAsset<T>(assetName);
    if (!main) {
        return all;
    }
    all.push_back(main);
    if constexpr (requires(AssetBundle& bundle, const AssetEntry& entry) {
                      AssetLoader<T>::SubAssets(bundle, entry, main);
                  }) {
        const auto* asset = Find(assetName);
        try {
            for (auto& part : AssetLoader<T>::SubAssets(*this, *asset, main)) {
                all.push_back(std::move(part));
            }
        } catch (const std::exception& error) {
            Damaged(*asset, error);
        }
    }
    return all;
}

template <class T>
Commons::Task<std::shared_ptr<T>> AssetBundle::LoadAssetAsync(std::string assetName) {
    auto self = shared_from_this();
    const auto* found = Prepare(assetName);
    if (!found || !AssetLoader<T>::Accepts(*found)) {
        co_return nullptr;
    }
    if (auto known = Remembered<T>(found->Name)) {
        co_return known;
    }
    AssetEntry asset = *found;
    auto decoded = co_await Commons::RunOnWorker([self, asset] {
        try {
            return AssetLoader<T>::Decode(*self, asset);
        } catch (const BundleException&) {
            throw;
        } catch (const std::exception& error) {
            self->Damaged(asset, error);
        }
    });
    CheckOpen();
    if (auto known = Remembered<T>(asset.Name)) {
        co_return known;  // a blocking load made it meanwhile
    }
    std::shared_ptr<T> made;
    try {
        made = AssetLoader<T>::Finish(*this, asset, std::move(decoded));
    } catch (const BundleException&) {
        throw;
    } catch (const std::exception& error) {
        Damaged(asset, error);
    }
    Remember<T>(asset.Name, made);
    co_return made;
}

}  // namespace Zentor::Engine
