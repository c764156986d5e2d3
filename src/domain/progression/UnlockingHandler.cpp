/*
 * Sells a hero to a player: Unlock checks the ids and the ownership, builds the hero from its
 * character, withdraws the token price and stores the hero, then returns it with the changed
 * balance. The price is the configured threshold for the character's rarity. The id and ownership
 * checks run before a transaction is opened, so a request they refuse writes nothing.
 */
#include "domain/progression/UnlockingHandler.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

const Commons::Guid& UnlockingHandler::TransactionTypeId() {
    // Parsed on the first call; the static lives until program exit, so the returned reference
    // stays valid.
    static const Commons::Guid id = Commons::Guid::Parse("8e58c74b-68f9-472b-8353-41868dd7529b");
    return id;
}

std::int32_t UnlockingHandler::GetTokensToUnlock(const Character& character) const {
    if (!character.HeroAttributes) {
        throw Commons::ArgumentNullException("HeroAttributes");
    }
    return _configHandler.Get<UnlockingConfig>().ThresholdFor(character.HeroAttributes->Rarity).TokensToUnlock;
}

void UnlockingHandler::EnsureNotOwned(const Commons::Guid& characterId, const Commons::Guid& playerId) const {
    Commons::PlayerCriteria criteria;
    criteria.PlayerId = playerId;
    for (const auto& hero : _combatants.GetByCriteria(criteria)) {
        if (hero->CharacterId == characterId) {
            throw Commons::ForbiddenException("Player with id " + playerId.ToString() +
                                              " already owns the character with id " + characterId.ToString() + ".");
        }
    }
}

ProgressionResult UnlockingHandler::Unlock(const Commons::Guid& characterId, const Commons::Guid& playerId) {
    if (characterId.IsEmpty()) {
        throw Commons::ArgumentException("characterId cannot be empty.", "characterId");
    }
    if (playerId.IsEmpty()) {
        throw Commons::ArgumentException("playerId cannot be empty.", "playerId");
    }
    auto character = Commons::GetNonNull<Character, Commons::Guid>(_characters, characterId);
    EnsureNotOwned(characterId, playerId);
    PlayerCombatant hero = _factory.Create(playerId, *character);

    auto combatantTransaction = _combatants.BeginTransaction();
    auto resourceTransaction = _transactions.BeginTransaction();
    Transaction withdrawal;
    withdrawal.PlayerId = playerId;
    withdrawal.ResourceId = character->HeroAttributes->TokenResourceId;
    withdrawal.TransactionItemId = characterId.ToString();
    withdrawal.TransactionTypeId = TransactionTypeId();
    withdrawal.Type = TransactionType::Withdrawal;
    withdrawal.Amount = GetTokensToUnlock(*character);
    // Both transactions are already open here, and neither commit below is reached if the
    // withdrawal or the create throws.
    auto balance = _transactions.Execute(withdrawal);
    auto stored = _combatants.Create(hero);
    combatantTransaction->Commit();
    resourceTransaction->Commit();

    ProgressionResult result{*stored, {}};
    // Execute may return no balance; the hero is then returned with an empty AffectedResources.
    if (balance) {
        result.AffectedResources.push_back(*balance);
    }
    return result;
}

}  // namespace Zentor::Tidereach
