#include "battle/state/CombatState.h"

#include <algorithm>

#include "battle/state/StateQueries.h"

namespace Zentor::Tidereach {

void DungeonState::ThrowNoWaves() {
    throw Commons::InvalidOperationException("Sequence contains no elements");
}

void DungeonState::NextWave() {
    if (CurrentWaveIndex + 1 >= static_cast<int32_t>(AllWaves.size())) {
        throw Commons::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    CurrentWaveIndex += 1;
    CurrentWave = AllWaves[CurrentWaveIndex].get();
}

bool TurnOrderState::MoveNext() {
    _randomAliveAlly = nullptr;
    _randomDeadAlly = nullptr;
    _randomAliveEnemy = nullptr;
    Position += 1;
    return Position < static_cast<int32_t>(Combatants.size());
}

void TurnOrderState::InitializeState(CombatantList combatants, CombatantState* currentCombatant) {
    Combatants = std::move(combatants);
    CurrentCombatant = currentCombatant;
}

void TurnOrderState::SelectCombatants(const std::optional<std::vector<Guid>>& ids) {
    if (!ids) {
        return;
    }
    // The targetable sequence (all allies, then the targetable enemies) filtered by id, without building it.
    const CombatantType type = CurrentCombatant->Type;
    bool anyTaunting = false;
    bool anyPlain = false;
    for (CombatantState* c : Combatants) {
        if (c->Type != type && IsAlive(*c)) {
            anyTaunting = anyTaunting || IsTaunted(*c);
            anyPlain = anyPlain || GetTargetConstraint(*c->CurrentStats) == TargetConstraint::None;
        }
    }
    auto enemyTargetable = [&](const CombatantState& c) {
        if (!IsAlive(c)) {
            return false;
        }
        if (anyTaunting) {
            return IsTaunted(c);
        }
        return !anyPlain || GetTargetConstraint(*c.CurrentStats) == TargetConstraint::None;
    };
    auto named = [&](const CombatantState& c) { return std::find(ids->begin(), ids->end(), c.Id()) != ids->end(); };
    SelectedCombatants.clear();
    for (CombatantState* c : Combatants) {
        if (c->Type == type && named(*c)) {
            SelectedCombatants.push_back(c);
        }
    }
    for (CombatantState* c : Combatants) {
        if (c->Type != type && enemyTargetable(*c) && named(*c)) {
            SelectedCombatants.push_back(c);
        }
    }
}

CombatantState* TurnOrderState::GetRandomCombatant(const CombatantList& candidates) {
    const auto count = static_cast<int32_t>(candidates.size());
    if (count == 0) {
        // The draw is part of the replayed sequence even when nobody can be picked.
        Random.Next(0, 0);
        return nullptr;
    }
    return candidates[Random.Next(0, count - 1)];
}

namespace TurnOrderStateDetail {

CombatantList LivingOf(const CombatantList& combatants) {
    CombatantList result;
    for (CombatantState* c : combatants) {
        if (IsAlive(*c)) {
            result.push_back(c);
        }
    }
    return result;
}

CombatantState* PickCached(TurnOrderState& turnOrder, CombatantState*& cache, bool randomPerTurn,
                           const CombatantList& candidates) {
    if (!randomPerTurn) {
        return turnOrder.GetRandomCombatant(candidates);
    }
    if (cache == nullptr) {
        cache = turnOrder.GetRandomCombatant(candidates);
    }
    return cache;
}
}  // namespace TurnOrderStateDetail

CombatantState* TurnOrderState::GetRandomAliveAlly(bool randomPerTurn) {
    if (randomPerTurn && _randomAliveAlly != nullptr) {
        return _randomAliveAlly;
    }
    return TurnOrderStateDetail::PickCached(*this, _randomAliveAlly, randomPerTurn,
                                            TurnOrderStateDetail::LivingOf(GetAllies(*this)));
}

CombatantState* TurnOrderState::GetRandomDeadAlly(bool randomPerTurn) {
    if (randomPerTurn && _randomDeadAlly != nullptr) {
        return _randomDeadAlly;
    }
    return TurnOrderStateDetail::PickCached(*this, _randomDeadAlly, randomPerTurn, GetAllDead(GetAllies(*this)));
}

CombatantState* TurnOrderState::GetRandomAliveEnemy(bool randomPerTurn) {
    if (randomPerTurn && _randomAliveEnemy != nullptr) {
        return _randomAliveEnemy;
    }
    return TurnOrderStateDetail::PickCached(*this, _randomAliveEnemy, randomPerTurn,
                                            TurnOrderStateDetail::LivingOf(GetEnemies(*this)));
}

CombatState::CombatState(std::shared_ptr<DungeonState> dungeon, std::shared_ptr<TeamState> players,
                         std::shared_ptr<IRandom> random, std::shared_ptr<TurnOrderState> turnOrder,
                         CombatManager* manager)
    : Dungeon(std::move(dungeon)),
      Players(std::move(players)),
      Random(std::move(random)),
      CurrentTurnOrder(turnOrder ? std::move(turnOrder)
                                 : std::make_shared<TurnOrderState>(*Random, CombatantList{}, nullptr)),
      Manager(manager) {}

}  // namespace Zentor::Tidereach
