// The queue between the emitters and the sinks: any thread adds, the main thread sends one event a frame.
#pragma once

#include "engine/scene/Component.h"
#include "shell/analytics/AnalyticsController.h"

#include <deque>
#include <mutex>

namespace Zentor::Tidereach::Game {

struct ScheduledEvent {
    std::string Name;
    AnalyticsParameters Parameters;
};

/// Registered in the service locator under its own type, where the runner and the quit drain find it.
class AnalyticsEventScheduler final : public IAnalyticsController {
public:
    /// ArgumentNullException ("next") without a next link.
    explicit AnalyticsEventScheduler(AnalyticsControllerPointer next);

    /// Adds the event at the end of the queue; never blocks for long and never drops. ArgumentException
    /// ("eventName") for an empty name.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

    /// Sends the oldest event, if there is one, to the sinks; never more than one. A sink's error reaches the caller
    /// and the event, already taken, is not tried again. Returns whether an event was taken.
    bool SendScheduledEvents();
    /// Sends everything queued, oldest first: the quit, when no later frame comes. A sink's error is reported and the
    /// drain goes on with the next event.
    void SendAll();

    std::size_t Count() const;

private:
    AnalyticsControllerPointer _next;
    mutable std::mutex _mutex;
    std::deque<ScheduledEvent> _queue;
};

/// Sends one queued event a frame.
class AnalyticsEventSchedulerRunner final : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Zentor::Tidereach::Game
