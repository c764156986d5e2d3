// The pictures the combat screen shows of a combatant: its avatar from the character's "2d" bundle and its ability
// icons, through the hero asset loaders. Where a character has no bundle yet (or no bundle service runs), a hero shows
// its token picture, an enemy one shared portrait, and the abilities four built-in icons.
#pragma once

#include "foundation/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach {
class CombatantState;
struct Character;
enum class AbilityType : std::int32_t;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

struct CombatPortraits {
    static constexpr const char* EnemyPortrait = "UI/Combat/Portraits/Enemy";
    static constexpr const char* AbilityIconFolder = "UI/Combat/AbilityIcons/";

    /// The combatant's small portrait; null only when the built-in resources hold no stand-in either. The battle
    /// state outlives the load.
    static Commons::Task<std::shared_ptr<Engine::Sprite>> LoadAvatarAsync(const CombatantState& combatant);
    /// The built-in stand-in for the combatant's portrait.
    static std::shared_ptr<Engine::Sprite> LoadStandInAvatar(const CombatantState& combatant);
    /// The icons of the character's active abilities, in the order of its abilities.
    static std::vector<std::shared_ptr<Engine::Sprite>> LoadActiveAbilityIcons(const Character& character);
    /// The icons of the character's abilities of one kind, in the order of that kind's list; the built-in
    /// stand-ins, one a slot, where the character has no bundle.
    static std::vector<std::shared_ptr<Engine::Sprite>> LoadAbilityIcons(const Character& character, AbilityType type);
    /// The built-in stand-ins, named "UI_CombatHUD_Icon_AbilityIcons" and their number from 1.
    static std::vector<std::shared_ptr<Engine::Sprite>> LoadStandInAbilityIcons(const Character& character);
};

}  // namespace Zentor::Tidereach::Game
