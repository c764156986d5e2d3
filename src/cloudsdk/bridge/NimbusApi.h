// The C boundary between the binding and the cloud library: every entry point, once, with its signature.
//
// Both sides expand NIMBUS_ENTRY_POINTS: the library declares each function with C linkage (so a definition that
// drifts from this table does not compile) and the binding resolves each one by name on its first call.
//
// Conventions at the boundary:
// - Handles are opaque pointers; null is no object. Ids (call records, standing handlers, page requests) are
//   64-bit numbers handed out by the binding; 0 is none.
// - Texts go in as NUL-terminated UTF-8 owned by the caller. Texts coming out of an entry point are made by the
//   registered text factory and belong to the binding from then on (it frees them with free()).
// - Texts handed to a callback belong to the library and live for the callback only. A callback that returns a
//   text returns one that stays valid until the next callback on that thread; the library copies it at once.
// - A failing call reports through one registered error reporter before it returns.
#pragma once

#include <cstdint>

extern "C" {

typedef void* NimbusHandle;
typedef std::uint64_t NimbusId;

typedef char* (*NimbusTextFactory)(const char* text);
typedef void (*NimbusErrorReporter)(const char* message);
typedef void (*NimbusArgumentErrorReporter)(const char* message, const char* paramName);
typedef void (*NimbusLogger)(const char* text);

typedef void (*NimbusCallIdCallback)(NimbusId call);
typedef void (*NimbusCallCodeCallback)(NimbusId call, std::int32_t code);
typedef void (*NimbusCallCodeTextCallback)(NimbusId call, std::int32_t code, const char* message);
typedef void (*NimbusCallTextCallback)(NimbusId call, const char* text);
typedef void (*NimbusCallHandleCallback)(NimbusId call, NimbusHandle value);
typedef void (*NimbusCallInt64Callback)(NimbusId call, std::int64_t value);
typedef void (*NimbusCallUInt64Callback)(NimbusId call, std::uint64_t value);
typedef const char* (*NimbusTextRequestCallback)(NimbusId handler);

typedef void (*NimbusAssetsFailedCallback)(NimbusId call, std::int32_t status, const char* message);
typedef void (*NimbusAssetsProgressCallback)(NimbusId call, NimbusHandle downloaded, NimbusHandle loading,
                                             double totalToDownload, double nowDownloaded);
typedef void (*NimbusAssetsErrorCallback)(NimbusId call, NimbusHandle requested, NimbusHandle missing,
                                          std::int32_t status, const char* message);

typedef void (*NimbusAdsSizeCallback)(NimbusId handler, const char* placement, std::int32_t width, std::int32_t height);
typedef bool (*NimbusAdsActionCallback)(NimbusId handler, const char* placement, const char* action);
typedef bool (*NimbusAdsRendererCallback)(NimbusId handler, const char* placement, const char* contentType,
                                          NimbusHandle bytes);
typedef void (*NimbusAdsStateCallback)(NimbusId handler, const char* placement, std::int32_t state);
typedef void (*NimbusAdsRewardCallback)(NimbusId handler, const char* placement, std::int32_t result,
                                        const char* unused);

typedef void (*NimbusStorageKeyCodeCallback)(NimbusId call, const char* key, std::int32_t code);
typedef void (*NimbusStorageKeyMapCallback)(NimbusId call, const char* key, NimbusHandle accountToValue);
typedef const char* (*NimbusStorageConflictCallback)(NimbusId call, const char* key, const char* localValue,
                                                     const char* remoteValue);
typedef void (*NimbusStorageKeyValueCallback)(NimbusId call, const char* key, const char* value);
typedef void (*NimbusStorageKeyCallback)(NimbusId call, const char* key);

/// Shows a page for the host: kind is a NimbusPageKind; the host answers with Nimbus_PagePresenter_Answer.
typedef void (*NimbusPagePresenter)(NimbusId request, std::int32_t kind, const char* locale, const char* address);

}  // extern "C"

