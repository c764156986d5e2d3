#include "combat/CombatComponents.h"

#include "combat/environments/EnvironmentSettings.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, grouped by feature
    // environments: the rooms of a battle and the rig carried from room to room
    types.Register<EnvironmentSettings>("EnvironmentSettings");
    types.Register<Room>("Room");
    types.Register<DungeonSettings>("DungeonSettings");
}

}  // namespace Zentor::Tidereach::Game
