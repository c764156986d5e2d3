#include "combat/CombatComponents.h"

#include "combat/ui/CombatUiComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, or one call a feature that keeps its own list
    RegisterCombatUiComponents(types);
}

}  // namespace Zentor::Tidereach::Game
