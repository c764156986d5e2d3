// A level's start and end: level_started and level_finished.
#pragma once

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class IAnalyticsAdapter;

class LevelStateEventBuilder {
public:
    /// ArgumentException ("levelType") for an empty text.
    LevelStateEventBuilder& AddLevelType(const std::string& levelType);
    LevelStateEventBuilder& AddLevelId(std::optional<std::string> levelId);
    LevelStateEventBuilder& AddQuickPlay(std::optional<bool> quickPlay);
    LevelStateEventBuilder& AddTeamInfo(std::string teamInfo);
    LevelStateEventBuilder& AddAutoToggle(bool autoEnabled);
    LevelStateEventBuilder& AddLevelOutCome(LevelStateEventOutCome outcome);
    /// None and negative counts are left out.
    LevelStateEventBuilder& AddHeroSurvived(std::optional<std::int32_t> heroSurvived);
    LevelStateEventBuilder& AddCombatSpeed(std::int32_t combatSpeed);
    LevelStateEvent Build() const { return _event; }

private:
    LevelStateEvent _event;
};

/// Makes the builder of the level being played, with its level type, id, quick play, team, auto flag and speed.
using LevelStateBuilderSource = std::function<LevelStateEventBuilder(bool autoEnabled)>;

class LevelStateAnalytics final : public ILevelStateAnalytics {
public:
    /// ArgumentNullException ("analyticsAdapter", "defaultBuilder").
    LevelStateAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, LevelStateBuilderSource defaultBuilder);

    void LogLevelStarted(bool autoEnabled) override;
    void LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                          std::optional<std::int32_t> heroSurvived) override;

private:
    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
    LevelStateBuilderSource _defaultBuilder;
};

}  // namespace Zentor::Tidereach::Game
