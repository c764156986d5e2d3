/*
 * Binds each component class of the hub to the string name under which the registry knows it.
 */
#include "screens/main/ScreensComponents.h"

#include "screens/carousel/CarouselPanelView.h"
#include "screens/help/HelpDialog.h"
#include "screens/main/MainScene.h"
#include "screens/main/MainSceneListItemPoolInitializer.h"
#include "screens/main/XpBar.h"
#include "screens/toolkit/ToolkitComponents.h"

namespace Zentor::Tidereach::Game {

void RegisterScreensComponents(Engine::ComponentTypes& types) {
    types.Register<CarouselPanelView>("CarouselPanelView");
    types.Register<CarouselIndicatorView>("CarouselIndicatorView");
    types.Register<HelpDialog>("HelpDialog");
    types.Register<MainScene>("MainScene");
    types.Register<MainSceneListItemPoolInitializer>("MainSceneListItemPoolInitializer");
    types.Register<XpBar>("XpBar");
    // The toolkit's components join the same registry here, so a caller that also registers them
    // itself would register them twice.
    RegisterToolkitComponents(types);
}

}  // namespace Zentor::Tidereach::Game
