#include "backend/authentication/AppEnvFactory.h"

#include "engine/platform/Storage.h"
#include "foundation/identity/GuidAdapter.h"
#include "shell/buildinfo/BuildInfo.h"
#include "shell/logging/Log.h"

#include <ctime>

namespace Zentor::Tidereach {

namespace AppEnvFactoryFile {

/// Games started on a folder of their own once kept the identifier in the default data folder; such a folder's
/// account is found by that identifier, so the folder takes it over before it would make a new one. The identifier
/// that the folder's own saved game names comes first.
void AdoptDefaultFolderId(const std::filesystem::path& folder,
                          const std::function<Engine::EarlierDeviceId()>& earlier) {
    std::error_code error;
    auto own = folder / "device-id";
    auto ownCopy = folder / "device-id.backup";
    if (std::filesystem::exists(own, error) || std::filesystem::exists(ownCopy, error)) {
        return;
    }
    if (earlier && !earlier().Id.empty()) {
        return;
    }
    try {
        auto old = Engine::DataFolder() / "device-id";
        if (old != own && std::filesystem::is_regular_file(old, error)) {
            std::filesystem::create_directories(folder, error);
            std::filesystem::copy_file(old, own, error);
        }
    } catch (const std::exception&) {
        // No default folder: there is nothing to take over.
    }
}

}  // namespace AppEnvFactoryFile

const AppEnvSource& AppEnvFactory::Source() {
    if (!_source) {
        AppEnvSource source;
        source.Application = Engine::ApplicationInfo::Current();
        // The packed build information tells two builds of one version apart; without it the version must do.
        auto buildInfo = Game::BuildInfoLoader::Load();
        bool knownRevision = buildInfo && !buildInfo->Revision.empty() && buildInfo->Revision != "unknown";
        source.BuildId = knownRevision ? buildInfo->Revision : source.Application.Version;
        source.DeviceAccountId = ReadDeviceIdentity(_dataFolder).Id;
        _source = std::move(source);
    }
    return *_source;
}

Engine::DeviceIdentity AppEnvFactory::ReadDeviceIdentity(const std::filesystem::path& dataFolder,
                                                         const std::function<Engine::EarlierDeviceId()>& earlier) {
    // Asked at most once: it may read the gateway's store.
    std::optional<Engine::EarlierDeviceId> known;
    std::function<Engine::EarlierDeviceId()> once;
    if (earlier) {
        once = [&known, &earlier] {
            if (!known) {
                known = earlier();
            }
            return *known;
        };
    }
    if (!dataFolder.empty()) {
        AppEnvFactoryFile::AdoptDefaultFolderId(dataFolder, once);
    }
    auto identity = Engine::ReadDeviceId(dataFolder.empty() ? Engine::DataFolder() : dataFolder, once);
    if (!identity.Note.empty()) {
        Game::Log::Instance().Warning("The device's identifier: " + identity.Note);
    }
    return identity;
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
