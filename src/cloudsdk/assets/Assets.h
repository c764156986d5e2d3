// The downloadable assets: metadata, local copies with their checksums, download with progress, clean-up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

class Assets : public AsyncProxy<Assets> {
public:
    static constexpr const char* ClassName = "Nimbus.Assets";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Assets(handle); }

    enum class ErrorCode : std::int32_t { ErrorAssetNotFound = -1, ErrorOther = -100 };

    /// The metadata of one asset.
    class Info : public Proxy<Info> {
    public:
        static constexpr const char* ClassName = "Nimbus.Assets.Info";
        static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Assets_Info(handle); }

        Info();
        Info(const Info& other);
        Info(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

        std::string Name() const { return Bridge::CheckedText(Native::Nimbus_Assets_Info_Name_get(Live())); }
        std::string Hash() const { return Bridge::CheckedText(Native::Nimbus_Assets_Info_Hash_get(Live())); }
        std::string CdnUrl() const { return Bridge::CheckedText(Native::Nimbus_Assets_Info_CdnUrl_get(Live())); }
        std::int64_t Size() const { return Native::Nimbus_Assets_Info_Size_get(Live()); }
        void SetName(const std::string& value);
        void SetHash(const std::string& value);
        void SetCdnUrl(const std::string& value);
        void SetSize(std::int64_t value) { Native::Nimbus_Assets_Info_Size_set(Live(), value); }
        std::string ToString() const { return Bridge::TakeText(Native::Nimbus_Assets_Info_ToString(Live())); }
    };

    NIMBUS_CALLBACK(Assets, SuccessCallback, void(std::map<std::string, std::string> assets));
    NIMBUS_CALLBACK(Assets, ErrorCallback,
                    void(std::vector<std::string> assetList, std::vector<std::string> assetsMissing, ErrorCode status,
                         std::string message));
    NIMBUS_CALLBACK(Assets, ProgressCallback,
                    void(std::map<std::string, std::string> downloaded, std::vector<std::string> loading,
                         double totalToDownload, double nowDownloaded));
    NIMBUS_CALLBACK(Assets, LoadMetadataSuccessCallback, void(std::map<std::string, Info> assets));
    NIMBUS_CALLBACK(Assets, RemoveObsoleteAssetsCompleteCallback, void(std::vector<std::string> removedFiles));
    NIMBUS_CALLBACK(Assets, RemoveObsoleteAssetsFailedCallback, void(ErrorCode status, std::string message));

    explicit Assets(IdentitySessionBase& identity);
    Assets(IdentitySessionBase& identity, bool enableResume);

    /// The local copy's path, or an empty text when there is none.
    std::string Get(const std::string& assetName);
    std::string GetChecksum(const std::string& assetName);
    /// An empty list loads every asset.
    void Load(const std::vector<std::string>& assetList, SuccessCallback onSuccess, ErrorCallback onError,
              ProgressCallback onProgress);
    void Load(const std::vector<std::string>& assetList, SuccessCallback onSuccess, ErrorCallback onError);
    void Load(const std::vector<std::string>& assetList, std::int32_t timeoutMs, SuccessCallback onSuccess,
              ErrorCallback onError, ProgressCallback onProgress);
    void Load(const std::vector<std::string>& assetList, std::int32_t timeoutMs, SuccessCallback onSuccess,
              ErrorCallback onError);
    void LoadMetadata(const std::vector<std::string>& assetList, LoadMetadataSuccessCallback onSuccess,
                      ErrorCallback onError);
    void LoadMetadata(LoadMetadataSuccessCallback onSuccess, ErrorCallback onError);
    void RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete,
                              RemoveObsoleteAssetsFailedCallback onError);
    void RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete);
    void RemoveObsoleteAssets();

private:
    void ConnectCallbacks();
    static void OnRemoveObsoleteFailed(NimbusId call, std::int32_t status, const char* message);
    static void OnProgress(NimbusId call, NimbusHandle downloaded, NimbusHandle loading, double total, double now);
    static void OnLoadMetadataSuccess(NimbusId call, NimbusHandle infos);
    static void OnSuccess(NimbusId call, NimbusHandle assets);
    static void OnError(NimbusId call, NimbusHandle requested, NimbusHandle missing, std::int32_t status,
                        const char* message);
    static void OnRemoveObsoleteComplete(NimbusId call, NimbusHandle removed);
};

}  // namespace Nimbus
