#include "combat/ui/CombatPortraits.h"

#include "battle/state/CombatantState.h"
#include "domain/characters/Character.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Resources.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "shell/logging/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Zentor::Tidereach::Game {

namespace CombatPortraitsDetail {

// Only says that a bundle load is worth trying. Whether the bundle holds the picture shows when
// the loader runs, so callers still check its result.
bool HasBundles(const Character* character) {
    return character != nullptr && !character->AssetId.empty() &&
           Commons::ServiceLocator<AssetBundleService>::TryService() != nullptr;
}

// The loaders mark an icon they could not find with their "Missing" picture.
bool AllMissing(const std::vector<std::shared_ptr<Engine::Sprite>>& icons) {
    // An empty list also counts as all missing, because all_of is true for no elements. One real
    // icon is enough to keep the loader's list, with its "Missing" entries left in their slots.
    return std::all_of(icons.begin(), icons.end(),
                       [](const std::shared_ptr<Engine::Sprite>& icon) { return !icon || icon->Name == "Missing"; });
}

}  // namespace CombatPortraitsDetail

Commons::Task<std::shared_ptr<Engine::Sprite>> CombatPortraits::LoadAvatarAsync(const CombatantState& combatant) {
    // This pointer and the combatant reference are both used after the await, so the combatant
    // must keep its character until the load ends.
    const auto* character = combatant.Character.get();
    if (CombatPortraitsDetail::HasBundles(character)) {
        try {
            CharacterAvatarIconLoader loader;
            if (auto avatar = co_await loader.LoadAsync(character->AssetId)) {
                co_return avatar;
            }
        } catch (const std::exception& error) {
            Log::Instance().Warning(std::string("Combat: no avatar for ") + character->AssetId + ": " + error.what());
        }
    }
    co_return LoadStandInAvatar(combatant);
}

std::shared_ptr<Engine::Sprite> CombatPortraits::LoadStandInAvatar(const CombatantState& combatant) {
    // The asset id is lowercased for the path, so "Knight" looks for "token_knight". A player
    // without a character or without a token picture gets the shared portrait as well.
    if (combatant.Type == CombatantType::Player && combatant.Character) {
        auto token = Engine::Resources::Load<Engine::Sprite>("UI/Icons/icons/token_" +
                                                             Commons::ToLowerAscii(combatant.Character->AssetId));
        if (token) {
            return token;
        }
    }
    return Engine::Resources::Load<Engine::Sprite>(EnemyPortrait);
}

std::vector<std::shared_ptr<Engine::Sprite>> CombatPortraits::LoadActiveAbilityIcons(const Character& character) {
    if (CombatPortraitsDetail::HasBundles(&character)) {
        try {
            AbilityIconsLoader loader;
            auto icons = loader.LoadActiveAbilityIcons(character);
            if (!CombatPortraitsDetail::AllMissing(icons)) {
                return icons;
            }
        } catch (const std::exception& error) {
            Log::Instance().Warning(std::string("Combat: no ability icons for ") + character.AssetId + ": " +
                                    error.what());
        }
    }
    return LoadStandInAbilityIcons(character);
}

std::vector<std::shared_ptr<Engine::Sprite>> CombatPortraits::LoadAbilityIcons(const Character& character,
                                                                               AbilityType type) {
    if (type == AbilityType::Active) {
        return LoadActiveAbilityIcons(character);
    }
    if (CombatPortraitsDetail::HasBundles(&character)) {
        try {
            AbilityIconsLoader loader;
            auto icons = loader.LoadAbilityIcons(character, type);
            if (!CombatPortraitsDetail::AllMissing(icons)) {
                return icons;
            }
        } catch (const std::exception& error) {
            Log::Instance().Warning(std::string("Combat: no ability icons for ") + character.AssetId + ": " +
                                    error.what());
        }
    }
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    const auto count = CharacterExtensions::GetAbilityIds(character, type).size();
    // Slots 0, 1, 2, 3 and 4 take pictures 2, 3, 4, 1 and 2. The result is not checked, so a
    // picture that fails to load leaves a null entry and later icons keep their ability's index.
    for (std::size_t index = 0; index < count; ++index) {
        // The four stand-ins in turn: passive and landing icons start after the actives' first.
        icons.push_back(
            Engine::Resources::Load<Engine::Sprite>(AbilityIconFolder + std::to_string((index + 1) % 4 + 1)));
    }
    return icons;
}

// Stops at the first number without a picture, so the list can be shorter than the ability list:
// with four pictures, a character with five actives gets four icons. Check the size before
// indexing by ability.
std::vector<std::shared_ptr<Engine::Sprite>> CombatPortraits::LoadStandInAbilityIcons(const Character& character) {
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    for (std::size_t index = 0; index < character.ActiveAbilityIds.size(); ++index) {
        auto icon = Engine::Resources::Load<Engine::Sprite>(AbilityIconFolder + std::to_string(index + 1));
        if (!icon) {
            break;
        }
        // The loaded sprite is shared, so the new name goes on a copy and other holders keep
        // theirs. Index 2 loads picture 3 and its name ends in 3.
        auto named = std::make_shared<Engine::Sprite>(*icon);
        named->Name = "UI_CombatHUD_Icon_AbilityIcons" + std::to_string(index + 1);
        icons.push_back(std::move(named));
    }
    return icons;
}

}  // namespace Zentor::Tidereach::Game
