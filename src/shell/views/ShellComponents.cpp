#include "shell/views/ShellComponents.h"

#include "shell/ui/UiService.h"
#include "shell/views/TextMessage.h"

namespace Zentor::Tidereach::Game {

void RegisterShellComponents(Engine::ComponentTypes& types) {
    types.Register<UiService>("UiService");
    types.Register<TextMessage>("TextMessage");
}

}  // namespace Zentor::Tidereach::Game
