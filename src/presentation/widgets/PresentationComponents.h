// Registers the presentation layer's component types under their names, so that content can place them in layouts.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// "RotateTowardsCamera", "Rotator", "HealthBarPreviewUI", "LoadAnotherScene", "DisableCameraOnSceneLoad",
/// "PauseDialog", "CombatLog", "ResourceItem". Registering twice into one registry throws.
void RegisterPresentationComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
