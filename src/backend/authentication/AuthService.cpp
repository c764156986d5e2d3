/*
 * Runs the start-up connection as a chain of coroutines. InitializeAsync first awaits
 * CheckForNetwork, which loops until the probe succeeds, then ConnectToBackend, which calls
 * Authenticate up to MaxRetries times. An ordinary failure comes back as false and leads to the
 * next attempt, while a refused client version travels as an exception through the whole chain to
 * the caller. Progress texts go out through the messenger hub, which is held by reference and so
 * must outlive the service.
 */
#include "backend/authentication/AuthService.h"

#include "engine/platform/Application.h"
#include "engine/routines/Routine.h"
#include "foundation/math/MersenneTwister.h"
#include "foundation/time/Clock.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiMessages.h"

#include <chrono>

namespace Zentor::Tidereach {
namespace AuthServiceFile {

Commons::Task<> EngineNextFrame() {
    co_await Engine::NextFrame();
}

}  // namespace AuthServiceFile

Commons::Task<> UpdateRequiredDialogHandler::ShowAsync() {
    std::vector<Game::GenericDialogButton> buttons{{ButtonText, ButtonValue}};
    bool pressed = false;
    while (!pressed) {
        Game::GenericDialogAwaiter question(DialogText, ButtonValue, buttons);
        pressed = co_await question.WaitForInputTask();
    }
}

void MarketplaceRedirector::Redirect(const std::string& storeAddress) {
    // The two parts are joined without a separator, so the store address has to end where the
    // identifier can follow directly, for example in "?id=".
    Engine::OpenAddress(storeAddress + Engine::ApplicationInfo::Current().Identifier);
}

AuthService::AuthService(std::shared_ptr<ApiGatewayClient> gatewayClient, HttpClientPointer httpClient,
                         Game::MessengerService& hub, AuthServiceOptions options)
    : _gatewayClient(std::move(gatewayClient)),
      _httpClient(std::move(httpClient)),
      _hub(hub),
      _options(std::move(options)),
      _random(Commons::MT32RandomFactory::Instance().Create()) {
    // The checks look at the members because the parameters have already been moved from.
    if (!_gatewayClient) {
        throw Commons::ArgumentNullException("gatewayClient");
    }
    if (!_httpClient) {
        throw Commons::ArgumentNullException("httpClient");
    }
    if (!_options.NextFrame) {
        _options.NextFrame = AuthServiceFile::EngineNextFrame;
    }
    if (!_options.ShowUpdateRequiredDialog) {
        _options.ShowUpdateRequiredDialog = [] { return UpdateRequiredDialogHandler::ShowAsync(); };
    }
}

void AuthService::Publish(const std::string& text) {
    _hub.Publish(Game::LoadingEventMessage(text));
}

Commons::Task<> AuthService::InitializeAsync() {
    auto started = Commons::Clock::Current().UtcTicks();
    co_await CheckForNetwork();
    if (co_await ConnectToBackend()) {
        _authElapsedMilliseconds =
            (Commons::Clock::Current().UtcTicks() - started) / Commons::Clock::TicksPerMillisecond;
        co_return;
    }
    Publish("Failed to connect. Try again later...");
    // Returning here would look like a successful sign-in to the awaiting module, which would then
    // call Connected. The loop keeps the task pending instead, and the delay suspends it between
    // rounds.
    for (;;) {
        co_await Commons::Delay(std::chrono::seconds(10));
    }
}

Commons::Task<> AuthService::CheckForNetwork() {
    Publish("Connecting...");
    for (;;) {
        bool reachable = false;
        try {
            auto response = co_await _httpClient->GetAsync(_options.LanternUrl);
            reachable = response.IsSuccessStatusCode();
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): any failure counts as unreachable
        }
        if (reachable) {
            co_return;
        }
        Publish("Unable to connect. Retrying...");
        // The wait stands outside the try block's handler because C++ allows no co_await inside a
        // catch. It also keeps a probe that fails at once from spinning within one frame.
        co_await _options.NextFrame();
    }
}

Commons::Task<bool> AuthService::ConnectToBackend() {
    _authRetryCount = 0;
    bool authenticated = false;
    while (!authenticated && _authRetryCount < MaxRetries) {
        Publish("Authenticating...");
        // An exclusive or with 2000, not a doubling: every pause is up to about two seconds.
        auto pause = _random->Next(0, _authRetryCount ^ 2000);
        // The upper bounds for attempts 0, 1 and 2 are 2000, 2001 and 2002 milliseconds; the first
        // attempt waits too.
        co_await Commons::Delay(std::chrono::milliseconds(pause));
        authenticated = co_await Authenticate(_authRetryCount);
        // Counted only after Authenticate returns: success at the first try leaves 1, three
        // failures leave 3, and a refusal at the first try leaves 0 because the exception skips
        // this line.
        ++_authRetryCount;
    }
    co_return authenticated;
}

Commons::Task<bool> AuthService::Authenticate(std::int32_t retryCount) {
    // Carries the refusal out of its handler, since the dialog below has to be awaited and that
    // cannot happen inside a catch.
    std::exception_ptr refusal;
    try {
        _refreshToken = co_await _gatewayClient->AuthAsync();
        co_return true;
    } catch (const Commons::ForbiddenException&) {
        refusal = std::current_exception();
    } catch (const std::exception&) {
        Game::Log::Instance().Error("Authentication failed (retryCount = " + std::to_string(retryCount) + ")",
                                    std::current_exception());
        co_return false;
    }
    // The refusal is what tells the caller to update: a dialog or store page that fails is logged, never put in its
    // place.
    try {
        co_await _options.ShowUpdateRequiredDialog();
        if (_options.OpenStore) {
            _options.OpenStore();
        }
    } catch (const std::exception&) {
        Game::Log::Instance().Error("The update prompt failed", std::current_exception());
    }
    std::rethrow_exception(refusal);
}

}  // namespace Zentor::Tidereach
