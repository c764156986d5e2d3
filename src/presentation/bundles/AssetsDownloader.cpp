#include "presentation/bundles/AssetsDownloader.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/lantern/LanternService.h"
#include "foundation/io/WholeFile.h"
#include "foundation/json/Json.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace AssetsDownloaderFile {

constexpr const char* HeroesPrefix = "characters--heroes--";
constexpr const char* ResourcesPrefix = "resources--";

const char* ErrorCodeName(Nimbus::Assets::ErrorCode code) {
    switch (code) {
        case Nimbus::Assets::ErrorCode::ErrorAssetNotFound:
            return "ErrorAssetNotFound";
        case Nimbus::Assets::ErrorCode::ErrorOther:
            return "ErrorOther";
    }
    return "Unknown";
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace AssetsDownloaderFile

void AssetPathIndex::Set(const std::string& name, std::string path) {
    auto found = _positions.find(name);
    if (found != _positions.end()) {
        _entries[found->second].second = std::move(path);
        return;
    }
    _positions.emplace(name, _entries.size());
    _entries.emplace_back(name, std::move(path));
}

void AssetPathIndex::Clear() {
    _entries.clear();
    _positions.clear();
}

std::optional<std::string> AssetPathIndex::Find(const std::string& name) const {
    auto found = _positions.find(name);
    if (found == _positions.end()) {
        return std::nullopt;
    }
    return _entries[found->second].second;
}

LanternAssetMetadataProvider::LanternAssetMetadataProvider(std::shared_ptr<ILanternService> lanternService, ILog* log)
    : _lanternService(std::move(lanternService)), _log(log != nullptr ? log : &Log::Instance()) {}

Nimbus::Assets& LanternAssetMetadataProvider::Assets() const {
    auto* assets = _lanternService ? _lanternService->LanternAssets().get() : nullptr;
    if (assets == nullptr) {
        throw LanternRequestException("Lantern load assets metadata failed: there is no remote-service session.");
    }
    return *assets;
}

Commons::Task<std::vector<AssetMetadata>> LanternAssetMetadataProvider::GetAll() {
    return Get({});
}

Commons::Task<std::vector<AssetMetadata>> LanternAssetMetadataProvider::Get(std::vector<std::string> names) {
    auto& assets = Assets();
    Commons::TaskSource<std::map<std::string, Nimbus::Assets::Info>> done;
    assets.LoadMetadata(
        names,
        [done](std::map<std::string, Nimbus::Assets::Info> infos) mutable { done.TrySetResult(std::move(infos)); },
        [done](std::vector<std::string>, std::vector<std::string>, Nimbus::Assets::ErrorCode,
               std::string message) mutable {
            // Ends the wait with the error, so that the sync can go on instead of waiting for ever.
            done.TrySetException(
                std::make_exception_ptr(LanternRequestException("Lantern load assets metadata failed: " + message)));
        });
    auto infos = co_await done.GetTask();
    std::vector<AssetMetadata> assetsMetadata;
    for (const auto& [name, info] : infos) {
        try {
            assetsMetadata.push_back(CreateAssetMetadata(info));
        } catch (const std::exception& error) {
            // One asset the device can't account for must not cost the sync every other one.
            _log->Error("Lantern asset '" + name + "' is left out of the sync: " + error.what());
        }
    }
    co_return assetsMetadata;
}

AssetMetadata LanternAssetMetadataProvider::CreateAssetMetadata(const Nimbus::Assets::Info& info) const {
    auto& assets = Assets();
    AssetMetadata metadata;
    metadata.Name = info.Name();
    metadata.Hash = info.Hash();
    metadata.IsCached = metadata.Hash == assets.GetChecksum(metadata.Name);
    auto local = assets.Get(metadata.Name);
    if (!local.empty()) {
        metadata.LocalPath = std::move(local);
    }
    metadata.Size = info.Size();
    metadata.Url = info.CdnUrl();
    return metadata;
}

LanternAssetsDownloader::LanternAssetsDownloader(std::shared_ptr<ILanternService> lanternService, ILog* log,
                                                 std::filesystem::path lastIndexFile)
    : _lanternService(std::move(lanternService)),
      _log(log != nullptr ? log : &Log::Instance()),
      _lastIndexFile(std::move(lastIndexFile)),
      _assetMetadataProvider(_lanternService, _log) {}

LanternAssetsDownloader::~LanternAssetsDownloader() {
    _lifetime.End();
}

Nimbus::Assets* LanternAssetsDownloader::Assets() const {
    return _lanternService ? _lanternService->LanternAssets().get() : nullptr;
}

Commons::Task<> LanternAssetsDownloader::SyncRemoteAssetsAsync() {
    const auto sync = ++_sync;
    _isSyncing.store(true, std::memory_order_release);
    bool complete = false;
    try {
        co_await CleanupCacheAsync();
        if (sync == _sync) {
            complete = co_await DownloadAndIndexAsync(sync);
        }
    } catch (...) {
        // Whatever went wrong, the sync ends: a start waits for that end.
        _log->Error("Lantern assets sync failed: " + AssetsDownloaderFile::Describe(std::current_exception()));
    }
    if (sync != _sync) {
        if (!complete || !IsSyncing()) {
            co_return;  // a newer sync has taken over, and it tells of the end
        }
        // This older sync brought everything while the newer one is still on its way: it tells the end, and the
        // newer one, finding the number changed, ends quietly.
        ++_sync;
    }
    _lastSyncFailed = !complete;
    // Not syncing before the end is told: whoever starts waiting at the moment of the end report must not read a
    // sync still running and wait for a report that has already gone by.
    _isSyncing.store(false, std::memory_order_release);
    _isSyncDone = true;
    OnDownloading.Raise(1.0, 1.0);
}

Commons::Task<> LanternAssetsDownloader::CleanupCacheAsync() {
    auto* assets = Assets();
    if (assets == nullptr) {
        _log->Error("Lantern assets cleanup failed: there is no remote-service session.");
        co_return;
    }
    Commons::TaskSource<> done;
    auto* log = _log;
    auto alive = _lifetime.Ref();
    assets->RemoveObsoleteAssets(
        [done, log, alive](std::vector<std::string> removed) mutable {
            if (alive.IsAlive()) {
                log->Info(fmt::format("Lantern assets cleanup done. {0} files removed.", removed.size()));
            }
            done.TrySetResult();
        },
        [done, log, alive](Nimbus::Assets::ErrorCode code, std::string message) mutable {
            if (alive.IsAlive()) {
                log->Info(std::string("Lantern assets cleanup failed: ") + AssetsDownloaderFile::ErrorCodeName(code) +
                          ", " + message);
            }
            done.TrySetResult();
        });
    co_await done.GetTask();
}

Commons::Task<> LanternAssetsDownloader::DownloadAssetsAsync(std::vector<std::string> /*assetIds*/) {
    const auto sync = _sync;
    const bool complete = co_await DownloadAndIndexAsync(sync);
    if (sync == _sync) {
        _lastSyncFailed = !complete;
        OnDownloading.Raise(1.0, 1.0);
    }
}

Commons::Task<bool> LanternAssetsDownloader::DownloadAndIndexAsync(std::uint64_t sync) {
    std::vector<AssetMetadata> metadata;
    std::exception_ptr failure;
    try {
        metadata = co_await _assetMetadataProvider.GetAll();
    } catch (...) {
        failure = std::current_exception();
    }
    if (sync != _sync) {
        co_return false;
    }
    std::vector<std::string> known;
    if (failure) {
        // Without metadata nothing can be told stale: the assets of the last listing stay as the device has them.
        _log->Error(AssetsDownloaderFile::Describe(failure));
        known = ReadLastIndex();
        for (const auto& [name, path] : _downloadedAssets.Entries()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                known.push_back(name);
            }
        }
    } else {
        auto names = DefineAssetsToLoad(metadata, *_log);
        bool lineFailed = false;
        if (!names.empty()) {
            if (names.size() == metadata.size()) {
                names.clear();  // the service reads an empty list as every asset
            }
            const auto end = co_await LoadAsync(std::move(names));
            if (sync != _sync && (end != LoadEnd::Loaded || !IsSyncing())) {
                co_return false;
            }
            lineFailed = end == LoadEnd::LineFailed;
        }
        for (const auto& record : metadata) {
            known.push_back(record.Name);
        }
        WriteLastIndex(known);
        RefreshFilePathIndex(known);
        // An asset the service refused is missing for good: asking again would bring it no more than this sync did.
        co_return !lineFailed || !LacksDownloadedContent(known);
    }
    RefreshFilePathIndex(known);
    // A listing that failed with none remembered knows of no content at all: that is not a complete device.
    co_return !known.empty() && !LacksDownloadedContent(known);
}

