// How each hero colour looks on screen: its graphics and text colours and its symbol, and the colours of a reached and
// a missing star. Content ships it at "Settings/ColorSettings"; hero lists, battle preparation and star bars read it.
#pragma once

#include "domain/characters/Character.h"
#include "engine/animation/VectorJson.h"
#include "engine/assets/AssetLoader.h"
#include "engine/render/Color.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

struct ColorSettingsStar {
    Engine::Color Active{1.0f};
    Engine::Color Disabled{1.0f};
};
BOOST_DESCRIBE_STRUCT(ColorSettingsStar, (), (Active, Disabled))

struct ColorSettingsItem {
    std::string ColorName;
    Tidereach::CharacterColor CharacterColor = Tidereach::CharacterColor::None;
    Engine::Color GraphicsColor{1.0f};
    Engine::Color TextColor{1.0f};
    /// The colour's symbol, as an asset key ("bundle:Asset" or a built-in path); empty for none.
    std::string Icon;

    /// The symbol's sprite; null when the item names none. FormatException when the key names nothing.
    std::shared_ptr<Engine::Sprite> LoadIcon() const;
};
BOOST_DESCRIBE_STRUCT(ColorSettingsItem, (), (ColorName, CharacterColor, GraphicsColor, TextColor, Icon))

struct ColorSettings {
    static constexpr std::string_view RecordType = "ColorSettings";
    static constexpr std::string_view ResourcePath = "Settings/ColorSettings";

    ColorSettingsStar Star;
    std::vector<ColorSettingsItem> _items;  // NOLINT(readability-identifier-naming): the name content writes

    /// The first item of that colour, or null.
    const ColorSettingsItem* operator[](Tidereach::CharacterColor color) const;
};
BOOST_DESCRIBE_STRUCT(ColorSettings, (), (Star, _items))

class ColorSettingsLoader {
public:
    static constexpr std::string_view ResourceName = ColorSettings::ResourcePath;

    /// A fresh load from the built-in resources on every call; null when they hold no colour settings.
    static std::shared_ptr<ColorSettings> Load();
};

}  // namespace Zentor::Tidereach::Game
