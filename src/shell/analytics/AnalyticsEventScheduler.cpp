#include "shell/analytics/AnalyticsEventScheduler.h"

#include "foundation/errors/ErrorReporter.h"
#include "foundation/modules/ServiceLocator.h"

#include <optional>

namespace Zentor::Tidereach::Game {

AnalyticsEventScheduler::AnalyticsEventScheduler(AnalyticsControllerPointer next) : _next(std::move(next)) {
    if (!_next) {
        throw Commons::ArgumentNullException("next");
    }
}

void AnalyticsEventScheduler::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    if (eventName.empty()) {
        throw Commons::ArgumentException("The event needs a name.", "eventName");
    }
    std::scoped_lock lock(_mutex);
    _queue.push_back(ScheduledEvent{eventName, eventParams});
}

bool AnalyticsEventScheduler::SendScheduledEvents() {
    std::optional<ScheduledEvent> next;
    {
        std::scoped_lock lock(_mutex);
        if (_queue.empty()) {
            return false;
        }
        next = std::move(_queue.front());
        _queue.pop_front();
    }
    // Sent outside the lock: a sink may take its time, and emitters on other threads must not wait for it.
    _next->LogEvent(next->Name, next->Parameters);
    return true;
}

void AnalyticsEventScheduler::SendAll() {
    // Bounded by what is queued now, so that a sink that logs events of its own cannot keep the quit waiting.
    auto remaining = Count();
    for (; remaining > 0; --remaining) {
        try {
            if (!SendScheduledEvents()) {
                return;
            }
        } catch (...) {
            Commons::ReportError(std::current_exception(), "Sending the analytics events left at quit");
        }
    }
}

std::size_t AnalyticsEventScheduler::Count() const {
    std::scoped_lock lock(_mutex);
    return _queue.size();
}

void AnalyticsEventSchedulerRunner::Update() {
    if (auto* scheduler = Commons::ServiceLocator<AnalyticsEventScheduler>::TryService()) {
        scheduler->SendScheduledEvents();
    }
}

}  // namespace Zentor::Tidereach::Game
