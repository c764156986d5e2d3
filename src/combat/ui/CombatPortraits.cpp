#include "combat/ui/CombatPortraits.h"

#include "battle/state/CombatantState.h"
#include "domain/characters/Character.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cctype>

namespace Zentor::Tidereach::Game {

namespace CombatPortraitsDetail {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

}  // namespace CombatPortraitsDetail

std::shared_ptr<Engine::Sprite> CombatPortraits::LoadAvatar(const CombatantState& combatant) {
    if (combatant.Type == CombatantType::Player && combatant.Character) {
        auto token = Engine::Resources::Load<Engine::Sprite>(
            "UI/Icons/icons/token_" + CombatPortraitsDetail::Lowered(combatant.Character->AssetId));
        if (token) {
            return token;
        }
    }
    return Engine::Resources::Load<Engine::Sprite>(EnemyPortrait);
}

std::vector<std::shared_ptr<Engine::Sprite>> CombatPortraits::LoadActiveAbilityIcons(const Character& character) {
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    for (std::size_t index = 0; index < character.ActiveAbilityIds.size(); ++index) {
        auto icon = Engine::Resources::Load<Engine::Sprite>(AbilityIconFolder + std::to_string(index + 1));
        if (!icon) {
            break;
        }
        auto named = std::make_shared<Engine::Sprite>(*icon);
        named->Name = "UI_CombatHUD_Icon_AbilityIcons" + std::to_string(index + 1);
        icons.push_back(std::move(named));
    }
    return icons;
}

}  // namespace Zentor::Tidereach::Game
