// Registers the photo studios' component types under the names studio templates and layouts use.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// Registering twice into one registry throws.
void RegisterPhotoStudioComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
