// The application's configuration document and single remote values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/configuration/Variant.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

class RemoteConfiguration : public Proxy<RemoteConfiguration> {
public:
    static constexpr const char* ClassName = "Nimbus.RemoteConfiguration";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_RemoteConfiguration(handle); }

    RemoteConfiguration();
    RemoteConfiguration(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    /// A view of the value, or of the default passed in: copy it to keep it beyond either's life.
    Variant GetValueOrDefault(const std::string& key, const Variant* defaultValue);
    std::int64_t GetValueOrDefault(const std::string& key, std::int64_t defaultValue);
    std::string GetValueOrDefault(const std::string& key, const std::string& defaultValue);
    /// A text literal default is a text, not a flag.
    std::string GetValueOrDefault(const std::string& key, const char* defaultValue) {
        return GetValueOrDefault(key, std::string(defaultValue));
    }
    bool GetValueOrDefault(const std::string& key, bool defaultValue);
    bool IsFirebaseEnabled() { return Native::Nimbus_RemoteConfiguration_IsFirebaseEnabled(_handle); }
};

class AppConfiguration : public AsyncProxy<AppConfiguration> {
public:
    static constexpr const char* ClassName = "Nimbus.AppConfiguration";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_AppConfiguration(handle); }

    enum class ErrorCode : std::int32_t { ErrorSignatureMismatch = 0, ErrorOther = 1 };

    NIMBUS_CALLBACK(AppConfiguration, SuccessCallback, void(std::string json));
    NIMBUS_CALLBACK(AppConfiguration, ErrorCallback, void(ErrorCode status, std::string message));

    explicit AppConfiguration(IdentitySessionBase& identity);

    void Fetch(SuccessCallback onSuccess, ErrorCallback onError);
    std::string GetSignature() { return Bridge::TakeText(Native::Nimbus_AppConfiguration_GetSignature(_handle)); }

private:
    static void OnSuccess(NimbusId call, const char* json);
    static void OnError(NimbusId call, std::int32_t status, const char* message);
};

}  // namespace Nimbus
