/*
 * Forwards push registration calls to the native library and brings the answers back to the
 * caller's handlers. Start stores a call's handlers under an id, the library receives that id, and
 * one of the two static callbacks later hands it to Deliver to find the handler. The constructor
 * must connect those callbacks before the first request.
 */
#include "cloudsdk/push/PushNotifications.h"

namespace Nimbus {

PushNotifications::PushNotifications(IdentitySessionBase& identity, const std::string& deviceToken) {
    Adopt(Native::Nimbus_new_PushNotifications(identity.SharedHandle(), deviceToken.c_str()), true);
    // Needs the handle that Adopt has just stored, so the two lines cannot change places.
    Native::Nimbus_PushNotifications_connect_callbacks(_handle, OnSuccess, OnError);
}

void PushNotifications::RegisterDevice(SuccessCallback onSuccess, ErrorCallback onError) {
    // The id goes in twice, once for success and once for error, because one call record holds
    // both handlers.
    Start<false>(
        [](NimbusHandle handle, NimbusId id) { Native::Nimbus_PushNotifications_RegisterDevice(handle, id, id); },
        std::move(onSuccess), std::move(onError));
}

void PushNotifications::UnregisterDevice(SuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>(
        [](NimbusHandle handle, NimbusId id) { Native::Nimbus_PushNotifications_UnregisterDevice(handle, id, id); },
        std::move(onSuccess), std::move(onError));
}

void PushNotifications::NotificationClicked(const std::string& campaignId, SuccessCallback onSuccess,
                                            ErrorCallback onError) {
    // The lambda refers to the caller's campaignId, so it has to run before this method returns
    // and cannot be kept for later.
    Start<true>(
        [&campaignId](NimbusHandle handle, NimbusId id) {
            Native::Nimbus_PushNotifications_NotificationClicked(handle, campaignId.c_str(), id, id);
        },
        std::move(onSuccess), std::move(onError));
}

void PushNotifications::OnSuccess(NimbusId call) {
    Deliver<SuccessCallback>(call, false, [](const SuccessCallback& handler) { handler(); });
}

void PushNotifications::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true,
                           [&](const ErrorCallback& handler) { handler(code, Bridge::FromNative(message)); });
}

}  // namespace Nimbus
