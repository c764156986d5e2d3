/*
 * Looks up the display details of status effects in a built-in settings resource and resolves
 * their icons on request. A missing icon gives null rather than an exception.
 */
#include "presentation/characters/StatusEffectsSettings.h"

#include "engine/assets/AssetRef.h"
#include "engine/assets/Resources.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<Engine::Sprite> StatusEffectInfo::LoadIcon() const {
    if (Icon.empty()) {
        return nullptr;
    }
    try {
        return Engine::ResolveAsset<Engine::Sprite>(Icon);
    } catch (const Commons::FormatException&) {
        return nullptr;
    }
}

// The first entry with the id wins. The pointer leads into the list, so keep the settings alive
// while using it.
const StatusEffectInfo* StatusEffectsSettings::Find(std::string_view assetId) const {
    for (const auto& effect : StatusEffects) {
        if (effect.AssetId == assetId) {
            return &effect;
        }
    }
    return nullptr;
}

std::shared_ptr<const StatusEffectsSettings> StatusEffectsSettingsLoader::Load() {
    return Engine::Resources::Load<StatusEffectsSettings>(ResourcePath);
}

}  // namespace Zentor::Tidereach::Game
