#include "battle/engine/CombatControllers.h"
#include "battle/state/StableSort.h"

#include <algorithm>

#include "battle/engine/CombatManager.h"
#include "foundation/collections/OddEvenSorter.h"

namespace Zentor::Tidereach {

void AbilityController::Execute(const CombatAction& action) {
    if (action.AbilityId == Guid::Empty) {
        throw Commons::ArgumentException("AbilityId cannot be empty.", "AbilityId");
    }
    TurnOrderState& turnOrder = *_state.CurrentTurnOrder;
    turnOrder.SelectCombatants(action.SelectedCombatantIds);
    CombatantState& combatant = *turnOrder.CurrentCombatant;
    combatant.SetCurrentAbility(action.AbilityId);
    AbilityState& ability = *combatant.CurrentAbility;
    const CompositeAbilityNodeController::BoundGraph& graph = NodeController->Bind(ability);
    if (ability.Graph != graph.Graph) {
        ability.Graph = graph.Graph;
    }
    ability.ResetExecutionResults(graph.Graph->SlotCount);
    if (_state.Manager != nullptr) {
        _state.Manager->OnAbilityExecuting(_pooledCombatEventArgs);
    }
    ability.TriggerCooldown();
    Walk(ability, graph);
    const auto& effects = combatant.StatusEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        NodeController->AbilityExecuted(*effects[i], ability);
    }
    if (_state.Manager != nullptr) {
        _state.Manager->OnAbilityExecuted(_pooledCombatEventArgs);
    }
}

void AbilityController::Walk(AbilityState& ability, const CompositeAbilityNodeController::BoundGraph& graph) {
    if (graph.Graph->StartNode < 0) {
        throw Commons::ApplicationException("No starting node found for ability.");
    }
    int32_t visits = 0;
    int32_t position = graph.Graph->StartNode;
    while (position >= 0) {
        visits += 1;
        if (visits >= MaxRecursiveCalls) {
            throw Commons::StackOverflowException("Max number of recursions in ability execution.");
        }
        const CompositeAbilityNodeController::Step& step = graph.Steps[static_cast<size_t>(position)];
        if (step.AssignsValue) {
            // The most common node by far: its value fails before anything is stored, or cannot fail.
            YieldAssignedValue(*step.Node, ability.CurrentExecutionResults[static_cast<size_t>(step.Slot)]);
            position = step.FirstOutput;
        } else {
            position = RunNode(ability, step);
        }
    }
}

int32_t AbilityController::RunNode(AbilityState& ability, const CompositeAbilityNodeController::Step& step) {
    const auto slot = static_cast<size_t>(step.Slot);
    ExecutionResult& stored = ability.CurrentExecutionResults[slot];
    int32_t next = -1;
    if (!stored.IsEmpty() || step.Node->ReadsOwnSlot) {
        NodeController->Execute(step, ability, next, ability.PendingResult(slot));
        ability.CommitResult(slot);
        return next;
    }
    // Nothing stored yet that the node could read or that a failure would have to keep: it fills the slot itself.
    try {
        NodeController->Execute(step, ability, next, stored);
    } catch (...) {
        stored.Clear();
        throw;
    }
    return next;
}

void ReactiveAbilityController::Execute(CombatantState& combatant) {
    auto* effect = combatant.GetStatusEffects<TriggerAbilityEffect>();
    if (effect == nullptr || !effect->IsActive()) {
        return;
    }
    TurnOrderState& turnOrder = *_state.CurrentTurnOrder;
    CombatantState* remembered = turnOrder.CurrentCombatant;
    turnOrder.CurrentCombatant = effect->Target;
    _abilityController.Execute(CombatAction{effect->TriggeredAbility->Ability->Id, std::nullopt});
    _abilityController.NodeController->GetStatusEffectController(*effect).Remove(*effect);
    turnOrder.CurrentCombatant = remembered;
}

void CombatantController::Execute(const CombatAction& action) {
    _abilityController->Execute(action);
    const CombatantList& order = _state.CurrentTurnOrder->Combatants;
    for (size_t i = 0; i < order.size(); ++i) {
        _reactiveAbilityController->Execute(*order[i]);
    }
}

