// Routines that belong to no scene object: loading chains, polling loops, services' timers.
#pragma once

#include "engine/scene/Component.h"

namespace Zentor::Engine {

/// A component whose only work is to keep routines alive. Shared() lives on a hidden object that survives scene
/// loads; its routines end only when they finish, are stopped, or the world goes.
class RoutineHost final : public Component {
public:
    /// The current world's persistent host, made on first use.
    static RoutineHost& Shared();
};

}  // namespace Zentor::Engine
