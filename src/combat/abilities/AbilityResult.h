// What one ability, or one turn start, changed in the battle, copied out of the engine's events the moment they were
// raised: the engine keeps changing its effect objects afterwards and reuses its status-effect event objects.
//
// The ability director shows the health and shield changes as the timeline's cues land and consumes each one it has
// shown; status-effect changes are only read.
#pragma once

#include "battle/state/CombatantState.h"
#include "presentation/abilities/AbilityResultBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

/// One change of a stat as the engine reported it.
struct StatModified {
    StatModified(FixedPoint amountModified, FixedPoint currentValue, CombatantState* target,
                 std::string effectController, bool isRemoved, FixedPoint delta = {})
        : AmountModified(amountModified),
          CurrentValue(currentValue),
          Target(target),
          EffectController(std::move(effectController)),
          IsRemoved(isRemoved),
          Delta(delta) {}

    /// The signed change asked for, negative for damage, before the stat's bounds.
    const FixedPoint AmountModified;
    /// The stat after the change, within its bounds.
    const FixedPoint CurrentValue;
    CombatantState* const Target;
    /// The node controller that made the change, such as "Damage" or "Heal".
    const std::string EffectController;
    /// The effect behind the change had been removed.
    const bool IsRemoved;
    /// The change actually made, so CurrentValue - Delta is the value before it.
    const FixedPoint Delta;

    FixedPoint PreviousValue() const { return CurrentValue - Delta; }
};

struct HealthModified final : StatModified {
    using StatModified::StatModified;
};

struct ShieldModified final : StatModified {
    using StatModified::StatModified;
};

/// A status effect as it was at one moment.
struct CachedStatusEffect {
    int32_t CurrentDuration = 0;
    int32_t Duration = 0;
    CombatantState* Target = nullptr;
    std::string AssetsId;
    std::string Controller;
    bool IsRemoved = false;

    /// An effect whose turns have run out, or that was removed, is no longer shown.
    bool IsOver() const { return Duration == CurrentDuration || IsRemoved; }
    int32_t RemainingTurns() const { return Duration - CurrentDuration; }
};

/// Copies of the engine's changes, made as they are reported.
struct HealthModifiedFactory {
    /// Null for a change that names no effect, or an effect without a target: nobody to show it on.
    static std::shared_ptr<const HealthModified> Create(FixedPoint amountModified, FixedPoint currentHealth,
                                                        const StatusEffectState* effect, FixedPoint delta = {});
};
struct ShieldModifiedFactory {
    static std::shared_ptr<const ShieldModified> Create(FixedPoint amountModified, FixedPoint currentShield,
                                                        const StatusEffectState* effect, FixedPoint delta = {});
};
struct CachedStatusEffectFactory {
    static CachedStatusEffect Create(const StatusEffectState& effect);
};

using HealthChanges = std::vector<std::shared_ptr<const HealthModified>>;
using ShieldChanges = std::vector<std::shared_ptr<const ShieldModified>>;

class AbilityResult : public AbilityResultBase {
public:
    HealthChanges HealthModifications;
    ShieldChanges ShieldModifications;
    std::vector<CachedStatusEffect> StatusEffectsModified;

    CombatantState* Attacker = nullptr;
    CombatantState* SelectedTarget = nullptr;
    CombatantList Targets;

    void SetCombatants(CombatantState* attacker, CombatantState* selectedTarget, CombatantList targets);

    /// Any health, shield or status-effect change at all.
    bool AbilityDidAnything() const;

    /// The combatants the changes name, each once at its first mention: health changes first, then shield
    /// changes, then status effects. A cue's target index counts in this list. It is fixed at its first use, and at the
    /// latest when a change is first consumed, so the positions stay as the ability began to play.
    const CombatantList& AffectedCombatants() const;

    /// Removes those changes (by identity) from the lists; the argument may be a selection made from them.
    void ConsumeHealthModifications(HealthChanges changes);
    void ConsumeShieldModifications(ShieldChanges changes);

    TargetView* AttackerView() const override;
    TargetView* SelectedTargetView() const override;
    std::vector<TargetView*> TargetsViews() const override;

private:
    mutable std::optional<CombatantList> _affectedCombatants;
};

}  // namespace Zentor::Tidereach::Game
