/*
 * Passes events along the chain in two ways: one link turns a std::exception thrown further down
 * into a warning, the other hands the event to several sinks. Both reject null links at
 * construction, so LogEvent calls them unchecked.
 */
#include "shell/analytics/AnalyticsController.h"

#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

AnalyticsExceptionHandler::AnalyticsExceptionHandler(AnalyticsControllerPointer next) : _next(std::move(next)) {
    if (!_next) {
        throw Commons::ArgumentNullException("next");
    }
}

void AnalyticsExceptionHandler::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    try {
        // With the scheduler further down the chain, this call ends at the queue. A sink's error
        // arises later, in SendScheduledEvents, outside this try.
        _next->LogEvent(eventName, eventParams);
    } catch (const std::exception& error) {
        Log::Instance().Warning(error.what());
    }
}

CompositeAnalyticsController::CompositeAnalyticsController(std::vector<AnalyticsControllerPointer> controllers)
    : _controllers(std::move(controllers)) {
    for (const auto& controller : _controllers) {
        if (!controller) {
            throw Commons::ArgumentNullException("controllers");
        }
    }
}

void CompositeAnalyticsController::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    if (eventName.empty()) {
        throw Commons::ArgumentException("The event needs a name.", "sourceName");
    }
    for (const auto& controller : _controllers) {
        controller->LogEvent(eventName, eventParams);
    }
}

}  // namespace Zentor::Tidereach::Game
