/*
 * Reads and changes teams on behalf of a player, and builds a new player's first team. Methods
 * that take a team id go through Get first, which throws unless the team belongs to the player. A
 * change is made on a copy of the loaded team and reaches the repository with the final Update, so
 * a failed check stores nothing.
 */
#include "domain/combatants/PlayerTeamHandler.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace Zentor::Tidereach {

Commons::ItemList<PlayerTeam> PlayerTeamHandler::GetAll(const Commons::Guid& playerId) const {
    Commons::PlayerCriteria criteria;
    // The owner is itself the search criterion, so no ownership check follows.
    criteria.PlayerId = playerId;
    return _teams.GetByCriteria(criteria);
}

Commons::ItemPtr<PlayerTeam> PlayerTeamHandler::Get(const Commons::Guid& id, const Commons::Guid& playerId) const {
    auto team = Commons::GetNonNull<PlayerTeam, Commons::Guid>(_teams, id);
    if (team->PlayerId != playerId) {
        throw Commons::ForbiddenException("Player with id " + playerId.ToString() + " does not own the team with id " +
                                          id.ToString() + ".");
    }
    return team;
}

Commons::ItemList<PlayerCombatant> PlayerTeamHandler::GetCombatants(const Commons::Guid& id,
                                                                    const Commons::Guid& playerId) const {
    // Called for its checks alone; the repository finds the heroes by team id.
    Get(id, playerId);
    return _teams.GetCombatants(id);
}

Commons::ItemPtr<PlayerTeam> PlayerTeamHandler::SetCombatants(const Commons::Guid& teamId,
                                                              const Commons::Guid& playerId,
                                                              const std::vector<Commons::Guid>& combatantIds) {
    PlayerTeam team = *Get(teamId, playerId);
    // The checks below judge what was found, not what was asked for. Five ids with one unknown
    // leave four heroes and pass, while a list of unknown ids leaves none and is refused.
    auto combatants = _combatants.GetRange(combatantIds);
    if (combatants.empty() || combatants.size() > 4) {
        throw Commons::ArgumentOutOfRangeException("combatantIds",
                                                   "A team must contain a minimum of 1 and a maximum of 4 combatants.");
    }
    std::set<Commons::Guid> seen;
    for (const auto& combatant : combatants) {
        if (combatant->PlayerId != playerId) {
            throw Commons::ForbiddenException("Player with id " + playerId.ToString() +
                                              " does not own the combatant with id " + combatant->Id.ToString() + ".");
        }
        // One hero twice would multiply the team's power and put two combatants of one id into a battle.
        if (!seen.insert(combatant->Id).second) {
            throw Commons::ArgumentException(
                "Combatant with id " + combatant->Id.ToString() + " is named more than once.", "combatantIds");
        }
    }
    // The ids are taken from the loaded heroes, not from the argument, so an unknown id cannot
    // enter the team. The order is the one GetRange returned, and its first hero leads.
    team.CombatantIds.clear();
    for (const auto& combatant : combatants) {
        team.CombatantIds.push_back(combatant->Id);
    }
    return _teams.Update(team);
}

Commons::ItemPtr<PlayerTeam> PlayerTeamHandler::SetLeader(const Commons::Guid& teamId, const Commons::Guid& playerId,
                                                          const Commons::Guid& combatantId) {
    PlayerTeam team = *Get(teamId, playerId);
    auto& ids = team.CombatantIds;
    // Without this check an id from outside the team would match nothing below, and the old order
    // would be saved as if the call had worked.
    if (std::find(ids.begin(), ids.end(), combatantId) == ids.end()) {
        throw Commons::ArgumentException(combatantId.ToString() + " is not a part of team with id " +
                                         teamId.ToString());
    }
    // A stable reorder: the leader moves to the front and every other entry keeps its order and count.
    std::vector<Commons::Guid> reordered;
    reordered.reserve(ids.size());
    // The first pass copies the leader and the second the rest: A, B, C, D with C as leader
    // becomes C, A, B, D.
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(reordered),
                 [&combatantId](const Commons::Guid& id) { return id == combatantId; });
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(reordered),
                 [&combatantId](const Commons::Guid& id) { return id != combatantId; });
    ids = std::move(reordered);
    return _teams.Update(team);
}

// The heroes are built in memory first, so a blueprint or config that makes the factory throw does
// so before anything is stored. No existing team is looked for, so each call asks for a new set of
// heroes.
Commons::ItemPtr<PlayerTeam> DefaultPlayerTeamFactory::Create(const Commons::Guid& playerId) {
    const auto config = _configHandler.Get<PlayerTeamConfig>();
    auto characters = _characters.GetRange(config.DefaultCharacterIds);
    return _teams.CreateDefaultTeam(playerId, _factory.CreateRange(playerId, characters));
}

}  // namespace Zentor::Tidereach
