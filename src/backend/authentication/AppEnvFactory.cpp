#include "backend/authentication/AppEnvFactory.h"

#include "engine/platform/Storage.h"
#include "foundation/common/GuidAdapter.h"
#include "shell/buildinfo/BuildInfo.h"

#include <ctime>

namespace Zentor::Tidereach {

const AppEnvSource& AppEnvFactory::Source() {
    if (!_source) {
        AppEnvSource source;
        source.Application = Engine::ApplicationInfo::Current();
        // The packed build information tells two builds of one version apart; without it the version must do.
        auto buildInfo = Game::BuildInfoLoader::Load();
        bool knownRevision = buildInfo && !buildInfo->Revision.empty() && buildInfo->Revision != "unknown";
        source.BuildId = knownRevision ? buildInfo->Revision : source.Application.Version;
        source.DeviceAccountId = Engine::DeviceId(_dataFolder.empty() ? Engine::DataFolder() : _dataFolder);
        _source = std::move(source);
    }
    return *_source;
}

AppEnv AppEnvFactory::Create() {
    const auto& source = Source();
    const auto& application = source.Application;
    bool phone = application.Platform == "Android" || application.Platform == "iOS";
    AppEnv environment;
    environment.BuildId = source.BuildId;
    environment.ClientVersion = application.Version;
    environment.DeviceType = phone ? "Handheld" : "Desktop";
    environment.DistChannel = GetDistributionChannel();
    environment.DeviceAccountId = source.DeviceAccountId;
    environment.InstallationId = Commons::GuidAdapter::NewGuid().ToString();
    environment.Locale = application.Locale;
    // The gateway reads the device model under this member.
    environment.OsVersion = application.DeviceModel;
    environment.Os = application.Platform;
    environment.UtcOffsetInSeconds = LocalUtcOffsetSeconds();
    return environment;
}

std::int32_t AppEnvFactory::LocalUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace Zentor::Tidereach
