/*
 * Logs tutorial steps through the analytics adapter, with events made by a factory that holds the
 * program version. RegisteredLogger wraps the whole in a plain function, so its callers need not
 * know the analytics types.
 */
#include "services/analytics/TutorialStepAnalytics.h"

#include "engine/platform/Application.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/analytics/AnalyticsAdapter.h"
#include "shell/buildinfo/BuildInfo.h"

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
        // The empty function means there is nowhere to log; callers must test it before calling.
        return {};
    }
    // The version the build recorded; the program's own stands in where the resources hold no build information.
    auto buildInfo = BuildInfoLoader::Load();
    auto version =
        buildInfo && !buildInfo->Version.empty() ? buildInfo->Version : Engine::ApplicationInfo::Current().Version;
    auto analytics = std::make_shared<TutorialStepAnalytics>(std::move(adapter), std::move(version));
    // The captured shared pointer keeps the analytics and its adapter alive as long as any copy of
    // the function exists. Adapter and version are fixed here, not looked up at each step.
    return [analytics](std::int32_t id, const std::string& details) { analytics->LogStep(id, details); };
}

}  // namespace Zentor::Tidereach::Game
