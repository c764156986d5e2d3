/*
 * Brings the player's profile into the process once at start-up and hands level-ups to Leveling.
 * PlayerProfileModule first registers the service, then reads the leveling table on a worker and
 * passes it to InitializeAsync, which builds the rules and fills the shared model.
 * CheckPlayerProgress works on that same model and throws until the rules exist.
 */
#include "services/profiles/PlayerProfileService.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/resources/ResourceService.h"

namespace Zentor::Tidereach::Game {

PlayerProfileService::PlayerProfileService(std::shared_ptr<PlayerProfileClient> playerProfileClient)
    : _playerProfileClient(std::move(playerProfileClient)) {
    if (!_playerProfileClient) {
        throw Commons::ArgumentNullException("playerProfileClient");
    }
}

Commons::Task<> PlayerProfileService::InitializeAsync(std::shared_ptr<IResourceService> resources,
                                                      PlayerLevelingConfig config) {
    // Set before the first suspension: while the profile is still being read, or if that read
    // fails, GetLeveling already answers and the model simply holds no profile.
    _leveling = std::make_shared<Leveling>(_playerProfileClient, std::move(resources), std::move(config));
    // The worker gets its own reference to the client, so the lambda doesn't reach through this.
    auto client = _playerProfileClient;
    auto profile = co_await Commons::RunOnWorker([client] { return client->GetPlayerProfile(); });
    if (!profile) {
        throw Commons::InvalidOperationException("The backend answered without a player profile.");
    }
    // Fills the existing model instead of replacing it, so handlers attached to
    // PlayerProfileChanged before start-up hear of this first profile.
    _model->SetPlayerProfile(std::move(*profile));
}

Commons::Task<> PlayerProfileService::CheckPlayerProgress() {
    if (!_leveling) {
        throw Commons::InvalidOperationException("The player profile has not been loaded.");
    }
    auto leveling = _leveling;  // kept for the whole check
    co_await leveling->LevelUp(_model);
}

void PlayerProfileModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    Commons::RegisterService<PlayerProfileService, IPlayerProfileService>(
        std::make_shared<PlayerProfileService>(gateway.PlayerProfileClient));
}

Commons::Task<> PlayerProfileModule::Start() {
    auto gateway = Commons::ServiceLocator<ApiGatewayClient>::SharedService();
    auto service = Commons::ServiceLocator<PlayerProfileService>::SharedService();
    auto resources = Commons::ServiceLocator<IResourceService>::SharedService();
    if (!gateway || !service || !resources) {
        throw Commons::InvalidOperationException(
            "The player profile starts after the gateway, and after the wallet has registered.");
    }
    auto handler = gateway->ConfigHandler;
    auto config = co_await Commons::RunOnWorker([handler] { return handler->Get<PlayerLevelingConfig>(); });
    co_await service->InitializeAsync(resources, std::move(config));
}

}  // namespace Zentor::Tidereach::Game
