/*
 * Loads a hero by id and hands it out only after comparing its owner with the given player.
 */
#include "domain/combatants/CombatantRepositories.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

Commons::ItemPtr<PlayerCombatant> GetForPlayer(const IPlayerCombatantRepository& repository,
                                               const Commons::Guid& combatantId, const Commons::Guid& playerId) {
    // Throws when the hero is missing, so the owner check below can dereference the result.
    auto combatant = Commons::GetNonNull<PlayerCombatant, Commons::Guid>(repository, combatantId);
    if (combatant->PlayerId != playerId) {
        throw Commons::ForbiddenException("Player with id " + playerId.ToString() +
                                          " does not own the combatant with id " + combatantId.ToString() + ".");
    }
    return combatant;
}

}  // namespace Zentor::Tidereach
