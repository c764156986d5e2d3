// The component types of the end screens, for the layouts that name them.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

void RegisterEndScreensComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
