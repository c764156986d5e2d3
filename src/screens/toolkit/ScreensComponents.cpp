/*
 * Makes SettingsDialog available in the given component registry under its own class name.
 */
#include "screens/toolkit/ScreensComponents.h"

#include "screens/toolkit/SettingsDialog.h"

namespace Zentor::Tidereach::Game {

void RegisterScreensComponents(Engine::ComponentTypes& types) {
    types.Register<SettingsDialog>("SettingsDialog");
}

}  // namespace Zentor::Tidereach::Game
