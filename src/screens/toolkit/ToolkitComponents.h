// Registers the hub's shared toolkit pieces under their names; the hub's own registration calls it.
#pragma once

#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// "OverlayUiActiveHandler", "TintingUiActiveHandler", "DefaultProgressBar", "TweenButton",
/// "TweenLabel", "ScrollViewTweenController". Registering twice into one registry throws.
void RegisterToolkitComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
