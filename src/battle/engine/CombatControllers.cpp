/*
 * Runs a battle on one shared CombatState, through which the controllers work together: the turn
 * part stores who is current in CurrentTurnOrder, and the combatant and ability parts read it
 * there. A wave starts by moving the dungeon on, ordering the combatants and running the leader's
 * landing ability. A turn goes from StartTurn through Execute to EndTurn, and Execute walks the
 * ability's node graph before trigger effects react. Actions given to CombatController are logged
 * in the state's metadata, in storage recycled per thread.
 */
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
    if (!ability.Graph) {
        // Its blueprint is fixed, and so is the graph the process keeps for it.
        ability.Graph = AbilityGraph::For(ability.Ability);
    }
    const AbilityGraph& graph = *ability.Graph;
    // Walk indexes the results by node slot, so they have to be set up for this graph's slot count
    // before it starts.
    ability.ResetExecutionResults(graph.SlotCount);
    if (_state.Manager != nullptr) {
        _state.Manager->OnAbilityExecuting(_pooledCombatEventArgs);
    }
    // Triggered before the walk, so a node that throws leaves the cooldown triggered.
    ability.TriggerCooldown();
    Walk(ability, graph);
    // Fetched after the walk, so an effect the ability has just put on its own user is told as
    // well.
    const auto& effects = combatant.StatusEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        NodeController->AbilityExecuted(*effects[i], ability);
    }
    if (_state.Manager != nullptr) {
        _state.Manager->OnAbilityExecuted(_pooledCombatEventArgs);
    }
}

// Follows the graph by index into Nodes until a position is negative. Nodes with an assigned value
// are filled in right here and go on to their first output; the others get their successor from
// RunNode.
void AbilityController::Walk(AbilityState& ability, const AbilityGraph& graph) {
    if (graph.StartNode < 0) {
        throw Commons::ApplicationException("No starting node found for ability.");
    }
    // No node adds controllers to the registry, so the table is looked up once for the whole walk.
    const std::span<AbilityNodeController* const> controllers = NodeController->ControllersByKey();
    int32_t visits = 0;
    int32_t position = graph.StartNode;
    while (position >= 0) {
        visits += 1;
        // Counts visits, not distinct nodes, so a graph that loops is stopped too. With a limit of
        // 100, a walk of 99 visits finishes, and the hundredth throws before its node runs.
        if (visits >= MaxRecursiveCalls) {
            throw Commons::StackOverflowException("Max number of recursions in ability execution.");
        }
        const AbilityGraph::Node& node = graph.Nodes[static_cast<size_t>(position)];
        AbilityNodeController* controller = CompositeAbilityNodeController::ControllerOf(controllers, node);
        if (controller == nullptr) {
            CompositeAbilityNodeController::ThrowUnknown(node.Blueprint->Controller);
        }
        if (controller->YieldsAssignedValue()) {
            // The most common node by far: its value fails before anything is stored, or cannot fail.
            YieldAssignedValue(node, ability.CurrentExecutionResults[static_cast<size_t>(node.Slot)]);
            position = node.FirstOutput;
        } else {
            position = RunNode(ability, node, *controller);
        }
    }
}

