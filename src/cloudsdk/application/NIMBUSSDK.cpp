/*
 * Offers the library's version numbers, start-up, life cycle, logging and service settings as
 * plain C++ calls. The version numbers are read once and then served from a cache, which the
 * NIMBUSSDK start-up calls fill before they go on to the library. Log lines travel from the
 * library through ForwardLog to a single logger shared by the whole process and guarded by
 * loggerLock. Errors from callbacks come out of Application::Update, so its caller must expect
 * exceptions.
 */
#include "cloudsdk/application/NIMBUSSDK.h"

namespace Nimbus {
namespace NIMBUSSDKFile {

// The field order must match the initializer in Constants; all five have the same type, so a
// mix-up would compile.
struct VersionConstants {
    std::int32_t Major;
    std::int32_t Minor;
    std::int32_t Revision;
    std::int32_t Hotfix;
    std::int32_t Version;
};

// The first call reads all five numbers and later calls return the stored ones. C++ makes this
// initialization safe when several threads arrive together, and repeats it on the next call if it
// throws.
const VersionConstants& Constants() {
    static const VersionConstants constants{Native::Nimbus_LanternSdkMajor_get(), Native::Nimbus_LanternSdkMinor_get(),
                                            Native::Nimbus_LanternSdkRevision_get(),
                                            Native::Nimbus_LanternSdkHotfix_get(),
                                            Native::Nimbus_LanternSdkVersion_get()};
    return constants;
}

// Guards managedLogger, which SetLogger writes and ForwardLog reads, possibly on different
// threads.
std::mutex loggerLock;
NIMBUSSDK::Logger managedLogger;

// The function the library calls for a log line. It runs inside Guard because it is entered from
// native code.
void ForwardLog(const char* text) {
    Bridge::Guard([&] {
        NIMBUSSDK::Logger logger;
        {
            std::scoped_lock lock(loggerLock);
            // Copied under the lock and called after it is released, so a logger may itself call
            // SetLogger without a deadlock. A logger replaced in the meantime can still finish the
            // line it was given.
            logger = managedLogger;
        }
        // Empty when the logger was removed while the library was already delivering a line; that
        // line is dropped.
        if (logger) {
            logger(text != nullptr ? text : "");
        }
    });
}

}  // namespace NIMBUSSDKFile

Version::Version() {
    Adopt(Native::Nimbus_new_Version(), true);
}

void Version::SetString(const std::string& value) {
    Native::Nimbus_Version_String_set(Live(), value.c_str());
    Bridge::ThrowPending();
}

std::int32_t NIMBUSSDK::LanternSdkMajor() {
    return NIMBUSSDKFile::Constants().Major;
}
std::int32_t NIMBUSSDK::LanternSdkMinor() {
    return NIMBUSSDKFile::Constants().Minor;
}
std::int32_t NIMBUSSDK::LanternSdkRevision() {
    return NIMBUSSDKFile::Constants().Revision;
}
std::int32_t NIMBUSSDK::LanternSdkHotfix() {
    return NIMBUSSDKFile::Constants().Hotfix;
}
std::int32_t NIMBUSSDK::LanternSdkVersion() {
    return NIMBUSSDKFile::Constants().Version;
}

// Gives no value when the library returns a null handle. Otherwise the Version wraps an object
// obtained from a getter, so it passes false where the constructor above, which creates its own
// object, passes true.
std::optional<Version> NIMBUSSDK::SdkVersion() {
    NimbusHandle handle = Native::Nimbus_SdkVersion_get();
    if (handle == nullptr) {
        return std::nullopt;
    }
    // Builds the Version directly inside the optional, without moving or copying a proxy.
    return std::optional<Version>(std::in_place, handle, false);
}

std::optional<Version> NIMBUSSDK::EngineVersion() {
    NimbusHandle handle = Native::Nimbus_EngineVersion_get();
    if (handle == nullptr) {
        return std::nullopt;
    }
    return std::optional<Version>(std::in_place, handle, false);
}

// Reads the version constants before the library is initialized; the result is not needed here,
// just the filled cache. Calling Application::Initialize directly skips this step.
void NIMBUSSDK::Initialize(const std::string& publisherName, const std::string& productName) {
    NIMBUSSDKFile::Constants();
    Application::Initialize(publisherName, productName);
}

void NIMBUSSDK::InitializeWithPath(const std::string& path) {
    NIMBUSSDKFile::Constants();
    Application::InitializeWithPath(path);
}

void NIMBUSSDK::RemoveSessionRefreshToken() {
    Native::Nimbus_RemoveSessionRefreshToken();
}

void NIMBUSSDK::SetHome(const std::string& absolutePath) {
    // Fills the cache here as well, since the home path may be set before Initialize is called.
    NIMBUSSDKFile::Constants();
    Native::Nimbus_Host_SetHome(absolutePath.c_str());
    Bridge::ThrowPending();
}

Application::Application() {
    Adopt(Native::Nimbus_new_Application(), true);
}

std::string Application::ServerProduction() {
    return Bridge::TakeText(Native::Nimbus_Application_ServerProduction_get());
}
std::string Application::ServerStaging() {
    return Bridge::TakeText(Native::Nimbus_Application_ServerStaging_get());
}
std::string Application::ServerDevelopment() {
    return Bridge::TakeText(Native::Nimbus_Application_ServerDevelopment_get());
}

void Application::Initialize(const std::string& publisherName, const std::string& productName) {
    Native::Nimbus_Application_Initialize_0(publisherName.c_str(), productName.c_str());
    Bridge::ThrowPending();
}
// The shorter overloads have library entry points of their own, so the library decides what
// replaces the omitted arguments.
void Application::Initialize(const std::string& publisherName) {
    Native::Nimbus_Application_Initialize_1(publisherName.c_str());
    Bridge::ThrowPending();
}
void Application::Initialize() {
    Native::Nimbus_Application_Initialize_2();
}
void Application::InitializeWithPath(const std::string& absolutePath) {
    Native::Nimbus_Application_InitializeWithPath_0(absolutePath.c_str());
    Bridge::ThrowPending();
}
void Application::InitializeWithPath() {
    Native::Nimbus_Application_InitializeWithPath_1();
}
void Application::Update() {
    Native::Nimbus_Application_Update();
    // Comes after the library's update, so errors collected from callbacks during it are raised
    // here, in the thread that called Update.
    Bridge::RethrowCallbackErrors();
}
void Application::Activate() {
    Native::Nimbus_Application_Activate();
}
void Application::Suspend() {
    Native::Nimbus_Application_Suspend();
}
void Application::UrlOpened(const std::string& url, const std::string& sourceApplication) {
    Native::Nimbus_Application_UrlOpened_0(url.c_str(), sourceApplication.c_str());
    Bridge::ThrowPending();
}
void Application::UrlOpened(const std::string& url) {
    Native::Nimbus_Application_UrlOpened_1(url.c_str());
    Bridge::ThrowPending();
}
void Application::Destroy() {
    Native::Nimbus_Application_Destroy();
}
void Application::SetRequestTimeout(std::int32_t connectionTimeoutMillis) {
    Native::Nimbus_Application_SetRequestTimeout(connectionTimeoutMillis);
}

// Passing an empty logger turns forwarding off.
void Application::SetLogger(NIMBUSSDK::Logger logger) {
    // Tested before the move below, after which `logger` no longer tells whether one was given.
    bool registering = static_cast<bool>(logger);
    {
        std::scoped_lock lock(NIMBUSSDKFile::loggerLock);
        // Stored before the library is told, so the first forwarded line already finds the new
        // logger.
        NIMBUSSDKFile::managedLogger = std::move(logger);
    }
    // Called without the lock: if the library logs during this call, ForwardLog takes loggerLock
    // on the same thread, and a std::mutex cannot be locked twice.
    Native::Nimbus_Application_SetLogger(registering ? NIMBUSSDKFile::ForwardLog : nullptr);
}

void Application::EnableInternalLogger() {
    Native::Nimbus_Application_EnableInternalLogger();
}
void Application::DisableInternalLogger() {
    Native::Nimbus_Application_DisableInternalLogger();
}
bool Application::IsInternalLoggerEnabled() {
    return Native::Nimbus_Application_IsInternalLoggerEnabled();
}
void Application::OverwriteServiceConfiguration(const std::string& name, const std::string& url,
                                                const std::map<std::string, std::string>& parameters) {
    // Must outlive the library call below, which receives the dictionary's handle and not the map.
    NativeStringDict native(parameters);
    Native::Nimbus_Application_OverwriteServiceConfiguration(name.c_str(), url.c_str(), native.Handle());
    Bridge::ThrowPending();
}
void Application::RequestRatingsPrompt() {
    Native::Nimbus_Application_RequestRatingsPrompt();
}
bool Application::IsRatingsPromptSupported() {
    return Native::Nimbus_Application_IsRatingsPromptSupported();
}
// The level crosses as its number, so the values of LogLevel must agree with the library's.
void Application::LogRemote(LogLevel level, const std::string& tag, const std::string& message) {
    Native::Nimbus_Application_LogRemote(static_cast<std::int32_t>(level), tag.c_str(), message.c_str());
    Bridge::ThrowPending();
}

}  // namespace Nimbus
