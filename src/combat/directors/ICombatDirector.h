// One piece of battle presentation, and the factories that make them from the battle engine's events.
//
// The engine settles a whole action in one call and reports it as a burst of events; showing each takes seconds. A
// factory hears an event, copies what there is to show into a director, and hands the director on. The controller
// (CombatDirectorController.h) plays them one at a time on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

class ICombatDirector {
public:
    virtual ~ICombatDirector() = default;

    /// Shows the piece; the task ends when it has been shown. Runs on the main thread.
    virtual Commons::Task<> ExecuteAsync() = 0;
    /// Releases what the director holds: once after ExecuteAsync has ended, or instead of it when the battle is torn
    /// down.
    virtual void Terminate() = 0;
};

using DirectorCreatedDelegate = std::function<void(std::unique_ptr<ICombatDirector> director)>;

/// Base of every factory. A derived factory subscribes to the engine's events in its constructor, builds a director in
/// each handler from the event's state, and passes it to Publish. Handlers may run on the main thread or on the
/// worker that executes an action.
class CombatDirectorFactoryBase {
public:
    CombatDirectorFactoryBase() = default;
    virtual ~CombatDirectorFactoryBase() = default;
    CombatDirectorFactoryBase(const CombatDirectorFactoryBase&) = delete;
    CombatDirectorFactoryBase& operator=(const CombatDirectorFactoryBase&) = delete;

    /// Who receives the directors; an empty handler drops them.
    void SetDirectorCreated(DirectorCreatedDelegate handler);
    bool HasDirectorCreated() const;

    /// Stops handing out directors. Derived factories unsubscribe from the engine first, then call this.
    virtual void Terminate();

protected:
    /// Hands the director to whoever listens; with nobody listening it is dropped unplayed.
    void Publish(std::unique_ptr<ICombatDirector> director) const;

private:
    mutable std::mutex _mutex;
    DirectorCreatedDelegate _directorCreated;
};

}  // namespace Zentor::Tidereach::Game
