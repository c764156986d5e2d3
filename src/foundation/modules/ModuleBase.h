// The units the game is assembled from at start-up.
//
// Start-up calls every module's `Initialize` in a fixed order, where the module registers its services in the
// service locator, and then awaits every module's `Start` in the same order, where the services load their data.
// A module that hosts a service on a persistent engine object does so through the shell, which knows the engine.
#pragma once

#include "foundation/tasks/Task.h"

namespace Zentor::Commons {

class IModule {
public:
    virtual ~IModule() = default;

    /// Registers the module's services; runs on the main thread, before any module starts.
    virtual void Initialize() = 0;
    /// Loads what the services need; awaited before the next module starts.
    virtual Task<> Start() = 0;
};

/// A module that needs only one of the two steps overrides that one.
class ModuleBase : public IModule {
public:
    void Initialize() override {}
    Task<> Start() override { return CompletedTask(); }
};

}  // namespace Zentor::Commons
