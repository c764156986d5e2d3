/*
 * Builds the UI service at start-up and publishes it. Create loads the template and the blueprints
 * through the two loaders, instantiates the template in the world and initialises the service it
 * finds inside; Initialize then registers that service with the service locator, from which other
 * code fetches it.
 */
#include "shell/ui/UiModule.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {

UiServiceFactory::UiServiceFactory()
    : UiServiceFactory([] { return Engine::Resources::Load<Engine::Template>(UiService::TemplatePath); },
                       [] { return Engine::Resources::Load<UiRepository>(UiRepository::ResourcePath); }) {}

UiServiceFactory::UiServiceFactory(ServiceLoader serviceLoader, RepositoryLoader repositoryLoader)
    : _serviceLoader(std::move(serviceLoader)), _repositoryLoader(std::move(repositoryLoader)) {}

UiService& UiServiceFactory::Create(Engine::World& world) const {
    auto source = _serviceLoader();
    if (!source) {
        throw Commons::ItemNotFoundException("The UI service template '" + std::string(UiService::TemplatePath) +
                                             "' loads nothing.");
    }
    // Both resources are checked before anything is instantiated, so a missing one throws while
    // the world is still untouched.
    auto repository = _repositoryLoader();
    if (!repository) {
        throw Commons::ItemNotFoundException("The UI blueprints '" + std::string(UiRepository::ResourcePath) +
                                             "' load nothing.");
    }
    auto& instance = source->Instantiate(world);
    auto* service = instance.GetComponentInChildren<UiService>(true);
    if (!service) {
        // By now an object exists in the world; without this call it would stay behind after the
        // throw.
        world.Destroy(instance);
        throw Commons::ItemNotFoundException("The UI service template has no UiService.");
    }
    instance.MarkPersistent();
    service->Initialize(*repository);
    return *service;
}

void UiModule::Initialize() {
    UiService& service = _factory.Create(*_world);
    // shared_from_this shares ownership with the component's existing owner instead of starting a
    // second count for the same object.
    Commons::ServiceLocator<UiService>::SetService(std::static_pointer_cast<UiService>(service.shared_from_this()));
}

}  // namespace Zentor::Tidereach::Game
