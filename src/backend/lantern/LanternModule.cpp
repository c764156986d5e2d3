/*
 * Registers the session service and later starts it. Initialize settles the settings and client
 * version and takes the auth and messenger services from the locator; Start then finds the new
 * service through its interface, so Initialize has to come first.
 */
#include "backend/lantern/LanternModule.h"

#include "engine/platform/Application.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach {

LanternModule::LanternModule(std::shared_ptr<const LanternSettings> settings, LanternServiceOptions options)
    : _settings(std::move(settings)), _options(std::move(options)) {}

void LanternModule::Initialize() {
    if (!_settings) {
        _settings = LanternSettingsLoader::Load();
    }
    if (!_settings) {
        throw Commons::ArgumentNullException("lanternSettings");
    }
    Game::Log::Instance().Info("Lantern App ID: " + _settings->ClientId);
    // A version given in the options wins; only an empty one is replaced by the application's.
    if (_options.ClientVersion.empty()) {
        _options.ClientVersion = Engine::ApplicationInfo::Current().Version;
    }
    auto authService = Commons::ServiceLocator<AuthService>::SharedService();
    auto& hub = Commons::ServiceLocator<Game::IMessengerService>::Service();
    Commons::RegisterService<LanternService, ILanternService>(
        std::make_shared<LanternService>(_settings, authService, hub, _options));
}

Commons::Task<> LanternModule::Start() {
    // Published before the wait, so the text is announced while the session is still opening.
    Commons::ServiceLocator<Game::IMessengerService>::Service().Publish(
        Game::LoadingEventMessage("Creating session..."));
    co_await Commons::ServiceLocator<ILanternService>::Service().Start();
}

}  // namespace Zentor::Tidereach
