#include "app/analytics/AnalyticsModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "backend/lantern/LanternService.h"
#include "engine/core/World.h"
#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AppEventFactories.h"
#include "services/analytics/PlayerProfileEventFactory.h"
#include "shell/analytics/AnalyticsEventScheduler.h"
#include "shell/analytics/SessionAnalytics.h"
#include "shell/metrics/MetricProvider.h"
#include "shell/scenes/PersistentService.h"

namespace Zentor::Tidereach::Game {
namespace AnalyticsModuleFile {

template <class T>
T& MakePersistentHost(Engine::World& world, const char* name) {
    auto& object = world.CreateObject(name);
    object.MarkPersistent();
    object.Hidden = true;
    return object.AddComponent<T>();
}

}  // namespace AnalyticsModuleFile

AnalyticsModule::AnalyticsModule(Engine::World& world, AnalyticsModuleOptions options)
    : _world(&world), _options(std::move(options)) {
    if (_options.DataFolder.empty()) {
        _options.DataFolder = Engine::DataFolder();
    }
    if (!_options.SocialSdk) {
        _options.SocialSdk = std::make_shared<LocalSocialSdkAdapter>(_options.DataFolder / "social");
    }
    if (!_options.RemoteSource) {
        _options.RemoteSource = DefaultRemoteSource();
    }
}

void AnalyticsModule::Initialize() {
    if (!_options.CreateSnapshot) {
        _options.CreateSnapshot = DefaultSnapshot();
    }
    auto composite = std::make_shared<CompositeAnalyticsController>(
        std::vector<AnalyticsControllerPointer>{std::make_shared<LanternAnalyticsController>(_options.RemoteSource),
                                                std::make_shared<SocialAnalyticsController>(_options.SocialSdk)});
    auto scheduler = Commons::RegisterService(std::make_shared<AnalyticsEventScheduler>(composite));
    _proxy = std::make_shared<PlayerProfileInjectorProxy>(scheduler, _options.CreateSnapshot);
    auto adapter = std::make_shared<AnalyticsAdapter>(std::make_shared<AnalyticsExceptionHandler>(_proxy));
    _adapter = Commons::RegisterService<AnalyticsAdapter, IAnalyticsAdapter>(adapter);
    AnalyticsModuleFile::MakePersistentHost<SessionAnalyticsController>(*_world, "SessionAnalyticsController");
}

Commons::Task<> AnalyticsModule::Start() {
    AnalyticsModuleFile::MakePersistentHost<AnalyticsEventSchedulerRunner>(*_world, "AnalyticsEventSchedulerRunner");
    return Commons::CompletedTask();
}

void AnalyticsModule::GatewayConnected(const AuthService& authService) {
    _proxy->Open();
    _adapter->LogEvent(AppStartEventFactory::Create(authService));
}

RemoteAnalyticsSource AnalyticsModule::DefaultRemoteSource() const {
    return []() -> std::optional<std::shared_ptr<Nimbus::Analytics>> {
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
        PlayerProfileSources sources;
        sources.Gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
        sources.CurrentFps = [metrics] {
            auto* provider = metrics.Get();
            return provider == nullptr ? 0 : static_cast<std::int32_t>(provider->GetCurrentFps());
        };
        auto memory = SystemInfoAdapter().GetSystemMemorySize();
        sources.SystemMemorySize = [memory] { return memory; };
        auto factory = std::make_shared<PlayerProfileEventFactory>(std::move(sources));
        return AnalyticsSnapshot([factory] { return EventPropertiesConverter().Convert(factory->Create()); });
    };
}

}  // namespace Zentor::Tidereach::Game
