#include "app/GameComponents.h"

#include "engine/assets/EngineComponents.h"
#include "shell/views/ShellComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterGameComponents(Engine::ComponentTypes& types) {
    Engine::RegisterEngineComponents(types);
    RegisterShellComponents(types);
}

}  // namespace Zentor::Tidereach::Game
