#include "shell/secondary/SecondaryUi.h"

#include "foundation/modules/ServiceLocator.h"
#include "shell/scenes/SceneService.h"

namespace Zentor::Tidereach::Game::UISystem {

void UiModule::Initialize() {
    Commons::ServiceLocator<UiService>::SetService(std::make_shared<UiService>());
    // Started after the core, the scene service is already there: a second one would sit in the world unused.
    if (Commons::ServiceLocator<SceneService>::TryService() != nullptr) {
        return;
    }
    auto& host = _world->CreateObject("SceneService");
    host.MarkPersistent();
    auto& scenes = host.AddComponent<SceneService>();
    Commons::ServiceLocator<SceneService>::SetService(
        std::static_pointer_cast<SceneService>(scenes.shared_from_this()));
}

}  // namespace Zentor::Tidereach::Game::UISystem
