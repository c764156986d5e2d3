/*
 * Builds the core services in one pass and puts each into its service locator slot. The world and
 * window given to the constructor are kept as plain pointers and handed on to the services that
 * need them, so the caller must keep both alive.
 */
#include "app/startup/CoreModule.h"

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/caching/MemoryCacheWrapper.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/scenes/PersistentService.h"
#include "shell/scenes/SceneService.h"

namespace Zentor::Tidereach::Game {

CoreModule::CoreModule(Engine::World& world, Engine::Window* window) : _world(&world), _window(window) {}

void CoreModule::Initialize() {
    Commons::RegisterService(std::make_shared<QualitySettingsService>(_window));
    Commons::RegisterService(std::make_shared<SceneObjectPoolService>(*_world));
    Commons::RegisterService(std::make_shared<MessengerService>());
    Commons::ServiceLocator<GlobalStateService>::SetService(std::make_shared<GlobalStateService>());
    // The scene service is created in the world and comes back as a reference. The locator takes a
    // shared pointer, so shared_from_this joins the existing ownership; a new shared pointer made
    // from the address would delete the service a second time.
    auto& sceneService = InstantiatePersistentService<SceneService>(*_world);
    Commons::ServiceLocator<ISceneService>::SetService(
        std::static_pointer_cast<SceneService>(sceneService.shared_from_this()));
    // Without its settings every hero portrait would be framed wrong; a build that lost them must not start.
    auto photoStudioSettings = PhotoStudioServiceSettingsLoader::Load();
    // Checked before the dereference below. The services registered above stay in their slots when
    // this throws.
    if (!photoStudioSettings) {
        throw Commons::InvalidOperationException("The photo studios' settings are missing from the built-in content.");
    }
    Commons::RegisterService(std::make_shared<PhotoStudioService>(*_world, *photoStudioSettings));
    Commons::ServiceLocator<Commons::ICache>::SetService(std::make_shared<MemoryCacheWrapper>());
}

}  // namespace Zentor::Tidereach::Game
