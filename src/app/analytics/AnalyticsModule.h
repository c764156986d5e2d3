// The start-up module of analytics: builds the chain from the adapter to the two sinks, registers the adapter and
// the analytics services, and hosts the session events and the once-a-frame sending.
#pragma once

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
};

class AnalyticsModule final : public Commons::ModuleBase {
public:
    explicit AnalyticsModule(Engine::World& world, AnalyticsModuleOptions options = {});

    /// Builds and registers the chain (IAnalyticsAdapter, AnalyticsEventScheduler) and the analytics services, then
    /// the session host, which reads the adapter when it is made. Events logged from here on are held until
    /// `GatewayConnected`, and sent from the first frame after `Start`.
    void Initialize() override;
    /// Starts sending, one event a frame.
    Commons::Task<> Start() override;

    /// For the gateway module's `Connected`: the held events get their snapshot now that the player is signed in,
    /// then the launch's "app_start" follows them.
    void GatewayConnected(const AuthService& authService);

    std::shared_ptr<IAnalyticsAdapter> Adapter() const { return _adapter; }

private:
    std::function<AnalyticsSnapshot()> DefaultSnapshot() const;
    RemoteAnalyticsSource DefaultRemoteSource() const;

    Engine::World* _world;
    AnalyticsModuleOptions _options;
    std::shared_ptr<PlayerProfileInjectorProxy> _proxy;
    std::shared_ptr<IAnalyticsAdapter> _adapter;
};

}  // namespace Zentor::Tidereach::Game
