/*
 * Connects the campaign service to its blueprint repository, the dungeon service and the source of
 * the current player's profile, then fills it with campaigns. Initialize has to run before Start,
 * which looks up the registered service and throws when there is none.
 */
#include "services/campaigns/CampaignModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/campaigns/CampaignService.h"
#include "services/dungeons/DungeonService.h"

namespace Zentor::Tidereach::Game {

void CampaignModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto dungeons = Commons::ServiceLocator<DungeonService>::SharedService();
    // A null dungeon pointer makes the CampaignService constructor throw, so nothing is registered
    // in that case.
    Commons::RegisterService(
        std::make_shared<CampaignService>(gateway.Blueprints->CampaignRepository, dungeons, CurrentPlayerProfile()));
}

Commons::Task<> CampaignModule::Start() {
    auto service = Commons::ServiceLocator<CampaignService>::SharedService();
    if (!service) {
        throw Commons::InvalidOperationException("The campaign service is not registered.");
    }
    co_await service->CacheAllAsync();
}

}  // namespace Zentor::Tidereach::Game
