/*
 * Registers three id lists as scene fields and builds a battle scene context from them.
 */
#include "combat/scene/CombatDebugSceneContextProvider.h"

namespace Zentor::Tidereach::Game {

void CombatDebugSceneContextProvider::Describe(Engine::Fields<CombatDebugSceneContextProvider>& fields) {
    fields.Add("EnvironmentId", &CombatDebugSceneContextProvider::_environmentId)
        .Add("PlayerHeroes", &CombatDebugSceneContextProvider::_playerHeroes)
        .Add("EnemyHeroes", &CombatDebugSceneContextProvider::_enemyHeroes);
}

std::shared_ptr<CombatSceneContext> CombatDebugSceneContextProvider::CreateContext() const {
    // The lists are copied, so the provider keeps its own; all three share one type, so only their
    // order tells them apart.
    return std::make_shared<CombatSceneContext>(_environmentId, _playerHeroes, _enemyHeroes);
}

}  // namespace Zentor::Tidereach::Game
