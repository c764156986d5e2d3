/*
 * Gathers stat and status-effect events into lists and builds results from copies of them. The
 * battle listener feeds the two handlers through its subscriptions, and creating a result can also
 * work out who acted and who was aimed at. That second step reads the copied changes before it
 * looks at the player's selection.
 */
#include "combat/abilities/AbilityResultFactory.h"

#include "battle/state/StateQueries.h"

namespace Zentor::Tidereach::Game {

void AbilityResultFactoryBase::OnStatsModified(const StatsModifiedEventArgs& args) {
    if (args.Stat == Stat::Shield) {
        // The record is null when the event has no effect or no target, and such a change is
        // dropped.
        if (auto change =
                ShieldModifiedFactory::Create(args.AmountModified, args.CurrentValue, args.Effect, args.Delta)) {
            _shieldsModified.push_back(std::move(change));
        }
    } else if (args.Stat == Stat::Health) {
        if (auto change =
                HealthModifiedFactory::Create(args.AmountModified, args.CurrentValue, args.Effect, args.Delta)) {
            _healthsModified.push_back(std::move(change));
        }
    }
}

void AbilityResultFactoryBase::OnStatusEffectModified(const StatusEffectEventArgs& args) {
    if (args.Effect != nullptr) {
        _modifiedStatusEffects.push_back(CachedStatusEffectFactory::Create(*args.Effect));
    }
}

std::shared_ptr<AbilityResult> AbilityResultFactoryBase::CreateResult() const {
    auto result = std::make_shared<AbilityResult>();
    // The vectors are copied but the health and shield records are shared; they are const, so
    // neither side can alter what the other sees. Consuming changes in a result leaves the
    // collector's lists whole.
    result->HealthModifications = _healthsModified;
    result->ShieldModifications = _shieldsModified;
    result->StatusEffectsModified = _modifiedStatusEffects;
    return result;
}

// Both handlers capture this, so the collector has to stay at one address while subscribed; the
// base class forbids copying.
AbilityResultFactory::AbilityResultFactory(CombatManager& combatManager) {
    combatManager.StatsModified.Subscribe(
        *this, [this](CombatManager&, const StatsModifiedEventArgs& args) { OnStatsModified(args); });
    combatManager.StatusEffectModified.Subscribe(
        *this, [this](CombatManager&, const StatusEffectEventArgs& args) { OnStatusEffectModified(args); });
}

std::shared_ptr<AbilityResult> AbilityResultFactory::Create(const TurnOrderState& turnOrder,
                                                            bool shouldSetCombatants) const {
    auto result = CreateResult();
    CombatantState* attacker = turnOrder.CurrentCombatant;
    // Without an attacker and an ability there is no side to aim at, so the result goes out with
    // its changes only.
    if (!shouldSetCombatants || attacker == nullptr || attacker->CurrentAbility == nullptr) {
        return result;
    }
    // The getter keeps references to the turn order and the result, so it must not outlive this
    // call.
    const AbilityTargetGetter getter(turnOrder, *result, attacker->CurrentAbility->Ability->Behaviour);
    CombatantList targets = getter.GetTargetCombatants();
    // Has to come before the next line, which moves the targets away.
    CombatantState* selected = getter.GetSelectedCombatant(targets);
    result->SetCombatants(attacker, selected, std::move(targets));
    return result;
}

CombatantList AbilityTargetGetter::GetTargetCombatants() const {
    return _isAbilityBuff ? GetAllies(_turnOrderState) : GetEnemies(_turnOrderState);
}

CombatantState* AbilityTargetGetter::GetSelectedCombatant(const CombatantList& targets) const {
    if (CombatantState* affected = TryGetAffectedTarget()) {
        return affected;
    }
    if (CombatantState* selected = GetSelectedTarget()) {
        return selected;
    }
    return targets.empty() ? nullptr : targets.front();
}

// Counts changes, not combatants. One health change decides at once; with two health changes and a
// single status effect, the effect's target is taken. Shield changes play no part.
CombatantState* AbilityTargetGetter::TryGetAffectedTarget() const {
    if (_abilityResult.HealthModifications.size() == 1) {
        return _abilityResult.HealthModifications.front()->Target;
    }
    if (_abilityResult.StatusEffectsModified.size() == 1) {
        return _abilityResult.StatusEffectsModified.front().Target;
    }
    return nullptr;
}

CombatantState* AbilityTargetGetter::GetSelectedTarget() const {
    const CombatantType ownSide = _turnOrderState.CurrentCombatant->Type;
    for (CombatantState* selected : _turnOrderState.SelectedCombatants) {
        // For a buff this accepts a combatant of the attacker's own type, otherwise one of a
        // different type. A selection left on the wrong side is passed over.
        if ((selected->Type == ownSide) == _isAbilityBuff) {
            return selected;
        }
    }
    return nullptr;
}

}  // namespace Zentor::Tidereach::Game