void CombatantController::ExecuteLandingAbility() {
    CombatantState* leader = _state.CurrentTurnOrder->CurrentCombatant;
    if (leader == nullptr || !leader->LandingAbility || !leader->LandingAbility->IsReady()) {
        return;
    }
    _abilityController->Execute(CombatAction{leader->LandingAbility->Ability->Id, std::nullopt});
}

void CombatantController::StartTurn() {
    TurnOrderState& turnOrder = *_state.CurrentTurnOrder;
    for (CombatantState* combatant : turnOrder.Combatants) {
        combatant->CurrentStats->ResetDeltas();
    }
    CombatantState& current = *turnOrder.CurrentCombatant;
    const auto& effects = current.StatusEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        _abilityController->NodeController->StartOwnTurn(*effects[i]);
    }
}

void CombatantController::EndTurn() {
    CombatantState& current = *_state.CurrentTurnOrder->CurrentCombatant;
    const auto& effects = current.StatusEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        _abilityController->NodeController->EndOwnTurn(*effects[i]);
    }
    for (const auto& ability : current.ActiveAbilities) {
        _abilityController->EndOwnTurn(*ability);
    }
    for (const auto& ability : current.PassiveAbilities) {
        _abilityController->EndOwnTurn(*ability);
    }
    if (current.LandingAbility) {
        _abilityController->EndOwnTurn(*current.LandingAbility);
    }
}

CombatantList TurnOrderStrategy::Execute(const CombatState& state) const {
    CombatantList combatants;
    for (const auto& player : state.Players->Combatants) {
        combatants.push_back(player.get());
    }
    if (WaveState* wave = state.Dungeon->CurrentWave) {
        for (const auto& npc : wave->Npcs->Combatants) {
            combatants.push_back(npc.get());
        }
    }
    return Execute(std::move(combatants));
}

CombatantList TurnOrderStrategy::Execute(CombatantList combatants) const {
    if (combatants.empty()) {
        throw Commons::InvalidOperationException("Sequence contains no elements");
    }
    auto speed = [](const CombatantState* c) { return c->CurrentStats->Get(Stat::Speed); };
    StableSort(combatants, [&](const CombatantState* a, const CombatantState* b) { return speed(b) < speed(a); });
    const Commons::OddEvenSorter<CombatantState*, CombatantType> sorter(
        [](CombatantState* const& c) { return c->Type; }, CombatantType::Player, CombatantType::Npc);
    CombatantList result;
    result.reserve(combatants.size());
    for (size_t start = 0; start < combatants.size();) {
        size_t end = start + 1;
        while (end < combatants.size() && speed(combatants[end]) == speed(combatants[start])) {
            end += 1;
        }
        CombatantList group(combatants.begin() + static_cast<std::ptrdiff_t>(start),
                            combatants.begin() + static_cast<std::ptrdiff_t>(end));
        sorter.Sort(group);
        result.insert(result.end(), group.begin(), group.end());
        start = end;
    }
    return result;
}

CombatantState* LeaderStrategy::Get(const CombatState& state) const {
    for (const auto& player : state.Players->Combatants) {
        if (IsAlive(*player) && player->LandingAbility) {
            return player.get();
        }
    }
    return nullptr;
}

void TurnController::StartWave() {
    Reset();
    _state.CurrentTurnOrder->CurrentCombatant = _leaderStrategy.Get(_state);
}

void TurnController::Reset() {
    EndTurn();
    _state.CurrentTurnOrder->Reset();
    _state.CurrentTurnOrder->Combatants = _turnOrderStrategy.Execute(_state);
}

void TurnController::StartTurn() {
    if (InProcess) {
        throw Commons::InvalidOperationException("Turn is already in process.");
    }
    CombatantState* current = GetCurrent();
    if (current == nullptr) {
        // Only reachable when a caller goes on after the battle has ended.
        throw Commons::InvalidOperationException("No combatant of the turn order is alive.");
    }
    _state.CurrentTurnOrder->CurrentCombatant = current;
    InProcess = true;
}

CombatantState* TurnController::GetCurrent() {
    if (CombatantState* next = GetNextAlive()) {
        return next;
    }
    _state.CurrentTurnOrder->Reset();
    return GetNextAlive();
}

