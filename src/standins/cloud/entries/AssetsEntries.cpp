// Downloadable assets: copied from the packed content into the cache, checked before they are published.
#include <system_error>

#include "standins/cloud/content/PackedContent.h"
#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace AssetsEntries {

constexpr std::int32_t ErrorAssetNotFound = -1;
constexpr std::int32_t ErrorOther = -100;

struct AssetsCallbacks {
    NimbusAssetsFailedCallback RemoveFailed = nullptr;
    NimbusAssetsProgressCallback Progress = nullptr;
    NimbusCallHandleCallback MetadataLoaded = nullptr;
    NimbusCallHandleCallback Success = nullptr;
    NimbusAssetsErrorCallback Error = nullptr;
    NimbusCallHandleCallback RemoveComplete = nullptr;
};

struct AssetsObject {
    IdentityReference Identity;
    std::shared_ptr<AssetsCallbacks> Callbacks = std::make_shared<AssetsCallbacks>();
};

std::filesystem::path CacheFolder() {
    return Library::Instance().Settings().DataFolder / "assets";
}

std::filesystem::path CachedPath(const std::string& name) {
    if (!PackedContent::IsSafeName(name)) {
        throw Failure{ErrorKind::Argument, "The asset name leaves the asset cache.", "assetName"};
    }
    return CacheFolder() / name;
}

bool IsCachedCopyValid(const PackedAsset& asset) {
    auto path = CacheFolder() / asset.Name;
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return !error && static_cast<std::int64_t>(size) == asset.Size && Files::Md5HexOfFile(path) == asset.Hash;
}

