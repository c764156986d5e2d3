/*
 * Loads the resource named by DebuggingBuildInfo through a loader made for the call.
 */
#include "shell/buildinfo/BuildInfo.h"

#include "shell/resources/ResourceLoader.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<BuildInfo> BuildInfoLoader::Load() {
    return ResourceLoader<BuildInfo>(std::string(DebuggingBuildInfo)).Load();
}

}  // namespace Zentor::Tidereach::Game
