// Collects what the battle engine changes while it runs, and hands it out as an AbilityResult. The ability director's
// factory starts a new collector for every ability, the turn-started director's for every turn start.
#pragma once

#include "battle/engine/CombatManager.h"
#include "combat/abilities/AbilityResult.h"
#include "foundation/lifetime/Lifetime.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

/// The growing lists of changes; a result takes a copy of them. The tutorial feeds its own authored changes in
/// through the same two handlers.
class AbilityResultFactoryBase {
public:
    AbilityResultFactoryBase() = default;
    AbilityResultFactoryBase(const AbilityResultFactoryBase&) = delete;
    AbilityResultFactoryBase& operator=(const AbilityResultFactoryBase&) = delete;
    virtual ~AbilityResultFactoryBase() = default;

    /// Health and shield changes are kept; other stats are not shown and not kept.
    void OnStatsModified(const StatsModifiedEventArgs& args);
    void OnStatusEffectModified(const StatusEffectEventArgs& args);

protected:
    /// A result holding copies of everything collected so far; later changes do not reach it.
    std::shared_ptr<AbilityResult> CreateResult() const;

private:
    HealthChanges _healthsModified;
    ShieldChanges _shieldsModified;
    std::vector<CachedStatusEffect> _modifiedStatusEffects;
};

/// Listens to one battle's changes from construction until Terminate (or its destruction).
class AbilityResultFactory final : public AbilityResultFactoryBase {
public:
    explicit AbilityResultFactory(CombatManager& combatManager);

    /// What was collected; with shouldSetCombatants, also who acted (the turn order's current combatant) and whom
    /// the current ability aimed at.
    std::shared_ptr<AbilityResult> Create(const TurnOrderState& turnOrder, bool shouldSetCombatants) const;
    void Terminate() { _lifetime.End(); }

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Lifetime _lifetime;
};

/// Whom an ability aimed at: its own side for a buff, the other side otherwise.
class AbilityTargetGetter {
public:
    AbilityTargetGetter(const TurnOrderState& turnOrderState, const AbilityResult& abilityResult,
                        AbilityBehaviour behaviour)
        : _turnOrderState(turnOrderState),
          _abilityResult(abilityResult),
          _isAbilityBuff(behaviour == AbilityBehaviour::Buff) {}

    CombatantList GetTargetCombatants() const;
    /// The one combatant the result changed, else the player's selection on the aimed side, else the first target;
    /// null only when there are no targets.
    CombatantState* GetSelectedCombatant(const CombatantList& targets) const;

private:
    CombatantState* TryGetAffectedTarget() const;
    /// The first selected combatant on the aimed side; the engine's selection may hold none there, or several.
    CombatantState* GetSelectedTarget() const;

    const TurnOrderState& _turnOrderState;
    const AbilityResult& _abilityResult;
    const bool _isAbilityBuff;
};

}  // namespace Zentor::Tidereach::Game
