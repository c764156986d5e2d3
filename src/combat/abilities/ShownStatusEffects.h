// The status-effect looks (icons, the taunt footer, stealth, exhaustion) that the directors have put on a combatant's
// figure and not taken off again. The engine re-initialises an effect in place when another of its kind is applied,
// under a new presentation id (sleep becoming stun, stealth becoming taunt); nothing then reports the old id as
// removed, so its look would stay for good unless something compares what is shown with what is there.
#pragma once

#include "combat/abilities/AbilityResult.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

struct ShownStatusEffects {
    /// In the order first shown, each once.
    std::vector<std::string> AssetsIds;

    /// The record kept in the combatant's metadata, made on first use. Main thread only.
    static ShownStatusEffects& Of(CombatantState& combatant);

    void Shown(const std::string& assetsId);
    void Removed(const std::string& assetsId);
    /// What is shown although none of effects names it.
    std::vector<std::string> NamedByNone(const std::vector<CachedStatusEffect>& effects) const;
};

}  // namespace Zentor::Tidereach::Game
