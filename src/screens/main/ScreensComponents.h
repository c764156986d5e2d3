// Registers the hub's component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The carousel, the main scene and screen, the hub's dialogs and the shared toolkit. Registering twice into one registry throws.
void RegisterScreensComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
