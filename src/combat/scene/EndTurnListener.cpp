/*
 * Turns four engine events into one flag for a caller to read after an engine call.
 */
#include "combat/scene/EndTurnListener.h"

namespace Zentor::Tidereach::Game {

EndTurnListener::EndTurnListener(CombatManager& combatManager) {
    // The handler keeps a pointer to this listener, which is why the subscriptions must end before
    // it is destroyed.
    auto onEnd = [this](CombatManager& /*manager*/, const CombatEventArgs& /*args*/) { TurnEnded = true; };
    _subscriptions = {combatManager.TurnCompleted.Subscribe(onEnd), combatManager.WaveCompleted.Subscribe(onEnd),
                      combatManager.CombatCompleted.Subscribe(onEnd), combatManager.PlayerTeamDead.Subscribe(onEnd)};
}

void EndTurnListener::Dispose() {
    for (auto& subscription : _subscriptions) {
        subscription.Unsubscribe();
    }
}

}  // namespace Zentor::Tidereach::Game
