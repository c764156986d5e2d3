/*
 * Loads the settings from the built-in resources and picks the address for checking that the
 * remote service can be reached.
 */
#include "backend/lantern/LanternSettings.h"

#include "backend/http/AsyncJsonClient.h"
#include "engine/assets/Resources.h"

namespace Zentor::Tidereach {

std::string LanternSettings::ReachabilityAddress() const {
    if (!ProbeAddress.empty()) {
        return ProbeAddress;
    }
    return Commons::AsyncJsonClient::ResolveUri(ServerAddress, "/");
}

std::shared_ptr<LanternSettings> LanternSettingsLoader::Load() {
    auto loaded = Engine::Resources::Load<LanternSettings>(LanternSettings::ResourcePath);
    // Hands out a copy, so a caller's changes stay out of the loaded object.
    return loaded ? std::make_shared<LanternSettings>(*loaded) : nullptr;
}

}  // namespace Zentor::Tidereach
