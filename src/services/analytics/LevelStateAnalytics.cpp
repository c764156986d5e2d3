/*
 * Turns the state of the level being played into analytics events. LevelStateEventFactory reads
 * the services in LevelSources and fills a LevelStateEventBuilder with what they can tell, passing
 * over a service that is missing. LevelStateAnalytics asks its source function for such a builder
 * at each log call, adds outcome and survivors when a level ends, and hands the built event to the
 * adapter. It keeps no level state itself, so an event shows what the source reads at the moment
 * of logging.
 */
#include "services/analytics/LevelStateAnalytics.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/campaigns/CampaignService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/teams/TeamService.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

LevelStateEventBuilder& LevelStateEventBuilder::AddLevelType(const std::string& levelType) {
    // DefaultBuilder calls this only when LevelType() gave a value, so a missing campaign leaves
    // the field at its default and does not raise this exception.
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
    // Zero passes the test and is reported, so a level that ends with no hero left stays distinct
    // from one whose count is unknown.
    if (heroSurvived.has_value() && *heroSurvived >= 0) {
        _event.HeroSurvived = heroSurvived;
    }
    return *this;
}

LevelStateEventBuilder& LevelStateEventBuilder::AddCombatSpeed(std::int32_t combatSpeed) {
    _event.CombatSpeed = combatSpeed;
    return *this;
}

LevelSources LevelSources::Registered() {
    LevelSources sources;
    sources.GlobalState = Commons::ServiceLocator<GlobalStateService>::SharedService();
    sources.Campaigns = Commons::ServiceLocator<CampaignService>::SharedService();
    sources.Teams = Commons::ServiceLocator<TeamService>::SharedService();
    return sources;
}

LevelStateEventFactory::LevelStateEventFactory(LevelSources sources) : _sources(std::move(sources)) {}

std::optional<std::string> LevelStateEventFactory::LevelType() const {
    if (!_sources.GlobalState || !_sources.Campaigns) {
        return std::nullopt;
    }
    // Only a stored campaign: asking for an id the design data lacks would store an empty model under it.
    auto campaign = _sources.Campaigns->Get(_sources.GlobalState->CurrentCampaignId);
    if (!campaign || !campaign->HasBlueprint()) {
        return std::nullopt;
    }
    // A Type value without a described enumerator is named "Regular", so the text handed to
    // AddLevelType is never empty.
    return std::string(boost::describe::enum_to_string(campaign->Blueprint()->Type, "Regular"));
}

std::optional<std::string> LevelStateEventFactory::LevelId() const {
    // An empty id means no dungeon is current; it becomes none so that the event does not carry an
    // empty text as an id.
    if (!_sources.GlobalState || _sources.GlobalState->CurrentDungeonId.empty()) {
        return std::nullopt;
    }
    return _sources.GlobalState->CurrentDungeonId;
}

LevelStateEventBuilder LevelStateEventFactory::DefaultBuilder(bool autoEnabled) const {
    LevelStateEventBuilder builder;
    if (auto levelType = LevelType()) {
        builder.AddLevelType(*levelType);
    }
    builder.AddLevelId(LevelId());
    const auto* globalState = _sources.GlobalState.get();
    // Without an auto-combat model quick play stays unset, which keeps "unknown" apart from "off".
    if (globalState != nullptr && globalState->AutoCombatModel) {
        builder.AddQuickPlay(globalState->AutoCombatModel->InputMode() == PlayerInputMode::Auto);
    }
    std::string teamInfo;
    auto team = _sources.Teams ? _sources.Teams->GetPlayerTeam() : nullptr;
    if (team) {
        for (const auto& hero : ResolvedHeroes(team->Characters())) {
            // The separator goes in only once there is text before it: asset ids "a" and "b" give
            // "a;b". A hero without a blueprint between them adds an empty piece, "a;;b".
            if (!teamInfo.empty()) {
                teamInfo += ";";
            }
            teamInfo += hero->Blueprint() ? hero->Blueprint()->AssetId : std::string();
        }
    }
    // Team info is set even without a team, then as an empty text.
    builder.AddTeamInfo(std::move(teamInfo)).AddAutoToggle(autoEnabled);
    if (globalState != nullptr && globalState->CombatSpeedModel) {
        builder.AddCombatSpeed(static_cast<std::int32_t>(globalState->CombatSpeedModel->Speed()));
    }
    return builder;
}

LevelStateEvent LevelStateEventFactory::Create(bool autoEnabled, LevelStateEventOutCome outcome,
                                               std::optional<std::int32_t> heroSurvived) const {
    auto builder = DefaultBuilder(autoEnabled);
    builder.AddLevelOutCome(outcome).AddHeroSurvived(heroSurvived);
    return builder.Build();
}

LevelStateBuilderSource LevelStateEventFactory::Registered() {
    // The lambda captures no services: they are looked up at every call, so one registered or
    // replaced later is seen by the next event. The factory is a temporary, which works because
    // the returned builder holds its own event.
    return
        [](bool autoEnabled) { return LevelStateEventFactory(LevelSources::Registered()).DefaultBuilder(autoEnabled); };
}

AutoPlayToggleEvent AutoPlayToggleEventFactory::Create(const LevelSources& sources) {
    LevelStateEventFactory level(sources);
    AutoPlayToggleEvent event;
    event.LevelId = level.LevelId();
    event.LevelType = level.LevelType();
    // A plain yes or no: a missing global state or auto-combat model counts as off here, while
    // DefaultBuilder leaves its quick play unset.
    event.Value = sources.GlobalState && sources.GlobalState->AutoCombatModel &&
                  sources.GlobalState->AutoCombatModel->InputMode() == PlayerInputMode::Auto;
    return event;
}

LevelStateAnalytics::LevelStateAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter,
                                         LevelStateBuilderSource defaultBuilder)
    : _analyticsAdapter(std::move(analyticsAdapter)), _defaultBuilder(std::move(defaultBuilder)) {
    // The checks read the members because the parameters have already been moved from. Passing
    // them here lets the log methods use both without testing again.
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
    if (!_defaultBuilder) {
        throw Commons::ArgumentNullException("defaultBuilder");
    }
}

// Outcome and survivors are not added, so they keep whatever the source's builder holds.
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
