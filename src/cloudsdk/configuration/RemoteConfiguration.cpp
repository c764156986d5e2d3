#include "cloudsdk/configuration/RemoteConfiguration.h"

namespace Nimbus {

RemoteConfiguration::RemoteConfiguration() {
    _handle = Native::Nimbus_new_RemoteConfiguration();
    _owns = true;
}

Variant RemoteConfiguration::GetValueOrDefault(const std::string& key, const Variant* defaultValue) {
    NimbusHandle value =
        Native::Nimbus_RemoteConfiguration_GetValueOrDefault_0(_handle, key.c_str(), Variant::GetHandle(defaultValue));
    Bridge::ThrowPending();
    return Variant(value, false);
}

std::int64_t RemoteConfiguration::GetValueOrDefault(const std::string& key, std::int64_t defaultValue) {
    auto value = Native::Nimbus_RemoteConfiguration_GetValueOrDefault_1(_handle, key.c_str(), defaultValue);
    Bridge::ThrowPending();
    return value;
}

std::string RemoteConfiguration::GetValueOrDefault(const std::string& key, const std::string& defaultValue) {
    return Bridge::CheckedText(
        Native::Nimbus_RemoteConfiguration_GetValueOrDefault_2(_handle, key.c_str(), defaultValue.c_str()));
}

bool RemoteConfiguration::GetValueOrDefault(const std::string& key, bool defaultValue) {
    bool value = Native::Nimbus_RemoteConfiguration_GetValueOrDefault_3(_handle, key.c_str(), defaultValue);
    Bridge::ThrowPending();
    return value;
}

AppConfiguration::AppConfiguration(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_AppConfiguration(identity.SharedHandle()), true);
    Native::Nimbus_AppConfiguration_connect_callbacks(_handle, OnSuccess, OnError);
}

void AppConfiguration::Fetch(SuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_AppConfiguration_Fetch(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void AppConfiguration::OnSuccess(NimbusId call, const char* json) {
    Deliver<SuccessCallback>(call, true, [&](const SuccessCallback& handler) { handler(Bridge::FromNative(json)); });
}

void AppConfiguration::OnError(NimbusId call, std::int32_t status, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(status), Bridge::FromNative(message));
    });
}

}  // namespace Nimbus
