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
    auto hero = _characters->GetByHeroToken(tokenResourceId);
    if (!hero || !hero->IsHero()) {
        return std::nullopt;
    }
    HeroUnlock unlock;
    unlock.IsUnlocked = hero->IsUnlocked();
    unlock.TokensToUnlock = _characters->Unlocking().GetTokensToUnlockAmount(hero->Blueprint()->HeroAttributes->Rarity);
    return unlock;
}

}  // namespace Zentor::Tidereach::Game
