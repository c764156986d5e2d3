// Collects what the battle engine changes at a turn start, and only that: the ticks of the acting combatant's
// effects, their durations, effects running out. It starts afresh after every ability (the landing ability at a
// wave start included), at every wave start and at every turn's end, so a turn start never shows an earlier action's
// changes again.
#pragma once

#include "combat/abilities/AbilityResultFactory.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class TurnStartCollector {
public:
    explicit TurnStartCollector(CombatManager& combatManager);
    TurnStartCollector(const TurnStartCollector&) = delete;
    TurnStartCollector& operator=(const TurnStartCollector&) = delete;
    ~TurnStartCollector();

    /// What was changed since the collection last started over; it names no attacker and no targets.
    std::shared_ptr<AbilityResult> Create(const TurnOrderState& turnOrder) const;
    /// Stops listening; Create then gives what was collected until now.
    void Terminate();

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void Renew();

    CombatManager& _combatManager;
    std::unique_ptr<AbilityResultFactory> _abilityResultFactory;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
