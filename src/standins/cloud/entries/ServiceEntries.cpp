// Analytics and game logs (appended to bounded local files), network time, and the services that are not
// available on this machine: ads, attribution and push notifications.
#include <algorithm>
#include <boost/json.hpp>
#include <chrono>

#include "standins/cloud/library/Files.h"
#include "standins/cloud/library/Identity.h"

using namespace Nimbus::Local;

namespace ServiceEntries {

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AppendLog(const char* file, boost::json::object line) {
    auto& library = Library::Instance();
    line["Time"] = NowMillis();
    Files::AppendBounded(library.DataFile(file), boost::json::serialize(line), library.Settings().LogFileLimit);
}

struct AnalyticsObject {
    IdentityReference Identity;
};

struct AttributionObject {
    IdentityReference Identity;
    std::shared_ptr<NimbusCallTextCallback> DeepLink = std::make_shared<NimbusCallTextCallback>(nullptr);
};

struct AdsCallbacks {
    NimbusAdsSizeCallback SizeChanged = nullptr;
    NimbusAdsActionCallback ActionInvoked = nullptr;
    NimbusAdsRendererCallback Renderer = nullptr;
    NimbusAdsStateCallback StateChanged = nullptr;
    NimbusAdsStateCallback NewContent = nullptr;
    NimbusAdsRewardCallback RewardResult = nullptr;
};

constexpr std::int32_t AdsStateFailed = 4;

struct AdsObject {
    IdentityReference Identity;
    std::shared_ptr<AdsCallbacks> Callbacks = std::make_shared<AdsCallbacks>();
    NimbusId StateChangedHandler = 0;
};

/// No ads can be served here: every placement reports that it failed.
void ReportPlacementFailed(AdsObject& ads, const std::string& placement) {
    auto callbacks = ads.Callbacks;
    auto handler = ads.StateChangedHandler;
    if (handler == 0) {
        return;
    }
    Library::Instance().Post([callbacks, handler, placement] {
        if (callbacks->StateChanged != nullptr) {
            callbacks->StateChanged(handler, placement.c_str(), AdsStateFailed);
        }
    });
}

struct OutcomeCallbacks {
    NimbusCallIdCallback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct PushObject {
    IdentityReference Identity;
    std::string DeviceToken;
    std::shared_ptr<OutcomeCallbacks> Callbacks = std::make_shared<OutcomeCallbacks>();
};

void PostPushUnavailable(PushObject& push, NimbusId error) {
    auto callbacks = push.Callbacks;
    Library::Instance().Post([callbacks, error] {
        if (callbacks->Error != nullptr) {
            callbacks->Error(error, 1, "Push notifications are not available.");
        }
    });
}

struct GameLogsCallbacks {
    NimbusCallInt64Callback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct GameLogsObject {
    IdentityReference Identity;
    std::shared_ptr<GameLogsCallbacks> Callbacks = std::make_shared<GameLogsCallbacks>();
};

struct NetworkTimeCallbacks {
    NimbusCallUInt64Callback Success = nullptr;
    NimbusCallCodeTextCallback Error = nullptr;
};

struct NetworkTimeObject {
    IdentityReference Identity;
    std::shared_ptr<NetworkTimeCallbacks> Callbacks = std::make_shared<NetworkTimeCallbacks>();
    std::shared_ptr<bool> Synchronised = std::make_shared<bool>(false);
};

void CheckParameters(NimbusHandle parameters) {
    RequireHandle<StringMap>(parameters, "parameters");
}

}  // namespace ServiceEntries

using namespace ServiceEntries;

extern "C" {

NimbusHandle Nimbus_new_Analytics(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new AnalyticsObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Analytics(NimbusHandle handle) {
    delete static_cast<AnalyticsObject*>(handle);
}
void Nimbus_Analytics_Log_0(NimbusHandle handle, const char* eventName, NimbusHandle parameters) {
    EntryVoid([&] {
        Self<AnalyticsObject>(handle);
        boost::json::object values;
        for (const auto& [key, value] : RequireHandle<StringMap>(parameters, "parameters").Entries) {
            values[key] = value;
        }
        AppendLog("analytics.log", {{"Event", RequireText(eventName, "eventName")}, {"Parameters", values}});
    });
}
void Nimbus_Analytics_Log_1(NimbusHandle handle, const char* eventName) {
    EntryVoid([&] {
        Self<AnalyticsObject>(handle);
        AppendLog("analytics.log", {{"Event", RequireText(eventName, "eventName")}});
    });
}

NimbusHandle Nimbus_new_Attribution(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new AttributionObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Attribution(NimbusHandle handle) {
    delete static_cast<AttributionObject*>(handle);
}
void Nimbus_Attribution_connect_callbacks(NimbusHandle handle, NimbusCallTextCallback deepLink) {
    EntryVoid([&] { *Self<AttributionObject>(handle).DeepLink = deepLink; });
}
void Nimbus_Attribution_SetDeferredDeepLinkHandler(NimbusHandle handle, NimbusId) {
    // No install attribution here, so no deferred deep link ever arrives.
    EntryVoid([&] { Self<AttributionObject>(handle); });
}
void Nimbus_Attribution_SendPostInstallEvent(NimbusHandle handle, const char* event) {
    EntryVoid([&] {
        Self<AttributionObject>(handle);
        RequireText(event, "event");
    });
}

NimbusHandle Nimbus_new_Ads(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new AdsObject{IdentityOf(identity)}; });
}
void Nimbus_delete_Ads(NimbusHandle handle) {
    delete static_cast<AdsObject*>(handle);
}
void Nimbus_Ads_connect_callbacks(NimbusHandle handle, NimbusAdsSizeCallback sizeChanged,
                                  NimbusAdsActionCallback actionInvoked, NimbusAdsRendererCallback renderer,
                                  NimbusAdsStateCallback stateChanged, NimbusAdsStateCallback newContent,
                                  NimbusAdsRewardCallback rewardResult) {
    EntryVoid([&] {
        *Self<AdsObject>(handle).Callbacks =
            AdsCallbacks{sizeChanged, actionInvoked, renderer, stateChanged, newContent, rewardResult};
    });
}
void Nimbus_Ads_AddPlacement_0(NimbusHandle handle, const char* placement) {
    EntryVoid([&] { ReportPlacementFailed(Self<AdsObject>(handle), RequireText(placement, "placement")); });
}
void Nimbus_Ads_AddPlacement_1(NimbusHandle handle, const char* placement, NimbusId) {
    Nimbus_Ads_AddPlacement_0(handle, placement);
}
void Nimbus_Ads_AddPlacement_2(NimbusHandle handle, const char* placement, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    Nimbus_Ads_AddPlacement_0(handle, placement);
}
void Nimbus_Ads_AddPlacementNormalized(NimbusHandle handle, const char* placement, float, float, float, float) {
    Nimbus_Ads_AddPlacement_0(handle, placement);
}
void Nimbus_Ads_StartSession(NimbusHandle handle) {
    EntryVoid([&] { Self<AdsObject>(handle); });
}
bool Nimbus_Ads_Show(NimbusHandle handle, const char* placement) {
    return Entry<bool>(false, [&] {
        Self<AdsObject>(handle);
        RequireText(placement, "placement");
        return false;
    });
}
#define LOCAL_ADS_PLACEMENT_ENTRY(name)                                  \
    void Nimbus_Ads_##name(NimbusHandle handle, const char* placement) { \
        EntryVoid([&] {                                                  \
            Self<AdsObject>(handle);                                     \
            RequireText(placement, "placement");                         \
        });                                                              \
    }
LOCAL_ADS_PLACEMENT_ENTRY(Hide)
LOCAL_ADS_PLACEMENT_ENTRY(HandleClick)
LOCAL_ADS_PLACEMENT_ENTRY(RefreshNativePlacement)
std::int32_t Nimbus_Ads_GetState(NimbusHandle handle, const char* placement) {
    return Entry<std::int32_t>(AdsStateFailed, [&] {
        Self<AdsObject>(handle);
        RequireText(placement, "placement");
        return AdsStateFailed;
    });
}
void Nimbus_Ads_TrackEvent_0(NimbusHandle handle, const char* placement, std::int32_t) {
    Nimbus_Ads_Hide(handle, placement);
}
void Nimbus_Ads_TrackEvent_1(NimbusHandle handle, const char* placement, std::int32_t, const char* id) {
    EntryVoid([&] {
        Self<AdsObject>(handle);
        RequireText(placement, "placement");
        RequireText(id, "id");
    });
}
void Nimbus_Ads_SetTargetingParams_0(NimbusHandle handle, NimbusHandle parameters) {
    EntryVoid([&] {
        Self<AdsObject>(handle);
        CheckParameters(parameters);
    });
}
void Nimbus_Ads_SetTargetingParams_1(NimbusHandle handle, const char* placement, NimbusHandle parameters) {
    EntryVoid([&] {
        Self<AdsObject>(handle);
        RequireText(placement, "placement");
        CheckParameters(parameters);
    });
}
void Nimbus_Ads_SetTrackingParams(NimbusHandle handle, const char* placement, NimbusHandle parameters) {
    Nimbus_Ads_SetTargetingParams_1(handle, placement, parameters);
}
void Nimbus_Ads_SetStateChangedHandler(NimbusHandle handle, NimbusId handler) {
    EntryVoid([&] { Self<AdsObject>(handle).StateChangedHandler = handler; });
}
void Nimbus_Ads_SetSizeChangedHandler(NimbusHandle handle, NimbusId) {
    EntryVoid([&] { Self<AdsObject>(handle); });
}
void Nimbus_Ads_SetActionInvokedHandler(NimbusHandle handle, NimbusId) {
    EntryVoid([&] { Self<AdsObject>(handle); });
}
void Nimbus_Ads_SetRewardResultHandler(NimbusHandle handle, NimbusId) {
    EntryVoid([&] { Self<AdsObject>(handle); });
}
void Nimbus_Ads_SetNewContentHandler(NimbusHandle handle, NimbusId) {
    EntryVoid([&] { Self<AdsObject>(handle); });
}

NimbusHandle Nimbus_new_PushNotifications(NimbusHandle identity, const char* deviceToken) {
    return Entry<NimbusHandle>(
        nullptr, [&] { return new PushObject{IdentityOf(identity), RequireText(deviceToken, "deviceToken")}; });
}
void Nimbus_delete_PushNotifications(NimbusHandle handle) {
    delete static_cast<PushObject*>(handle);
}
void Nimbus_PushNotifications_connect_callbacks(NimbusHandle handle, NimbusCallIdCallback success,
                                                NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<PushObject>(handle).Callbacks = OutcomeCallbacks{success, error}; });
}
void Nimbus_PushNotifications_RegisterDevice(NimbusHandle handle, NimbusId, NimbusId error) {
    EntryVoid([&] { PostPushUnavailable(Self<PushObject>(handle), error); });
}
void Nimbus_PushNotifications_UnregisterDevice(NimbusHandle handle, NimbusId, NimbusId error) {
    EntryVoid([&] { PostPushUnavailable(Self<PushObject>(handle), error); });
}
void Nimbus_PushNotifications_NotificationClicked(NimbusHandle handle, const char* campaignId, NimbusId,
                                                  NimbusId error) {
    EntryVoid([&] {
        auto& push = Self<PushObject>(handle);
        RequireText(campaignId, "campaignId");
        PostPushUnavailable(push, error);
    });
}
char* Nimbus_PushNotifications_GetDeviceToken(NimbusHandle handle) {
    return Entry<char*>(nullptr, [&] { return Library::Instance().Text(Self<PushObject>(handle).DeviceToken); });
}

