// The end of a battle: the combat clock back to normal speed, the rooms hidden, the victory screen with its stars and
// the validated rewards or the defeat screen, the level's outcome logged, and the screen allowed to sleep again. The
// stars are the engine's rating at the moment the battle ended; a defeat has none.
#pragma once

#include "battle/engine/CombatManager.h"
#include "combat/directors/ICombatDirector.h"
#include "foundation/events/Event.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Zentor::Tidereach::Game {

class FtueService;
class QualitySettingsService;
class UiBase;
class UiService;

/// What the victory screen offers the end of a battle; the screen implements it.
class IVictoryScreen {
public:
    virtual ~IVictoryScreen() = default;
    /// rewards: none when the validation was given up.
    virtual void PlayAnimation(int stars, const std::optional<std::vector<ResourceQuantity>>& rewards) = 0;

protected:
    IVictoryScreen() = default;
    IVictoryScreen(const IVictoryScreen&) = default;
    IVictoryScreen& operator=(const IVictoryScreen&) = default;
};

/// Passes every call on and remembers whether a level's outcome was logged: a level has one outcome, the first
/// logged, so that leaving the battle afterwards is not logged as a forfeit as well.
class LevelOutcomeRecorder final : public ILevelStateAnalytics {
public:
    /// inner may be null: nothing is sent then.
    explicit LevelOutcomeRecorder(ILevelStateAnalytics* inner) : _inner(inner) {}

    void LogLevelStarted(bool autoEnabled) override;
    void LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                          std::optional<std::int32_t> heroSurvived) override;
    bool OutcomeLogged() const { return _outcome.has_value(); }
    const std::optional<LevelStateEventOutCome>& Outcome() const { return _outcome; }

private:
    ILevelStateAnalytics* _inner;
    std::optional<LevelStateEventOutCome> _outcome;
};

/// The services the end of a battle reaches; each may be null, and its step is skipped then.
struct CombatEndServices {
    UiService* Ui = nullptr;
    std::shared_ptr<GlobalStateService> GlobalState;
    QualitySettingsService* QualitySettings = nullptr;
    FtueService* Tutorial = nullptr;
    ILevelStateAnalytics* LevelAnalytics = nullptr;
    /// Hides every room of the battle.
    std::function<void()> HideEnvironment;
    /// Hides the battle's own screen (strip, bars, controls) under the end screen.
    std::function<void()> HideCombatScreen;
    /// Makes the battle's scene the one that new objects (the end screen's) are made in.
    std::function<void()> ActivateBattleScene;
    /// True once the player has chosen to leave: no end screen comes up under the way back to the hub.
    std::function<bool()> IsLeaving;
};

class CombatEndedDirector final : public ICombatDirector {
public:
    static constexpr double NormalTimescale = 1.0;

    CombatEndedDirector(CombatEndServices services, std::optional<int> combatRating);

    /// Ends once the end screen is up; it does not wait for the screen to close.
    Commons::Task<> ExecuteAsync() override;
    void Terminate() override {}

    const std::optional<int>& Rating() const { return _combatRating; }

private:
    void NormalizeCombatSpeed() const;
    void ShowEndScreen() const;
    void ShowVictory(int stars) const;
    void ShowDefeat() const;
    /// The screen of that id, or null (with a warning) while the game has no such screen.
    UiBase* TryShow(UiId id) const;
    void LogAnalyticsTutorialFunnelFirstLevelFinished() const;

    CombatEndServices _services;
    std::optional<int> _combatRating;
};

/// Hears the end of a battle, won (CombatCompleted) or lost (PlayerTeamDead), and rates it there.
class CombatEndedDirectorFactory final : public CombatDirectorFactoryBase {
public:
    CombatEndedDirectorFactory(CombatManager& combatManager, CombatEndServices services);
    ~CombatEndedDirectorFactory() override;

    /// None when the player's team is all dead; otherwise three stars less one per fallen hero, at least one.
    static std::optional<int> DetermineCombatRating(const CombatState& state);
    std::unique_ptr<CombatEndedDirector> Create(std::optional<int> rating) const;
    void Terminate() override;

private:
    CombatEndServices _services;
    Commons::Subscription _combatCompleted;
    Commons::Subscription _playerTeamDead;
};

}  // namespace Zentor::Tidereach::Game
