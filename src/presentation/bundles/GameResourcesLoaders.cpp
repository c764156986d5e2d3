/*
 * Both loaders build a resource path by putting their fixed folder in front of the id, so "oak"
 * becomes "Props/oak"; the empty id is stopped first, as it would ask for the bare folder.
 */
#include "presentation/bundles/GameResourcesLoaders.h"

#include "engine/assets/Resources.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<Engine::Sprite> GameResourcesIconLoader::Load(const std::string& id) const {
    if (id.empty()) {
        return nullptr;
    }
    return Engine::Resources::Load<Engine::Sprite>(std::string(IconsFolder) + id);
}

std::shared_ptr<const Engine::Template> GameResourcesPropLoader::Load(const std::string& id) const {
    if (id.empty()) {
        return nullptr;
    }
    return Engine::Resources::Load<Engine::Template>(std::string(PropsFolder) + id);
}

}  // namespace Zentor::Tidereach::Game
