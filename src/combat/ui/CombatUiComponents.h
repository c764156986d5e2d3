// Registers the combat screen's component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// The combat screen, its controls, bars, texts and overlays. Registering twice into one registry throws.
void RegisterCombatUiComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
