// The links of the analytics chain. Every event runs: adapter (name and parameters) -> exception handler -> profile
// proxy -> scheduler queue; later, once a frame on the main thread: scheduler -> composite -> each sink in turn.
#pragma once

#include "shell/analytics/AnalyticsParameters.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class IAnalyticsController {
public:
    virtual ~IAnalyticsController() = default;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) = 0;
};

using AnalyticsControllerPointer = std::shared_ptr<IAnalyticsController>;

/// Keeps a failing event from reaching the emitter: whatever the next link raises is written as a warning and the
/// event is dropped.
class AnalyticsExceptionHandler final : public IAnalyticsController {
public:
    /// ArgumentNullException ("next") without a next link.
    explicit AnalyticsExceptionHandler(AnalyticsControllerPointer next);
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

private:
    AnalyticsControllerPointer _next;
};

/// Hands every event to each of its sinks, in their order. A sink that raises keeps the later ones from that event.
class CompositeAnalyticsController final : public IAnalyticsController {
public:
    explicit CompositeAnalyticsController(std::vector<AnalyticsControllerPointer> controllers);
    /// ArgumentException ("sourceName") for an empty name.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

private:
    std::vector<AnalyticsControllerPointer> _controllers;
};

}  // namespace Zentor::Tidereach::Game
