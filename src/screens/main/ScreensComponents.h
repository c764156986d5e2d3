// Registers the hub's component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The carousel, the main scene and screen, and the hub's dialogs (the settings dialog among them). Registering twice
/// into one registry throws.
void RegisterScreensComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
