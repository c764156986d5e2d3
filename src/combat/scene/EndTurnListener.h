// Tells whether one call into the battle engine ended the turn: any of the four end events counts.
#pragma once

#include "battle/engine/CombatManager.h"
#include "foundation/events/Event.h"

#include <array>

namespace Zentor::Tidereach::Game {

class EndTurnListener {
public:
    explicit EndTurnListener(CombatManager& combatManager);
    ~EndTurnListener() { Dispose(); }
    EndTurnListener(const EndTurnListener&) = delete;
    EndTurnListener& operator=(const EndTurnListener&) = delete;

    /// Stops listening; harmless twice.
    void Dispose();

    /// Written on whichever thread raised the event; read once the engine call has returned.
    bool TurnEnded = false;

private:
    std::array<Commons::Subscription, 4> _subscriptions;
};

}  // namespace Zentor::Tidereach::Game
