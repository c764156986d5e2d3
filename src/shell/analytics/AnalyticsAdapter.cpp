/*
 * Hands events that are already named and converted to the next link, unchanged.
 */
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

AnalyticsAdapter::AnalyticsAdapter(AnalyticsControllerPointer next) : _next(std::move(next)) {
    // Tests the member because the parameter has already been moved from.
    if (!_next) {
        throw Commons::ArgumentNullException("next");
    }
}

void AnalyticsAdapter::LogParameters(const std::string& eventName, const AnalyticsParameters& eventParams) {
    _next->LogEvent(eventName, eventParams);
}

}  // namespace Zentor::Tidereach::Game
