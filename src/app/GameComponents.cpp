/*
 * Fills one table of component types by passing it through the registration function of each
 * layer, the engine's first. The caller owns the table and nothing is kept here.
 */
#include "app/GameComponents.h"

#include "combat/CombatComponents.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/assets/EngineComponents.h"
#include "presentation/photostudio/PhotoStudioComponents.h"
#include "presentation/widgets/PresentationComponents.h"
#include "screens/ScreensComponents.h"
#include "screens/loading/InitialLoadingScreen.h"
#include "shell/ShellComponents.h"

namespace Zentor::Tidereach::Game {

// A layer with components of its own needs its call in this list.
void RegisterGameComponents(Engine::ComponentTypes& types) {
    Engine::RegisterEngineComponents(types);
    RegisterShellComponents(types);
    RegisterPresentationComponents(types);
    RegisterPhotoStudioComponents(types);
    RegisterCombatComponents(types);
    RegisterScreensComponents(types);
    RegisterLoadingScreenComponents(types);
    RegisterDevtoolsComponents(types);
}

}  // namespace Zentor::Tidereach::Game
