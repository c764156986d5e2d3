// Registering the device's push token with the session.
#pragma once

#include <cstdint>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

// The three requests share one pair of callback types, so a handler is not told which request it
// answers. Callers that need to know must capture it in the handler.
class PushNotifications : public AsyncProxy<PushNotifications> {
public:
    static constexpr const char* ClassName = "Nimbus.PushNotifications";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_PushNotifications(handle); }

    NIMBUS_CALLBACK(PushNotifications, SuccessCallback, void());
    NIMBUS_CALLBACK(PushNotifications, ErrorCallback, void(std::int32_t errorCode, std::string message));

    PushNotifications(IdentitySessionBase& identity, const std::string& deviceToken);

    void RegisterDevice(SuccessCallback onSuccess, ErrorCallback onError);
    void UnregisterDevice(SuccessCallback onSuccess, ErrorCallback onError);
    void NotificationClicked(const std::string& campaignId, SuccessCallback onSuccess, ErrorCallback onError);
    // Answers directly, unlike the requests above, which report through handlers.
    std::string GetDeviceToken() { return Bridge::TakeText(Native::Nimbus_PushNotifications_GetDeviceToken(Live())); }

private:
    // Static because the library takes plain function pointers. The call id stands in for the
    // missing object and leads to the stored handlers.
    static void OnSuccess(NimbusId call);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

}  // namespace Nimbus
