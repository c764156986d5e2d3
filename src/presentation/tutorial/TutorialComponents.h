#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The tutorial layer's presenter and views, by their names.
void RegisterTutorialComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
