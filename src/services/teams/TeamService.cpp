/*
 * Holds the player's teams as models and changes them through the backend. A hero change goes from
 * AutoFillTeam or a caller to SetCharactersInTeam, which sends combatant ids and passes the team
 * it gets back to TeamModel::SetTeam; that resolves the ids to hero models and raises the events.
 * TeamCharactersValidator works apart from this path: it proposes a list and leaves the sending to
 * its caller.
 */
#include "services/teams/TeamService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace TeamServiceFile {

// Compares pointers, not ids, so it relies on both sides being the hero collection's own models.
bool Contains(const CharacterModelList& heroes, const CharacterModelPointer& hero) {
    return std::find(heroes.begin(), heroes.end(), hero) != heroes.end();
}

}  // namespace TeamServiceFile

TeamModel::TeamModel(PlayerTeam team, CharacterService& characters)
    : _characterService(characters), _team(std::move(team)) {
    // Uses the stored _team, since the parameter has already been moved from.
    _characters = Resolve(_team);
}

void TeamModel::SetTeam(PlayerTeam team) {
    // The new record is in place before any event is raised, so a CharactersChanged handler that
    // reads Team() already sees the new team.
    auto previous = std::exchange(_team, std::move(team));
    SetCharacters(Resolve(_team));
    TeamChanged.Raise(previous, _team);
}

// Raises the event even when the lists are equal. Called on its own it changes neither the team
// record nor the backend.
void TeamModel::SetCharacters(CharacterModelList characters) {
    auto previous = std::exchange(_characters, std::move(characters));
    CharactersChanged.Raise(previous, _characters);
}

CharacterModelList TeamModel::Resolve(const PlayerTeam& team) const {
    CharacterModelList heroes;
    heroes.reserve(team.CombatantIds.size());
    for (const auto& id : team.CombatantIds) {
        heroes.push_back(_characterService.GetByCombatantId(id));
    }
    return heroes;
}

TeamService::TeamService(std::shared_ptr<PlayerTeamClient> teamClient,
                         std::shared_ptr<CharacterService> characterService)
    : _teamClient(std::move(teamClient)), _characterService(std::move(characterService)) {
    if (!_teamClient) {
        throw Commons::ArgumentNullException("teamClient");
    }
    if (!_characterService) {
        throw Commons::ArgumentNullException("characterService");
    }
}

Commons::Task<> TeamService::CacheAllAsync() {
    // The worker's lambda holds its own reference to the client and does not touch this service.
    auto client = _teamClient;
    auto teams = co_await Commons::RunOnWorker([client] { return client->Get(); });
    // Built aside and swapped in at the end, so an exception on the way leaves the old cache in
    // place. Models handed out earlier are not updated by the swap; callers that keep one hold the
    // old team.
    std::vector<TeamModelPointer> models;
    for (auto& team : teams) {
        bool repeated = std::any_of(models.begin(), models.end(),
                                    [&](const TeamModelPointer& model) { return model->Team().Id == team.Id; });
        if (repeated) {
            throw Commons::ArgumentException("The backend listed the team " + team.Id.ToString() + " twice.", "teams");
        }
        models.push_back(std::make_shared<TeamModel>(std::move(team), *_characterService));
    }
    _models = std::move(models);
}

TeamModelPointer TeamService::Get(const Commons::Guid& id) {
    auto cached = std::find_if(_models.begin(), _models.end(),
                               [&](const TeamModelPointer& model) { return model->Team().Id == id; });
    if (cached != _models.end()) {
        return *cached;
    }
    auto team = _teamClient->Get(id);
    if (!team) {
        return nullptr;
    }
    auto model = std::make_shared<TeamModel>(*team, *_characterService);
    // Appended, so a team already first stays the one GetPlayerTeam returns. A missing team is not
    // remembered: the next call asks the backend again.
    _models.push_back(model);
    return model;
}

CharacterModelList TeamService::GetCharacters(const TeamModel& team) const {
    CharacterModelList heroes;
    // Reads the ids of the record, not the model's hero list, which SetCharacters can replace on
    // its own.
    for (const auto& id : team.Team().CombatantIds) {
        heroes.push_back(_characterService->GetByCombatantId(id));
    }
    return heroes;
}

void TeamService::SetCharactersInTeam(TeamModel& team, const CharacterModelList& heroes) {
    std::vector<Commons::Guid> combatantIds;
    for (const auto& hero : heroes) {
        // Checked for every hero before the request below, so one bad entry stops the whole
        // change. The unlocked check also comes before the combatant's id is read.
        if (!hero || !hero->IsUnlocked()) {
            throw Commons::ArgumentException("Only unlocked heroes can join a team.", "heroes");
        }
        combatantIds.push_back(hero->PlayerCombatant()->Id);
    }
    auto changed = _teamClient->SetCombatants(team.Team().Id, combatantIds);
    if (!changed) {
        throw Commons::InvalidOperationException("The backend answered the team change with no team.");
    }
    // The model takes the team the backend answered with rather than the heroes that were asked
    // for.
    team.SetTeam(std::move(*changed));
}

void TeamService::AutoFillTeam(TeamModel& team) {
    auto heroes = ResolvedHeroes(team.Characters());
    // Counted after the unresolved entries are dropped. A team of three with one unresolved gives
    // 2: if two heroes are added, four are sent; if none is, 2 > 2 fails and the team stays as it
    // is, unresolved entry included.
    const std::size_t had = heroes.size();
    for (const auto& candidate : _characterService->GetAll()) {
        if (heroes.size() >= MaxHeroesInTeam) {
            break;
        }
        if (candidate->IsUnlocked() && !TeamServiceFile::Contains(heroes, candidate)) {
            heroes.push_back(candidate);
        }
    }
    if (heroes.size() > had) {
        SetCharactersInTeam(team, heroes);
    }
}

CharacterModelList TeamCharactersValidator::Validate(const CharacterModelList& heroes,
                                                     const EntryRequirementsModel& requirements) const {
    // Each hero is tested as a list of one, so the result does not depend on who else is in the
    // team.
    auto fits = [&](const CharacterModelPointer& hero) {
        return RequirementsValidator.FulfillsRequirements(requirements, CharacterModelList{hero});
    };
    CharacterModelList kept;
    for (const auto& hero : ResolvedHeroes(heroes)) {
        if (fits(hero)) {
            kept.push_back(hero);
        }
    }
    // Free places go to the first matches in collection order, behind the heroes kept. If the
    // second of four fails, the other three move up and the first unlocked hero that fits comes
    // fourth. A hero dropped above fails the same test here and does not come back.
    for (const auto& candidate : _characterService->GetAll()) {
        if (kept.size() >= TeamService::MaxHeroesInTeam) {
            break;
        }
        if (candidate->IsUnlocked() && !TeamServiceFile::Contains(kept, candidate) && fits(candidate)) {
            kept.push_back(candidate);
        }
    }
    return kept;
}

}  // namespace Zentor::Tidereach::Game