CombatantState* TurnController::GetNextAlive() {
    TurnOrderState& turnOrder = *_state.CurrentTurnOrder;
    if (turnOrder.Combatants.empty()) {
        Reset();
    }
    while (turnOrder.MoveNext()) {
        CombatantState* combatant = turnOrder.Combatants[turnOrder.Position];
        if (combatant != nullptr && IsAlive(*combatant)) {
            return combatant;
        }
    }
    return nullptr;
}

bool WaveController::InProcess() const {
    const WaveState* wave = _state.Dungeon->CurrentWave;
    return wave != nullptr && !wave->IsCompleted();
}

void WaveController::StartWave() {
    if (InProcess()) {
        throw Commons::InvalidOperationException("Wave is already in process.");
    }
    if (_state.Dungeon->IsCompleted()) {
        throw Commons::InvalidOperationException("Last wave is completed.");
    }
    _state.Dungeon->NextWave();
}

CombatController::CombatController(CombatState& state, std::unique_ptr<CombatantController> combatantController,
                                   std::unique_ptr<TurnController> turnController,
                                   std::unique_ptr<WaveController> waveController)
    : _state(state),
      _combatantController(std::move(combatantController)),
      _turnController(std::move(turnController)),
      _waveController(std::move(waveController)),
      _pooledCombatEventArgs{&state} {}

const CombatEventArgs& CombatController::StartWave() {
    _waveController->StartWave();
    _turnController->StartWave();
    return _pooledCombatEventArgs;
}

void CombatController::OnWaveStarted() {
    _combatantController->ExecuteLandingAbility();
}

const CombatEventArgs& CombatController::StartTurn() {
    _turnController->StartTurn();
    _combatantController->StartTurn();
    return _pooledCombatEventArgs;
}

void CombatController::Execute(const CombatAction& action) {
    if (_state.Players->AllDead()) {
        throw Commons::InvalidOperationException("Cannot execute action: All players are dead.");
    }
    if (_state.Dungeon->IsCompleted()) {
        throw Commons::InvalidOperationException("Cannot execute action: Dungeon is already completed.");
    }
    _combatantController->Execute(action);
    AddCombatAction(_state, action);
}

const CombatEventArgs& CombatController::EndTurn() {
    _combatantController->EndTurn();
    _turnController->EndTurn();
    return _pooledCombatEventArgs;
}

std::unique_ptr<CombatController> CreateCombatController(CombatState& state) {
    auto turnController = std::make_unique<TurnController>(state);
    auto waveController = std::make_unique<WaveController>(state);
    auto registry = std::make_unique<CompositeAbilityNodeController>(state);
    auto abilityController = std::make_unique<AbilityController>(state, std::move(registry));
    auto reactiveController = std::make_unique<ReactiveAbilityController>(state, *abilityController);
    auto combatantController =
        std::make_unique<CombatantController>(state, std::move(abilityController), std::move(reactiveController));
    return std::make_unique<CombatController>(state, std::move(combatantController), std::move(turnController),
                                              std::move(waveController));
}

namespace CombatActionLogDetail {
/// The action log's own type, so that nothing else in the metadata bag can be mistaken for it.
struct ActionLog {
    std::vector<CombatAction> Actions;
};
}  // namespace CombatActionLogDetail

void InitializeCombatActions(CombatState& state) {
    if (!state.Metadata.Contains<CombatActionLogDetail::ActionLog>()) {
        state.Metadata.Add(CombatActionLogDetail::ActionLog{});
    }
}

void AddCombatAction(CombatState& state, const CombatAction& action) {
    auto* log = state.Metadata.Get<CombatActionLogDetail::ActionLog>();
    if (log == nullptr) {
        throw Commons::InvalidOperationException("The battle has no action log.");
    }
    log->Actions.push_back(action);
}

void ReserveCombatActions(CombatState& state, size_t count) {
    if (auto* log = state.Metadata.Get<CombatActionLogDetail::ActionLog>()) {
        log->Actions.reserve(count);
    }
}

const std::vector<CombatAction>& GetCombatActions(CombatState& state) {
    auto* log = state.Metadata.Get<CombatActionLogDetail::ActionLog>();
    if (log == nullptr) {
        throw Commons::InvalidOperationException("The battle has no action log.");
    }
    return log->Actions;
}

}  // namespace Zentor::Tidereach
