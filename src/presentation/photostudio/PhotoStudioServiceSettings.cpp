/*
 * Fetches the studio settings by their fixed resource path and hands them out shared and
 * read-only.
 */
#include "presentation/photostudio/PhotoStudioServiceSettings.h"

#include "engine/assets/Resources.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<const PhotoStudioServiceSettings> PhotoStudioServiceSettingsLoader::Load() {
    return Engine::Resources::Load<PhotoStudioServiceSettings>(ResourcePath);
}

}  // namespace Zentor::Tidereach::Game