/// Copies one asset beside its place in the cache, checks it, and only then renames it into place. A copy that
/// cannot be written counts as not fetched, so the load still ends with its error callback.
bool Fetch(const PackedAsset& asset) {
    auto content = Files::Read(asset.Source);
    if (!content || static_cast<std::int64_t>(content->size()) != asset.Size || Files::Md5Hex(*content) != asset.Hash) {
        return false;
    }
    try {
        Files::WriteAtomic(CacheFolder() / asset.Name, *content);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::vector<std::string> Names(NimbusHandle list) {
    if (list == nullptr) {
        throw Failure{ErrorKind::ArgumentNull, "Value cannot be null.", "assetList"};
    }
    const auto& names = Self<StringList>(list);
    for (const auto& name : names) {
        CachedPath(name);
    }
    return names;
}

/// The packed assets that a request names, in request order; an empty request means every asset.
std::vector<PackedAsset> Select(const std::vector<std::string>& names, std::vector<std::string>& missing) {
    auto index = PackedContent::ReadIndex(Library::Instance().Settings().ContentFolder);
    if (names.empty()) {
        return index;
    }
    std::vector<PackedAsset> selected;
    for (const auto& name : names) {
        auto found = std::find_if(index.begin(), index.end(), [&](const auto& asset) { return asset.Name == name; });
        if (found == index.end()) {
            missing.push_back(name);
        } else {
            selected.push_back(*found);
        }
    }
    return selected;
}

struct LoadJob {
    std::shared_ptr<AssetsCallbacks> Callbacks;
    std::vector<std::string> Requested;
    std::vector<PackedAsset> Assets;
    std::vector<std::string> Missing;
    NimbusId SuccessCall = 0;
    NimbusId ErrorCall = 0;
    NimbusId ProgressCall = 0;
    std::size_t Next = 0;
    double Total = 0;
    double Done = 0;
    /// Bytes of the asset at Next that have come in so far, while the download is held to a budget.
    std::int64_t Arriving = 0;
    StringMap Downloaded;
};

void FinishLoad(const std::shared_ptr<LoadJob>& job) {
    auto& callbacks = *job->Callbacks;
    if (!job->Missing.empty()) {
        if (callbacks.Error != nullptr) {
            StringList requested = job->Requested;
            StringList missing = job->Missing;
            callbacks.Error(job->ErrorCall, &requested, &missing, ErrorAssetNotFound, "Some assets are not available.");
        }
        return;
    }
    if (callbacks.Success != nullptr) {
        callbacks.Success(job->SuccessCall, &job->Downloaded);
    }
}

void ReportProgress(LoadJob& job) {
    if (job.ProgressCall == 0 || job.Callbacks->Progress == nullptr) {
        return;
    }
    StringList loading;
    for (auto index = job.Next; index < job.Assets.size(); ++index) {
        loading.push_back(job.Assets[index].Name);
    }
    job.Callbacks->Progress(job.ProgressCall, &job.Downloaded, &loading, job.Total,
                            job.Done + static_cast<double>(job.Arriving));
}

/// Whether the asset at Next is still on its way under the settings' download budget: each pump brings in that
/// many more bytes of it. A copy already intact in the cache comes at once, as it costs no download.
bool IsStillArriving(LoadJob& job, const PackedAsset& asset) {
    const std::int64_t budget = Library::Instance().Settings().DownloadBytesPerUpdate;
    if (budget <= 0 || (job.Arriving == 0 && IsCachedCopyValid(asset))) {
        return false;
    }
    job.Arriving += budget;
    if (job.Arriving < asset.Size) {
        return true;
    }
    job.Arriving = 0;
    return false;
}

/// One asset a pump, so progress arrives between the copies; under a download budget, one budget a pump.
void StepLoad(const std::shared_ptr<LoadJob>& job) {
    if (Library::Instance().Settings().IsOffline()) {
        // The line is gone: the load ends with what had come, as a network failure.
        if (job->Callbacks->Error != nullptr) {
            StringList requested = job->Requested;
            StringList missing;
            for (auto index = job->Next; index < job->Assets.size(); ++index) {
                missing.push_back(job->Assets[index].Name);
            }
            job->Callbacks->Error(job->ErrorCall, &requested, &missing, ErrorOther,
                                  "The content service can't be reached.");
        }
        return;
    }
    if (Library::Instance().Settings().IsStalled()) {
        Library::Instance().Post([job] { StepLoad(job); });
        return;
    }
    if (job->Next >= job->Assets.size()) {
        FinishLoad(job);
        return;
    }
    if (!IsStillArriving(*job, job->Assets[job->Next])) {
        const auto& asset = job->Assets[job->Next++];
        if (!IsCachedCopyValid(asset) && !Fetch(asset)) {
            job->Missing.push_back(asset.Name);
        } else {
            job->Done += static_cast<double>(asset.Size);
            job->Downloaded.Set(asset.Name, (CacheFolder() / asset.Name).string());
        }
    }
    ReportProgress(*job);
    Library::Instance().Post([job] { StepLoad(job); });
}

void StartLoad(NimbusHandle handle, NimbusHandle list, NimbusId success, NimbusId error, NimbusId progress) {
    EntryVoid([&] {
        auto& assets = Self<AssetsObject>(handle);
        auto job = std::make_shared<LoadJob>();
        job->Callbacks = assets.Callbacks;
        job->Requested = Names(list);
        job->Assets = Select(job->Requested, job->Missing);
        job->SuccessCall = success;
        job->ErrorCall = error;
        job->ProgressCall = progress;
        // Progress counts bytes: every selected asset adds to the total, and each one adds to the done part once it
        // is checked or copied, intact copies already in the cache included.
        for (const auto& asset : job->Assets) {
            job->Total += static_cast<double>(asset.Size);
        }
        Library::Instance().Post([job] { StepLoad(job); });
    });
}

void StartMetadata(NimbusHandle handle, const std::vector<std::string>& names, NimbusId success, NimbusId error) {
    auto callbacks = Self<AssetsObject>(handle).Callbacks;
    if (Library::Instance().Settings().IsOffline()) {
        Library::Instance().Post([callbacks, names, error] {
            if (callbacks->Error != nullptr) {
                StringList requested = names;
                StringList absent;
                callbacks->Error(error, &requested, &absent, ErrorOther, "The content service can't be reached.");
            }
        });
        return;
    }
    std::vector<std::string> missing;
    auto selected = Select(names, missing);
    auto infos = std::make_shared<AssetInfoMap>();
    for (const auto& asset : selected) {
        infos->Set(asset.Name, AssetInfoRecord{asset.Name, asset.Hash, "file://" + asset.Source.string(), asset.Size});
    }
    Library::Instance().Post([callbacks, infos, missing, names, success, error] {
        if (!missing.empty()) {
            if (callbacks->Error != nullptr) {
                StringList requested = names;
                StringList absent = missing;
                callbacks->Error(error, &requested, &absent, ErrorAssetNotFound, "Some assets are not available.");
            }
        } else if (callbacks->MetadataLoaded != nullptr) {
            callbacks->MetadataLoaded(success, infos.get());
        }
    });
}

void StartRemoveObsolete(NimbusHandle handle, NimbusId complete, NimbusId failed) {
    EntryVoid([&] {
        auto callbacks = Self<AssetsObject>(handle).Callbacks;
        Library::Instance().Post([callbacks, complete, failed] {
            StringList removed;
            std::error_code error;
            auto index = PackedContent::ReadIndex(Library::Instance().Settings().ContentFolder);
            auto folder = CacheFolder();
            if (!std::filesystem::exists(folder, error)) {
                // Nothing was ever downloaded, so nothing is obsolete.
                if (complete != 0 && callbacks->RemoveComplete != nullptr) {
                    callbacks->RemoveComplete(complete, &removed);
                }
                return;
            }
            for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                if (!it->is_regular_file()) {
                    continue;
                }
                auto name = it->path().lexically_relative(folder).generic_string();
                bool listed =
                    std::any_of(index.begin(), index.end(), [&](const auto& asset) { return asset.Name == name; });
                if (!listed) {
                    removed.push_back(name);
                }
            }
            for (const auto& name : removed) {
                std::filesystem::remove(folder / name, error);
            }
            if (error && failed != 0 && callbacks->RemoveFailed != nullptr) {
                callbacks->RemoveFailed(failed, ErrorOther, error.message().c_str());
            } else if (complete != 0 && callbacks->RemoveComplete != nullptr) {
                callbacks->RemoveComplete(complete, &removed);
            }
        });
    });
}

}  // namespace AssetsEntries

