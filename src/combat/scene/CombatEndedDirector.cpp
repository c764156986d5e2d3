/*
 * Turns the end of a battle into a queued director. The factory hears both endings with one
 * handler, rates the state inside the event and publishes a director that carries the rating and a
 * copy of the services. When the queue plays it, the director resets the clock, clears the view
 * and shows the end screen, where a present rating means victory and an absent one defeat. The
 * recorder stands in front of the level analytics and lets a single outcome through.
 */
#include "combat/scene/CombatEndedDirector.h"

#include "battle/state/CombatStateFactory.h"
#include "battle/state/StateQueries.h"
#include "presentation/clocks/ClockRegistry.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/ui/UiService.h"

#include <boost/describe/enum_to_string.hpp>

#include <exception>
#include <string>
#include <utility>

namespace Zentor::Tidereach::Game {

void LevelOutcomeRecorder::LogLevelStarted(bool autoEnabled) {
    if (_inner) {
        _inner->LogLevelStarted(autoEnabled);
    }
}

void LevelOutcomeRecorder::LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                                            std::optional<std::int32_t> heroSurvived) {
    // The first outcome wins: after a Win, a later Lose returns here and never reaches the inner
    // analytics. The outcome is recorded even when there is no inner one.
    if (_outcome) {
        return;
    }
    _outcome = outcome;
    if (_inner) {
        _inner->LogLevelFinished(autoEnabled, outcome, heroSurvived);
    }
}

CombatEndedDirector::CombatEndedDirector(CombatEndServices services, std::optional<int> combatRating)
    : _services(std::move(services)), _combatRating(combatRating) {}

Commons::Task<> CombatEndedDirector::ExecuteAsync() {
    // Comes before the leaving check, so the clock is back at normal speed even when no end screen
    // follows.
    NormalizeCombatSpeed();
    if (_services.IsLeaving && _services.IsLeaving()) {
        return Commons::CompletedTask();
    }
    if (_services.HideEnvironment) {
        _services.HideEnvironment();
    }
    if (_services.HideCombatScreen) {
        _services.HideCombatScreen();
    }
    // Must precede ShowEndScreen, which creates the screen's objects in whichever scene is active.
    if (_services.ActivateBattleScene) {
        _services.ActivateBattleScene();
    }
    ShowEndScreen();
    if (_services.QualitySettings) {
        _services.QualitySettings->EnableSleepTimeout();
    }
    return Commons::CompletedTask();
}

void CombatEndedDirector::NormalizeCombatSpeed() const {
    // Only the clock: the player's speed choice stays for the next battle.
    if (auto* clock = ClockRegistry::TryGetCombatClock()) {
        clock->Scale = NormalTimescale;
    }
}

void CombatEndedDirector::ShowEndScreen() const {
    if (_combatRating) {
        ShowVictory(*_combatRating);
    } else {
        ShowDefeat();
    }
    LogAnalyticsTutorialFunnelFirstLevelFinished();
}

void CombatEndedDirector::ShowVictory(int stars) const {
    std::optional<std::vector<ResourceQuantity>> rewards;
    std::int32_t survivors = 0;
    if (_services.GlobalState) {
        rewards = _services.GlobalState->CurrentDungeonRewards;
        // Empty entries and the dead count as zero: four entries with one null and one dead give 2
        // survivors. Without a global state the count stays 0 and the rewards stay none.
        for (const auto& combatant : _services.GlobalState->PlayerCombatants) {
            survivors += combatant && IsAlive(*combatant) ? 1 : 0;
        }
    }
    // The cast gives null both for a screen that could not be shown and for one that is no
    // IVictoryScreen; the animation is skipped then, and the win is logged all the same.
    if (auto* screen = dynamic_cast<IVictoryScreen*>(TryShow(UiId::VictoryScreen))) {
        screen->PlayAnimation(stars, rewards);
    }
    if (_services.LevelAnalytics) {
        _services.LevelAnalytics->LogLevelFinished(false, LevelStateEventOutCome::Win, survivors);
    }
}

void CombatEndedDirector::ShowDefeat() const {
    TryShow(UiId::DefeatScreen);
    if (_services.LevelAnalytics) {
        _services.LevelAnalytics->LogLevelFinished(false, LevelStateEventOutCome::Lose, 0);
    }
}

UiBase* CombatEndedDirector::TryShow(UiId id) const {
    if (!_services.Ui) {
        return nullptr;
    }
    // Only the missing-screen exception is absorbed here; a different failure passes on to whoever
    // awaits the director.
    try {
        return &_services.Ui->CreateAndShow(id);
    } catch (const Commons::KeyNotFoundException&) {
        // The battle is over and the player would be left with no way out of it: a fault of the game's data, said
        // loudly, while the outcome is still logged.
        Log::Instance().Error(std::string("The battle ended, and the game has no ") +
                                  boost::describe::enum_to_string(id, "unknown") + " to show: ",
                              std::current_exception());
        return nullptr;
    }
}

void CombatEndedDirector::LogAnalyticsTutorialFunnelFirstLevelFinished() const {
    if (!_services.Tutorial) {
        return;
    }
    // Runs after victory and defeat alike, but acts only while the tutorial's current step waits
    // for a finished dungeon.
    const auto* behaviour = _services.Tutorial->GetCurrentStepBehaviour();
    if (behaviour && behaviour->Type == FtueStepBehaviourType::PlayerFinishDungeon) {
        _services.Tutorial->TryExecuteBehaviour("", false);
    }
}

CombatEndedDirectorFactory::CombatEndedDirectorFactory(CombatManager& combatManager, CombatEndServices services)
    : _services(std::move(services)) {
    // The rating is taken here and not when the director plays, since the directors queued before
    // it play first. The handler holds this, so both subscriptions must end before the factory
    // does.
    auto onEnd = [this](CombatManager& /*manager*/, const CombatEventArgs& args) {
        Publish(Create(DetermineCombatRating(*args.Combat)));
    };
    _combatCompleted = combatManager.CombatCompleted.Subscribe(onEnd);
    _playerTeamDead = combatManager.PlayerTeamDead.Subscribe(onEnd);
}

CombatEndedDirectorFactory::~CombatEndedDirectorFactory() {
    _combatCompleted.Unsubscribe();
    _playerTeamDead.Unsubscribe();
}

// No value is what later selects the defeat screen, so the dead team is ruled out before the
// engine's rating is asked for.
std::optional<int> CombatEndedDirectorFactory::DetermineCombatRating(const CombatState& state) {
    if (state.Players->AllDead()) {
        return std::nullopt;
    }
    return EvaluateRating(state);
}

std::unique_ptr<CombatEndedDirector> CombatEndedDirectorFactory::Create(std::optional<int> rating) const {
    return std::make_unique<CombatEndedDirector>(_services, rating);
}

void CombatEndedDirectorFactory::Terminate() {
    // Both subscriptions go first, so that no ending is published into a base that has already
    // been terminated.
    _combatCompleted.Unsubscribe();
    _playerTeamDead.Unsubscribe();
    CombatDirectorFactoryBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
