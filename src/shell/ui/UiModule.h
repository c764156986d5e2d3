// The start-up module of the stack UI: makes the service from its template, gives it the blueprints, and registers it.
#pragma once

#include "engine/scene/Template.h"
#include "foundation/modules/ModuleBase.h"
#include "shell/ui/UiService.h"
#include "shell/ui/UiTypes.h"

#include <functional>
#include <memory>

namespace Zentor::Tidereach::Game {

/// Makes the one UI service. The loaders read the built-in resources unless a test or tool supplies its own.
class UiServiceFactory {
public:
    using ServiceLoader = std::function<std::shared_ptr<const Engine::Template>()>;
    using RepositoryLoader = std::function<std::shared_ptr<const UiRepository>()>;

    UiServiceFactory();
    UiServiceFactory(ServiceLoader serviceLoader, RepositoryLoader repositoryLoader);

    /// ItemNotFoundException when the template or the blueprints are missing, or the template has no UiService.
    UiService& Create(Engine::World& world) const;

private:
    ServiceLoader _serviceLoader;
    RepositoryLoader _repositoryLoader;
};

class UiModule : public Commons::ModuleBase {
public:
    explicit UiModule(Engine::World& world, UiServiceFactory factory = {})
        : _world(&world), _factory(std::move(factory)) {}

    void Initialize() override;

private:
    Engine::World* _world;
    UiServiceFactory _factory;
};

}  // namespace Zentor::Tidereach::Game
