/*
 * Finds a hero colour's entry by scanning the list in order, and loads the settings and an entry's
 * icon only when asked.
 */
#include "shell/colors/ColorSettings.h"

#include "engine/assets/AssetRef.h"
#include "engine/assets/Resources.h"

namespace Zentor::Tidereach::Game {

std::shared_ptr<Engine::Sprite> ColorSettingsItem::LoadIcon() const {
    if (Icon.empty()) {
        return nullptr;
    }
    return Engine::ResolveAsset<Engine::Sprite>(Icon);
}

// The result points into _items, so it must not outlive these settings or a change to the list.
const ColorSettingsItem* ColorSettings::operator[](Tidereach::CharacterColor color) const {
    for (const auto& item : _items) {
        if (item.CharacterColor == color) {
            return &item;
        }
    }
    return nullptr;
}

std::shared_ptr<ColorSettings> ColorSettingsLoader::Load() {
    return Engine::Resources::Load<ColorSettings>(ResourceName);
}

}  // namespace Zentor::Tidereach::Game