int32_t AbilityController::RunNode(AbilityState& ability, const AbilityGraph::Node& node,
                                   AbilityNodeController& controller) {
    const auto slot = static_cast<size_t>(node.Slot);
    ExecutionResult& stored = ability.CurrentExecutionResults[slot];
    // A controller that sets no successor leaves -1 here, which ends the walk.
    int32_t next = -1;
    // A slot can be filled already when the walk comes back to a node. The new result is then
    // built aside and committed only on success, so an exception leaves the old one in place.
    if (!stored.IsEmpty() || node.ReadsOwnSlot) {
        controller.Execute(node, ability, next, ability.PendingResult(slot));
        ability.CommitResult(slot);
        return next;
    }
    // Nothing stored yet that the node could read or that a failure would have to keep: it fills the slot itself.
    try {
        controller.Execute(node, ability, next, stored);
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
    // AbilityController acts for CurrentCombatant, so the effect's target is put there for the
    // call. It is put back afterwards because the rest of the turn, down to the cooldowns in
    // EndTurn, reads the same field.
    CombatantState* remembered = turnOrder.CurrentCombatant;
    turnOrder.CurrentCombatant = effect->Target;
    _abilityController.Execute(CombatAction{effect->TriggeredAbility->Ability->Id, std::nullopt});
    _abilityController.NodeController->GetStatusEffectController(*effect).Remove(*effect);
    turnOrder.CurrentCombatant = remembered;
}

// Reactions go straight to the ability controller, so a triggered ability starts no pass of its
// own. Effects are looked up as the loop reaches each combatant: one given to a later combatant
// can fire in this pass, one given to an earlier combatant waits for the next action.
void CombatantController::Execute(const CombatAction& action) {
    _abilityController->Execute(action);
    const CombatantList& order = _state.CurrentTurnOrder->Combatants;
    for (size_t i = 0; i < order.size(); ++i) {
        // Nearly every combatant has nothing to react with: that is told here, without a call.
        const auto* effect = order[i]->GetStatusEffects<TriggerAbilityEffect>();
        if (effect != nullptr && effect->IsActive()) {
            _reactiveAbilityController->Execute(*order[i]);
        }
    }
}

// Relies on TurnController::StartWave having left the leader in CurrentCombatant. It bypasses
// Execute above, so a landing ability sets off no pass of trigger effects and is not logged.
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

// Only the current combatant's cooldowns step, so a cooldown is measured in its owner's own turns.
// An ability used this turn was triggered in Execute and takes its first step right here.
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

// Lists the players first, then the enemies of the current wave, or the players alone when there
// is no wave. The pointers are borrowed from the state, and the dead are listed too, since
// GetNextAlive skips them.
CombatantList TurnOrderStrategy::Execute(const CombatState& state) const {
    CombatantList combatants;
    WaveState* currentWave = state.Dungeon->CurrentWave;
    combatants.reserve(state.Players->Combatants.size() +
                       (currentWave != nullptr ? currentWave->Npcs->Combatants.size() : 0));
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

// Sorts by speed, then hands each run of equal speeds to the odd-even sorter as one group. Speeds
// 5, 9, 5 become 9, 5, 5: the first group is [0, 1), the second [1, 3).
CombatantList TurnOrderStrategy::Execute(CombatantList combatants) const {
    if (combatants.empty()) {
        throw Commons::InvalidOperationException("Sequence contains no elements");
    }
    auto speed = [](const CombatantState* c) { return c->CurrentStats->Get(Stat::Speed); };
    // Has to be stable: combatants of equal speed then reach the sorter in their incoming order,
    // and the same input gives the same turn order again, which a replay depends on.
    StableSort(combatants, [&](const CombatantState* a, const CombatantState* b) { return speed(b) < speed(a); });
    const Commons::OddEvenSorter<CombatantState*, CombatantType> sorter(
        [](CombatantState* const& c) { return c->Type; }, CombatantType::Player, CombatantType::Npc);
    CombatantList result;
    result.reserve(combatants.size());
    CombatantList group;
    group.reserve(combatants.size());
    for (size_t start = 0; start < combatants.size();) {
        size_t end = start + 1;
        while (end < combatants.size() && speed(combatants[end]) == speed(combatants[start])) {
            end += 1;
        }
        group.assign(combatants.begin() + static_cast<std::ptrdiff_t>(start),
                     combatants.begin() + static_cast<std::ptrdiff_t>(end));
        sorter.Sort(group);
        result.insert(result.end(), group.begin(), group.end());
        start = end;
    }
    return result;
}

// Readiness is not looked at: a player whose landing ability is not ready still leads, and the
// ability is then skipped instead of passing to the next player.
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
    // The leader stands in as current combatant only until the first StartTurn picks one from the
    // order. Null is a valid result, which ExecuteLandingAbility checks for.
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
    // Set only now, because the search above may rebuild the order through Reset, which clears the
    // flag.
    InProcess = true;
}

// When nobody alive is left after the current position, the round is over and the search starts
// again. With A, B, C in order and C just done, the first search finds nothing and the second
// returns A if it lives.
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

// The dungeon moves on first, because the turn order is built from the enemies of its current
// wave.
const CombatEventArgs& CombatController::StartWave() {
    _waveController->StartWave();
    _turnController->StartWave();
    return _pooledCombatEventArgs;
}

// Kept apart from StartWave so that the manager can raise its wave event before the landing
// ability runs.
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
    // Logged only after it has run, so an action that throws leaves no entry for a replay to meet.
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
    // Holds a reference to the ability controller, whose pointer is moved into the combatant
    // controller next. Moving the pointer leaves the object where it is, so the reference stays
    // valid.
    auto reactiveController = std::make_unique<ReactiveAbilityController>(state, *abilityController);
    auto combatantController =
        std::make_unique<CombatantController>(state, std::move(abilityController), std::move(reactiveController));
    return std::make_unique<CombatController>(state, std::move(combatantController), std::move(turnController),
                                              std::move(waveController));
}

