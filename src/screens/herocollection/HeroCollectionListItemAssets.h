// What every hero item colours itself with: a background per hero colour (and one for a locked hero, colour None),
// a progress bar fill per colour, and the colour settings. The main scene owns the one shared instance.
#pragma once

#include "domain/characters/Character.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteBatch.h"
#include "shell/colors/ColorSettings.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

struct ItemBackground {
    Tidereach::CharacterColor Color = Tidereach::CharacterColor::None;
    std::shared_ptr<Engine::Sprite> Background;
    /// Multiplies the picture, so that one picture can serve every colour.
    Engine::Color Tint{1.0f};
};

struct ProgressBarBackground {
    Tidereach::CharacterColor Color = Tidereach::CharacterColor::None;
    std::shared_ptr<Engine::Sprite> Background;
    Engine::Color Tint{1.0f};
};

class HeroCollectionListItemAssets {
public:
    std::vector<ItemBackground> ListItemBackgrounds;
    std::vector<ProgressBarBackground> ProgressBarBackgrounds;

    /// Loads the colour settings; where no backgrounds were given, makes one entry per colour of the settings (and
    /// None) from the two pictures, tinted with that colour's graphics colour.
    void Initialize(std::shared_ptr<Engine::Sprite> itemPicture = nullptr,
                    std::shared_ptr<Engine::Sprite> progressBarPicture = nullptr);

    /// The first entry of that colour. NoElementsException when there is none: the assets are configured wrong.
    const ItemBackground& GetItemBackground(Tidereach::CharacterColor color) const;
    const ProgressBarBackground& GetProgressBarBackground(Tidereach::CharacterColor color) const;

    /// Null before Initialize, or when the game ships no colour settings.
    const std::shared_ptr<ColorSettings>& Colors() const { return _colorSettings; }

private:
    std::shared_ptr<ColorSettings> _colorSettings;
};

using HeroCollectionListItemAssetsPointer = std::shared_ptr<const HeroCollectionListItemAssets>;

}  // namespace Zentor::Tidereach::Game
