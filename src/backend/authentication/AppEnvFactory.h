// What the client tells the gateway about itself when it signs in.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

/// The facts of this device and build that go into the record.
struct AppEnvSource {
    Engine::ApplicationInfo Application;
    std::string BuildId;
    /// The device's unique identifier.
    std::string DeviceAccountId;
};

class AppEnvFactory final : public IAppEnvFactory {
public:
    /// Reads this machine's facts at the first Create, the device's identifier from dataFolder (the engine's data
    /// folder when empty).
    explicit AppEnvFactory(std::filesystem::path dataFolder = {}) : _dataFolder(std::move(dataFolder)) {}
    explicit AppEnvFactory(AppEnvSource source) : _source(std::move(source)) {}

    /// A new record each call, with a new installation id.
    AppEnv Create() override;

    static std::string GetDistributionChannel() { return "GooglePlay"; }

    /// This installation's identifier in dataFolder (the engine's data folder when empty), taken over from the
    /// default data folder by a folder that has none yet; what had to be mended is logged. `earlier` tells what the
    /// rest of the folder knows when both copies of the identifier are missing (see Engine::ReadDeviceId).
    static Engine::DeviceIdentity ReadDeviceIdentity(const std::filesystem::path& dataFolder,
                                                     const std::function<Engine::EarlierDeviceId()>& earlier = {});

    /// The local time zone's offset from UTC now, in whole seconds.
    static std::int32_t LocalUtcOffsetSeconds();

private:
    const AppEnvSource& Source();

    std::filesystem::path _dataFolder;
    std::optional<AppEnvSource> _source;
};

}  // namespace Zentor::Tidereach
