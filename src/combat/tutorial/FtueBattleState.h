// The scripted battle's state. The battle engine builds the opening state and never runs; from then on the script
// rebuilds it by hand: a new wave replaces the enemy lists, a scripted health change replaces that combatant's state.
// Forced heroes the player does not own join the heroes as locally made stand-ins with their own ids.
//
// Replaced states are kept until the battle goes: directors, the turn-order strip and figures may still point at them.
#pragma once

#include "battle/state/CombatState.h"
#include "battle/state/CombatStateFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// A dungeon state whose current wave the script sets, in any order.
class FtueDungeonState final : public DungeonState {
public:
    using DungeonState::DungeonState;

    /// ArgumentOutOfRangeException for an index outside the dungeon's waves.
    void SetCurrentWave(std::int32_t index);
};

/// Stats whose one stat is set to a value at construction.
class FtueStatsState final : public StatsState {
public:
    FtueStatsState(const Stats& initialStats, StatusEffectState* origin, Stat stat, FixedPoint value,
                   StatsModifiedAction hook = {});

    void SetCurrentStat(StatusEffectState* origin, Stat stat, FixedPoint value) { SetStat(origin, stat, value); }
};

using CombatantStates = std::vector<std::shared_ptr<CombatantState>>;

/// What the state needs besides the opening battle; the scene fills it from the services.
struct FtueBattleServices {
    std::shared_ptr<const CombatantStateFactory> Combatants;
    /// The character blueprint of a character id; null when there is none.
    std::function<std::shared_ptr<const Character>(const Guid& characterId)> Characters;
    /// The player's id, for locally made heroes.
    std::function<Guid()> PlayerId;
    /// Starts loading a hero's avatar icon by its asset id; may be empty.
    std::function<void(const std::string& assetId)> LoadAvatarIcon;
};

class FtueBattleState {
public:
    /// opening: the engine's initial state. forcedHeroes: the character ids the script forces into the team.
    FtueBattleState(std::shared_ptr<CombatState> opening, std::vector<Guid> forcedHeroes, FtueBattleServices services);

    /// Rebuilds the lists and the battle state for that wave; the same wave again changes nothing.
    void SetCombatants(std::int32_t waveIndex);
    /// Appends a locally made state for each forced hero that the list does not hold yet.
    void FillWithLockedCombatants(CombatantStates& list) const;
    /// Replaces the state of the combatant with that id (its own id, not its character's) in both lists.
    void UpdateCombatantHealth(const Guid& combatantId, FixedPoint health);
    /// A new state of the same combatant at its initial stats but for health, taking over its figure.
    static std::shared_ptr<CombatantState> CreateCombatantStateWithCorrectStat(CombatantState& state,
                                                                               FixedPoint health);
    /// The first combatant, heroes before enemies, whose character id is that Guid text; null when none is (or the
    /// text is no Guid).
    CombatantState* GetCombatant(const std::string& characterId) const;

    const CombatantStates& Players() const { return _players; }
    const CombatantStates& Enemies() const { return _enemies; }
    const CombatantStates& PreviousEnemies() const { return _previousEnemies; }
    std::int32_t CurrentWaveIndex() const { return _currentWaveIndex; }
    const std::shared_ptr<CombatState>& State() const { return _state; }
    /// Every state the battle has had, the replaced ones too.
    std::vector<CombatantState*> AllStatesEverMade() const;

private:
    std::shared_ptr<CombatantState> MakeLocalHero(const Guid& characterId) const;

    std::shared_ptr<CombatState> _state;
    std::vector<Guid> _forcedHeroes;
    FtueBattleServices _services;
    CombatantStates _players;
    CombatantStates _enemies;
    CombatantStates _previousEnemies;
    std::int32_t _currentWaveIndex = -1;
    CombatantStates _retired;
};

/// The states as the directors take them, in the same order.
CombatantList FtueCombatantList(const CombatantStates& states);

}  // namespace Zentor::Tidereach::Game
