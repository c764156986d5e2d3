#include "services/analytics/LevelStateAnalytics.h"

#include "foundation/errors/Exceptions.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

LevelStateEventBuilder& LevelStateEventBuilder::AddLevelType(const std::string& levelType) {
    if (levelType.empty()) {
        throw Commons::ArgumentException("The level needs a type.", "levelType");
    }
    _event.LevelType = levelType;
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddLevelId(std::optional<std::string> levelId) {
    _event.LevelId = std::move(levelId);
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddQuickPlay(std::optional<bool> quickPlay) {
    _event.QuickPlay = quickPlay;
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddTeamInfo(std::string teamInfo) {
    _event.TeamInfo = std::move(teamInfo);
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddAutoToggle(bool autoEnabled) {
    _event.AutoEnabled = autoEnabled;
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddLevelOutCome(LevelStateEventOutCome outcome) {
    _event.LevelOutCome = outcome;
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddHeroSurvived(std::optional<std::int32_t> heroSurvived) {
    if (heroSurvived.has_value() && *heroSurvived >= 0) {
        _event.HeroSurvived = heroSurvived;
    }
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddCombatSpeed(std::int32_t combatSpeed) {
    _event.CombatSpeed = combatSpeed;
    return *this;
}

LevelStateAnalytics::LevelStateAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter,
                                         LevelStateBuilderSource defaultBuilder)
    : _analyticsAdapter(std::move(analyticsAdapter)), _defaultBuilder(std::move(defaultBuilder)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
    if (!_defaultBuilder) {
        throw Commons::ArgumentNullException("defaultBuilder");
    }
}

void LevelStateAnalytics::LogLevelStarted(bool autoEnabled) {
    _analyticsAdapter->LogEvent("LevelStarted", _defaultBuilder(autoEnabled).Build());
}

void LevelStateAnalytics::LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                                           std::optional<std::int32_t> heroSurvived) {
    auto builder = _defaultBuilder(autoEnabled);
    builder.AddLevelOutCome(outcome).AddHeroSurvived(heroSurvived);
    _analyticsAdapter->LogEvent("LevelFinished", builder.Build());
}

}  // namespace Zentor::Tidereach::Game
