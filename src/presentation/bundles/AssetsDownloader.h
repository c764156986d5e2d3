// The downloadable assets: which of them the device lacks, their download with progress, and the index from asset
// name to local file that the bundle loaders read.
//
// A sync removes obsolete local copies, reads the metadata of every remote asset, downloads what is missing or
// stale and passes DefineAssetsToLoad's filter, and then rebuilds the path index. Listeners of OnDownloading get
// (downloaded, total) while the two differ, and (1, 1) at the end, after the index is ready and IsSyncing has
// turned false, whatever failed on the way: a download that the service reports as failed is logged as information,
// any other failure as an error, and the sync goes on with what the device has. LastSyncFailed then says whether
// the device lacks content that trying again could bring: the listing failed with no copy of it on the device, or a
// download failed on the line. An asset the service refuses is not such content: it fails where it is loaded.
//
// A sync may be started again, also while one runs (a download whose answers stopped coming): the newer one takes
// over the index, but until an end is told the older one still reports its progress, and if it brings everything
// first it tells the end itself; the newer one then ends quietly. What either brought stays on the device.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include <filesystem>

#include "cloudsdk/assets/Assets.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach {
class ILanternService;
}

namespace Zentor::Tidereach::Game {

class ILog;

/// One remote asset as the remote service lists it, and whether the device holds its current version.
struct AssetMetadata {
    bool IsCached = false;
    std::string Hash;
    /// None when the device has no copy.
    std::optional<std::string> LocalPath;
    /// Also the asset's key everywhere else: bundle names are asset names.
    std::string Name;
    std::int64_t Size = 0;
    std::string Url;
};
BOOST_DESCRIBE_STRUCT(AssetMetadata, (), (IsCached, Hash, LocalPath, Name, Size, Url))

/// The remote asset metadata could not be read.
class LanternRequestException : public Commons::ApplicationException {
public:
    using ApplicationException::ApplicationException;
};

/// Asset name to local path, in the order of the metadata it was built from. The path is empty for an asset that is
/// not on the device.
class AssetPathIndex {
public:
    void Set(const std::string& name, std::string path);
    void Clear();
    /// None for a name the index does not hold.
    std::optional<std::string> Find(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }

private:
    std::vector<std::pair<std::string, std::string>> _entries;
    std::unordered_map<std::string, std::size_t> _positions;
};

class IAssetsDownloader {
public:
    virtual ~IAssetsDownloader() = default;

    /// (downloaded so far, total) during a sync; (1, 1) when it has ended. Raised on the main thread.
    Commons::Event<double, double> OnDownloading;

    /// Null for a downloader that keeps no index.
    virtual const AssetPathIndex* DownloadedAssets() const = 0;
    /// Routines for the frame-stepped hosts (RoutineHelper); they end, they never fail.
    virtual Commons::Task<> SyncRemoteAssetsAsync() = 0;
    virtual Commons::Task<> CleanupCacheAsync() = 0;
    /// The argument is not used: what is downloaded follows from the metadata of every remote asset.
    virtual Commons::Task<> DownloadAssetsAsync(std::vector<std::string> assetIds) = 0;
    /// True from the first step of a sync until its last. Safe to read from any thread.
    virtual bool IsSyncing() const = 0;
    /// Whether the last sync that ended left the device without content that another try could bring (a listing
    /// that failed with no copy of it on the device, or a download that failed on the line). Main thread.
    virtual bool LastSyncFailed() const { return false; }

protected:
    IAssetsDownloader() = default;
};

/// The metadata of the remote assets, read through the cloud library's assets service.
class LanternAssetMetadataProvider {
public:
    /// log: where a record that can't be read is reported; the game's log when null.
    explicit LanternAssetMetadataProvider(std::shared_ptr<ILanternService> lanternService, ILog* log = nullptr);

    Commons::Task<std::vector<AssetMetadata>> GetAll();
    /// One record per asset the service lists, in its order; LanternRequestException when it cannot list them. An
    /// empty list of names asks for every asset. A record whose local state can't be read is logged and left out.
    Commons::Task<std::vector<AssetMetadata>> Get(std::vector<std::string> names);
    /// Cached when the local copy's checksum equals the listed hash.
    AssetMetadata CreateAssetMetadata(const Nimbus::Assets::Info& info) const;

private:
    Nimbus::Assets& Assets() const;

