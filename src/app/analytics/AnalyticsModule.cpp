/*
 * Carries analytics events from an adapter through a proxy that can hold them to a scheduler,
 * which passes them to a remote and a social sink. Initialize builds and registers this chain,
 * Start adds the host that runs the scheduler, and GatewayConnected logs the launch and creates a
 * gate. The module and the gate share the proxy, whose open state decides whether events are still
 * held. Initialize has to come before GatewayConnected, which uses the adapter and the proxy made
 * there.
 */
#include "app/analytics/AnalyticsModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "backend/lantern/LanternService.h"
#include "engine/core/World.h"
#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AppEventFactories.h"
#include "services/analytics/HeroAnalytics.h"
#include "services/analytics/LevelStateAnalytics.h"
#include "services/analytics/PlayerProfileEventFactory.h"
#include "services/analytics/ResourceAnalytics.h"
#include "shell/analytics/AnalyticsEventScheduler.h"
#include "shell/analytics/SessionAnalytics.h"
#include "shell/metrics/MetricProvider.h"
#include "shell/scenes/PersistentService.h"
#include "shell/scenes/Startup.h"

namespace Zentor::Tidereach::Game {
namespace AnalyticsModuleFile {

// The new object owns the component; the reference returned is for setting it up at once.
template <class T>
T& MakePersistentHost(Engine::World& world, const char* name) {
    auto& object = world.CreateObject(name);
    object.MarkPersistent();
    object.Hidden = true;
    return object.AddComponent<T>();
}

}  // namespace AnalyticsModuleFile

// Until this is called the gate has no proxy, and both the frame update and the quit handler do
// nothing.
void AnalyticsSnapshotGate::Watch(std::shared_ptr<PlayerProfileInjectorProxy> proxy,
                                  std::function<bool()> playerLoaded) {
    _proxy = std::move(proxy);
    _playerLoaded = std::move(playerLoaded);
}

void AnalyticsSnapshotGate::OnCreated() {
    GetGameObject().GetWorld().Quitting.Subscribe(*this, [this] {
        // The members are read when the world quits, not when the handler is subscribed, so a
        // later Watch still counts. A proxy that is already open needs no help here.
        if (_proxy && !_proxy->IsOpen()) {
            Open();
            // The session host has drained the queue already; what was held until now would stay in it.
            if (auto* scheduler = Commons::ServiceLocator<AnalyticsEventScheduler>::TryService()) {
                scheduler->SendAll();
            }
        }
    });
}

void AnalyticsSnapshotGate::Update() {
    // A missing playerLoaded function counts as loaded, so the gate then opens on its next update.
    if (_proxy && !_proxy->IsOpen() && (!_playerLoaded || _playerLoaded())) {
        Open();
    }
}

void AnalyticsSnapshotGate::Open() {
    // Moving the pointer out first leaves the member empty, so later updates and the quit handler
    // pass by and Open runs once. The local keeps the proxy alive during the call.
    auto proxy = std::move(_proxy);
    proxy->Open();
}

AnalyticsModule::AnalyticsModule(Engine::World& world, AnalyticsModuleOptions options)
    : _world(&world), _options(std::move(options)) {
    // The folder is settled first because the default social library builds its path from it.
    if (_options.DataFolder.empty()) {
        _options.DataFolder = Engine::DataFolder();
    }
    if (!_options.SocialSdk) {
        _options.SocialSdk = std::make_shared<LocalSocialSdkAdapter>(_options.DataFolder / "social");
    }
    if (!_options.RemoteSource) {
        _options.RemoteSource = DefaultRemoteSource();
    }
    if (!_options.PlayerLoaded) {
        // Stored as a function, so the start-up state is read each time the gate asks and not
        // fixed here.
        _options.PlayerLoaded = [] { return Startup::IsStarted(); };
    }
}

void AnalyticsModule::Initialize() {
    // This default waits until Initialize, unlike those in the constructor, because making it
    // creates an object in the world.
    if (!_options.CreateSnapshot) {
        _options.CreateSnapshot = DefaultSnapshot();
    }
    // Both sinks sit behind one controller, so the scheduler deals with a single target.
    auto composite = std::make_shared<CompositeAnalyticsController>(
        std::vector<AnalyticsControllerPointer>{std::make_shared<LanternAnalyticsController>(_options.RemoteSource),
                                                std::make_shared<SocialAnalyticsController>(_options.SocialSdk)});
    auto scheduler = Commons::RegisterService(std::make_shared<AnalyticsEventScheduler>(composite));
    _proxy = std::make_shared<PlayerProfileInjectorProxy>(scheduler, _options.CreateSnapshot);
    auto adapter = std::make_shared<AnalyticsAdapter>(std::make_shared<AnalyticsExceptionHandler>(_proxy));
    // The member has to be set before RegisterAnalyticsServices runs, since the services there are
    // built on it.
    _adapter = Commons::RegisterService<AnalyticsAdapter, IAnalyticsAdapter>(adapter);
    AnalyticsModuleFile::MakePersistentHost<SessionAnalyticsController>(*_world, "SessionAnalyticsController");
    RegisterAnalyticsServices();
}

void AnalyticsModule::RegisterAnalyticsServices() {
    // The same HeroAnalytics instance is registered and given to the resource analytics below.
    // RegisteredAbilities is passed as a function, not called here.
    auto heroes = std::make_shared<HeroAnalytics>(_adapter, &HeroAnalytics::RegisteredAbilities);
    Commons::RegisterService<HeroAnalytics, IHeroAnalytics>(heroes);
    Commons::RegisterService<LevelStateAnalytics, ILevelStateAnalytics>(
        std::make_shared<LevelStateAnalytics>(_adapter, LevelStateEventFactory::Registered()));
    Commons::RegisterService<CompositeResourceAnalytics, IResourceAnalytics>(
        CompositeResourceAnalytics::Create(_adapter, heroes));
}

Commons::Task<> AnalyticsModule::Start() {
    // Until this host exists, queued events have no runner in the world to send them frame by
    // frame.
    AnalyticsModuleFile::MakePersistentHost<AnalyticsEventSchedulerRunner>(*_world, "AnalyticsEventSchedulerRunner");
    return Commons::CompletedTask();
}

void AnalyticsModule::GatewayConnected(const AuthService& authService) {
    _adapter->LogEvent(AppStartEventFactory::Create(authService));
    // A second call logs the launch event again but makes no second gate, even while the first is
    // still waiting for the player.
    if (_proxy->IsOpen() || _gateMade) {
        return;
    }
    _gateMade = true;
    auto& gate = AnalyticsModuleFile::MakePersistentHost<AnalyticsSnapshotGate>(*_world, "AnalyticsSnapshotGate");
    gate.Watch(_proxy, _options.PlayerLoaded);
}

RemoteAnalyticsSource AnalyticsModule::DefaultRemoteSource() const {
    return []() -> std::optional<std::shared_ptr<Nimbus::Analytics>> {
        // The service is looked up on each call, so one registered after Initialize is still
        // found. An empty optional means that there is no service yet.
        auto* lantern = Commons::ServiceLocator<ILanternService>::TryService();
        if (lantern == nullptr) {
            return std::nullopt;
        }
        return lantern->LanternAnalytics();
    };
}

std::function<AnalyticsSnapshot()> AnalyticsModule::DefaultSnapshot() const {
    // The frame counter needs the frame loop, so it is made here, on the main thread, rather than with the snapshot.
    Engine::Handle<MetricProvider> metrics = InstantiatePersistentService<MetricProvider>(*_world);
    return [metrics] {
        // The memory size is read once when the snapshot is made; the inner function uses the
        // captured number.
        auto memory = SystemInfoAdapter().GetSystemMemorySize();
        // The services are looked up for every snapshot rather than kept: the wallet holds this chain, so keeping
        // the wallet here would keep both alive for good.
        return AnalyticsSnapshot([metrics, memory] {
            auto sources = PlayerProfileSources::Registered();
            sources.CurrentFps = [metrics] {
                // The handle does not have to outlive the provider: once the provider is gone, the
                // frame rate is reported as 0.
                auto* provider = metrics.Get();
                return provider == nullptr ? 0 : static_cast<std::int32_t>(provider->GetCurrentFps());
            };
            sources.SystemMemorySize = [memory] { return memory; };
            return EventPropertiesConverter().Convert(PlayerProfileEventFactory(std::move(sources)).Create());
        });
    };
}

}  // namespace Zentor::Tidereach::Game