Commons::Task<LanternAssetsDownloader::LoadEnd> LanternAssetsDownloader::LoadAsync(std::vector<std::string> names) {
    auto* assets = Assets();
    if (assets == nullptr) {
        _log->Error("Lantern load assets failed: there is no remote-service session.");
        co_return LoadEnd::LineFailed;
    }
    Commons::TaskSource<LoadEnd> done;
    auto* log = _log;
    auto alive = _lifetime.Ref();
    try {
        assets->Load(
            names,
            [done, log, alive](std::map<std::string, std::string> loaded) mutable {
                if (alive.IsAlive()) {
                    log->Info(fmt::format("Lantern load assets succeed: {0}", loaded.size()));
                }
                done.TrySetResult(LoadEnd::Loaded);
            },
            [done, log, alive](std::vector<std::string>, std::vector<std::string>, Nimbus::Assets::ErrorCode code,
                               std::string message) mutable {
                // A download the service refuses is information, not a fault of the game: the sync goes on with what
                // the device has, and a bundle still missing fails, as an error, where it is loaded. Any other
                // failure is the line's, and another try may mend it.
                if (alive.IsAlive()) {
                    log->Info("Lantern load assets failed: " + message);
                }
                done.TrySetResult(code == Nimbus::Assets::ErrorCode::ErrorAssetNotFound ? LoadEnd::Refused
                                                                                        : LoadEnd::LineFailed);
            },
            [this, log, alive](std::map<std::string, std::string>, std::vector<std::string>, double total, double now) {
                // Every sync still on its way reports, an older one too: a slow download is still alive. Once an
                // end is told, the ones left over are quiet.
                if (!alive.IsAlive() || !IsSyncing()) {
                    return;
                }
                if (now != total) {
                    OnDownloading.Raise(now, total);
                }
                log->Info(fmt::format("Lantern loading progress: {0}/{1}", now, total));
            });
    } catch (const std::exception& error) {
        // A request the service does not take: asking again would be refused the same way.
        _log->Error(std::string("Lantern load assets failed: ") + error.what());
        co_return LoadEnd::Refused;
    }
    co_return co_await done.GetTask();
}

