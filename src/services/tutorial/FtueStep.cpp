/*
 * Tells whether a step carries a condition of the given kind, whatever its value; an empty list
 * gives false.
 */
#include "services/tutorial/FtueStep.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

bool FtueStep::HasCondition(FtueCondition condition) const {
    return std::any_of(ConditionList.begin(), ConditionList.end(),
                       [&](const FtueStepCondition& entry) { return entry.Condition == condition; });
}

}  // namespace Zentor::Tidereach::Game
