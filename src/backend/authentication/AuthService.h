// The start-up connection: wait until the remote service answers, then sign in to the gateway, telling the loading
// overlay how it goes.
//
// The probe repeats without end, at most once a frame. Sign-in makes at most three attempts, each after a short
// random pause; after three failures the overlay keeps "Failed to connect. Try again later..." and the connection never
// completes. A refusal of the client version (403) asks the player to update, opens the store and fails.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/math/Random.h"
#include "foundation/tasks/Task.h"
#include "shell/messaging/MessengerService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach {

/// The prompt shown when the gateway refuses this version of the client.
class UpdateRequiredDialogHandler {
public:
    static constexpr const char* DialogText = "There is a new app version available.";
    static constexpr const char* ButtonText = "Update";
    static constexpr const char* ButtonValue = "GenericDialog.Button.GoToMarketplace";

    /// Shows the prompt in the generic dialog and completes when its button is pressed. Removed any other way (the
    /// back key), it comes back: there is nothing else the player can do with this version.
    static Commons::Task<> ShowAsync();
};

/// Opens the application's page in the store.
class MarketplaceRedirector {
public:
    /// Opens storeAddress followed by the application's identifier.
    static void Redirect(const std::string& storeAddress);
};

/// What the connection needs from outside itself; tests replace the parts that wait on frames or open pages.
struct AuthServiceOptions {
    /// The plain-HTTP address of the reachability probe (absolute).
    std::string LanternUrl;
    /// Waits until the next frame; the default is the engine's.
    std::function<Commons::Task<>()> NextFrame;
    /// Shows the update prompt and completes once the player answered.
    std::function<Commons::Task<>()> ShowUpdateRequiredDialog;
    /// Opens the store page.
    std::function<void()> OpenStore;
};

class AuthService {
public:
    static constexpr std::int32_t MaxRetries = 3;

    AuthService(std::shared_ptr<ApiGatewayClient> gatewayClient, HttpClientPointer httpClient,
                Game::MessengerService& hub, AuthServiceOptions options);

    /// Completes once signed in; fails with ForbiddenException when the gateway refuses the client version; never
    /// completes after three failed attempts. Runs on the main thread.
    Commons::Task<> InitializeAsync();

    /// The remote-service session's refresh token from the last sign-in.
    const std::string& RefreshToken() const { return _refreshToken; }
    /// From the start of InitializeAsync to signing in, the probe included.
    std::int64_t AuthElapsedMilliseconds() const { return _authElapsedMilliseconds; }
    /// Attempts of the last run that came back with an answer.
    std::int32_t AuthRetryCount() const { return _authRetryCount; }
    const std::string& LanternUrl() const { return _options.LanternUrl; }

private:
    Commons::Task<> CheckForNetwork();
    Commons::Task<bool> ConnectToBackend();
    Commons::Task<bool> Authenticate(std::int32_t retryCount);
    void Publish(const std::string& text);

    std::shared_ptr<ApiGatewayClient> _gatewayClient;
    HttpClientPointer _httpClient;
    Game::MessengerService& _hub;
    AuthServiceOptions _options;
    std::unique_ptr<Commons::IRandom> _random;

    std::string _refreshToken;
    std::int64_t _authElapsedMilliseconds = 0;
    std::int32_t _authRetryCount = 0;
};

}  // namespace Zentor::Tidereach
