/*
 * Builds the hero collection and the team service over the same gateway, then prepares and loads
 * them. Initialize registers both services, with the team service holding the collection. Start
 * looks them up again, reads the progression tables on a worker, hands them to the collection and
 * loads heroes before teams.
 */
#include "services/characters/CharacterModule.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceService.h"
#include "services/teams/TeamService.h"

namespace Zentor::Tidereach::Game {

void CharacterModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    auto characters = Commons::RegisterService(
        std::make_shared<CharacterService>(gateway.Blueprints->CharacterRepository, gateway.PlayerCombatantsClient));
    Commons::RegisterService(std::make_shared<TeamService>(gateway.PlayerTeamClient, characters));
}

Commons::Task<> CharacterModule::Start() {
    auto gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
    auto characters = Commons::ServiceLocator<CharacterService>::SharedService();
    auto teams = Commons::ServiceLocator<TeamService>::SharedService();
    auto resources = Commons::ServiceLocator<IResourceService>::SharedService();
    // The hero analytics are not part of this check: they are looked up below and passed on even
    // when null.
    if (!gateway || !characters || !teams || !resources) {
        throw Commons::InvalidOperationException("The heroes start after the gateway and the wallet.");
    }
    // The worker's lambda captures its own copy of the handler, so it does not refer back to this
    // coroutine's locals.
    auto handler = gateway->ConfigHandler;
    // Reading the tables may sync them from the backend: a request, so on a worker.
    auto configuration = co_await Commons::RunOnWorker([handler] {
        return CharacterService::Configuration{handler->Get<LevelingConfig>(), handler->Get<StarRatingConfig>(),
                                               handler->Get<UnlockingConfig>(), handler->Get<AscensionConfig>(),
                                               handler->Get<AbilityUpgradeConfig>()};
    });
    // This creates the progression objects that GetTokensNeededToProgress relies on, so it comes
    // before any hero is loaded and can be asked about.
    characters->Initialize(resources, std::move(configuration),
                           Commons::ServiceLocator<IHeroAnalytics>::SharedService());
    // The team service works over this collection, so the player's heroes are in place before its
    // own loading begins.
    co_await characters->CacheAllAsync();
    co_await teams->CacheAllAsync();
}

}  // namespace Zentor::Tidereach::Game