NimbusHandle Nimbus_new_GameLogs(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new GameLogsObject{IdentityOf(identity)}; });
}
void Nimbus_delete_GameLogs(NimbusHandle handle) {
    delete static_cast<GameLogsObject*>(handle);
}
void Nimbus_GameLogs_connect_callbacks(NimbusHandle handle, NimbusCallInt64Callback success,
                                       NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<GameLogsObject>(handle).Callbacks = GameLogsCallbacks{success, error}; });
}
void Nimbus_GameLogs_Post(NimbusHandle handle, const char* description, NimbusHandle items, NimbusId success,
                          NimbusId error) {
    EntryVoid([&] {
        auto callbacks = Self<GameLogsObject>(handle).Callbacks;
        boost::json::array attached;
        for (const auto& item : Self<std::vector<LogItemRecord>>(items)) {
            attached.push_back({{"Description", item.Description},
                                {"FileName", item.FileName},
                                {"ContentType", item.ContentType},
                                {"Content", Files::Base64(item.Content)}});
        }
        auto id = NowMillis();
        auto line = boost::json::object{
            {"Id", id}, {"Description", RequireText(description, "description")}, {"Items", attached}};
        Library::Instance().Post([callbacks, line, id, success, error] {
            try {
                AppendLog("gamelogs.log", line);
            } catch (const std::exception& failure) {
                if (callbacks->Error != nullptr) {
                    callbacks->Error(error, 1, failure.what());
                }
                return;
            }
            if (callbacks->Success != nullptr) {
                callbacks->Success(success, id);
            }
        });
    });
}

