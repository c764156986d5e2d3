// The one object through which the game reaches the backend: the HTTP client, the design-data repositories, the
// configuration over them, one typed client an area, the local recharge and the battle-state factory.
//
// Building it sends nothing; the first blueprint read syncs that repository. The offline back-end derives from it and
// puts its own objects in the same places.
#pragma once

#include "backend/blueprints/BlueprintClients.h"
#include "backend/gateway/PlayerClients.h"
#include "battle/state/CombatStateFactory.h"
#include "domain/wire/AppEnv.h"
#include "foundation/data/configuration/ConfigHandler.h"
#include "foundation/tasks/Task.h"

#include <memory>
#include <string>

namespace Zentor::Tidereach {

/// Builds the record that the client signs in with.
class IAppEnvFactory {
public:
    virtual ~IAppEnvFactory() = default;
    virtual AppEnv Create() = 0;
};

class ApiGatewayClient {
public:
    /// The full client; repositoryPath is the folder of the blueprint files.
    ApiGatewayClient(std::shared_ptr<IAppEnvFactory> appEnvFactory, HttpClientPointer httpClient,
                     const std::string& repositoryPath);
    virtual ~ApiGatewayClient() = default;
    ApiGatewayClient(const ApiGatewayClient&) = delete;
    ApiGatewayClient& operator=(const ApiGatewayClient&) = delete;

    /// Signs in with a fresh environment record; on success every later request carries the bearer token, and the
    /// task gives the refresh token of the remote-service session. A failure leaves the header as it was.
    virtual Commons::Task<std::string> AuthAsync();

    std::shared_ptr<IAppEnvFactory> AppEnvFactory;
    HttpClientPointer HttpClient;
    std::shared_ptr<Tidereach::BlueprintClients> Blueprints;
    ConfigRepositoryPointer ConfigRepository;
    std::shared_ptr<const Commons::ReadOnlyConfigHandler> ConfigHandler;
    std::shared_ptr<Tidereach::PlayerCombatantsClient> PlayerCombatantsClient;
    std::shared_ptr<Tidereach::PlayerProfileClient> PlayerProfileClient;
    std::shared_ptr<Tidereach::PlayerResourcesClient> PlayerResourcesClient;
    std::shared_ptr<Tidereach::PlayerTeamClient> PlayerTeamClient;
    /// Empty under the offline back-end, which has no merchant.
    std::shared_ptr<Tidereach::PlayerMerchantClient> PlayerMerchantClient;
    std::shared_ptr<Tidereach::DungeonClient> DungeonClient;
    /// Empty under the offline back-end.
    std::shared_ptr<Tidereach::GachaClient> GachaClient;
    /// Empty under the offline back-end.
    std::shared_ptr<Tidereach::PurchaseClient> PurchaseClient;
    std::shared_ptr<Tidereach::CombatClient> CombatClient;
    /// Empty under the offline back-end.
    std::shared_ptr<BalanceUpdaterClient> BalanceUpdater;
    std::shared_ptr<Tidereach::CombatStateFactory> CombatStateFactory;

protected:
    /// Keeps the two and leaves everything else empty, for a derived back-end to fill.
    ApiGatewayClient(std::shared_ptr<IAppEnvFactory> appEnvFactory, HttpClientPointer httpClient);
};

class ApiGatewayClientFactory {
public:
    /// The full client with the standard environment factory.
    static std::shared_ptr<ApiGatewayClient> Create(HttpClientPointer httpClient, const std::string& repositoryPath);
};

}  // namespace Zentor::Tidereach
