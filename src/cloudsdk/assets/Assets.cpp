#include "cloudsdk/assets/Assets.h"

namespace Nimbus {

Assets::Info::Info() {
    Adopt(Native::Nimbus_new_Assets_Info(), true);
}

Assets::Info::Info(const Info& other) : Info() {
    SetName(other.Name());
    SetHash(other.Hash());
    SetCdnUrl(other.CdnUrl());
    SetSize(other.Size());
}

void Assets::Info::SetName(const std::string& value) {
    Native::Nimbus_Assets_Info_Name_set(Live(), value.c_str());
    Bridge::ThrowPending();
}
void Assets::Info::SetHash(const std::string& value) {
    Native::Nimbus_Assets_Info_Hash_set(Live(), value.c_str());
    Bridge::ThrowPending();
}
void Assets::Info::SetCdnUrl(const std::string& value) {
    Native::Nimbus_Assets_Info_CdnUrl_set(Live(), value.c_str());
    Bridge::ThrowPending();
}

Assets::Assets(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_Assets_0(identity.SharedHandle()), true);
    ConnectCallbacks();
}

Assets::Assets(IdentitySessionBase& identity, bool enableResume) {
    Adopt(Native::Nimbus_new_Assets_1(identity.SharedHandle(), enableResume), true);
    ConnectCallbacks();
}

void Assets::ConnectCallbacks() {
    Native::Nimbus_Assets_connect_callbacks(_handle, OnRemoveObsoleteFailed, OnProgress, OnLoadMetadataSuccess,
                                            OnSuccess, OnError, OnRemoveObsoleteComplete);
}

std::string Assets::Get(const std::string& assetName) {
    return Bridge::CheckedText(Native::Nimbus_Assets_Get(Live(), assetName.c_str()));
}

std::string Assets::GetChecksum(const std::string& assetName) {
    return Bridge::CheckedText(Native::Nimbus_Assets_GetChecksum(Live(), assetName.c_str()));
}

void Assets::Load(const std::vector<std::string>& assetList, SuccessCallback onSuccess, ErrorCallback onError,
                  ProgressCallback onProgress) {
    Start<true>(
        [&assetList](NimbusHandle handle, NimbusId id) {
            NativeStringList names(assetList);
            Native::Nimbus_Assets_Load_0(handle, names.Handle(), id, id, id);
        },
        std::move(onSuccess), std::move(onError), std::move(onProgress));
}

void Assets::Load(const std::vector<std::string>& assetList, SuccessCallback onSuccess, ErrorCallback onError) {
    Start<true>(
        [&assetList](NimbusHandle handle, NimbusId id) {
            NativeStringList names(assetList);
            Native::Nimbus_Assets_Load_1(handle, names.Handle(), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void Assets::Load(const std::vector<std::string>& assetList, std::int32_t timeoutMs, SuccessCallback onSuccess,
                  ErrorCallback onError, ProgressCallback onProgress) {
    Start<true>(
        [&assetList, timeoutMs](NimbusHandle handle, NimbusId id) {
            NativeStringList names(assetList);
            Native::Nimbus_Assets_Load_2(handle, names.Handle(), timeoutMs, id, id, id);
        },
        std::move(onSuccess), std::move(onError), std::move(onProgress));
}

void Assets::Load(const std::vector<std::string>& assetList, std::int32_t timeoutMs, SuccessCallback onSuccess,
                  ErrorCallback onError) {
    Start<true>(
        [&assetList, timeoutMs](NimbusHandle handle, NimbusId id) {
            NativeStringList names(assetList);
            Native::Nimbus_Assets_Load_3(handle, names.Handle(), timeoutMs, id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void Assets::LoadMetadata(const std::vector<std::string>& assetList, LoadMetadataSuccessCallback onSuccess,
                          ErrorCallback onError) {
    Start<true>(
        [&assetList](NimbusHandle handle, NimbusId id) {
            NativeStringList names(assetList);
            Native::Nimbus_Assets_LoadMetadata_0(handle, names.Handle(), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void Assets::LoadMetadata(LoadMetadataSuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Assets_LoadMetadata_1(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void Assets::RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete,
                                  RemoveObsoleteAssetsFailedCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Assets_RemoveObsoleteAssets_0(handle, id, id); },
                 std::move(onComplete), std::move(onError));
}

void Assets::RemoveObsoleteAssets(RemoveObsoleteAssetsCompleteCallback onComplete) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Assets_RemoveObsoleteAssets_1(handle, id); },
                 std::move(onComplete));
}

void Assets::RemoveObsoleteAssets() {
    Native::Nimbus_Assets_RemoveObsoleteAssets_2(Live());
}

void Assets::OnRemoveObsoleteFailed(NimbusId call, std::int32_t status, const char* message) {
    Deliver<RemoveObsoleteAssetsFailedCallback>(call, true, [&](const RemoveObsoleteAssetsFailedCallback& handler) {
        handler(static_cast<ErrorCode>(status), Bridge::FromNative(message));
    });
}

void Assets::OnProgress(NimbusId call, NimbusHandle downloaded, NimbusHandle loading, double total, double now) {
    Deliver<ProgressCallback, false>(call, true, [&](const ProgressCallback& handler) {
        handler(BridgeTypeExtensions::ToDictionary(downloaded), BridgeTypeExtensions::ToList(loading), total, now);
    });
}

void Assets::OnLoadMetadataSuccess(NimbusId call, NimbusHandle infos) {
    Deliver<LoadMetadataSuccessCallback>(call, true, [&](const LoadMetadataSuccessCallback& handler) {
        std::map<std::string, Info> copies;
        auto size = Native::Nimbus_AssetsInfoDict_Size(infos);
        for (std::int32_t index = 0; index < size; ++index) {
            auto name = Bridge::TakeText(Native::Nimbus_AssetsInfoDict_KeyAt(infos, index));
            Info view(Native::Nimbus_AssetsInfoDict_ValueAt(infos, index), false);
            copies.emplace(name, Info(view));
        }
        handler(std::move(copies));
    });
}

void Assets::OnSuccess(NimbusId call, NimbusHandle assets) {
    Deliver<SuccessCallback>(
        call, true, [&](const SuccessCallback& handler) { handler(BridgeTypeExtensions::ToDictionary(assets)); });
}

void Assets::OnError(NimbusId call, NimbusHandle requested, NimbusHandle missing, std::int32_t status,
                     const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(BridgeTypeExtensions::ToList(requested), BridgeTypeExtensions::ToList(missing),
                static_cast<ErrorCode>(status), Bridge::FromNative(message));
    });
}

void Assets::OnRemoveObsoleteComplete(NimbusId call, NimbusHandle removed) {
    Deliver<RemoveObsoleteAssetsCompleteCallback>(call, true, [&](const RemoveObsoleteAssetsCompleteCallback& handler) {
        handler(BridgeTypeExtensions::ToList(removed));
    });
}

}  // namespace Nimbus
