// The player's place in the tutorial: which step and which behaviour is current, and which steps are done.
//
// The service carries no behaviour out itself. Asked to run the current behaviour, it checks the step's conditions,
// makes sure the additive tutorial scene is loaded and raises OnExecuteStepBehaviour; the tutorial's presenter and
// combat scene listen and act. Every behaviour that finishes calls GoToNextStepBehaviour and then TryExecuteBehaviour,
// so the script runs as a chain of advancing and trying. Completed steps are saved at once; a restarted game resumes
// at the first step not yet done, at its first behaviour.
//
// Everything here runs on the main thread.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "foundation/data/repositories/Repository.h"
#include "foundation/events/Event.h"
#include "services/tutorial/FtueProgressStore.h"
#include "services/tutorial/FtueStep.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

/// The run state. Steps are shared with the script; the pointers point into it.
struct FtueModel {
    std::shared_ptr<const FtueSteps> Steps;
    /// Also what is saved.
    FtueStepsCompleted StepsCompleted;
    /// Null once the tutorial is over.
    const FtueStep* CurrentStep = nullptr;
    /// The behaviour to run next; null once the tutorial is over.
    const FtueStepBehaviour* CurrentStepBehaviour = nullptr;
    /// The behaviour that was current before the last advance.
    const FtueStepBehaviour* PreviousStepBehaviour = nullptr;
};

/// What the tutorial needs of the scenes: the scene service in the game, a stand-in in tests.
struct FtueScenes {
    std::function<bool(std::string_view scene)> IsLoaded;
    std::function<void(std::string_view scene)> LoadAdditive;
    std::function<void(std::string scene)> Unload;

    /// Through the scene service of the service locator, found at each call; without one nothing is loaded.
    static FtueScenes FromSceneService();
};

/// Sends one tutorial-step analytics event: the behaviour's analytics index and its details text.
using FtueStepLogger = std::function<void(std::int32_t id, const std::string& details)>;
/// The profile whose level the level conditions read; none (level 0) before it has loaded.
using FtueProfileSource = std::function<std::optional<PlayerProfile>()>;

class FtueService {
public:
    static constexpr const char* FtueSceneName = "Ftue";

    struct Dependencies {
        std::shared_ptr<FtueProgressStore> Store;
        /// The script; null or empty means no tutorial.
        std::shared_ptr<const FtueSteps> Steps;
        FtueStepLogger LogStep;
        FtueProfileSource Profile;
        FtueScenes Scenes;
    };

    /// Reads the progress, places the model at the first step not yet done and logs the funnel start on a first run.
    explicit FtueService(Dependencies dependencies);
    FtueService(const FtueService&) = delete;
    FtueService& operator=(const FtueService&) = delete;

    /// (behaviour, parameter): run this behaviour. The parameter is empty, or the chosen ability's id as text.
    Commons::Event<const FtueStepBehaviour*, std::string> OnExecuteStepBehaviour;

    FtueModel& GetModel() { return _model; }
    const FtueStep* GetCurrentStep() const { return _model.CurrentStep; }
    const FtueStepBehaviour* GetCurrentStepBehaviour() const { return _model.CurrentStepBehaviour; }

    /// Completes the current step (saving it) and moves to the next step by position; the behaviour stays.
    const FtueStep* GoToNextStep();
    /// One behaviour on, completing the step when its last behaviour is left.
    const FtueStepBehaviour* GoToNextStepBehaviour();
    /// Offers the current behaviour to its performers when its step's conditions hold; unloads the tutorial scene
    /// when they don't. A tap (isUserInteraction) first reports the behaviour it has just finished.
    void TryExecuteBehaviour(const std::string& parameter, bool isUserInteraction);
    /// What every behaviour does when it is done: one behaviour on, then the new current one is offered. Only the
    /// player's taps (and the forced close of a text dialog) count as a user interaction.
    void FinishBehaviour(bool isUserInteraction);
    /// Whether there is a current behaviour and its step's conditions hold now (which may skip a step past its
    /// maximum level). A performer that comes up late asks this before running the current behaviour.
    bool CanRunCurrentBehaviour();
    /// The current step's conditions, in order, stopping at the first that fails. A step past its maximum level is
    /// skipped as completed, and the answer is then false.
    bool CheckStepMeetConditions(bool ignoreLocation);
    bool CheckStepMeetConditions(const FtueStep& step, bool ignoreLocation);
    /// The first behaviour of a battle step: the forced battle into the very scene the step's place names; null for
    /// any other step.
    static const FtueStepBehaviour* BattleForcingBehaviour(const FtueStep& step);
    /// The current behaviour's place in the current step; the count when there is none, -1 when it belongs to another
    /// step.
    static std::int32_t GetStepBehaviourIndex(const FtueModel& model);
    /// A battle scene could not start its battle (the backend refused it, and the player gave up asking again). When
    /// the current step is a battle step, the hub then no longer forces that battle by itself, which would only fail
    /// again: the battle waits for RetryForcedBattle (or for a start-up, or for the step to move on).
    void ReportBattleStartFailed();
    /// Whether the current step's battle failed to start and waits for the player to try again.
    bool IsForcedBattleHeldBack() const { return _battleStartFailed; }
    /// Lets a held-back battle be forced again and offers the current behaviour.
    void RetryForcedBattle();
    /// Forgets all progress and starts again at the first step.
    void ResetFtue();
    /// Whether progress was stored but neither copy of it reads (see FtueProgressStore::IsLost).
    bool IsProgressLost() const { return _store->IsLost(); }
    /// Counts every step as done and stores that (IOException when it can't be written; the steps count as done
    /// for this run all the same): for a player whose progress was lost while their account shows they are past
    /// the tutorial.
    void CompleteAllSteps();
    /// The stored progress; an empty record when there is none or it can't be read.
    FtueStepsCompleted GetStepsCompleted() const { return _store->Load(); }
    /// Whether the stored steps were skipped rather than played (a game started past the tutorial).
    bool WereStepsSkipped() const { return _store->WasSkipped(); }
    void LogFunnelInitializedAnalyticEvent();
    /// Sends one tutorial-step analytics event through the service's logger (nothing without one).
    void LogStep(std::int32_t id, const std::string& details) const;

    /// The built-in script, or none (with a warning) when the program ships without one.
    static std::shared_ptr<const FtueSteps> GetStepsFromFile();

private:
    /// Whether the current step is a battle step while the hub shows and its battle does not: the player left the
    /// battle, or lost it.
    bool IsBattleLeftForTheHub() const;
    /// The same, with the step back at its forced battle, which then runs from the hub.
    bool IsBattleToForceFromTheHub() const;
    /// A battle step left before its end starts again at its forced battle, so that the tutorial never waits on the
    /// hub for a battle that is over.
    void RewindLeftBattle();
    bool Validate(const FtueStepCondition& condition);
    bool ValidateLocation(const std::string& value) const;
    bool ValidateMaxLevel(const std::string& value, std::int32_t level);
    std::int32_t GetPlayerProfileLevel() const;
    const FtueStep* FirstStepNotCompleted() const;
    bool IsCompleted(const std::string& stepId) const;

    std::shared_ptr<FtueProgressStore> _store;
    FtueStepLogger _logStep;
    FtueProfileSource _profile;
    FtueScenes _scenes;
    FtueModel _model;
    bool _battleStartFailed = false;
};

}  // namespace Zentor::Tidereach::Game