NimbusHandle Nimbus_new_NetworkTime(NimbusHandle identity) {
    return Entry<NimbusHandle>(nullptr, [&] { return new NetworkTimeObject{IdentityOf(identity)}; });
}
void Nimbus_delete_NetworkTime(NimbusHandle handle) {
    delete static_cast<NetworkTimeObject*>(handle);
}
void Nimbus_NetworkTime_connect_callbacks(NimbusHandle handle, NimbusCallUInt64Callback success,
                                          NimbusCallCodeTextCallback error) {
    EntryVoid([&] { *Self<NetworkTimeObject>(handle).Callbacks = NetworkTimeCallbacks{success, error}; });
}
void Nimbus_NetworkTime_Sync(NimbusHandle handle, NimbusId success, NimbusId) {
    EntryVoid([&] {
        auto& time = Self<NetworkTimeObject>(handle);
        auto callbacks = time.Callbacks;
        auto synchronised = time.Synchronised;
        Library::Instance().Post([callbacks, synchronised, success] {
            *synchronised = true;
            if (callbacks->Success != nullptr) {
                callbacks->Success(success, static_cast<std::uint64_t>(NowMillis()));
            }
        });
    });
}
std::uint64_t Nimbus_NetworkTime_GetTime(NimbusHandle handle) {
    return Entry<std::uint64_t>(0, [&] {
        Self<NetworkTimeObject>(handle);
        return static_cast<std::uint64_t>(NowMillis());
    });
}
bool Nimbus_NetworkTime_IsSync(NimbusHandle handle) {
    return Entry<bool>(false, [&] { return *Self<NetworkTimeObject>(handle).Synchronised; });
}

}  // extern "C"
