/*
 * Hands each director from a factory to the one listening handler, with a mutex guarding that
 * handler.
 */
#include "combat/directors/ICombatDirector.h"

namespace Zentor::Tidereach::Game {

void CombatDirectorFactoryBase::SetDirectorCreated(DirectorCreatedDelegate handler) {
    std::lock_guard lock(_mutex);
    _directorCreated = std::move(handler);
}

bool CombatDirectorFactoryBase::HasDirectorCreated() const {
    std::lock_guard lock(_mutex);
    return static_cast<bool>(_directorCreated);
}

void CombatDirectorFactoryBase::Terminate() {
    SetDirectorCreated({});
}

void CombatDirectorFactoryBase::Publish(std::unique_ptr<ICombatDirector> director) const {
    // The handler is copied under the lock and called outside it, so it may call
    // SetDirectorCreated itself without deadlocking.
    DirectorCreatedDelegate handler;
    {
        std::lock_guard lock(_mutex);
        handler = _directorCreated;
    }
    if (handler && director) {
        handler(std::move(director));
    }
}

}  // namespace Zentor::Tidereach::Game
