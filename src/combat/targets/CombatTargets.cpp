/*
 * Keeps one selected ally and one selected enemy as non-owning pointers to combatants of the
 * battle state. A tap enters at TrySet, must pass CanTargetCombatant, and Set then hands both
 * slots to the current strategy before TargetChanged goes out; Validate sends the same slots
 * through that strategy silently. The model's input mode decides which strategy is current. With a
 * gate set, taps and mode switches wait for a running action, so neither works on a half-changed
 * battle.
 */
#include "combat/targets/CombatTargets.h"

#include "battle/state/StateQueries.h"
#include "combat/scene/CombatActionGate.h"
#include "foundation/errors/Exceptions.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace CombatTargetsDetail {

// Returns a reference to the caller's own pointer, so that the strategies can assign through it.
CombatantState*& SlotOf(CombatantState*& player, CombatantState*& npc, const CombatantState& target) {
    return target.Type == CombatantType::Player ? player : npc;
}

// Compares addresses: another object with equal values does not count as the same combatant.
bool Contains(const CombatantList& combatants, const CombatantState* combatant) {
    return std::find(combatants.begin(), combatants.end(), combatant) != combatants.end();
}

CombatantList ToList(const std::vector<std::shared_ptr<CombatantState>>& combatants) {
    CombatantList list;
    list.reserve(combatants.size());
    for (const auto& combatant : combatants) {
        list.push_back(combatant.get());
    }
    return list;
}

}  // namespace CombatTargetsDetail

void ManualTargetingStrategy::Set(CombatantState*& player, CombatantState*& npc, CombatantState& target) const {
    CombatTargetsDetail::SlotOf(player, npc, target) = &target;
}

// A living, still valid selection is kept; otherwise the first living entry in list order replaces
// it. With A dead and selected, and B and C alive, the result is B. Liveness is tested here
// because the ally list holds the whole team, the dead included. An empty or all-dead list gives
// null.
void ManualTargetingStrategy::ValidateTarget(CombatantState*& target, const CombatantList& validTargets) const {
    if (target && IsAlive(*target) && CombatTargetsDetail::Contains(validTargets, target)) {
        return;
    }
    auto firstAlive =
        std::find_if(validTargets.begin(), validTargets.end(), [](const CombatantState* c) { return IsAlive(*c); });
    target = firstAlive == validTargets.end() ? nullptr : *firstAlive;
}

void AutoTargetingStrategy::Set(CombatantState*& player, CombatantState*& npc, CombatantState& target) const {
    auto& slot = CombatTargetsDetail::SlotOf(player, npc, target);
    // Tapping A, A and B in turn leaves A, then null, then B.
    slot = slot == &target ? nullptr : &target;
}

void AutoTargetingStrategy::ValidateTarget(CombatantState*& target, const CombatantList& /*validTargets*/) const {
    if (target && IsDead(*target)) {
        target = nullptr;
    }
}

CombatTargets::CombatTargets(std::shared_ptr<AutoCombatModel> autoCombatModel)
    : _autoCombatModel(std::move(autoCombatModel)) {
    if (!_autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    _modeSubscription = _autoCombatModel->InputModeChanged.Subscribe(
        *this, [this](PlayerInputMode /*previous*/, PlayerInputMode current) {
            if (_gate) {
                // The queued call captures this, so it is tied to the lifetime that the destructor
                // ends.
                _gate->RunWhenIdle(_lifetime, [this, current] { OnPlayerInputModeChanged(current); });
            } else {
                OnPlayerInputModeChanged(current);
            }
        });
    if (_autoCombatModel->InputMode() != PlayerInputMode::Manual) {
        _targetingStrategy = &_autoTargetingStrategy;
    }
}

CombatTargets::~CombatTargets() {
    _lifetime.End();
}

void CombatTargets::Initialize(std::shared_ptr<CombatState> state) {
    _state = std::move(state);
}

bool CombatTargets::CanTargetCombatant(const CombatantState& combatant) const {
    if (!IsAlive(combatant)) {
        return false;
    }
    return combatant.Type != CombatantType::Npc || CanTargetNpc(combatant);
}

bool CombatTargets::CanTargetNpc(const CombatantState& combatant) const {
    return CombatTargetsDetail::Contains(GetTargetable(Npcs()), &combatant);
}

void CombatTargets::TrySet(CombatantState& combatant) {
    if (_gate && _gate->IsExecuting()) {
        // The battle state is being changed on a worker; the tap is judged once the action is back.
        _gate->RunWhenIdle(_lifetime, [this, &combatant] { TrySet(combatant); });
        return;
    }
    if (CanTargetCombatant(combatant)) {
        Set(combatant);
    }
}

void CombatTargets::Set(CombatantState& combatant) {
    _targetingStrategy->Set(_player, _npc, combatant);
    // The event names the tapped combatant even when auto-play has just cleared it, so a listener
    // that needs the selection must read Player() or Npc().
    TargetChanged.Raise(&combatant);
}

void CombatTargets::Validate() {
    if (!_state) {
        return;
    }
    _targetingStrategy->ValidateTarget(_player, CombatTargetsDetail::ToList(_state->Players->Combatants));
    _targetingStrategy->ValidateTarget(_npc, GetTargetable(Npcs()));
}

void CombatTargets::OnPlayerInputModeChanged(PlayerInputMode current) {
    const ICombatTargetingStrategy* next = nullptr;
    switch (current) {
        case PlayerInputMode::Auto:
            next = &_autoTargetingStrategy;
            break;
        case PlayerInputMode::Manual:
            next = &_manualTargetingStrategy;
            break;
        default:
            throw Commons::ArgumentOutOfRangeException("current");
    }
    // An unknown mode has thrown before this point and leaves the old strategy in place. The
    // selections are carried over as they are; a slot that auto-play left null is filled by the
    // next Validate in manual mode, if a valid living combatant exists.
    const auto* previous = std::exchange(_targetingStrategy, next);
    TargetingStrategyChanged.Raise(previous, next);
}

CombatantList CombatTargets::Npcs() const {
    if (!_state || !_state->Dungeon->CurrentWave) {
        return {};
    }
    return CombatTargetsDetail::ToList(_state->Dungeon->CurrentWave->Npcs->Combatants);
}

void CombatTargets::Terminate() {
    _modeSubscription.Unsubscribe();
}

}  // namespace Zentor::Tidereach::Game
