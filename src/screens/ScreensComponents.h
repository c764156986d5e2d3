// Registers the hub screens' component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// Every component of this layer, under the names content uses. Registering twice into one registry throws.
void RegisterScreensComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
