// How the timeline's damage cues turn an ability's collected changes into what the figures show: which changes a cue
// selects, and the number, health and life each hit shows.
//
// A cue names its target by position in the ability's affected combatants (AbilityResult::AffectedCombatants), as
// sweeps and projectiles aim: index i shows the first change still pending of the i-th of them, and -1 shows every
// pending change at once.
#pragma once

#include "combat/abilities/AbilityResult.h"

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game {

/// One blow as a figure shows it.
struct DamageStep {
    CombatantState* Target = nullptr;
    /// The floating number: the signed amount of this hit, negative for damage.
    int64_t Amount = 0;
    /// Where the bar goes.
    double Health = 0;
    /// Whether the figure lives through this hit; false plays its death.
    bool TargetIsAlive = true;
    std::string EffectController;

    /// A hit that shows the whole change.
    static DamageStep Single(const HealthModified& change);
    /// Hit currentNumber (from 1) of numberOfTimes: each shows an equal share of the amount, the bar moves towards
    /// the final health and reaches it on the last hit, which alone may kill. A damage step never raises the bar
    /// above where it was before the blow, and a healing step never lowers it below. Out-of-range counts from the
    /// cue are brought into range.
    static DamageStep Multiple(const HealthModified& change, int32_t numberOfTimes, int32_t currentNumber);
};

/// What the cue with that target index selects of the changes still pending: all of them for a negative index, the
/// first pending change of the index-th affected combatant otherwise, and nothing past the end. At index 0, when the
/// first combatant has nothing pending, the first pending change of anyone.
HealthChanges SelectHealthChanges(const AbilityResult& result, int32_t targetIndex);
ShieldChanges SelectShieldChanges(const AbilityResult& result, int32_t targetIndex);

/// The hit of a series whose number, clamped into 1 to numberOfTimes, is the last.
bool IsLastOfSeries(int32_t numberOfTimes, int32_t currentNumber);

}  // namespace Zentor::Tidereach::Game