    std::shared_ptr<ILanternService> _lanternService;
    ILog* _log;
};

/// The downloader over the remote service. Main thread only, but IsSyncing may be read anywhere.
class LanternAssetsDownloader final : public IAssetsDownloader {
public:
    /// log: where the sync writes; the game's log when null. lastIndexFile: where the names of the last listing are
    /// kept, so that a start without the listing (offline) still finds the copies on the device; none keeps nothing.
    explicit LanternAssetsDownloader(std::shared_ptr<ILanternService> lanternService, ILog* log = nullptr,
                                     std::filesystem::path lastIndexFile = {});
    ~LanternAssetsDownloader() override;
    LanternAssetsDownloader(const LanternAssetsDownloader&) = delete;
    LanternAssetsDownloader& operator=(const LanternAssetsDownloader&) = delete;

    const AssetPathIndex* DownloadedAssets() const override { return &_downloadedAssets; }
    Commons::Task<> SyncRemoteAssetsAsync() override;
    Commons::Task<> CleanupCacheAsync() override;
    Commons::Task<> DownloadAssetsAsync(std::vector<std::string> assetIds) override;
    bool IsSyncing() const override { return _isSyncing.load(std::memory_order_acquire); }
    bool LastSyncFailed() const override { return _lastSyncFailed; }
    bool IsSyncDone() const { return _isSyncDone; }

    /// The names to download, in the metadata's order: not cached, and passing FilterAssetsToDownload.
    static std::vector<std::string> DefineAssetsToLoad(const std::vector<AssetMetadata>& metadata, ILog& log);
    /// Hero data files are downloaded, hero bundles and built-in resources are not, nor other data files and
    /// manifests; every other asset is.
    static bool FilterAssetsToDownload(const AssetMetadata& record);

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    /// How a download ended.
    enum class LoadEnd : std::uint8_t { Loaded, Refused, LineFailed };

    /// The download and the index of the sync numbered sync; true when the device holds everything it was to bring
    /// that another try could bring. Once a newer sync has begun it stops early, changing nothing, unless its
    /// download brought everything while no end has been told.
    Commons::Task<bool> DownloadAndIndexAsync(std::uint64_t sync);
    Commons::Task<LoadEnd> LoadAsync(std::vector<std::string> names);
    void RefreshFilePathIndex(const std::vector<std::string>& names);
    /// Whether an asset of names that a sync downloads has no local copy in the index.
    bool LacksDownloadedContent(const std::vector<std::string>& names) const;
    std::vector<std::string> ReadLastIndex() const;
    void WriteLastIndex(const std::vector<std::string>& names) const;
    Nimbus::Assets* Assets() const;

    std::shared_ptr<ILanternService> _lanternService;
    ILog* _log;
    std::filesystem::path _lastIndexFile;
    AssetPathIndex _downloadedAssets;
    LanternAssetMetadataProvider _assetMetadataProvider;
    std::atomic<bool> _isSyncing{false};
    bool _isSyncDone = false;
    bool _lastSyncFailed = false;
    /// The number of the newest sync; an older one that resumes finds it changed and ends.
    std::uint64_t _sync = 0;
    Commons::Lifetime _lifetime;
};

/// A downloader that downloads nothing and knows no asset: its sync only reports (1, 1).
class FakeAssetsDownloader final : public IAssetsDownloader {
public:
    const AssetPathIndex* DownloadedAssets() const override { return nullptr; }
    Commons::Task<> SyncRemoteAssetsAsync() override;
    Commons::Task<> CleanupCacheAsync() override { return Commons::CompletedTask(); }
    Commons::Task<> DownloadAssetsAsync(std::vector<std::string> /*assetIds*/) override {
        return Commons::CompletedTask();
    }
    bool IsSyncing() const override { return false; }
};

}  // namespace Zentor::Tidereach::Game
