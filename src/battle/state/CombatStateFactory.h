// Turns a battle context into the complete initial state of a battle. Every wave and its enemies are built before
// the first turn, with enemy ids derived from the wave id and the enemy's position, because the action log that the
// backend replays names enemies by these ids.
#pragma once

#include <memory>

#include "battle/state/CombatState.h"

namespace Zentor::Tidereach {

/// A context resolved against the repositories.
struct LoadedCombatContext {
    std::shared_ptr<const Dungeon> Dungeon;
    std::vector<Wave> Waves;
    std::vector<std::shared_ptr<const Combatant>> Players;
    std::optional<int32_t> Seed;
};

class CombatContextLoader {
public:
    CombatContextLoader(std::shared_ptr<const IReadOnlyDungeonRepository> dungeons,
                        std::shared_ptr<const IReadOnlyPlayerTeamRepository> teams);

    /// Reads the dungeon and then the team's combatants, in the order the team repository gives them.
    LoadedCombatContext Load(const CombatContext& context) const;

private:
    std::shared_ptr<const IReadOnlyDungeonRepository> _dungeons;
    std::shared_ptr<const IReadOnlyPlayerTeamRepository> _teams;
};

/// Stars for a won battle: three, less one a dead hero, at least one.
int32_t EvaluateRating(const CombatState& endState);

class NpcCombatantFactory {
public:
    explicit NpcCombatantFactory(std::shared_ptr<const IReadOnlyCharacterRepository> characters)
        : _characters(std::move(characters)) {}

    /// The wave's enemies whose characters exist, in order; ids come from the wave id and the position among them.
    std::vector<std::shared_ptr<const Combatant>> Create(const Wave& wave) const;
    /// Base stats plus the growth for every level above the first; the shield starts at zero.
    static Stats CalculateStats(const Character& character, int32_t level);

private:
    std::shared_ptr<const IReadOnlyCharacterRepository> _characters;
};

class CombatantStateFactory {
public:
    CombatantStateFactory(std::shared_ptr<const IReadOnlyCharacterRepository> characters,
                          std::shared_ptr<const IReadOnlyAbilityRepository> abilities)
        : _characters(std::move(characters)), _abilities(std::move(abilities)) {}

    std::shared_ptr<CombatantState> Create(const std::shared_ptr<const Combatant>& combatant, CombatantType type) const;

private:
    std::shared_ptr<const IReadOnlyCharacterRepository> _characters;
    std::shared_ptr<const IReadOnlyAbilityRepository> _abilities;
};

class TeamStateFactory {
public:
    explicit TeamStateFactory(std::shared_ptr<const CombatantStateFactory> combatants)
        : _combatants(std::move(combatants)) {}

    std::shared_ptr<TeamState> Create(const std::vector<std::shared_ptr<const Combatant>>& combatants,
                                      CombatantType type) const;

private:
    std::shared_ptr<const CombatantStateFactory> _combatants;
};

class CombatStateFactory {
public:
    /// Without a random factory the battle uses the 64-bit generator.
    CombatStateFactory(std::shared_ptr<const IReadOnlyPlayerTeamRepository> teams,
                       std::shared_ptr<const IReadOnlyDungeonRepository> dungeons,
                       std::shared_ptr<const IReadOnlyCharacterRepository> characters,
                       std::shared_ptr<const IReadOnlyAbilityRepository> abilities,
                       const Commons::IRandomFactory* randomFactory = nullptr);

    /// A fresh, independent state; no random draw is made.
    std::shared_ptr<CombatState> Create(const CombatContext& context) const;

private:
    CombatContextLoader _loader;
    NpcCombatantFactory _npcFactory;
    TeamStateFactory _teamFactory;
    const Commons::IRandomFactory* _randomFactory;
};

}  // namespace Zentor::Tidereach
