/*
 * Hashes an action from the same two fields that equality compares, so equal actions give equal
 * hashes.
 */
#include "battle/state/CombatAction.h"

#include "foundation/hashing/HashCodeGenerator.h"

namespace Zentor::Tidereach {

int32_t CombatAction::GetHashCode() const {
    Commons::HashCodeGenerator hash;
    hash.And(AbilityId);
    if (SelectedCombatantIds) {
        hash.And(*SelectedCombatantIds);
    }
    return hash.GetHashCode();
}

}  // namespace Zentor::Tidereach
