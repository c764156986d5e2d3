#include "combat/CombatComponents.h"

#include "combat/presentation/CombatMarkers.h"
#include "combat/ui/CombatUiComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, or one call a feature that keeps its own list
    RegisterCombatUiComponents(types);
    // presentation: the battle's markers
    types.Register<TurnMarkerView>("TurnMarkerView");
    types.Register<SelectedAllyMarker>("SelectedAllyMarker");
    types.Register<EnemyTargetMarker>("EnemyTargetMarker");
}

}  // namespace Zentor::Tidereach::Game
