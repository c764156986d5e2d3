/*
 * Holds one result factory at a time and replaces it whenever a wave starts, an ability has
 * executed or a turn completes, so Create reports only what came after the last replacement.
 */
#include "combat/turns/TurnStartCollector.h"

namespace Zentor::Tidereach::Game {

TurnStartCollector::TurnStartCollector(CombatManager& combatManager) : _combatManager(combatManager) {
    auto renew = [this](CombatManager&, const CombatEventArgs&) { Renew(); };
    combatManager.WaveStarted.Subscribe(*this, renew);
    combatManager.AbilityExecuted.Subscribe(*this, renew);
    combatManager.TurnCompleted.Subscribe(*this, renew);
}

TurnStartCollector::~TurnStartCollector() {
    Terminate();
}

std::shared_ptr<AbilityResult> TurnStartCollector::Create(const TurnOrderState& turnOrder) const {
    // Until the first of those events there is no factory, and the result is empty.
    if (!_abilityResultFactory) {
        return std::make_shared<AbilityResult>();
    }
    return _abilityResultFactory->Create(turnOrder, false);
}

// Runs again from the destructor after an explicit call; the factory is kept so that Create still
// has its collection.
void TurnStartCollector::Terminate() {
    _lifetime.End();
    if (_abilityResultFactory) {
        _abilityResultFactory->Terminate();
    }
}

void TurnStartCollector::Renew() {
    if (_abilityResultFactory) {
        _abilityResultFactory->Terminate();
    }
    _abilityResultFactory = std::make_unique<AbilityResultFactory>(_combatManager);
}

}  // namespace Zentor::Tidereach::Game
