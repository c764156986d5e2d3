#include "combat/CombatComponents.h"

#include "combat/endscreens/EndScreensComponents.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/presentation/CombatMarkers.h"
#include "combat/scene/CombatScene.h"
#include "combat/tutorial/FtueCombatScene.h"
#include "combat/ui/CombatUiComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, or one call a feature that keeps its own list
    RegisterCombatUiComponents(types);
    RegisterEndScreensComponents(types);
    // environments: the rooms of a battle and the rig carried from room to room
    types.Register<EnvironmentSettings>("EnvironmentSettings");
    types.Register<Room>("Room");
    types.Register<DungeonSettings>("DungeonSettings");
    // presentation: the battle's markers
    types.Register<TurnMarkerView>("TurnMarkerView");
    types.Register<SelectedAllyMarker>("SelectedAllyMarker");
    types.Register<EnemyTargetMarker>("EnemyTargetMarker");
    // scene: the battle's controller
    types.Register<CombatScene>("CombatScene");
    // tutorial: the scripted first battle
    types.Register<FtueCombatScene>("FtueCombatScene");
}

}  // namespace Zentor::Tidereach::Game
