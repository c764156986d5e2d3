/*
 * Implements the hero side of a character model: swapping the player's record with notification,
 * dropping unresolved team entries, and naming races for display.
 */
#include "services/characters/CharacterModel.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Zentor::Tidereach::Game {

// The new record is stored before the event is raised, so handlers that read the model already see
// it. The local previous holds the old record until they have run.
void CharacterModel::SetPlayerCombatant(Commons::ItemPtr<Tidereach::PlayerCombatant> combatant) {
    auto previous = std::exchange(_playerCombatant, std::move(combatant));
    PlayerCombatantChanged.Raise(previous, _playerCombatant);
}

// Positions may shift against the input, so an index into one list must not be used on the other.
CharacterModelList ResolvedHeroes(const CharacterModelList& heroes) {
    CharacterModelList resolved;
    std::copy_if(heroes.begin(), heroes.end(), std::back_inserter(resolved),
                 [](const CharacterModelPointer& hero) { return hero != nullptr; });
    return resolved;
}

std::string CharacterRaceExtensions::ToPresentation(CharacterRace race) {
    if (race == CharacterRace::Mire) {
        return "Orc";
    }
    // The second argument is the fallback for a value that has no described enumerator.
    return boost::describe::enum_to_string(race, "Unknown");
}

}  // namespace Zentor::Tidereach::Game
