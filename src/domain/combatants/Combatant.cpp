/*
 * Reads an ability's level without touching the map, so asking about an unknown ability does not
 * add an entry for it.
 */
#include "domain/combatants/Combatant.h"

#include <algorithm>

namespace Zentor::Tidereach {

std::int32_t Combatant::GetAbilityLevel(const Commons::Guid& abilityId) const {
    if (!AbilityLevels) {
        return 1;
    }
    auto found = AbilityLevels->find(abilityId);
    return found == AbilityLevels->end() ? 1 : std::max(found->second, 1);
}

}  // namespace Zentor::Tidereach
