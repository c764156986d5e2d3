/*
 * Builds the dungeon service from the gateway's parts and registers it, then fills its cache and
 * judges the entry requirements. Initialize does the wiring, while Start needs both the dungeon
 * and the team service registered before it runs.
 */
#include "services/dungeons/DungeonModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/dungeons/DungeonService.h"
#include "services/teams/TeamService.h"

namespace Zentor::Tidereach::Game {

void DungeonModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    DungeonService::Dependencies dependencies;
    dependencies.Dungeons = gateway.Blueprints->DungeonRepository;
    dependencies.EntryRequirements = gateway.Blueprints->EntryRequirementsRepository;
    dependencies.Client = gateway.DungeonClient;
    dependencies.Profile = CurrentPlayerProfile();
    // Looked up with TryService because analytics are optional: QuickLoot checks this pointer
    // before it logs.
    dependencies.LevelAnalytics = Commons::ServiceLocator<ILevelStateAnalytics>::TryService();
    Commons::RegisterService(std::make_shared<DungeonService>(std::move(dependencies)));
}

Commons::Task<> DungeonModule::Start() {
    auto service = Commons::ServiceLocator<DungeonService>::SharedService();
    auto teams = Commons::ServiceLocator<TeamService>::SharedService();
    if (!service || !teams) {
        throw Commons::InvalidOperationException("The dungeons start after the heroes and their teams.");
    }
    co_await service->CacheAllAsync();
    // Has to follow the caching, since it walks the models that CacheAllAsync stores.
    co_await service->ValidateRequirementsAsync(*teams);
}

}  // namespace Zentor::Tidereach::Game
