// The start-up module of the backend connection: makes the HTTP client and the gateway client (real or offline) and
// the connection service, then connects.
#pragma once

#include "backend/authentication/AuthService.h"
#include "backend/lantern/LanternSettings.h"
#include "foundation/modules/ModuleBase.h"

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach {

class ApiGatewayModule final : public Commons::ModuleBase {
public:
    /// Without settings, they are loaded from the built-in resources; without a folder, the blueprint files go to the
    /// game's data folder.
    explicit ApiGatewayModule(std::shared_ptr<const LanternSettings> settings = nullptr, std::string dataFolder = {});

    /// Registers the HTTP client, the gateway client and the connection service. ArgumentNullException
    /// ("lanternSettings") when there are no settings.
    void Initialize() override;
    /// Completes once connected; fails as the connection does.
    Commons::Task<> Start() override;

    /// Called once connected, with the connection's figures: where the application-start analytics event goes.
    std::function<void(const AuthService&)> Connected;
    /// Passed on to the connection service (tests replace the frame wait and the store page).
    AuthServiceOptions Options;

private:
    std::shared_ptr<const LanternSettings> _settings;
    std::string _dataFolder;
};

}  // namespace Zentor::Tidereach
