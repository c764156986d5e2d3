// The tutorial's steps as analytics events: tutorial_step, with the step's analytics index, its label and the
// game's version.
#pragma once

#include "services/analytics/AppEventFactories.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class IAnalyticsAdapter;

class TutorialStepAnalytics {
public:
    /// ArgumentNullException ("analyticsAdapter").
    TutorialStepAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, std::string version);

    /// ArgumentException ("details") for an empty text, before anything is logged.
    void LogStep(std::int32_t id, const std::string& details) const;

    /// What the tutorial service calls for each step it reports: over the registered adapter and the game's
    /// version. Empty (nothing is sent) when no adapter is registered.
    static std::function<void(std::int32_t id, const std::string& details)> RegisteredLogger();

private:
    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
    TutorialStepEventFactory _factory;
};

}  // namespace Zentor::Tidereach::Game
