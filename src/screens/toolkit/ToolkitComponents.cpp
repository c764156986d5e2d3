/*
 * Registers the active handlers, the progress bar and the tween pieces with the given component
 * registry, each under its class name. The abstract UiActiveHandler and TweenElement are absent,
 * as neither can be instantiated.
 */
#include "screens/toolkit/ToolkitComponents.h"

#include "screens/toolkit/DefaultProgressBar.h"
#include "screens/toolkit/TweenElement.h"
#include "screens/toolkit/UiActiveHandler.h"

namespace Zentor::Tidereach::Game {

void RegisterToolkitComponents(Engine::ComponentTypes& types) {
    types.Register<OverlayUiActiveHandler>("OverlayUiActiveHandler");
    types.Register<TintingUiActiveHandler>("TintingUiActiveHandler");
    types.Register<DefaultProgressBar>("DefaultProgressBar");
    types.Register<TweenButton>("TweenButton");
    types.Register<TweenLabel>("TweenLabel");
    types.Register<ScrollViewTweenController>("ScrollViewTweenController");
}

}  // namespace Zentor::Tidereach::Game