using namespace AssetsEntries;

extern "C" {

NimbusHandle Nimbus_new_Assets_0(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new AssetsObject{IdentityOf(identity)}; });
}
NimbusHandle Nimbus_new_Assets_1(NimbusHandle identity, bool) {
    return Nimbus_new_Assets_0(identity);
}
void Nimbus_delete_Assets(NimbusHandle handle) {
    delete static_cast<AssetsObject*>(handle);
}
void Nimbus_Assets_connect_callbacks(NimbusHandle handle, NimbusAssetsFailedCallback removeFailed,
                                     NimbusAssetsProgressCallback progress, NimbusCallHandleCallback metadataLoaded,
                                     NimbusCallHandleCallback success, NimbusAssetsErrorCallback error,
                                     NimbusCallHandleCallback removeComplete) {
    EntryVoid([&] {
        *Self<AssetsObject>(handle).Callbacks =
            AssetsCallbacks{removeFailed, progress, metadataLoaded, success, error, removeComplete};
    });
}
char* Nimbus_Assets_Get(NimbusHandle handle, const char* assetName) {
    return Entry<char*>(nullptr, [&] {
        Self<AssetsObject>(handle);
        auto path = CachedPath(RequireText(assetName, "assetName"));
        return Library::Instance().Text(std::filesystem::is_regular_file(path) ? path.string() : std::string());
    });
}
char* Nimbus_Assets_GetChecksum(NimbusHandle handle, const char* assetName) {
    return Entry<char*>(nullptr, [&] {
        Self<AssetsObject>(handle);
        return Library::Instance().Text(Files::Md5HexOfFile(CachedPath(RequireText(assetName, "assetName"))));
    });
}
void Nimbus_Assets_Load_0(NimbusHandle handle, NimbusHandle list, NimbusId success, NimbusId error, NimbusId progress) {
    StartLoad(handle, list, success, error, progress);
}
void Nimbus_Assets_Load_1(NimbusHandle handle, NimbusHandle list, NimbusId success, NimbusId error) {
    StartLoad(handle, list, success, error, 0);
}
void Nimbus_Assets_Load_2(NimbusHandle handle, NimbusHandle list, std::int32_t, NimbusId success, NimbusId error,
                          NimbusId progress) {
    StartLoad(handle, list, success, error, progress);
}
void Nimbus_Assets_Load_3(NimbusHandle handle, NimbusHandle list, std::int32_t, NimbusId success, NimbusId error) {
    StartLoad(handle, list, success, error, 0);
}
void Nimbus_Assets_LoadMetadata_0(NimbusHandle handle, NimbusHandle list, NimbusId success, NimbusId error) {
    EntryVoid([&] { StartMetadata(handle, Names(list), success, error); });
}
void Nimbus_Assets_LoadMetadata_1(NimbusHandle handle, NimbusId success, NimbusId error) {
    EntryVoid([&] { StartMetadata(handle, {}, success, error); });
}
void Nimbus_Assets_RemoveObsoleteAssets_0(NimbusHandle handle, NimbusId complete, NimbusId failed) {
    StartRemoveObsolete(handle, complete, failed);
}
void Nimbus_Assets_RemoveObsoleteAssets_1(NimbusHandle handle, NimbusId complete) {
    StartRemoveObsolete(handle, complete, 0);
}
void Nimbus_Assets_RemoveObsoleteAssets_2(NimbusHandle handle) {
    StartRemoveObsolete(handle, 0, 0);
}

}  // extern "C"
