// Plays a battle again from its action log and accepts the log only when it wins the dungeon exactly as it ends.
#pragma once

#include "battle/engine/CombatManager.h"

namespace Zentor::Tidereach {

/// Replays a logged battle on a freshly initialised manager. Enemy moves are taken from the log as they stand; a
/// move may only use an active ability of the combatant whose turn it is. Bounded, so that no log can make it loop.
class CombatReplay {
public:
    /// Turns that may end by themselves (a stunned or dead combatant's) between two actions before the log is refused.
    static constexpr int32_t MaxTurnsWithoutAction = 1000;

    /// Replays the actions; throws ForbiddenException, with the cause inside, for a log that does not win the
    /// battle exactly when it is used up.
    static void Run(CombatManager& manager, const std::vector<CombatAction>& actions);

private:
    /// Starts turns until one waits for an action; false when the battle ended first.
    static bool StartActionTurn(CombatManager& manager);
};

}  // namespace Zentor::Tidereach
