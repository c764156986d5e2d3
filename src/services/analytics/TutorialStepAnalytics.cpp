#include "services/analytics/TutorialStepAnalytics.h"

#include "engine/platform/Application.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

TutorialStepAnalytics::TutorialStepAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, std::string version)
    : _analyticsAdapter(std::move(analyticsAdapter)), _factory(std::move(version)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
}

void TutorialStepAnalytics::LogStep(std::int32_t id, const std::string& details) const {
    _analyticsAdapter->LogEvent(_factory.Create(id, details));
}

std::function<void(std::int32_t, const std::string&)> TutorialStepAnalytics::RegisteredLogger() {
    auto adapter = Commons::ServiceLocator<IAnalyticsAdapter>::SharedService();
    if (!adapter) {
        return {};
    }
    auto analytics =
        std::make_shared<TutorialStepAnalytics>(std::move(adapter), Engine::ApplicationInfo::Current().Version);
    return [analytics](std::int32_t id, const std::string& details) { analytics->LogStep(id, details); };
}

}  // namespace Zentor::Tidereach::Game
