// The pictures the combat screen shows of a combatant until the characters' own bundles are loaded here: a hero's
// token picture, and one shared portrait for enemies. Every caller goes through these two functions, so that the
// bundle loaders replace them in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach {
class CombatantState;
struct Character;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

struct CombatPortraits {
    static constexpr const char* EnemyPortrait = "UI/Combat/Portraits/Enemy";
    static constexpr const char* AbilityIconFolder = "UI/Combat/AbilityIcons/";

    /// The combatant's small portrait; null when the built-in resources hold none.
    static std::shared_ptr<Engine::Sprite> LoadAvatar(const CombatantState& combatant);
    /// The icons of the character's active abilities, named "UI_CombatHUD_Icon_AbilityIcons" and their number from 1.
    static std::vector<std::shared_ptr<Engine::Sprite>> LoadActiveAbilityIcons(const Character& character);
};

}  // namespace Zentor::Tidereach::Game
