/*
 * Adds up hero power for two kinds of list, one of plain heroes and one of pointers to them.
 */
#include "domain/combatants/PlayerTeam.h"

namespace Zentor::Tidereach {

Commons::FixedPoint GetTeamPower(std::span<const PlayerCombatant> team) {
    Commons::FixedPoint power = Commons::FixedPoint::Zero;
    for (const auto& combatant : team) {
        power = power + combatant.Power;
    }
    return power;
}

Commons::FixedPoint GetTeamPower(const Commons::ItemList<PlayerCombatant>& team) {
    Commons::FixedPoint power = Commons::FixedPoint::Zero;
    for (const auto& combatant : team) {
        // Entries are dereferenced unchecked, so the list must not hold a null.
        power = power + combatant->Power;
    }
    return power;
}

}  // namespace Zentor::Tidereach