// clang-format off
#define NIMBUS_RECORD_TEXT(X, Class, Field) \
    X(Nimbus_##Class##_##Field##_get, char*, (NimbusHandle)) \
    X(Nimbus_##Class##_##Field##_set, void, (NimbusHandle, const char*))
#define NIMBUS_RECORD_VALUE(X, Class, Field, Type) \
    X(Nimbus_##Class##_##Field##_get, Type, (NimbusHandle)) \
    X(Nimbus_##Class##_##Field##_set, void, (NimbusHandle, Type))
#define NIMBUS_HANDLE_LIST(X, Name) \
    X(Nimbus_new_##Name, NimbusHandle, ()) \
    X(Nimbus_delete_##Name, void, (NimbusHandle)) \
    X(Nimbus_##Name##_Add, void, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_##Name##_Size, std::int32_t, (NimbusHandle)) \
    X(Nimbus_##Name##_Get, NimbusHandle, (NimbusHandle, std::int32_t))
#define NIMBUS_MAP_READ(X, Name, KeyType, ValueType) \
    X(Nimbus_##Name##_Size, std::int32_t, (NimbusHandle)) \
    X(Nimbus_##Name##_KeyAt, KeyType, (NimbusHandle, std::int32_t)) \
    X(Nimbus_##Name##_ValueAt, ValueType, (NimbusHandle, std::int32_t))

#define NIMBUS_ENTRY_POINTS(X) \
    /* start-up */ \
    X(RegisterExceptionCallbacks_NIMBUSSDK, void, (NimbusErrorReporter, NimbusErrorReporter, NimbusErrorReporter, \
        NimbusErrorReporter, NimbusErrorReporter, NimbusErrorReporter, NimbusErrorReporter, NimbusErrorReporter, \
        NimbusErrorReporter, NimbusErrorReporter, NimbusErrorReporter)) \
    X(RegisterExceptionArgumentCallbacks_NIMBUSSDK, void, (NimbusArgumentErrorReporter, \
        NimbusArgumentErrorReporter, NimbusArgumentErrorReporter)) \
    X(RegisterStringCallback_NIMBUSSDK, void, (NimbusTextFactory)) \
    X(Nimbus_LanternSdkMajor_get, std::int32_t, ()) \
    X(Nimbus_LanternSdkMinor_get, std::int32_t, ()) \
    X(Nimbus_LanternSdkRevision_get, std::int32_t, ()) \
    X(Nimbus_LanternSdkHotfix_get, std::int32_t, ()) \
    X(Nimbus_LanternSdkVersion_get, std::int32_t, ()) \
    X(Nimbus_SdkVersion_get, NimbusHandle, ()) \
    X(Nimbus_EngineVersion_get, NimbusHandle, ()) \
    X(Nimbus_RemoveSessionRefreshToken, void, ()) \
    /* containers */ \
    X(Nimbus_new_StringList, NimbusHandle, ()) \
    X(Nimbus_delete_StringList, void, (NimbusHandle)) \
    X(Nimbus_StringList_Add, void, (NimbusHandle, const char*)) \
    X(Nimbus_StringList_Size, std::int32_t, (NimbusHandle)) \
    X(Nimbus_StringList_Get, char*, (NimbusHandle, std::int32_t)) \
    X(Nimbus_new_StringDict, NimbusHandle, ()) \
    X(Nimbus_delete_StringDict, void, (NimbusHandle)) \
    X(Nimbus_StringDict_Set, void, (NimbusHandle, const char*, const char*)) \
    NIMBUS_MAP_READ(X, StringDict, char*, char*) \
    X(Nimbus_new_VariantDict, NimbusHandle, ()) \
    X(Nimbus_delete_VariantDict, void, (NimbusHandle)) \
    X(Nimbus_VariantDict_Set, void, (NimbusHandle, const char*, NimbusHandle)) \
    NIMBUS_MAP_READ(X, VariantDict, char*, NimbusHandle) \
    NIMBUS_MAP_READ(X, AssetsInfoDict, char*, NimbusHandle) \
    NIMBUS_MAP_READ(X, OtherPlayerDict, char*, NimbusHandle) \
    NIMBUS_MAP_READ(X, NetworkProviderDict, std::int32_t, char*) \
    NIMBUS_HANDLE_LIST(X, ConsentList) \
    NIMBUS_HANDLE_LIST(X, SectionList) \
    NIMBUS_HANDLE_LIST(X, GameLogsItemList) \
    X(Nimbus_ByteList_Size, std::int32_t, (NimbusHandle)) \
    X(Nimbus_ByteList_Data, const std::uint8_t*, (NimbusHandle)) \
    /* application */ \
    X(Nimbus_new_Application, NimbusHandle, ()) \
    X(Nimbus_delete_Application, void, (NimbusHandle)) \
    X(Nimbus_Application_ServerProduction_get, char*, ()) \
    X(Nimbus_Application_ServerStaging_get, char*, ()) \
    X(Nimbus_Application_ServerDevelopment_get, char*, ()) \
    X(Nimbus_Application_Initialize_0, void, (const char*, const char*)) \
    X(Nimbus_Application_Initialize_1, void, (const char*)) \
    X(Nimbus_Application_Initialize_2, void, ()) \
    X(Nimbus_Application_InitializeWithPath_0, void, (const char*)) \
    X(Nimbus_Application_InitializeWithPath_1, void, ()) \
    X(Nimbus_Application_Update, void, ()) \
    X(Nimbus_Application_Activate, void, ()) \
    X(Nimbus_Application_Suspend, void, ()) \
    X(Nimbus_Application_UrlOpened_0, void, (const char*, const char*)) \
    X(Nimbus_Application_UrlOpened_1, void, (const char*)) \
    X(Nimbus_Application_Destroy, void, ()) \
    X(Nimbus_Application_SetRequestTimeout, void, (std::int32_t)) \
    X(Nimbus_Application_SetLogger, void, (NimbusLogger)) \
    X(Nimbus_Application_EnableInternalLogger, void, ()) \
    X(Nimbus_Application_DisableInternalLogger, void, ()) \
    X(Nimbus_Application_IsInternalLoggerEnabled, bool, ()) \
    X(Nimbus_Application_OverwriteServiceConfiguration, void, (const char*, const char*, NimbusHandle)) \
    X(Nimbus_Application_RequestRatingsPrompt, void, ()) \
    X(Nimbus_Application_IsRatingsPromptSupported, bool, ()) \
    X(Nimbus_Application_LogRemote, void, (std::int32_t, const char*, const char*)) \
    X(Nimbus_new_Version, NimbusHandle, ()) \
    X(Nimbus_delete_Version, void, (NimbusHandle)) \
    NIMBUS_RECORD_VALUE(X, Version, Major, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Version, Minor, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Version, Revision, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Version, Hotfix, std::int32_t) \
    NIMBUS_RECORD_TEXT(X, Version, String) \
    /* the host's own: pages, and where a library on this machine keeps its files */ \
    X(Nimbus_PagePresenter_Set, void, (NimbusPagePresenter)) \
    X(Nimbus_PagePresenter_Answer, void, (NimbusId, bool)) \
    X(Nimbus_Host_SetHome, void, (const char*)) \
    /* identity */ \
    X(Nimbus_new_IdentitySessionParameters, NimbusHandle, ()) \
    X(Nimbus_delete_IdentitySessionParameters, void, (NimbusHandle)) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, ServerUrl) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, ClientId) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, ClientVersion) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, ClientSecret) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, Locale) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, DistributionChannel) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, Definition) \
    NIMBUS_RECORD_TEXT(X, IdentitySessionParameters, BuildId) \
    X(Nimbus_IdentitySessionBase_GetAccountId, char*, (NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_GetSharedAccountId, char*, (NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_GetAccessTokenString, char*, (NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_GetParams, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_SetProfileField, void, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_SetProfileFields, void, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_ClearProfileFields, void, (NimbusHandle)) \
    X(Nimbus_IdentitySessionBase_GetProfileFieldsAsJson, char*, (NimbusHandle)) \
    X(Nimbus_BridgeTools_MakeSessionSharedPtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_BridgeTools_CopySessionSharedPtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_BridgeTools_FreeSessionSharedPtr, void, (NimbusHandle)) \
    X(Nimbus_BridgeTools_DowncastSessionSharedPtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_BridgeTools_GetSessionPtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_BridgeTools_MakeIdentitySharedPtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_BridgeTools_FreeIdentitySharedPtr, void, (NimbusHandle)) \
    X(Nimbus_BridgeTools_GetIdentitySessionBasePtr, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_Session, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Session_connect_callbacks, void, (NimbusHandle, NimbusCallCodeCallback, NimbusCallHandleCallback, \
        NimbusCallIdCallback, NimbusCallHandleCallback, NimbusTextRequestCallback)) \
    X(Nimbus_Session_RegisterPlayer, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_Login, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_Restore_0, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_Restore_1, void, (NimbusHandle, const char*, NimbusId, NimbusId)) \
    X(Nimbus_Session_Attach, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_HasRestorableSession, bool, ()) \
    X(Nimbus_Session_GetCurrentPlayer, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Session_FindPlayers, void, (NimbusHandle, std::int32_t, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_GetRefreshToken, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetAccessToken, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Session_UpdateAccessToken_0, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Session_UpdateAccessToken_1, void, (NimbusHandle)) \
    X(Nimbus_Session_GetEncodedAppEnv, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetEnvironment, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetSessionId, std::uint64_t, (NimbusHandle)) \
    X(Nimbus_Session_GetRemoteConfiguration, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Session_GetAccountId, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetSharedAccountId, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetAccessTokenString, char*, (NimbusHandle)) \
    X(Nimbus_Session_GetParams, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_AccessToken_0, NimbusHandle, (const char*, std::int64_t)) \
    X(Nimbus_new_AccessToken_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_AccessToken, void, (NimbusHandle)) \
    X(Nimbus_AccessToken_GetToken, char*, (NimbusHandle)) \
    X(Nimbus_AccessToken_IsExpired, bool, (NimbusHandle)) \
    X(Nimbus_AccessToken_ExpiresInMillis, std::int64_t, (NimbusHandle)) \
    X(Nimbus_new_NetworkCredentials_0, NimbusHandle, (std::int32_t, const char*)) \
    X(Nimbus_new_NetworkCredentials_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_NetworkCredentials, void, (NimbusHandle)) \
    X(Nimbus_NetworkCredentials_GetNetworkProvider, std::int32_t, (NimbusHandle)) \
    X(Nimbus_NetworkCredentials_GetNetworkName, char*, (NimbusHandle)) \
    X(Nimbus_NetworkCredentials_GetCredentials, char*, (NimbusHandle)) \
    X(Nimbus_ZentorAccountNetworkCredentialsBuilder_Create, NimbusHandle, (const char*, const char*)) \
    X(Nimbus_SignInWithAppleNetworkCredentialsBuilder_Create, NimbusHandle, (const char*, const char*)) \
    X(Nimbus_GoogleNetworkCredentialsBuilder_Create_0, NimbusHandle, (const char*, const char*, const char*, \
        const char*)) \
    X(Nimbus_GoogleNetworkCredentialsBuilder_Create_1, NimbusHandle, (const char*, const char*)) \
    X(Nimbus_FacebookNetworkCredentialsBuilder_Create, NimbusHandle, (const char*)) \
    X(Nimbus_DummyNetworkCredentialsBuilder_Create, NimbusHandle, (const char*)) \
    X(Nimbus_GameCenterNetworkCredentialsBuilder_Create, NimbusHandle, (const char*, const char*, const char*, \
        const char*, const char*, std::uint64_t)) \
    X(Nimbus_new_GameCenterNetworkCredentialsBuilder, NimbusHandle, ()) \
    X(Nimbus_delete_GameCenterNetworkCredentialsBuilder, void, (NimbusHandle)) \
    X(Nimbus_GameCenterNetworkCredentialsBuilder_connect_callbacks, void, (NimbusHandle, NimbusCallHandleCallback, \
        NimbusCallTextCallback)) \
    X(Nimbus_GameCenterNetworkCredentialsBuilder_Authenticate, void, (NimbusHandle, NimbusId, NimbusId)) \
    /* player */ \
    X(Nimbus_new_Player_0, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_Player_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Player, void, (NimbusHandle)) \
    X(Nimbus_Player_connect_callbacks, void, (NimbusHandle, NimbusCallCodeCallback, NimbusCallIdCallback)) \
    X(Nimbus_Player_GetPlayerId, char*, (NimbusHandle)) \
    X(Nimbus_Player_GetCustomerId, char*, (NimbusHandle)) \
    X(Nimbus_Player_GetNetworks, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Player_GetData, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_Player_IsMigrated, bool, (NimbusHandle)) \
    X(Nimbus_Player_AddNetwork, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Player_RemoveNetwork, void, (NimbusHandle, std::int32_t, NimbusId, NimbusId)) \
    X(Nimbus_Player_SetData, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId)) \
    /* assets */ \
    X(Nimbus_new_Assets_0, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_Assets_1, NimbusHandle, (NimbusHandle, bool)) \
    X(Nimbus_delete_Assets, void, (NimbusHandle)) \
    X(Nimbus_Assets_connect_callbacks, void, (NimbusHandle, NimbusAssetsFailedCallback, \
        NimbusAssetsProgressCallback, NimbusCallHandleCallback, NimbusCallHandleCallback, \
        NimbusAssetsErrorCallback, NimbusCallHandleCallback)) \
    X(Nimbus_Assets_Get, char*, (NimbusHandle, const char*)) \
    X(Nimbus_Assets_GetChecksum, char*, (NimbusHandle, const char*)) \
    X(Nimbus_Assets_Load_0, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId, NimbusId)) \
    X(Nimbus_Assets_Load_1, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Assets_Load_2, void, (NimbusHandle, NimbusHandle, std::int32_t, NimbusId, NimbusId, NimbusId)) \
    X(Nimbus_Assets_Load_3, void, (NimbusHandle, NimbusHandle, std::int32_t, NimbusId, NimbusId)) \
    X(Nimbus_Assets_LoadMetadata_0, void, (NimbusHandle, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Assets_LoadMetadata_1, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Assets_RemoveObsoleteAssets_0, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Assets_RemoveObsoleteAssets_1, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Assets_RemoveObsoleteAssets_2, void, (NimbusHandle)) \
    X(Nimbus_new_Assets_Info, NimbusHandle, ()) \
    X(Nimbus_delete_Assets_Info, void, (NimbusHandle)) \
    NIMBUS_RECORD_TEXT(X, Assets_Info, Name) \
    NIMBUS_RECORD_TEXT(X, Assets_Info, Hash) \
    NIMBUS_RECORD_TEXT(X, Assets_Info, CdnUrl) \
    NIMBUS_RECORD_VALUE(X, Assets_Info, Size, std::int64_t) \
    X(Nimbus_Assets_Info_ToString, char*, (NimbusHandle)) \
    /* analytics, attribution, ads */ \
    X(Nimbus_new_Analytics, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Analytics, void, (NimbusHandle)) \
    X(Nimbus_Analytics_Log_0, void, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_Analytics_Log_1, void, (NimbusHandle, const char*)) \
    X(Nimbus_new_Attribution, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Attribution, void, (NimbusHandle)) \
    X(Nimbus_Attribution_connect_callbacks, void, (NimbusHandle, NimbusCallTextCallback)) \
    X(Nimbus_Attribution_SetDeferredDeepLinkHandler, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Attribution_SendPostInstallEvent, void, (NimbusHandle, const char*)) \
    X(Nimbus_new_Ads, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Ads, void, (NimbusHandle)) \
    X(Nimbus_Ads_connect_callbacks, void, (NimbusHandle, NimbusAdsSizeCallback, NimbusAdsActionCallback, \
        NimbusAdsRendererCallback, NimbusAdsStateCallback, NimbusAdsStateCallback, NimbusAdsRewardCallback)) \
    X(Nimbus_Ads_AddPlacement_0, void, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_AddPlacement_1, void, (NimbusHandle, const char*, NimbusId)) \
    X(Nimbus_Ads_AddPlacement_2, void, (NimbusHandle, const char*, std::int32_t, std::int32_t, std::int32_t, \
        std::int32_t)) \
    X(Nimbus_Ads_AddPlacementNormalized, void, (NimbusHandle, const char*, float, float, float, float)) \
    X(Nimbus_Ads_StartSession, void, (NimbusHandle)) \
    X(Nimbus_Ads_Show, bool, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_Hide, void, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_GetState, std::int32_t, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_HandleClick, void, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_TrackEvent_0, void, (NimbusHandle, const char*, std::int32_t)) \
    X(Nimbus_Ads_TrackEvent_1, void, (NimbusHandle, const char*, std::int32_t, const char*)) \
    X(Nimbus_Ads_RefreshNativePlacement, void, (NimbusHandle, const char*)) \
    X(Nimbus_Ads_SetTargetingParams_0, void, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_Ads_SetTargetingParams_1, void, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_Ads_SetTrackingParams, void, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_Ads_SetStateChangedHandler, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Ads_SetSizeChangedHandler, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Ads_SetActionInvokedHandler, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Ads_SetRewardResultHandler, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_Ads_SetNewContentHandler, void, (NimbusHandle, NimbusId)) \
    /* consent and privacy pages */ \
    X(Nimbus_new_TosDialog_0, NimbusHandle, (NimbusHandle, const char*)) \
    X(Nimbus_new_TosDialog_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_TosDialog_2, NimbusHandle, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_delete_TosDialog, void, (NimbusHandle)) \
    X(Nimbus_TosDialog_connect_callbacks, void, (NimbusHandle, NimbusCallCodeCallback, NimbusCallCodeCallback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_TosDialog_Initialize, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_TosDialog_Show, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_TosDialog_GetTosState, std::int32_t, (NimbusHandle)) \
    X(Nimbus_TosDialog_TosConsentIdentifier, char*, ()) \
    X(Nimbus_TosDialog_IsSupported, bool, ()) \
    X(Nimbus_new_ErasureDialog_0, NimbusHandle, (NimbusHandle, const char*)) \
    X(Nimbus_new_ErasureDialog_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_ErasureDialog, void, (NimbusHandle)) \
    X(Nimbus_ErasureDialog_connect_callbacks, void, (NimbusHandle, NimbusCallIdCallback, NimbusCallIdCallback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_ErasureDialog_Initialize, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_ErasureDialog_Show, void, (NimbusHandle, NimbusId)) \
    X(Nimbus_ErasureDialog_GetErasureCompleted, bool, (NimbusHandle)) \
    X(Nimbus_ErasureDialog_IsSupported, bool, ()) \
    X(Nimbus_PrivacyWeb_Open_0, void, (NimbusHandle, const char*)) \
    X(Nimbus_PrivacyWeb_Open_1, void, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_PrivacyWeb_OpenCustom_0, void, (NimbusHandle, const char*, const char*)) \
    X(Nimbus_PrivacyWeb_OpenCustom_1, void, (NimbusHandle, const char*, const char*, NimbusHandle)) \
    /* storage */ \
    X(Nimbus_new_Storage_0, NimbusHandle, (NimbusHandle, std::int32_t)) \
    X(Nimbus_new_Storage_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Storage, void, (NimbusHandle)) \
    X(Nimbus_Storage_connect_callbacks, void, (NimbusHandle, NimbusStorageKeyCodeCallback, \
        NimbusStorageKeyMapCallback, NimbusStorageConflictCallback, NimbusStorageKeyValueCallback, \
        NimbusStorageKeyCallback, NimbusStorageKeyCodeCallback)) \
    X(Nimbus_Storage_Set_0, void, (NimbusHandle, const char*, const char*, NimbusId, NimbusId, NimbusId, \
        std::int32_t)) \
    X(Nimbus_Storage_Set_1, void, (NimbusHandle, const char*, const char*, NimbusId, NimbusId, NimbusId)) \
    X(Nimbus_Storage_Get_0, void, (NimbusHandle, const char*, NimbusId, NimbusId)) \
    X(Nimbus_Storage_Get_1, void, (NimbusHandle, NimbusHandle, const char*, NimbusId, NimbusId)) \
    /* configuration */ \
    X(Nimbus_new_AppConfiguration, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_AppConfiguration, void, (NimbusHandle)) \
    X(Nimbus_AppConfiguration_connect_callbacks, void, (NimbusHandle, NimbusCallTextCallback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_AppConfiguration_Fetch, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_AppConfiguration_GetSignature, char*, (NimbusHandle)) \
    X(Nimbus_new_RemoteConfiguration, NimbusHandle, ()) \
    X(Nimbus_delete_RemoteConfiguration, void, (NimbusHandle)) \
    X(Nimbus_RemoteConfiguration_GetValueOrDefault_0, NimbusHandle, (NimbusHandle, const char*, NimbusHandle)) \
    X(Nimbus_RemoteConfiguration_GetValueOrDefault_1, std::int64_t, (NimbusHandle, const char*, std::int64_t)) \
    X(Nimbus_RemoteConfiguration_GetValueOrDefault_2, char*, (NimbusHandle, const char*, const char*)) \
    X(Nimbus_RemoteConfiguration_GetValueOrDefault_3, bool, (NimbusHandle, const char*, bool)) \
    X(Nimbus_RemoteConfiguration_IsFirebaseEnabled, bool, (NimbusHandle)) \
    X(Nimbus_new_Variant_0, NimbusHandle, ()) \
    X(Nimbus_new_Variant_1, NimbusHandle, (const char*)) \
    X(Nimbus_new_Variant_2, NimbusHandle, (bool)) \
    X(Nimbus_new_Variant_3, NimbusHandle, (std::int32_t)) \
    X(Nimbus_new_Variant_4, NimbusHandle, (std::int64_t)) \
    X(Nimbus_new_Variant_5, NimbusHandle, (double)) \
    X(Nimbus_new_Variant_6, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Variant, void, (NimbusHandle)) \
    X(Nimbus_Variant_GetVariantType, std::int32_t, (NimbusHandle)) \
    X(Nimbus_Variant_StringValue, char*, (NimbusHandle)) \
    X(Nimbus_Variant_IntValue, std::int64_t, (NimbusHandle)) \
    X(Nimbus_Variant_DoubleValue, double, (NimbusHandle)) \
    X(Nimbus_Variant_BoolValue, bool, (NimbusHandle)) \
    /* game logs and network time */ \
    X(Nimbus_new_GameLogs, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_GameLogs, void, (NimbusHandle)) \
    X(Nimbus_GameLogs_connect_callbacks, void, (NimbusHandle, NimbusCallInt64Callback, NimbusCallCodeTextCallback)) \
    X(Nimbus_GameLogs_Post, void, (NimbusHandle, const char*, NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_new_GameLogs_Item_0, NimbusHandle, (const char*, const char*, const char*, const std::uint8_t*, \
        std::int32_t)) \
    X(Nimbus_new_GameLogs_Item_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_GameLogs_Item, void, (NimbusHandle)) \
    X(Nimbus_new_NetworkTime, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_NetworkTime, void, (NimbusHandle)) \
    X(Nimbus_NetworkTime_connect_callbacks, void, (NimbusHandle, NimbusCallUInt64Callback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_NetworkTime_Sync, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_NetworkTime_GetTime, std::uint64_t, (NimbusHandle)) \
    X(Nimbus_NetworkTime_IsSync, bool, (NimbusHandle)) \
    /* push notifications */ \
    X(Nimbus_new_PushNotifications, NimbusHandle, (NimbusHandle, const char*)) \
    X(Nimbus_delete_PushNotifications, void, (NimbusHandle)) \
    X(Nimbus_PushNotifications_connect_callbacks, void, (NimbusHandle, NimbusCallIdCallback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_PushNotifications_RegisterDevice, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_PushNotifications_UnregisterDevice, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_PushNotifications_NotificationClicked, void, (NimbusHandle, const char*, NimbusId, NimbusId)) \
    X(Nimbus_PushNotifications_GetDeviceToken, char*, (NimbusHandle)) \
    /* consents */ \
    X(Nimbus_new_Consents, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Consents, void, (NimbusHandle)) \
    X(Nimbus_Consents_connect_callbacks, void, (NimbusHandle, NimbusCallIdCallback, NimbusCallHandleCallback, \
        NimbusCallCodeTextCallback)) \
    X(Nimbus_Consents_GetConsents, void, (NimbusHandle, const char*, NimbusId, NimbusId)) \
    X(Nimbus_Consents_UpdateAnswer, void, (NimbusHandle, const char*, const char*, std::int32_t, NimbusId, \
        NimbusId)) \
    X(Nimbus_new_Consents_Consent_0, NimbusHandle, (const char*, const char*, std::int32_t, NimbusHandle, \
        NimbusHandle, NimbusHandle, std::int64_t)) \
    X(Nimbus_new_Consents_Consent_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Consents_Consent, void, (NimbusHandle)) \
    NIMBUS_RECORD_TEXT(X, Consents_Consent, Id) \
    NIMBUS_RECORD_TEXT(X, Consents_Consent, Version) \
    NIMBUS_RECORD_VALUE(X, Consents_Consent, Answer, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Consents_Consent, Sections, NimbusHandle) \
    NIMBUS_RECORD_VALUE(X, Consents_Consent, Properties, NimbusHandle) \
    NIMBUS_RECORD_VALUE(X, Consents_Consent, Grants, NimbusHandle) \
    NIMBUS_RECORD_VALUE(X, Consents_Consent, Modified, std::int64_t) \
    X(Nimbus_new_Consents_Section_0, NimbusHandle, (const char*, const char*, const char*, const char*)) \
    X(Nimbus_new_Consents_Section_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Consents_Section, void, (NimbusHandle)) \
    NIMBUS_RECORD_TEXT(X, Consents_Section, Id) \
    NIMBUS_RECORD_TEXT(X, Consents_Section, Text) \
    NIMBUS_RECORD_TEXT(X, Consents_Section, Locale) \
    NIMBUS_RECORD_TEXT(X, Consents_Section, Url) \
    /* account erasure and summary */ \
    X(Nimbus_new_Eraser, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Eraser, void, (NimbusHandle)) \
    X(Nimbus_Eraser_connect_callbacks, void, (NimbusHandle, NimbusCallHandleCallback, NimbusCallCodeTextCallback, \
        NimbusCallIdCallback)) \
    X(Nimbus_Eraser_RequestErasure, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Eraser_GetErasureState, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_Eraser_CancelErasure, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_new_Eraser_Erasure_0, NimbusHandle, ()) \
    X(Nimbus_new_Eraser_Erasure_1, NimbusHandle, (std::int32_t, std::int64_t, std::int64_t, std::int64_t)) \
    X(Nimbus_new_Eraser_Erasure_2, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Eraser_Erasure, void, (NimbusHandle)) \
    NIMBUS_RECORD_VALUE(X, Eraser_Erasure, State, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Eraser_Erasure, Created, std::int64_t) \
    NIMBUS_RECORD_VALUE(X, Eraser_Erasure, LastModified, std::int64_t) \
    NIMBUS_RECORD_VALUE(X, Eraser_Erasure, ScheduledErasure, std::int64_t) \
    X(Nimbus_new_Summary, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Summary, void, (NimbusHandle)) \
    X(Nimbus_Summary_connect_callbacks, void, (NimbusHandle, NimbusCallHandleCallback, NimbusCallCodeTextCallback)) \
    X(Nimbus_Summary_RequestSummary, void, (NimbusHandle, NimbusId, NimbusId)) \
    X(Nimbus_new_Summary_Response_0, NimbusHandle, ()) \
    X(Nimbus_new_Summary_Response_1, NimbusHandle, (std::int32_t, std::int64_t, std::int64_t, std::int64_t, \
        const char*, const char*, const char*)) \
    X(Nimbus_new_Summary_Response_2, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_Summary_Response, void, (NimbusHandle)) \
    NIMBUS_RECORD_VALUE(X, Summary_Response, State, std::int32_t) \
    NIMBUS_RECORD_VALUE(X, Summary_Response, Requested, std::int64_t) \
    NIMBUS_RECORD_VALUE(X, Summary_Response, Completed, std::int64_t) \
    NIMBUS_RECORD_VALUE(X, Summary_Response, EstimatedCompletion, std::int64_t) \
    NIMBUS_RECORD_TEXT(X, Summary_Response, Id) \
    NIMBUS_RECORD_TEXT(X, Summary_Response, Url) \
    NIMBUS_RECORD_TEXT(X, Summary_Response, Details) \
    /* player data and other players */ \
    X(Nimbus_new_PlayerData_0, NimbusHandle, ()) \
    X(Nimbus_new_PlayerData_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_PlayerData, void, (NimbusHandle)) \
    X(Nimbus_PlayerData_GetPublic, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_PlayerData_GetPrivate, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_PlayerData_SetPublic_0, bool, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_PlayerData_SetPublic_1, bool, (NimbusHandle, const char*, const char*)) \
    X(Nimbus_PlayerData_SetPrivate_0, bool, (NimbusHandle, NimbusHandle)) \
    X(Nimbus_PlayerData_SetPrivate_1, bool, (NimbusHandle, const char*, const char*)) \
    X(Nimbus_PlayerData_SetBirthday, void, (NimbusHandle, const char*)) \
    X(Nimbus_PlayerData_SetBirthdayFromAge, void, (NimbusHandle, std::uint32_t)) \
    X(Nimbus_PlayerData_GetBirthday, char*, (NimbusHandle)) \
    X(Nimbus_PlayerData_SetGender, void, (NimbusHandle, std::int32_t)) \
    X(Nimbus_PlayerData_GetGender, std::int32_t, (NimbusHandle)) \
    X(Nimbus_new_OtherPlayer_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_OtherPlayer, void, (NimbusHandle)) \
    X(Nimbus_OtherPlayer_GetPlayerId, char*, (NimbusHandle)) \
    X(Nimbus_OtherPlayer_GetData, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_OtherPlayer_GetNetworks, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_OtherPlayerData_0, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_new_OtherPlayerData_1, NimbusHandle, (NimbusHandle)) \
    X(Nimbus_delete_OtherPlayerData, void, (NimbusHandle)) \
    X(Nimbus_OtherPlayerData_GetPublic, NimbusHandle, (NimbusHandle))
// clang-format on

/// What a page request shows; the host's presenter tells them apart by this number.
enum NimbusPageKind : std::int32_t {
    NimbusPageTerms = 0,
    NimbusPageErasure = 1,
    NimbusPagePrivacy = 2,
};
