/*
 * Wires the resource service into the service locator and later brings it to life. Initialize must
 * run before Start, which looks up the service registered there and throws if it, the gateway or
 * the profile service is absent. Start then awaits the configuration, hands it to the service and
 * loads the balances last.
 */
#include "services/resources/ResourceModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"

namespace Zentor::Tidereach::Game {

void ResourceModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto analytics = Commons::ServiceLocator<IResourceAnalytics>::SharedService();
    Commons::RegisterService<ResourceService, IResourceService>(std::make_shared<ResourceService>(gateway, analytics));
}

Commons::Task<> ResourceModule::Start() {
    auto gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
    auto service = Commons::ServiceLocator<ResourceService>::SharedService();
    auto profiles = Commons::ServiceLocator<PlayerProfileService>::SharedService();
    if (!gateway || !service || !profiles) {
        throw Commons::InvalidOperationException("The wallet starts after the gateway and the player profile.");
    }
    auto handler = gateway->ConfigHandler;
    // The read runs on a worker; the lambda holds its own copy of the handler and touches no other
    // local.
    auto config = co_await Commons::RunOnWorker([handler] { return handler->Get<PlayerResourceConfig>(); });
    service->Initialize(std::move(config), gateway->BalanceUpdater, profiles->Model());
    co_await service->CacheAllAsync();
}

}  // namespace Zentor::Tidereach::Game
