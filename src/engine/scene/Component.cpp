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
    _lifetime.OnEnd([handle] { handle.Stop(); });
    return handle;
}

}  // namespace Zentor::Engine
