// What the combat details show about each status effect: its name, text, whether it helps, and its icon. The
// built-in resource "Settings/StatusEffectsSettings".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/assets/AssetLoader.h"

namespace Zentor::Tidereach::Game {

struct StatusEffectInfo {
    /// The status effect's id, as the buff operations of the battle's figures take it.
    std::string AssetId;
    std::string Name;
    std::string Description;
    bool IsBuff = false;
    /// An asset key: a built-in path ("Combat/Effects/burn") or "bundle:Asset".
    std::string Icon;

    /// The icon's sprite; null when the key is empty or names nothing.
    std::shared_ptr<Engine::Sprite> LoadIcon() const;
};
BOOST_DESCRIBE_STRUCT(StatusEffectInfo, (), (AssetId, Name, Description, IsBuff, Icon))

struct StatusEffectsSettings {
    static constexpr std::string_view RecordType = "StatusEffectsSettings";

    std::vector<StatusEffectInfo> StatusEffects;

    /// The entry for an id, or null.
    const StatusEffectInfo* Find(std::string_view assetId) const;
};
BOOST_DESCRIBE_STRUCT(StatusEffectsSettings, (), (StatusEffects))

class StatusEffectsSettingsLoader {
public:
    static constexpr std::string_view ResourcePath = "Settings/StatusEffectsSettings";

    /// The built-in settings; null when they are not there.
    static std::shared_ptr<const StatusEffectsSettings> Load();
};

}  // namespace Zentor::Tidereach::Game
