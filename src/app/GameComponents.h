// Every component type that content may place, from every layer: the game registers them before it loads a
// template, and the content packer checks layouts against the same list.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The engine's components and each game layer's, under the names content uses.
void RegisterGameComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
