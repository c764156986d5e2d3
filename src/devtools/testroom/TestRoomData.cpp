/*
 * Turns the authored record into the contexts the panel and the teams are built from, resolving
 * menu names by a linear search in which the first exact match wins.
 */
#include "devtools/testroom/TestRoomData.h"

namespace Zentor::Tidereach::Game {

TestRoomUIContext TestRoomData::GetUIContext() const {
    TestRoomUIContext context;
    context.Characters = Characters;
    for (const auto& environment : Environments) {
        context.EnvironmentNames.push_back(environment.MenuName);
    }
    context.CombatAnimations = CombatAnimations;
    context.StandAnimations = StandAnimations;
    return context;
}

// Start lists keep their positions: an unknown name becomes an empty entry instead of being
// dropped. With the names A, X, B and no character X, the result is A, none, B, so B still lands
// in the third slot.
TestRoomTeamContext TestRoomData::GetTeamContext() const {
    TestRoomTeamContext context;
    for (const auto& name : StartPlayerCharacters) {
        context.StartPlayerCharacters.push_back(GetCharacterAssetByMenuName(name));
    }
    for (const auto& name : StartEnemyCharacters) {
        context.StartEnemyCharacters.push_back(GetCharacterAssetByMenuName(name));
    }
    return context;
}

std::optional<TestRoomAssetData> TestRoomData::GetCharacterAssetByMenuName(std::string_view name) const {
    for (const auto& character : Characters) {
        if (character.MenuName == name) {
            return character;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TestRoomData::GetEnvironmentAssetNameByMenuName(std::string_view name) const {
    for (const auto& environment : Environments) {
        if (environment.MenuName == name) {
            return environment.AssetName;
        }
    }
    return std::nullopt;
}

// Overwrites both groups, so entries authored in them directly are lost.
void TestRoomData::Copy() {
    CombatAnimations = Animations;
    StandAnimations = Animations;
}

}  // namespace Zentor::Tidereach::Game
