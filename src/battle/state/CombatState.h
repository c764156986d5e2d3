// The whole state of one battle: the dungeon with its waves, the player team, and the turn order of the current wave
// with the battle's one random generator.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/state/CombatantState.h"

namespace Zentor::Tidereach {

class CombatManager;

/// The combatants of one side: the player's team or the enemies of one wave.
class TeamState : public StateBase {
public:
    explicit TeamState(std::vector<std::shared_ptr<CombatantState>> combatants) : Combatants(std::move(combatants)) {}

    const std::vector<std::shared_ptr<CombatantState>> Combatants;

    /// True when every combatant is dead, and for a team without any.
    bool AllDead() const {
        for (const auto& combatant : Combatants) {
            if (combatant->CurrentStats->Get(Stat::Health) > FixedPoint::Zero) {
                return false;
            }
        }
        return true;
    }
};

class WaveState : public StateBase {
public:
    WaveState(std::shared_ptr<const Wave> wave, std::shared_ptr<TeamState> npcs)
        : Wave(std::move(wave)), Npcs(std::move(npcs)) {}

    const std::shared_ptr<const Tidereach::Wave> Wave;
    const std::shared_ptr<TeamState> Npcs;

    bool IsCompleted() const { return Npcs->AllDead(); }
};

class DungeonState : public StateBase {
public:
    DungeonState(std::shared_ptr<const Dungeon> dungeon, std::vector<std::shared_ptr<WaveState>> waves)
        : Dungeon(std::move(dungeon)), AllWaves(std::move(waves)) {}

    const std::shared_ptr<const Tidereach::Dungeon> Dungeon;
    const std::vector<std::shared_ptr<WaveState>> AllWaves;
    int32_t CurrentWaveIndex = -1;
    WaveState* CurrentWave = nullptr;

    /// The last wave is completed; a dungeon without waves is an error.
    bool IsCompleted() const {
        if (AllWaves.empty()) {
            ThrowNoWaves();
        }
        return AllWaves.back()->IsCompleted();
    }
    void NextWave();

private:
    [[noreturn]] static void ThrowNoWaves();
};

/// Who acts when in the current wave, who is selected, and the random picks of the current turn.
class TurnOrderState : public StateBase {
public:
    TurnOrderState(IRandom& random, CombatantList combatants, CombatantState* currentCombatant)
        : Random(random), Combatants(std::move(combatants)), CurrentCombatant(currentCombatant) {}

    IRandom& Random;
    CombatantList Combatants;
    CombatantState* CurrentCombatant = nullptr;
    CombatantList SelectedCombatants;
    int32_t Position = -1;

    /// Steps to the next position and forgets this turn's random picks; false past the end.
    bool MoveNext();
    void Reset() { Position = -1; }
    void InitializeState(CombatantList combatants, CombatantState* currentCombatant);

    /// Selects the targetable combatants named by `ids`, in turn order; absent ids keep the current selection.
    void SelectCombatants(const std::optional<std::vector<Guid>>& ids);

    /// A random living ally, dead ally or living enemy of the current combatant. With `randomPerTurn` the pick is
    /// made once a turn and then reused. Null when there is no candidate (the draw is still made).
    CombatantState* GetRandomAliveAlly(bool randomPerTurn);
    CombatantState* GetRandomDeadAlly(bool randomPerTurn);
    CombatantState* GetRandomAliveEnemy(bool randomPerTurn);

    /// One draw over the candidates in order; the last of two or more is never drawn.
    CombatantState* GetRandomCombatant(const CombatantList& candidates);

private:
    CombatantState* _randomAliveAlly = nullptr;
    CombatantState* _randomDeadAlly = nullptr;
    CombatantState* _randomAliveEnemy = nullptr;
    CombatantList _namedEnemies;  // SelectCombatants' scratch list, kept for its storage
};

class CombatState : public StateBase {
public:
    /// Without a turn order, an empty one over the same generator is made, so the battle has exactly one.
    CombatState(std::shared_ptr<DungeonState> dungeon, std::shared_ptr<TeamState> players,
                std::shared_ptr<IRandom> random, std::shared_ptr<TurnOrderState> turnOrder = nullptr,
                CombatManager* manager = nullptr);

    const std::shared_ptr<DungeonState> Dungeon;
    const std::shared_ptr<TeamState> Players;
    const std::shared_ptr<IRandom> Random;
    const std::shared_ptr<TurnOrderState> CurrentTurnOrder;
    /// The manager that drives this battle; not owned.
    CombatManager* Manager = nullptr;
};

}  // namespace Zentor::Tidereach
