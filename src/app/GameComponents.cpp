#include "app/GameComponents.h"

#include "engine/assets/EngineComponents.h"
#include "screens/loading/InitialLoadingScreen.h"
#include "screens/main/ScreensComponents.h"
#include "shell/views/ShellComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterGameComponents(Engine::ComponentTypes& types) {
    Engine::RegisterEngineComponents(types);
    RegisterShellComponents(types);
    RegisterScreensComponents(types);
    RegisterLoadingScreenComponents(types);
}

}  // namespace Zentor::Tidereach::Game
