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
    auto named = [&](const CombatantState& c) {
        const Guid& id = c.Id();
        for (const Guid& wanted : *ids) {
            if (wanted == id) {
                return true;
            }
        }
        return false;
    };
    // One pass over the turn order: named allies are selected at once, named living enemies are kept aside until
    // it is known whether any living enemy taunts.
    SelectedCombatants.clear();
    _namedEnemies.clear();
    bool anyTaunting = false;
    bool anyPlain = false;
    for (CombatantState* c : Combatants) {
        if (c->Type == type) {
            if (named(*c)) {
                SelectedCombatants.push_back(c);
            }
            continue;
        }
        if (!IsAlive(*c)) {
            continue;
        }
        const TargetConstraint constraint = GetTargetConstraint(*c->CurrentStats);
        anyTaunting = anyTaunting || constraint == TargetConstraint::MustBeTargeted;
        anyPlain = anyPlain || constraint == TargetConstraint::None;
        if (named(*c)) {
            _namedEnemies.push_back(c);
        }
    }
    for (CombatantState* c : _namedEnemies) {
        const bool targetable =
            anyTaunting ? IsTaunted(*c) : !anyPlain || GetTargetConstraint(*c->CurrentStats) == TargetConstraint::None;
        if (targetable) {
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

/// The one draw that GetRandomCombatant makes over the turn order's combatants that `candidate` accepts, counted and
/// then found in place: it runs for random targets at nearly every turn, and a list of candidates would be made for
/// each.
template <typename Candidate>
CombatantState* DrawAmong(TurnOrderState& turnOrder, Candidate candidate) {
    int32_t count = 0;
    for (const CombatantState* c : turnOrder.Combatants) {
        count += candidate(*c) ? 1 : 0;
    }
    if (count == 0) {
        turnOrder.Random.Next(0, 0);
        return nullptr;
    }
    int32_t index = turnOrder.Random.Next(0, count - 1);
    for (CombatantState* c : turnOrder.Combatants) {
        if (candidate(*c)) {
            if (index == 0) {
                return c;
            }
            index -= 1;
        }
    }
    return nullptr;  // a generator that answers outside its bounds picks nobody
}

/// Draws with `candidate`; with `randomPerTurn` the pick is kept in `cache` for the rest of the turn.
template <typename Candidate>
CombatantState* PickCached(TurnOrderState& turnOrder, CombatantState*& cache, bool randomPerTurn, Candidate candidate) {
    if (randomPerTurn && cache != nullptr) {
        return cache;
    }
    CombatantState* picked = DrawAmong(turnOrder, candidate);
    if (randomPerTurn) {
        cache = picked;
    }
    return picked;
}
}  // namespace TurnOrderStateDetail

CombatantState* TurnOrderState::GetRandomAliveAlly(bool randomPerTurn) {
    const CombatantType type = CurrentCombatant->Type;
    return TurnOrderStateDetail::PickCached(*this, _randomAliveAlly, randomPerTurn,
                                            [type](const CombatantState& c) { return c.Type == type && IsAlive(c); });
}

CombatantState* TurnOrderState::GetRandomDeadAlly(bool randomPerTurn) {
    const CombatantType type = CurrentCombatant->Type;
    return TurnOrderStateDetail::PickCached(*this, _randomDeadAlly, randomPerTurn,
                                            [type](const CombatantState& c) { return c.Type == type && IsDead(c); });
}

CombatantState* TurnOrderState::GetRandomAliveEnemy(bool randomPerTurn) {
    const CombatantType type = CurrentCombatant->Type;
    return TurnOrderStateDetail::PickCached(*this, _randomAliveEnemy, randomPerTurn,
                                            [type](const CombatantState& c) { return c.Type != type && IsAlive(c); });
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
