/*
 * Looks up the current world's host and, when none is found, builds one on a hidden object marked
 * persistent before the component is attached.
 */
#include "engine/routines/RoutineHost.h"

#include "engine/core/World.h"

namespace Zentor::Engine {

RoutineHost& RoutineHost::Shared() {
    auto& world = World::Current();
    if (auto* host = world.FindObjectOfType<RoutineHost>(true)) {
        return *host;
    }
    auto& object = world.CreateObject("RoutineHost");
    object.Hidden = true;
    object.MarkPersistent();
    return object.AddComponent<RoutineHost>();
}

}  // namespace Zentor::Engine
