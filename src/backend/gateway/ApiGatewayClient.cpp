/*
 * Assembles the backend access object around one shared HTTP client, and signs that client in. The
 * full constructor hands the same HttpClient to the repositories and typed clients it builds, so
 * the header that AuthAsync sets on it serves them too. Construction runs in dependency order: the
 * blueprint repositories come before the merchant client, the balance updater and the battle-state
 * factory, which take repositories from them.
 */
#include "backend/gateway/ApiGatewayClient.h"

#include "backend/authentication/AppEnvFactory.h"
#include "domain/wire/AuthResponse.h"

namespace Zentor::Tidereach {

ApiGatewayClient::ApiGatewayClient(std::shared_ptr<IAppEnvFactory> appEnvFactory, HttpClientPointer httpClient)
    : AppEnvFactory(std::move(appEnvFactory)), HttpClient(std::move(httpClient)) {}

// The delegated constructor has already moved both pointers into the members, so the body must use
// the member HttpClient; the parameter httpClient is empty by then.
ApiGatewayClient::ApiGatewayClient(std::shared_ptr<IAppEnvFactory> appEnvFactory, HttpClientPointer httpClient,
                                   const std::string& repositoryPath)
    : ApiGatewayClient(std::move(appEnvFactory), std::move(httpClient)) {
    ConfigRepository = MakeBlueprintRepository<Commons::ConfigItem, std::string>(BlueprintResources::Configs,
                                                                                 HttpClient, repositoryPath);
    ConfigHandler = std::make_shared<Commons::ReadOnlyConfigHandler>(ConfigRepository);
    Blueprints = std::make_shared<Tidereach::BlueprintClients>(HttpClient, repositoryPath);
    // The Tidereach:: qualifier is required here and below, because inside this class the plain
    // name finds the member, not the type.
    PlayerTeamClient = std::make_shared<Tidereach::PlayerTeamClient>(HttpClient);
    PlayerCombatantsClient = std::make_shared<Tidereach::PlayerCombatantsClient>(HttpClient);
    PlayerProfileClient = std::make_shared<Tidereach::PlayerProfileClient>(HttpClient);
    PlayerResourcesClient = std::make_shared<Tidereach::PlayerResourcesClient>(HttpClient);
    CombatClient = std::make_shared<Tidereach::CombatClient>(HttpClient);
    DungeonClient = std::make_shared<Tidereach::DungeonClient>(HttpClient);
    PlayerMerchantClient =
        std::make_shared<Tidereach::PlayerMerchantClient>(HttpClient, Blueprints->MerchantRepository);
    PurchaseClient = std::make_shared<Tidereach::PurchaseClient>(HttpClient);
    GachaClient = std::make_shared<Tidereach::GachaClient>(HttpClient);
    BalanceUpdater = std::make_shared<BalanceUpdaterClient>(Blueprints->ResourceRepository);
    // Shares the PlayerTeamClient made above as its team store, so that assignment has to come
    // first.
    CombatStateFactory =
        std::make_shared<Tidereach::CombatStateFactory>(PlayerTeamClient, Blueprints->DungeonRepository,
                                                        Blueprints->CharacterRepository, Blueprints->AbilityRepository);
}

Commons::Task<std::string> ApiGatewayClient::AuthAsync() {
    if (!AppEnvFactory || !HttpClient) {
        throw Commons::InvalidOperationException("This gateway client cannot sign in.");
    }
    AppEnv environment = AppEnvFactory->Create();
    auto reply = co_await HttpClient->PostAsync<AuthResponse>("auth", environment);
    // No reply, a reply without a token and an empty token all count as failure, and throw before
    // the header is touched.
    if (!reply || !reply->Bearer || reply->Bearer->empty()) {
        throw Commons::ApplicationException("The sign-in answer carries no access token.");
    }
    HttpClient->SetAuthenticationHeader("Bearer", *reply->Bearer);
    // A missing refresh token is not an error: the caller gets an empty string and the sign-in
    // still stands.
    co_return reply->LanternRefreshToken.value_or(std::string());
}

std::shared_ptr<ApiGatewayClient> ApiGatewayClientFactory::Create(HttpClientPointer httpClient,
                                                                  const std::string& repositoryPath) {
    return std::make_shared<ApiGatewayClient>(std::make_shared<AppEnvFactory>(repositoryPath), std::move(httpClient),
                                              repositoryPath);
}

}  // namespace Zentor::Tidereach
