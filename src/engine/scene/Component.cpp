#include "engine/scene/Component.h"

#include "engine/core/World.h"

namespace Zentor::Engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    _gameObject->GetWorld().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Commons::Task<> routine) {
    RoutineHandle handle(std::move(routine));
    if (_destroyed) {
        handle.Stop();
        return handle;
    }
    if (!_routinesWatched) {
        _routinesWatched = true;
        // One end action for all of them, so that a component that starts many routines does not pile up actions.
        _lifetime.OnEnd([this] {
            auto routines = std::move(_routines);
            _routines.clear();
            for (const auto& routine : routines) {
                routine.Stop();
            }
        });
    }
    std::erase_if(_routines, [](const RoutineHandle& routine) { return !routine.IsRunning(); });
    if (handle.IsRunning()) {
        _routines.push_back(handle);
    }
    return handle;
}

}  // namespace Zentor::Engine
