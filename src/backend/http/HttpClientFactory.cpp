/*
 * Fills the client settings for the gateway and hands them to a new JsonClient, whose inherited
 * constructor checks the address.
 */
#include "backend/http/HttpClientFactory.h"

#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

std::unique_ptr<Commons::JsonClient> HttpClientFactory::Create(const std::string& serverAddress) {
    // Logged first, so an address the constructor refuses still appears in the log.
    Log::Instance().Info("Server address: " + serverAddress);
    Commons::HttpClientSettings settings;
    settings.BaseAddress = serverAddress;
    settings.Timeout = Timeouts::HttpClient();
    settings.HealthCheckPath = "/health";
    return std::make_unique<Commons::JsonClient>(std::move(settings));
}

}  // namespace Zentor::Tidereach::Game
