// Starting the cloud library, pumping it once a frame, and its version numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cloudsdk/bridge/Bridge.h"

namespace Nimbus {

/// A version record of the library.
class Version : public Proxy<Version> {
public:
    static constexpr const char* ClassName = "Nimbus.Version";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Version(handle); }

    Version();
    Version(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    std::int32_t Major() const { return Native::Nimbus_Version_Major_get(Live()); }
    std::int32_t Minor() const { return Native::Nimbus_Version_Minor_get(Live()); }
    std::int32_t Revision() const { return Native::Nimbus_Version_Revision_get(Live()); }
    std::int32_t Hotfix() const { return Native::Nimbus_Version_Hotfix_get(Live()); }
    std::string String() const { return Bridge::CheckedText(Native::Nimbus_Version_String_get(Live())); }
    void SetMajor(std::int32_t value) { Native::Nimbus_Version_Major_set(Live(), value); }
    void SetMinor(std::int32_t value) { Native::Nimbus_Version_Minor_set(Live(), value); }
    void SetRevision(std::int32_t value) { Native::Nimbus_Version_Revision_set(Live(), value); }
    void SetHotfix(std::int32_t value) { Native::Nimbus_Version_Hotfix_set(Live(), value); }
    void SetString(const std::string& value);
};

/// The module of the binding: start-up and the library's version.
class NIMBUSSDK {
public:
    using Logger = std::function<void(const std::string& debugInfo)>;

    /// The version constants, read once from the library on first use.
    static std::int32_t LanternSdkMajor();
    static std::int32_t LanternSdkMinor();
    static std::int32_t LanternSdkRevision();
    static std::int32_t LanternSdkHotfix();
    static std::int32_t LanternSdkVersion();
    /// Views of the library's version records; none when it has none.
    static std::optional<Version> SdkVersion();
    static std::optional<Version> EngineVersion();

    static void Initialize(const std::string& publisherName, const std::string& productName);
    static void InitializeWithPath(const std::string& path);
    static void RemoveSessionRefreshToken();
    /// The host's setting for a library that keeps its files on this machine: the absolute folder that the next
    /// start (Initialize) keeps them in, instead of the library's default. ArgumentException for a relative path.
    static void SetHome(const std::string& absolutePath);
};

/// The library's lifecycle. All operations are for the thread that pumps it.
class Application : public Proxy<Application> {
public:
    static constexpr const char* ClassName = "Nimbus.Application";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Application(handle); }

    enum class LogLevel : std::int32_t { LoglevelError = 1, LoglevelWarning = 2, LoglevelInfo = 3, LoglevelDebug = 4 };

    Application();

    static std::string ServerProduction();
    static std::string ServerStaging();
    static std::string ServerDevelopment();

    static void Initialize(const std::string& publisherName, const std::string& productName);
    static void Initialize(const std::string& publisherName);
    static void Initialize();
    static void InitializeWithPath(const std::string& absolutePath);
    static void InitializeWithPath();
    /// The pump: delivers every callback that is due. An error raised by a handler is raised here, after the
    /// library has returned.
    static void Update();
    static void Activate();
    static void Suspend();
    static void UrlOpened(const std::string& url, const std::string& sourceApplication);
    static void UrlOpened(const std::string& url);
    static void Destroy();
    static void SetRequestTimeout(std::int32_t connectionTimeoutMillis);
    /// Passes every text the library logs to logger; an empty logger unregisters.
    static void SetLogger(NIMBUSSDK::Logger logger);
    static void EnableInternalLogger();
    static void DisableInternalLogger();
    static bool IsInternalLoggerEnabled();
    static void OverwriteServiceConfiguration(const std::string& name, const std::string& url,
                                              const std::map<std::string, std::string>& parameters);
    static void RequestRatingsPrompt();
    static bool IsRatingsPromptSupported();
    static void LogRemote(LogLevel level, const std::string& tag, const std::string& message);
};

}  // namespace Nimbus
