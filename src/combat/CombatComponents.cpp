#include "combat/CombatComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterCombatComponents(Engine::ComponentTypes& types) {
    // one line a component, grouped by feature
    static_cast<void>(types);
}

}  // namespace Zentor::Tidereach::Game
