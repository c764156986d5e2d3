#include "combat/CombatComponents.h"

#include "combat/presentation/CombatMarkers.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, grouped by feature
    // presentation: the battle's markers
    types.Register<TurnMarkerView>("TurnMarkerView");
    types.Register<SelectedAllyMarker>("SelectedAllyMarker");
    types.Register<EnemyTargetMarker>("EnemyTargetMarker");
}

}  // namespace Zentor::Tidereach::Game
