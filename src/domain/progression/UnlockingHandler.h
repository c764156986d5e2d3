// Unlocking turns a character blueprint into a new hero of the player, for hero tokens.
#pragma once

#include "domain/combatants/PlayerCombatantFactory.h"
#include "domain/progression/ProgressionHandler.h"

namespace Zentor::Tidereach {

class UnlockingHandler {
public:
    static const Commons::Guid& TransactionTypeId();

    explicit UnlockingHandler(const ProgressionServices& services)
        : _configHandler(services.ConfigHandler),
          _characters(services.Characters),
          _combatants(services.Combatants),
          _factory(services.ConfigHandler),
          _transactions(services.Transactions) {}

    /// Makes and stores the hero and withdraws its tokens. A character the player already has a hero of raises
    /// ForbiddenException and charges nothing: a second hero of one character could never be shown.
    ProgressionResult Unlock(const Commons::Guid& characterId, const Commons::Guid& playerId);
    /// The tokens of the first threshold of the character's rarity; read anew on every use.
    std::int32_t GetTokensToUnlock(const Character& character) const;

private:
    void EnsureNotOwned(const Commons::Guid& characterId, const Commons::Guid& playerId) const;

    const Commons::ReadOnlyConfigHandler& _configHandler;
    const IReadOnlyCharacterRepository& _characters;
    IPlayerCombatantRepository& _combatants;
    PlayerCombatantFactory _factory;
    TransactionHandler& _transactions;
};

}  // namespace Zentor::Tidereach
