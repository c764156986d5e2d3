#include "engine/scene/Component.h"

#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace ComponentFile {

/// Nobody awaits a routine, so its failure would otherwise surface only when its handle is let go, or never. The
/// watcher ends with the component, as the routine does.
Commons::Task<> ReportRoutineFailure(Component& /*owner*/, Commons::Task<> routine) {
    try {
        co_await routine;
    } catch (const Commons::OperationCanceledException&) {
        // stopped: nothing to report
    } catch (...) {
        Commons::ReportError(std::current_exception(), "a routine failed");
    }
}

}  // namespace ComponentFile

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
    const auto& task = handle.GetTask();
    if (handle.IsRunning() || (task.IsValid() && task.IsFaulted())) {
        static_cast<void>(ComponentFile::ReportRoutineFailure(*this, task));
    }
    if (handle.IsRunning()) {
        _routines.push_back(handle);
    }
    return handle;
}

}  // namespace Zentor::Engine
