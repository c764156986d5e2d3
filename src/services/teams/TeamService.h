// The player's teams, each with its heroes resolved to the hero collection's models, and the adjusting of a team to
// a dungeon's entry requirements. A team holds at most four heroes.
//
// Reading a team that is not cached and changing a team's heroes block the calling thread for the request (the
// screens call them on the main thread); the model changes on that thread.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "services/catalogue/ServiceBase.h"
#include "services/characters/CharacterService.h"
#include "services/requirements/EntryRequirementValidators.h"

#include <map>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class TeamModel {
public:
    /// Resolves the team's heroes once, raising nothing.
    TeamModel(PlayerTeam team, CharacterService& characters);
    TeamModel(const TeamModel&) = delete;
    TeamModel& operator=(const TeamModel&) = delete;

    /// (previous, current) heroes; raised before TeamChanged at every new team.
    ValueChangedCallback<CharacterModelList> CharactersChanged;
    ValueChangedCallback<PlayerTeam> TeamChanged;

    const PlayerTeam& Team() const { return _team; }
    /// Stores the record and resolves its heroes (raising CharactersChanged), then raises TeamChanged.
    void SetTeam(PlayerTeam team);

    /// One entry per combatant id, in team order; null where no hero has that combatant.
    const CharacterModelList& Characters() const { return _characters; }
    void SetCharacters(CharacterModelList characters);

private:
    CharacterModelList Resolve(const PlayerTeam& team) const;

    CharacterService& _characterService;
    PlayerTeam _team;
    CharacterModelList _characters;
};

using TeamModelPointer = std::shared_ptr<TeamModel>;

class TeamService {
public:
    static constexpr std::size_t MaxHeroesInTeam = 4;

    TeamService(std::shared_ptr<PlayerTeamClient> teamClient, std::shared_ptr<CharacterService> characterService);
    ~TeamService() { _lifetime.End(); }
    TeamService(const TeamService&) = delete;
    TeamService& operator=(const TeamService&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Reads the player's teams on a worker and replaces the cache where it was awaited; ArgumentException for two
    /// teams of one id, and the cache is then left as it was.
    Commons::Task<> CacheAllAsync();
    /// The cached team, else the one read from the backend (then cached); null when the backend has none.
    TeamModelPointer Get(const Commons::Guid& id);
    /// In the order the backend listed them; empty before the cache is read.
    std::vector<TeamModelPointer> GetAll() const { return _models; }
    /// The first team, shown wherever the player's one team is; null when there is none.
    TeamModelPointer GetPlayerTeam() const { return _models.empty() ? nullptr : _models.front(); }
    /// The team's heroes resolved afresh.
    CharacterModelList GetCharacters(const TeamModel& team) const;
    /// Sends the heroes' ids in this order and takes the backend's team into the model. Every hero must be an
    /// unlocked hero (ArgumentException otherwise, and nothing is sent); InvalidOperationException when the backend
    /// answers with no team.
    void SetCharactersInTeam(TeamModel& team, const CharacterModelList& heroes);
    /// Fills the team up to four heroes with unlocked heroes not in it, in collection order; sends nothing when none
    /// is added. Entries that resolve to no hero are left out of the team.
    void AutoFillTeam(TeamModel& team);

private:
    std::shared_ptr<PlayerTeamClient> _teamClient;
    std::shared_ptr<CharacterService> _characterService;
    std::vector<TeamModelPointer> _models;
    Commons::Lifetime _lifetime;
};

/// Fits a team to a dungeon before a battle: drops heroes that can't go in alone, then fills up to four with heroes
/// that can.
class TeamCharactersValidator {
public:
    TeamCharactersValidator(std::shared_ptr<CharacterService> characterService, DungeonService* dungeons,
                            PlayerProfileSource profile)
        : RequirementsValidator(dungeons, std::move(profile)), _characterService(std::move(characterService)) {}

    /// A new list; the input is not changed and its null entries are left out. The caller sends it when it is not
    /// empty and differs from the team's heroes.
    CharacterModelList Validate(const CharacterModelList& heroes, const EntryRequirementsModel& requirements) const;

    CharacterCompositeEntryRequirementsValidator RequirementsValidator;

private:
    std::shared_ptr<CharacterService> _characterService;
};

}  // namespace Zentor::Tidereach::Game
