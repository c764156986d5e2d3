// The second start-up module: the process-wide core services that every later module and every screen takes from
// the service locator (quality settings, object pools, the message hub, the scene service, ...). Each registration
// replaces whatever its slot held; the services live for the rest of the process.
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Engine {
class World;
class Window;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

class CoreModule final : public Commons::ModuleBase {
public:
    /// window may be null (no window of the game's own: the frame rate is then only recorded).
    CoreModule(Engine::World& world, Engine::Window* window);

    void Initialize() override;

private:
    Engine::World* _world;
    Engine::Window* _window;
};

}  // namespace Zentor::Tidereach::Game
