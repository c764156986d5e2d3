// The remote-service session: starts the cloud library, keeps it pumped once a frame, opens the one identity session
// (restored with the gateway's refresh token, or attached) and then makes the service objects built from it.
#pragma once

#include "backend/authentication/AuthService.h"
#include "backend/lantern/LanternSettings.h"
#include "cloudsdk/ads/Ads.h"
#include "cloudsdk/assets/Assets.h"
#include "cloudsdk/identity/Session.h"
#include "engine/scene/Component.h"
#include "foundation/tasks/Task.h"
#include "shell/messaging/MessengerService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach {

class ILanternService {
public:
    virtual ~ILanternService() = default;

    virtual std::shared_ptr<Nimbus::Assets> LanternAssets() const = 0;
    virtual std::shared_ptr<Nimbus::Session> LanternSession() const = 0;
    virtual std::shared_ptr<Nimbus::Analytics> LanternAnalytics() const = 0;
    /// Completes once the session is open; fails with the session's error.
    virtual Commons::Task<> Start() = 0;
    virtual void OpenPrivacyWeb() = 0;
    /// Whether the player has accepted the terms of service, asking when not yet; an error of the library is false.
    virtual Commons::Task<bool> HandleRequiredConsents(std::string locale) = 0;
    /// Whether the erasure dialog could be opened; an error of the library is false.
    virtual Commons::Task<bool> HandleEraser(std::string locale) = 0;
};

/// Pumps the cloud library once a frame, and pauses and resumes it with the application. Only the first one pumps:
/// a later one destroys its own object.
class LanternBehaviourHelper final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "LanternHelper";

    /// The pump's object, made hidden and persistent; an existing pump is kept.
    static void Create();

protected:
    void OnCreated() override;
    void Update() override;
};

/// How a session is opened: restored or attached, with the two outcomes to call from the library's pump.
using SessionOpener = std::function<void(Nimbus::Session& session, std::function<void()> onOpened,
                                         std::function<void(Nimbus::Session::ErrorCode)> onFailure)>;

struct LanternServiceOptions {
    /// Starts the library and its pump; the default makes the pump object and starts the library with the
    /// settings' publisher and product names.
    std::function<void(const LanternSettings&)> InitializeLantern;
    /// For the default start: the absolute folder a library that keeps its files on this machine keeps them in,
    /// set just before the start; empty leaves it to the library.
    std::string LibraryHome;
    /// Opens the session; the default restores it with the refresh token, or attaches it when the settings say so.
    SessionOpener OpenSession;
    /// The refresh token to restore with; the default is the one the gateway's sign-in gave.
    std::function<std::string()> RefreshToken;
    /// The application's version text, sent with the session.
    std::string ClientVersion;
};

class LanternService final : public ILanternService {
public:
    LanternService(std::shared_ptr<const LanternSettings> settings, std::shared_ptr<const AuthService> authService,
                   Game::MessengerService& hub, LanternServiceOptions options = {});

    std::shared_ptr<Nimbus::Assets> LanternAssets() const override { return _assets; }
    std::shared_ptr<Nimbus::Session> LanternSession() const override { return _session; }
    std::shared_ptr<Nimbus::Analytics> LanternAnalytics() const override { return _analytics; }
    std::shared_ptr<Nimbus::Attribution> LanternAttribution() const { return _attribution; }
    std::shared_ptr<Nimbus::Ads> LanternAds() const { return _ads; }

    /// Everything runs on the main thread; the session's outcome arrives from the library's pump.
    Commons::Task<> Start() override;
    void OpenPrivacyWeb() override;
    Commons::Task<bool> HandleRequiredConsents(std::string locale) override;
    Commons::Task<bool> HandleEraser(std::string locale) override;

    /// Set once the library has been started; the pump runs only then.
    static bool IsLanternInitialized() { return _isLanternInitialized.load(std::memory_order_acquire); }

private:
    void SessionCreatedHandler();
    Nimbus::IdentitySessionParameters BuildParameters() const;

    std::shared_ptr<const LanternSettings> _settings;
    std::shared_ptr<const AuthService> _authService;
    Game::MessengerService& _hub;
    LanternServiceOptions _options;

    std::shared_ptr<Nimbus::Session> _session;
    std::shared_ptr<Nimbus::Assets> _assets;
    std::shared_ptr<Nimbus::Attribution> _attribution;
    std::shared_ptr<Nimbus::Ads> _ads;
    std::shared_ptr<Nimbus::Analytics> _analytics;

    static inline std::atomic<bool> _isLanternInitialized{false};
};

/// The names the library's error codes are logged by.
std::string ToString(Nimbus::Session::ErrorCode code);

}  // namespace Zentor::Tidereach
