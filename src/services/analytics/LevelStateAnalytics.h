// A level's start and end: level_started and level_finished.
#pragma once

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class IAnalyticsAdapter;
class CampaignService;
class TeamService;
struct GlobalStateService;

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

/// What the game holds about the level being played. Any service may be missing; its fields then keep their
/// defaults.
struct LevelSources {
    std::shared_ptr<GlobalStateService> GlobalState;
    std::shared_ptr<CampaignService> Campaigns;
    std::shared_ptr<TeamService> Teams;

    /// The services registered now.
    static LevelSources Registered();
};

class LevelStateEventFactory {
public:
    explicit LevelStateEventFactory(LevelSources sources);

    /// Level type, level id, quick play, team, auto flag and combat speed.
    LevelStateEventBuilder DefaultBuilder(bool autoEnabled) const;
    LevelStateEvent Create(bool autoEnabled) const { return DefaultBuilder(autoEnabled).Build(); }
    LevelStateEvent Create(bool autoEnabled, LevelStateEventOutCome outcome,
                           std::optional<std::int32_t> heroSurvived) const;

    /// The builder source of the game: a factory over the registered services for every event.
    static LevelStateBuilderSource Registered();

    /// The current campaign's type name; none when no known campaign is current.
    std::optional<std::string> LevelType() const;
    /// The current dungeon; none when there is none.
    std::optional<std::string> LevelId() const;

private:
    LevelSources _sources;
};

struct AutoPlayToggleEventFactory {
    /// The level being played and whether auto-play is on now.
    static AutoPlayToggleEvent Create(const LevelSources& sources);
};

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
