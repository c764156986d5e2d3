#include "app/GameComponents.h"

#include "engine/assets/EngineComponents.h"
#include "screens/toolkit/ScreensComponents.h"
#include "shell/views/ShellComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterGameComponents(Engine::ComponentTypes& types) {
    Engine::RegisterEngineComponents(types);
    RegisterShellComponents(types);
    RegisterScreensComponents(types);
}

}  // namespace Zentor::Tidereach::Game
