/*
 * Picks the pending changes a cue refers to and splits one health change into the steps of a
 * series of hits. Selection looks up the cue's index in the fixed affected list, then searches the
 * list that shrinks as changes are consumed. Series numbers go through one clamp, so the step and
 * the last-hit test agree on where a series ends.
 */
#include "combat/abilities/DamageStep.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace DamageStepDetail {

template <class Record>
std::vector<std::shared_ptr<const Record>> Select(const std::vector<std::shared_ptr<const Record>>& pending,
                                                  const CombatantList& affected, int32_t targetIndex) {
    if (targetIndex < 0) {
        return pending;
    }
    if (static_cast<size_t>(targetIndex) >= affected.size()) {
        return {};
    }
    const CombatantState* target = affected[static_cast<size_t>(targetIndex)];
    auto found = std::ranges::find_if(pending, [target](const auto& change) { return change->Target == target; });
    if (found != pending.end()) {
        return {*found};
    }
    // Example: with a health change on A and a shield change on B, the affected list is A, B. A
    // shield cue at index 0 finds nothing for A and gets B's change; a health cue at index 1 gets
    // nothing.
    if (targetIndex == 0 && !pending.empty()) {
        return {pending.front()};
    }
    return {};
}

struct SeriesPosition {
    int32_t Count;
    int32_t Number;
};

SeriesPosition Clamp(int32_t numberOfTimes, int32_t currentNumber) {
    // The count is raised to at least 1 first, because std::clamp needs its upper bound not to be
    // below the lower one. Hit 5 of 3 becomes hit 3 of 3, and 0 of 0 becomes 1 of 1, which counts
    // as the last.
    const int32_t count = std::max(numberOfTimes, 1);
    return {count, std::clamp(currentNumber, 1, count)};
}

}  // namespace DamageStepDetail

DamageStep DamageStep::Single(const HealthModified& change) {
    return DamageStep{change.Target, change.AmountModified.ToInt64(), change.CurrentValue.ToDouble(),
                      change.CurrentValue > FixedPoint::Zero, change.EffectController};
}

DamageStep DamageStep::Multiple(const HealthModified& change, int32_t numberOfTimes, int32_t currentNumber) {
    const auto [count, number] = DamageStepDetail::Clamp(numberOfTimes, currentNumber);
    const int64_t amount = change.AmountModified.ToInt64();
    // Integer division drops the fraction: -100 over three hits shows -33 on each.
    DamageStep step{change.Target, amount / count, change.CurrentValue.ToDouble(), true, change.EffectController};
    // Only this branch can mark the target dead, and its bar value is the engine's final one.
    if (number == count) {
        step.TargetIsAlive = change.CurrentValue > FixedPoint::Zero;
        return step;
    }
    // The share still to come, in whole numbers as the floating numbers show it.
    const int64_t remaining = amount / (number + 1);
    step.Health = change.CurrentValue.ToDouble() - static_cast<double>(remaining);
    // The amount is what was asked for, before the bar's bounds: an overkill would raise the bar on the way down,
    // and an overheal would drop it (to below nothing, which the figure takes for a revive).
    const double before = change.PreviousValue().ToDouble();
    // Example: a blow of -100 takes health from 30 to 0 in two hits. The first hit works out 0 +
    // 50 = 50, and the minimum holds the bar at 30.
    if (amount < 0) {
        step.Health = std::min(step.Health, before);
    } else if (amount > 0) {
        step.Health = std::max(step.Health, before);
    }
    return step;
}

HealthChanges SelectHealthChanges(const AbilityResult& result, int32_t targetIndex) {
    return DamageStepDetail::Select(result.HealthModifications, result.AffectedCombatants(), targetIndex);
}

ShieldChanges SelectShieldChanges(const AbilityResult& result, int32_t targetIndex) {
    return DamageStepDetail::Select(result.ShieldModifications, result.AffectedCombatants(), targetIndex);
}

bool IsLastOfSeries(int32_t numberOfTimes, int32_t currentNumber) {
    const auto [count, number] = DamageStepDetail::Clamp(numberOfTimes, currentNumber);
    return number == count;
}

}  // namespace Zentor::Tidereach::Game
