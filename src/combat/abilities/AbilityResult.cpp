/*
 * Turns the engine's change reports into immutable copies and answers questions about them:
 * whether anything changed, who was affected, and which view each of those combatants has. The
 * factories make the copies, the result holds them in three lists, and consuming a shown change
 * shrinks the health or shield list. Positions in the affected list outlive that shrinking because
 * the list is built once and kept.
 */
#include "combat/abilities/AbilityResult.h"

#include "combat/presentation/CharacterPresentation.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace AbilityResultDetail {

template <class Record>
std::shared_ptr<const Record> MakeStatRecord(FixedPoint amountModified, FixedPoint currentValue,
                                             const StatusEffectState* effect, FixedPoint delta) {
    // Whoever stores a record tests for null first, which lets the loops over the stored changes
    // read Target without a check.
    if (effect == nullptr || effect->Target == nullptr) {
        return nullptr;
    }
    return std::make_shared<const Record>(amountModified, currentValue, effect->Target, effect->Controller,
                                          effect->IsRemoved, delta);
}

void AddOnce(CombatantList& combatants, CombatantState* combatant) {
    // A copied status effect may have no target, so null is skipped here rather than by each
    // caller. The search is linear and keeps the order of first mention.
    if (combatant != nullptr && std::ranges::find(combatants, combatant) == combatants.end()) {
        combatants.push_back(combatant);
    }
}

// Compares the pointers, not the values: two separate hits of -10 on one target are two records,
// and consuming one leaves the other pending.
template <class Record>
void RemoveByIdentity(std::vector<std::shared_ptr<const Record>>& list,
                      const std::vector<std::shared_ptr<const Record>>& removed) {
    std::erase_if(list, [&removed](const auto& record) { return std::ranges::find(removed, record) != removed.end(); });
}

TargetView* TargetViewOf(const CombatantState* combatant) {
    if (combatant == nullptr) {
        return nullptr;
    }
    auto* figure = combatant->Metadata.Get<CharacterPresentation>();
    return figure != nullptr ? figure->GetAbilityTargetData() : nullptr;
}

}  // namespace AbilityResultDetail

std::shared_ptr<const HealthModified> HealthModifiedFactory::Create(FixedPoint amountModified, FixedPoint currentHealth,
                                                                    const StatusEffectState* effect, FixedPoint delta) {
    return AbilityResultDetail::MakeStatRecord<HealthModified>(amountModified, currentHealth, effect, delta);
}

std::shared_ptr<const ShieldModified> ShieldModifiedFactory::Create(FixedPoint amountModified, FixedPoint currentShield,
                                                                    const StatusEffectState* effect, FixedPoint delta) {
    return AbilityResultDetail::MakeStatRecord<ShieldModified>(amountModified, currentShield, effect, delta);
}

CachedStatusEffect CachedStatusEffectFactory::Create(const StatusEffectState& effect) {
    // The fields follow the declaration order of CachedStatusEffect, and both durations are
    // int32_t, so swapping them would still compile.
    return CachedStatusEffect{effect.CurrentDuration, effect.Duration,   effect.Target,
                              effect.AssetsId,        effect.Controller, effect.IsRemoved};
}

void AbilityResult::SetCombatants(CombatantState* attacker, CombatantState* selectedTarget, CombatantList targets) {
    Attacker = attacker;
    SelectedTarget = selectedTarget;
    Targets = std::move(targets);
}

bool AbilityResult::AbilityDidAnything() const {
    return !HealthModifications.empty() || !ShieldModifications.empty() || !StatusEffectsModified.empty();
}

const CombatantList& AbilityResult::AffectedCombatants() const {
    if (_affectedCombatants) {
        return *_affectedCombatants;
    }
    // Built from the lists as they stand at this call and never refreshed, so they must be filled
    // before it. With health changes on B and A, a shield change on B and an effect on C, the list
    // is B, A, C; it stays so after B's health change is consumed.
    CombatantList& combatants = _affectedCombatants.emplace();
    for (const auto& change : HealthModifications) {
        AbilityResultDetail::AddOnce(combatants, change->Target);
    }
    for (const auto& change : ShieldModifications) {
        AbilityResultDetail::AddOnce(combatants, change->Target);
    }
    for (const auto& effect : StatusEffectsModified) {
        AbilityResultDetail::AddOnce(combatants, effect.Target);
    }
    return combatants;
}

// The parameter is a copy, so a caller can pass HealthModifications itself: the erase then reads
// from the copy and not from the vector it is shrinking.
void AbilityResult::ConsumeHealthModifications(HealthChanges changes) {
    AffectedCombatants();  // fixes the positions before the first change goes
    AbilityResultDetail::RemoveByIdentity(HealthModifications, changes);
}

void AbilityResult::ConsumeShieldModifications(ShieldChanges changes) {
    AffectedCombatants();
    AbilityResultDetail::RemoveByIdentity(ShieldModifications, changes);
}

TargetView* AbilityResult::AttackerView() const {
    return AbilityResultDetail::TargetViewOf(Attacker);
}

TargetView* AbilityResult::SelectedTargetView() const {
    return AbilityResultDetail::TargetViewOf(SelectedTarget);
}

std::vector<TargetView*> AbilityResult::TargetsViews() const {
    std::vector<TargetView*> views;
    for (CombatantState* combatant : AffectedCombatants()) {
        // A combatant without a figure still adds a null entry, which keeps the index of each view
        // equal to that of its combatant in AffectedCombatants.
        views.push_back(AbilityResultDetail::TargetViewOf(combatant));
    }
    return views;
}

}  // namespace Zentor::Tidereach::Game
