// The rules that change a player's team, and the first team of a new player.
#pragma once

#include "domain/characters/CharacterRepositories.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/combatants/PlayerCombatantFactory.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <vector>

namespace Zentor::Tidereach {

class PlayerTeamHandler {
public:
    PlayerTeamHandler(IPlayerTeamRepository& teams, const IPlayerCombatantRepository& combatants)
        : _teams(teams), _combatants(combatants) {}

    Commons::ItemList<PlayerTeam> GetAll(const Commons::Guid& playerId) const;
    /// ItemNotFoundException for a missing team, ForbiddenException for another player's.
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& id, const Commons::Guid& playerId) const;
    /// The team's heroes as the repository returns them, whole records.
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id, const Commons::Guid& playerId) const;
    /// Replaces the team's heroes. Unknown ids are dropped; what remains must be one to four distinct heroes of the
    /// player. A refused call leaves the team unchanged.
    Commons::ItemPtr<PlayerTeam> SetCombatants(const Commons::Guid& teamId, const Commons::Guid& playerId,
                                               const std::vector<Commons::Guid>& combatantIds);
    /// Moves the hero to the front, keeping the order of the others.
    Commons::ItemPtr<PlayerTeam> SetLeader(const Commons::Guid& teamId, const Commons::Guid& playerId,
                                           const Commons::Guid& combatantId);

private:
    IPlayerTeamRepository& _teams;
    const IPlayerCombatantRepository& _combatants;
};

class DefaultPlayerTeamFactory {
public:
    DefaultPlayerTeamFactory(IPlayerTeamRepository& teams, const IReadOnlyCharacterRepository& characters,
                             const Commons::ReadOnlyConfigHandler& configHandler)
        : _teams(teams), _characters(characters), _factory(configHandler), _configHandler(configHandler) {}

    /// New heroes of the configured characters, stored with a team of them.
    Commons::ItemPtr<PlayerTeam> Create(const Commons::Guid& playerId);

private:
    IPlayerTeamRepository& _teams;
    const IReadOnlyCharacterRepository& _characters;
    PlayerCombatantFactory _factory;
    const Commons::ReadOnlyConfigHandler& _configHandler;
};

}  // namespace Zentor::Tidereach