namespace CombatActionLogDetail {

/// Logged actions of battles that have ended, kept for the logs of the next battles on the same thread. Logging an
/// action copies its list of target ids, and a server logs battle after battle: an action taken from here is assigned
/// over, so that its list keeps its storage.
class SpareActions {
public:
    SpareActions() = default;
    SpareActions(const SpareActions&) = delete;
    SpareActions& operator=(const SpareActions&) = delete;
    // A plain bool has no destructor to run, so Gone can still be read while the thread's other
    // locals are being destroyed.
    ~SpareActions() { Gone = true; }

    /// Null once the thread's spares are destroyed: a log that outlives them (in a static object) frees its own.
    static SpareActions* ForThisThread() {
        if (Gone) {
            return nullptr;
        }
        thread_local SpareActions spares;
        return &spares;
    }

    /// Keeps the actions that carry a list of ids, as far as there is room, on a thread that logs actions itself:
    /// the game logs its battle's actions on a worker and destroys the battle on the main thread, whose spares no
    /// log would ever take.
    void Give(std::vector<CombatAction>& actions) {
        if (!_logsActions) {
            return;
        }
        for (CombatAction& action : actions) {
            // With 4000 kept, a log of 300 actions with ids hands over 96, and the rest are freed
            // along with it.
            if (_kept.size() >= MaxKept) {
                return;
            }
            if (action.SelectedCombatantIds) {
                _kept.push_back(std::move(action));
            }
        }
    }

    /// A copy of `action`, in the storage of a kept one when it has a list of ids.
    CombatAction Copy(const CombatAction& action) {
        _logsActions = true;
        // Without ids, the assignment below would only empty the kept list and lose its storage,
        // so such an action is copied plainly.
        if (_kept.empty() || !action.SelectedCombatantIds) {
            return action;
        }
        CombatAction copy = std::move(_kept.back());
        _kept.pop_back();
        copy = action;
        return copy;
    }

private:
    static constexpr size_t MaxKept = 4096;
    static thread_local bool Gone;

    std::vector<CombatAction> _kept;
    bool _logsActions = false;
};

thread_local bool SpareActions::Gone = false;

/// The action log's own type, so that nothing else in the metadata bag can be mistaken for it.
struct ActionLog {
    ActionLog() = default;
    // The destructor would suppress the implicit moves. A log moved from is left with an empty
    // vector, so the temporary in InitializeCombatActions gives no actions away when it dies.
    ActionLog(ActionLog&&) = default;
    ActionLog& operator=(ActionLog&&) = default;
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;
    ~ActionLog() {
        if (SpareActions* spares = SpareActions::ForThisThread()) {
            spares->Give(Actions);
        }
    }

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
    if (CombatActionLogDetail::SpareActions* spares = CombatActionLogDetail::SpareActions::ForThisThread()) {
        log->Actions.push_back(spares->Copy(action));
    } else {
        log->Actions.push_back(action);
    }
}

void ReserveCombatActions(CombatState& state, size_t count) {
    if (auto* log = state.Metadata.Get<CombatActionLogDetail::ActionLog>()) {
        log->Actions.reserve(count);
    }
}

// The reference is to the live log: later actions appear in it and may move its elements, so copy
// what has to last.
const std::vector<CombatAction>& GetCombatActions(CombatState& state) {
    auto* log = state.Metadata.Get<CombatActionLogDetail::ActionLog>();
    if (log == nullptr) {
        throw Commons::InvalidOperationException("The battle has no action log.");
    }
    return log->Actions;
}

}  // namespace Zentor::Tidereach
