/*
 * Wires the backend connection together and then starts it. Initialize resolves the settings,
 * builds the HTTP client, the gateway client on top of it and the connection service on top of
 * both, and registers each with the service locator. Start fetches the connection service from
 * there, so Initialize has to run first.
 */
#include "backend/authentication/ApiGatewayModule.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/mock/FakeApiGatewayClient.h"
#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach {

ApiGatewayModule::ApiGatewayModule(std::shared_ptr<const LanternSettings> settings, std::string dataFolder)
    : _settings(std::move(settings)), _dataFolder(std::move(dataFolder)) {}

void ApiGatewayModule::Initialize() {
    if (!_settings) {
        _settings = LanternSettingsLoader::Load();
    }
    if (!_settings) {
        throw Commons::ArgumentNullException("lanternSettings");
    }
    HttpClientPointer httpClient = Game::HttpClientFactory::Create(_settings->ServerAddress);
    Commons::RegisterService<Commons::JsonClient>(httpClient);
    std::shared_ptr<ApiGatewayClient> gatewayClient;
    if (_settings->ShouldMockServices) {
        gatewayClient = FakeApiGatewayClientFactory::Create(httpClient);
    } else {
        std::string folder = _dataFolder.empty() ? Engine::DataFolder().string() : _dataFolder;
        gatewayClient = ApiGatewayClientFactory::Create(httpClient, folder);
    }
    Commons::RegisterService<ApiGatewayClient>(gatewayClient);
    // Gaps are filled in on a copy: values the caller set on Options win, and the member itself
    // stays as it was.
    auto options = Options;
    if (options.LanternUrl.empty()) {
        options.LanternUrl = _settings->ReachabilityAddress();
    }
    if (!options.OpenStore) {
        // The address is captured by value, so the callback does not depend on this module or its
        // settings staying alive.
        options.OpenStore = [storeAddress = _settings->StoreAddress] { MarketplaceRedirector::Redirect(storeAddress); };
    }
    auto& hub = Commons::ServiceLocator<Game::IMessengerService>::Service();
    Commons::RegisterService<AuthService>(
        std::make_shared<AuthService>(gatewayClient, httpClient, hub, std::move(options)));
}

Commons::Task<> ApiGatewayModule::Start() {
    auto& authService = Commons::ServiceLocator<AuthService>::Service();
    co_await authService.InitializeAsync();
    if (Connected) {
        Connected(authService);
    }
}

}  // namespace Zentor::Tidereach
