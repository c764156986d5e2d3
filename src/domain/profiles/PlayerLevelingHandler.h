// Raising the player one level once the experience for it is reached, and granting the level's rewards.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/resources/TransactionHandler.h"
#include "foundation/data/configuration/ConfigHandler.h"

namespace Zentor::Tidereach {

class PlayerLevelingHandler {
public:
    static const Commons::Guid& TransactionTypeId();

    PlayerLevelingHandler(const Commons::ReadOnlyConfigHandler& configHandler, IPlayerProfileRepository& profiles,
                          const IPlayerResourceRepository& playerResources, TransactionHandler& transactions)
        : _profiles(profiles),
          _playerResources(playerResources),
          _transactions(transactions),
          _levels(configHandler.Get<PlayerLevelingConfig>()),
          _resourceConfig(configHandler.Get<PlayerResourceConfig>()) {}

    /// One level up. Experience is compared, never spent: NonSufficientResourcesException below the next level's
    /// requirement, InvalidOperationException at the top of the table; nothing changes then.
    PlayerLevelingResult Progress(const Commons::Guid& playerId);

private:
    std::int64_t ExperienceOf(const Commons::Guid& playerId) const;

    IPlayerProfileRepository& _profiles;
    const IPlayerResourceRepository& _playerResources;
    TransactionHandler& _transactions;
    PlayerLevelingConfig _levels;
    PlayerResourceConfig _resourceConfig;
};

}  // namespace Zentor::Tidereach