void LanternAssetsDownloader::RefreshFilePathIndex(const std::vector<std::string>& names) {
    auto* assets = Assets();
    _downloadedAssets.Clear();
    for (const auto& name : names) {
        std::string path;
        if (assets != nullptr) {
            try {
                path = assets->Get(name);
            } catch (const std::exception& error) {
                _log->Error("Lantern asset '" + name + "' has no usable local path: " + error.what());
            }
        }
        _downloadedAssets.Set(name, std::move(path));
    }
}

bool LanternAssetsDownloader::LacksDownloadedContent(const std::vector<std::string>& names) const {
    return std::ranges::any_of(names, [this](const std::string& name) {
        AssetMetadata record;
        record.Name = name;
        return FilterAssetsToDownload(record) && _downloadedAssets.Find(name).value_or(std::string()).empty();
    });
}

std::vector<std::string> LanternAssetsDownloader::ReadLastIndex() const {
    std::vector<std::string> names;
    if (_lastIndexFile.empty()) {
        return names;
    }
    auto text = Commons::TryReadFileBytes(_lastIndexFile);
    if (!text) {
        return names;
    }
    try {
        names = Commons::Json::Deserialize<std::vector<std::string>>(*text);
    } catch (const std::exception& error) {
        _log->Error("Lantern's list of known assets can't be read, and is ignored: " + std::string(error.what()));
        names.clear();
    }
    return names;
}

void LanternAssetsDownloader::WriteLastIndex(const std::vector<std::string>& names) const {
    if (_lastIndexFile.empty()) {
        return;
    }
    // Written beside the old list and renamed over it, so that a crash leaves one whole list or the other.
    std::error_code failure;
    std::filesystem::create_directories(_lastIndexFile.parent_path(), failure);
    try {
        Commons::WriteFileReplacing(_lastIndexFile, Commons::Json::Serialize(names));
    } catch (const std::exception& error) {
        _log->Error("Lantern's list of known assets can't be kept: " + std::string(error.what()));
    }
}

std::vector<std::string> LanternAssetsDownloader::DefineAssetsToLoad(const std::vector<AssetMetadata>& metadata,
                                                                     ILog& log) {
    std::vector<std::string> names;
    for (const auto& record : metadata) {
        if (!record.IsCached && FilterAssetsToDownload(record)) {
            names.push_back(record.Name);
        }
    }
    log.Info(fmt::format("Lantern assets: {0} in total, {1} not cached", metadata.size(), names.size()));
    return names;
}

bool LanternAssetsDownloader::FilterAssetsToDownload(const AssetMetadata& record) {
    const auto& name = record.Name;
    if (name.starts_with(AssetsDownloaderFile::HeroesPrefix)) {
        return name.ends_with(".json");
    }
    if (name.starts_with(AssetsDownloaderFile::ResourcesPrefix)) {
        return false;
    }
    return !name.ends_with(".json") && !name.ends_with(".manifest");
}

Commons::Task<> FakeAssetsDownloader::SyncRemoteAssetsAsync() {
    OnDownloading.Raise(1.0, 1.0);
    co_return;
}

}  // namespace Zentor::Tidereach::Game
