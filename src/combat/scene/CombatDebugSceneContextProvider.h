// The context a battle opened on its own is started with, as set in its scene. The battle reads everything from the
// global state, so this only serves tools that want a context to look at.
#pragma once

#include "combat/scene/CombatScene.h"
#include "engine/core/Fields.h"
#include "shell/scenes/DebugSceneContextProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class CombatDebugSceneContextProvider final : public DebugSceneContextProviderBase<CombatSceneContext> {
public:
    /// "EnvironmentId", "PlayerHeroes", "EnemyHeroes": lists of ids.
    static void Describe(Engine::Fields<CombatDebugSceneContextProvider>& fields);

    std::shared_ptr<CombatSceneContext> CreateContext() const override;

private:
    std::vector<std::string> _environmentId;
    std::vector<std::string> _playerHeroes;
    std::vector<std::string> _enemyHeroes;
};

}  // namespace Zentor::Tidereach::Game
