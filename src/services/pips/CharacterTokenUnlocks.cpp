/*
 * Answers the pips' question about a token by searching the heroes for the one whose blueprint
 * names it, then reading its unlock state and its token price by rarity.
 */
#include "services/pips/CharacterTokenUnlocks.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

CharacterTokenUnlocks::CharacterTokenUnlocks(std::shared_ptr<CharacterService> characters)
    : _characters(std::move(characters)) {
    if (!_characters) {
        throw Commons::ArgumentNullException("characters");
    }
}

std::optional<IHeroTokenUnlocks::HeroUnlock> CharacterTokenUnlocks::FindHeroByToken(
    const std::string& tokenResourceId) {
    // The pips know the token by its resource id; the hero's blueprint names the same id.
    CharacterModelPointer hero;
    for (const auto& candidate : _characters->GetHeroes()) {
        const auto& blueprint = candidate->Blueprint();
        // Heroes without a blueprint or hero attributes can't match; the checks must come before
        // the token id is read.
        if (blueprint && blueprint->HeroAttributes && blueprint->HeroAttributes->TokenResourceId == tokenResourceId) {
            hero = candidate;
            // The first match wins if several heroes name the same token.
            break;
        }
    }
    if (!hero) {
        return std::nullopt;
    }
    HeroUnlock unlock;
    unlock.IsUnlocked = hero->IsUnlocked();
    // Blueprint and attributes need no second check, because only a hero that passed both in the
    // loop gets here.
    unlock.TokensToUnlock = _characters->Unlocking().GetTokensToUnlockAmount(hero->Blueprint()->HeroAttributes->Rarity);
    return unlock;
}

}  // namespace Zentor::Tidereach::Game
