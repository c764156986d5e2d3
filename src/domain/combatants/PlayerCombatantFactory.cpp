/*
 * Turns character blueprints into new heroes of a player. The starting stars come from a
 * configured rarity table, and the calculator then fills in stats, power and ability levels.
 * Unusable input throws before any hero is returned.
 */
#include "domain/combatants/PlayerCombatantFactory.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

const UnlockingThreshold& UnlockingConfig::ThresholdFor(HeroRarity rarity) const {
    for (const auto& threshold : Thresholds) {
        if (threshold.Rarity == rarity) {
            // Points into this config's own list, so the config must outlive the reference.
            return threshold;
        }
    }
    throw Commons::InvalidOperationException("No unlocking threshold for rarity " +
                                             std::to_string(static_cast<int>(rarity)) + ".");
}

PlayerCombatant PlayerCombatantFactory::Create(const Commons::Guid& playerId, const Character& character) const {
    if (playerId.IsEmpty()) {
        throw Commons::ArgumentException("playerId cannot be empty.", "playerId");
    }
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    PlayerCombatant combatant;
    combatant.CharacterId = character.Id;
    combatant.PlayerId = playerId;
    combatant.Color = character.BaseColor;
    // Has to be set before the calculation, which looks up the health, attack and spirit factors
    // by star count. Level and tier keep their default of 1.
    combatant.Stars = GetInitialStarRating(character);
    _calculator.Calculate(combatant, character);
    return combatant;
}

std::vector<PlayerCombatant> PlayerCombatantFactory::CreateRange(
    const Commons::Guid& playerId, const std::vector<std::shared_ptr<const Character>>& characters) const {
    std::vector<PlayerCombatant> combatants;
    combatants.reserve(characters.size());
    for (const auto& character : characters) {
        if (!character) {
            // One null entry fails the whole batch, so the caller gets a hero for every character
            // or none.
            throw Commons::ArgumentNullException("character");
        }
        combatants.push_back(Create(playerId, *character));
    }
    return combatants;
}

std::int32_t PlayerCombatantFactory::GetInitialStarRating(const Character& character) const {
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    // Config() returns a temporary that lives until the end of this statement. Copying the number
    // out is fine, but a kept reference to the threshold would dangle.
    return Config().ThresholdFor(character.HeroAttributes->Rarity).InitialStarRating;
}

}  // namespace Zentor::Tidereach
