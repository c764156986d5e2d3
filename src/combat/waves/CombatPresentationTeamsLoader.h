// Makes the figures of a team on its spawn points and keeps each in its combatant's metadata, where every director
// finds it. The heroes are re-seated by size, the biggest furthest along x.
#pragma once

#include "battle/state/CombatState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class CharacterPresentation;

/// The spawn points of both sides, one a team slot, from the combat scene's rig.
struct TeamSpawnPoints {
    std::vector<Engine::Handle<Engine::GameObject>> Players;
    std::vector<Engine::Handle<Engine::GameObject>> Enemies;
};

using CharacterPresentations = std::vector<std::shared_ptr<CharacterPresentation>>;

class CombatPresentationTeamsLoaderBase {
public:
    explicit CombatPresentationTeamsLoaderBase(TeamSpawnPoints spawns) : _spawns(std::move(spawns)) {}
    CombatPresentationTeamsLoaderBase(const CombatPresentationTeamsLoaderBase&) = delete;
    CombatPresentationTeamsLoaderBase& operator=(const CombatPresentationTeamsLoaderBase&) = delete;
    virtual ~CombatPresentationTeamsLoaderBase() = default;

    /// The players' figures, then the enemies'.
    CharacterPresentations LoadAll(const std::vector<std::shared_ptr<CombatantState>>& players,
                                   const CombatantList& npcs);
    /// Also hands the players to the global state, for the end screens, which outlive the battle.
    CharacterPresentations LoadPlayers(const std::vector<std::shared_ptr<CombatantState>>& players);
    CharacterPresentations LoadEnemies(const CombatantList& npcs);

protected:
    /// A loaded figure at its spawn point, turned, coloured, with its bar at the initial health. A side with more
    /// combatants than spawn points is an ArgumentOutOfRangeException.
    virtual std::shared_ptr<CharacterPresentation> CreateCharacterPresentation(
        const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam, CombatantState& combatant,
        std::size_t index);

private:
    CharacterPresentations LoadTeam(const CombatantList& combatants,
                                    const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam);
    static void SetPlayerTeamFormationBySize(const CharacterPresentations& figures,
                                             const std::vector<Engine::Handle<Engine::GameObject>>& spawns);

    TeamSpawnPoints _spawns;
};

/// The battle's loader: a tapped figure becomes the target when the targets allow it (the combat scene passes its
/// targets' TrySet), a held one opens its details.
class CombatPresentationTeamsLoader final : public CombatPresentationTeamsLoaderBase {
public:
    CombatPresentationTeamsLoader(TeamSpawnPoints spawns, std::function<void(CombatantState&)> trySetTarget)
        : CombatPresentationTeamsLoaderBase(std::move(spawns)), _trySetTarget(std::move(trySetTarget)) {}

protected:
    std::shared_ptr<CharacterPresentation> CreateCharacterPresentation(
        const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam, CombatantState& combatant,
        std::size_t index) override;

private:
    std::function<void(CombatantState&)> _trySetTarget;
};

/// The tutorial's loader: its figures can be neither selected nor held.
class FtueCombatPresentationTeamsLoader final : public CombatPresentationTeamsLoaderBase {
public:
    using CombatPresentationTeamsLoaderBase::CombatPresentationTeamsLoaderBase;
};

}  // namespace Zentor::Tidereach::Game
