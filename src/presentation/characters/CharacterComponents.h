// Registers the characters' component types under the names content uses, and the clip and animator state types of
// this folder.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The figures' components, effects, clocks and helpers. Registering twice into one registry throws. The timeline
/// clip and animator state types go into the process-wide registries once, on the first call, and the figures'
/// matcap and stealth shaders into the shader library (compiled when first drawn).
void RegisterCharacterComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
