// The stores of a player's heroes and teams. The backend, or an offline host, supplies them.
#pragma once

#include "domain/combatants/Combatant.h"
#include "domain/combatants/PlayerTeam.h"
#include "foundation/data/repositories/Criteria.h"
#include "foundation/data/repositories/Repository.h"

#include <vector>

namespace Zentor::Tidereach {

class IPlayerCombatantRepository
    : public virtual Commons::IRepository<PlayerCombatant>,
      public virtual Commons::IReadOnlyRangeRepository<PlayerCombatant>,
      public virtual Commons::ISearchableRepository<PlayerCombatant, Commons::PlayerCriteria>,
      public virtual Commons::ITransactionalRepository {};

class IReadOnlyPlayerTeamRepository : public virtual Commons::IReadOnlyRepository<PlayerTeam> {
public:
    /// The heroes of the team, in team order; the battle takes that order for turn ties and the leader.
    virtual Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id) const = 0;
};

class IPlayerTeamRepository : public virtual IReadOnlyPlayerTeamRepository,
                              public virtual Commons::IRepository<PlayerTeam>,
                              public virtual Commons::IRangeRepository<PlayerTeam>,
                              public virtual Commons::ISearchableRepository<PlayerTeam, Commons::PlayerCriteria> {
public:
    /// Stores heroes that no repository holds yet and a team of them for the player, and returns the team. All or
    /// nothing: when it fails, none of the heroes may stay stored, or a new player's next sign-in, which tries again,
    /// would leave the player with a second set of them.
    virtual Commons::ItemPtr<PlayerTeam> CreateDefaultTeam(const Commons::Guid& playerId,
                                                           const std::vector<PlayerCombatant>& combatants) = 0;
};

/// The hero with that id when the player owns it: ItemNotFoundException for a missing hero, ForbiddenException
/// "Player with id {0} does not own the combatant with id {1}." for another player's.
Commons::ItemPtr<PlayerCombatant> GetForPlayer(const IPlayerCombatantRepository& repository,
                                               const Commons::Guid& combatantId, const Commons::Guid& playerId);

}  // namespace Zentor::Tidereach
