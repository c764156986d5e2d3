/*
 * Keeps, per combatant, a list of the effect ids currently shown, stored in the combatant's
 * metadata. Adding and removing ids maintains that list, and comparing it with a set of effects
 * yields the ids to take down.
 */
#include "combat/abilities/ShownStatusEffects.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

ShownStatusEffects& ShownStatusEffects::Of(CombatantState& combatant) {
    if (auto* shown = combatant.Metadata.Get<ShownStatusEffects>()) {
        return *shown;
    }
    combatant.Metadata.Add(ShownStatusEffects{});
    // Fetched again so that the caller gets the stored record and not the temporary passed to Add.
    return *combatant.Metadata.Get<ShownStatusEffects>();
}

void ShownStatusEffects::Shown(const std::string& assetsId) {
    if (std::ranges::find(AssetsIds, assetsId) == AssetsIds.end()) {
        AssetsIds.push_back(assetsId);
    }
}

void ShownStatusEffects::Removed(const std::string& assetsId) {
    std::erase(AssetsIds, assetsId);
}

// Returns copies of the ids, so a caller may call Removed for each while walking the result. With
// no effects given, every shown id comes back; an effect that is over still counts as naming its
// id.
std::vector<std::string> ShownStatusEffects::NamedByNone(const std::vector<CachedStatusEffect>& effects) const {
    std::vector<std::string> stale;
    for (const std::string& assetsId : AssetsIds) {
        const bool named =
            std::ranges::any_of(effects, [&](const auto& effect) { return effect.AssetsId == assetsId; });
        if (!named) {
            stale.push_back(assetsId);
        }
    }
    return stale;
}

}  // namespace Zentor::Tidereach::Game
