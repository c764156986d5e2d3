// The start-up module of analytics: builds the chain from the adapter to the two sinks, registers the adapter and
// the analytics services, and hosts the session events and the once-a-frame sending.
#pragma once

#include "engine/scene/Component.h"
#include "foundation/modules/ModuleBase.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/analytics/AnalyticsSinks.h"
#include "shell/analytics/PlayerProfileInjectorProxy.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach {
class AuthService;
}

namespace Zentor::Tidereach::Game {

struct AnalyticsModuleOptions {
    /// Where the social network's events are kept (a "social" folder inside it); empty: the game's data folder.
    std::filesystem::path DataFolder;
    /// The social network's library; the default keeps its events in a file.
    std::shared_ptr<ISocialSdkAdapter> SocialSdk;
    /// Where the remote sink finds the cloud library's analytics; the default asks the registered remote service.
    RemoteAnalyticsSource RemoteSource;
    /// Makes the player's snapshot on first use; the default reads the services registered by then.
    std::function<AnalyticsSnapshot()> CreateSnapshot;
    /// Whether the player's profile, wallet and heroes are loaded, asked once a frame after sign-in; the default is
    /// the start-up having passed its modules' start.
    std::function<bool()> PlayerLoaded;
};

/// Lets the held events through once the player is loaded, so that each gets a snapshot with the player in it. At
/// quit, when that never came, it lets them through with what there is and sends them, since no frame follows.
class AnalyticsSnapshotGate final : public Engine::Component {
public:
    void Watch(std::shared_ptr<PlayerProfileInjectorProxy> proxy, std::function<bool()> playerLoaded);

protected:
    void OnCreated() override;
    void Update() override;

private:
    void Open();

    std::shared_ptr<PlayerProfileInjectorProxy> _proxy;
    std::function<bool()> _playerLoaded;
};

class AnalyticsModule final : public Commons::ModuleBase {
public:
    explicit AnalyticsModule(Engine::World& world, AnalyticsModuleOptions options = {});

    /// Builds and registers the chain (IAnalyticsAdapter, AnalyticsEventScheduler) and the session host, which reads
    /// the adapter when it is made, then the hero, level and resource analytics (IHeroAnalytics,
    /// ILevelStateAnalytics, IResourceAnalytics). Events logged from here on are held until the player is signed in
    /// and loaded, and sent from the first frame after `Start`.
    void Initialize() override;
    /// Starts sending, one event a frame.
    Commons::Task<> Start() override;

    /// For the gateway module's `Connected`: logs the launch's "app_start", then lets the held events through, each
    /// with its snapshot, once the player is loaded.
    void GatewayConnected(const AuthService& authService);

    std::shared_ptr<IAnalyticsAdapter> Adapter() const { return _adapter; }

private:
    std::function<AnalyticsSnapshot()> DefaultSnapshot() const;
    RemoteAnalyticsSource DefaultRemoteSource() const;
    void RegisterAnalyticsServices();

    Engine::World* _world;
    AnalyticsModuleOptions _options;
    std::shared_ptr<PlayerProfileInjectorProxy> _proxy;
    std::shared_ptr<IAnalyticsAdapter> _adapter;
    bool _gateMade = false;
};

}  // namespace Zentor::Tidereach::Game
