/*
 * Walks the player through a script of steps, each a list of conditions and a list of behaviours.
 * The model points at the current step and behaviour; FinishBehaviour moves it on, and
 * TryExecuteBehaviour checks the step's conditions, loads the tutorial scene and raises the
 * behaviour for the presenter. Completed step ids are saved at each step change, so a restart
 * resumes at the start of a step. Checking conditions can itself change the model, since a step
 * whose maximum level is passed is completed on the spot.
 */
#include "services/tutorial/FtueService.h"

#include "engine/assets/Resources.h"
#include "foundation/conversion/ValueConverter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "shell/logging/Log.h"
#include "shell/scenes/SceneService.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace FtueServiceFile {

/// A whole 32-bit number, or nothing.
std::optional<std::int32_t> ParseLevel(const std::string& text) {
    std::int32_t value = 0;
    if (!Commons::TryConvertTo<std::int32_t>(text, value)) {
        return std::nullopt;
    }
    return value;
}

// "None" also stands in for a value that has no described name.
const char* DescriptionName(FtueStepBehaviourAnalyticsDescription description) {
    return boost::describe::enum_to_string(description, "None");
}

constexpr const char* HubScene = "Main";

/// The scene a forced battle loads; null for every other kind.
const char* ForcedScene(FtueStepBehaviourType type) {
    switch (type) {
        case FtueStepBehaviourType::ForceGoToCombat:
            return "Combat";
        case FtueStepBehaviourType::ForceGoToFtueCombat:
            return "FtueCombat";
        default:
            return nullptr;
    }
}

}  // namespace FtueServiceFile

// Each function looks the scene service up when it is called, so the service may be registered
// after this runs. Without one, no scene counts as loaded, and loading and unloading do nothing.
FtueScenes FtueScenes::FromSceneService() {
    FtueScenes scenes;
    scenes.IsLoaded = [](std::string_view scene) {
        auto* service = Commons::ServiceLocator<SceneService>::TryService();
        return service != nullptr && service->CheckIfSceneIsLoaded(scene);
    };
    scenes.LoadAdditive = [](std::string_view scene) {
        if (auto* service = Commons::ServiceLocator<SceneService>::TryService()) {
            service->LoadSceneAdditive(scene);
        }
    };
    scenes.Unload = [](std::string scene) {
        if (auto* service = Commons::ServiceLocator<SceneService>::TryService()) {
            // Nobody waits for the unloading; its failure reaches the error log when the task is dropped.
            service->UnloadSceneAsync(std::move(scene));
        }
    };
    return scenes;
}

FtueService::FtueService(Dependencies dependencies)
    : _store(std::move(dependencies.Store)),
      _logStep(std::move(dependencies.LogStep)),
      _profile(std::move(dependencies.Profile)),
      _scenes(std::move(dependencies.Scenes)) {
    if (!_store) {
        throw Commons::ArgumentNullException("Store");
    }
    // A missing script becomes an empty one, so the other methods can read Steps without a null
    // check and no step is ever current.
    _model.Steps = dependencies.Steps ? std::move(dependencies.Steps) : std::make_shared<const FtueSteps>();
    _model.StepsCompleted = GetStepsCompleted();
    _model.CurrentStep = FirstStepNotCompleted();
    if (_model.CurrentStep != nullptr && !_model.CurrentStep->BehaviourList.empty()) {
        // Progress is kept per step, not per behaviour, so a step that was left halfway starts
        // again from its first behaviour.
        _model.CurrentStepBehaviour = &_model.CurrentStep->BehaviourList.front();
    }
    LogFunnelInitializedAnalyticEvent();
}

// Moves the step alone; CurrentStepBehaviour still points into the old step until
// GoToNextStepBehaviour runs.
const FtueStep* FtueService::GoToNextStep() {
    _battleStartFailed = false;
    const auto& steps = _model.Steps->Steps;
    const FtueStep* finished = _model.CurrentStep;
    std::size_t index = steps.size();
    if (finished != nullptr) {
        // The pointer difference is the step's position, which holds because CurrentStep points
        // into this same vector. In a script of five, finishing the third gives 2, and steps[3]
        // follows. Without a current step the index stays at the size, and the result is null.
        index = static_cast<std::size_t>(finished - steps.data());
    }
    _model.CurrentStep = index + 1 < steps.size() ? &steps[index + 1] : nullptr;
    if (finished != nullptr) {
        _model.StepsCompleted.StepsCompleted.push_back(finished->Id);
        try {
            _store->Save(_model.StepsCompleted);
        } catch (const std::exception& error) {
            // The tutorial goes on from memory; the next step's save writes this one too. Only a start before that
            // would play the step again.
            Log::Instance().Warning(std::string("The tutorial's progress could not be saved: ") + error.what());
        }
    }
    return _model.CurrentStep;
}

const FtueStepBehaviour* FtueService::GoToNextStepBehaviour() {
    // Moving on means the battle that failed is behind the player, or is now on.
    _battleStartFailed = false;
    // Leaving the last behaviour of a step is what completes the step and saves it.
    if (_model.CurrentStep != nullptr && !_model.CurrentStep->BehaviourList.empty() &&
        _model.CurrentStepBehaviour == &_model.CurrentStep->BehaviourList.back()) {
        GoToNextStep();
    }
    // Kept for TryExecuteBehaviour, which logs the behaviour just finished rather than the one
    // about to start.
    _model.PreviousStepBehaviour = _model.CurrentStepBehaviour;
    if (_model.CurrentStep == nullptr) {
        _model.CurrentStepBehaviour = nullptr;
        return nullptr;
    }
    const auto& behaviours = _model.CurrentStep->BehaviourList;
    // After a step change the old behaviour is in no list of the new step (-1): its first behaviour follows.
    const std::int32_t index = GetStepBehaviourIndex(_model);
    // With three behaviours, index 1 leads to 2, and -1 leads to 0. When no behaviour is current
    // the index is the list's size, so the next lies past the end and the result is null.
    const std::size_t next = index < 0 ? 0 : static_cast<std::size_t>(index) + 1;
    _model.CurrentStepBehaviour = next < behaviours.size() ? &behaviours[next] : nullptr;
    return _model.CurrentStepBehaviour;
}

void FtueService::TryExecuteBehaviour(const std::string& parameter, bool isUserInteraction) {
    const auto* previous = _model.PreviousStepBehaviour;
    // Runs before the check for a current behaviour, so the last click of the tutorial is logged
    // as well.
    if (isUserInteraction && previous != nullptr &&
        previous->FtueStepBehaviourAnalyticsDescription != FtueStepBehaviourAnalyticsDescription::None) {
        LogStep(previous->FtueStepBehaviourAnalyticsIndex,
                FtueServiceFile::DescriptionName(previous->FtueStepBehaviourAnalyticsDescription));
    }
    if (_model.CurrentStepBehaviour == nullptr) {
        return;
    }
    // Comes before the conditions: the location is waived only while the current behaviour is the
    // one that forces the battle.
    RewindLeftBattle();
    // The check may move the model on, but it then returns false, so the behaviour raised below is
    // one whose step passed.
    if (CheckStepMeetConditions(false)) {
        if (_scenes.IsLoaded && !_scenes.IsLoaded(FtueSceneName) && _scenes.LoadAdditive) {
            _scenes.LoadAdditive(FtueSceneName);
        }
        // The presenter in the tutorial scene also runs the then-current behaviour when it is made, so one raised
        // while the scene still loads is not lost.
        OnExecuteStepBehaviour.Raise(_model.CurrentStepBehaviour, parameter);
    } else if (_scenes.IsLoaded && _scenes.IsLoaded(FtueSceneName) && _scenes.Unload) {
        _scenes.Unload(FtueSceneName);
    }
}

void FtueService::FinishBehaviour(bool isUserInteraction) {
    GoToNextStepBehaviour();
    TryExecuteBehaviour("", isUserInteraction);
}

// Not a plain query: through the conditions it can complete a step whose maximum level the player
// has passed.
bool FtueService::CanRunCurrentBehaviour() {
    return _model.CurrentStepBehaviour != nullptr && CheckStepMeetConditions(false);
}

bool FtueService::CheckStepMeetConditions(bool ignoreLocation) {
    if (_model.CurrentStep == nullptr) {
        return false;
    }
    return CheckStepMeetConditions(*_model.CurrentStep, ignoreLocation);
}

bool FtueService::CheckStepMeetConditions(const FtueStep& step, bool ignoreLocation) {
    // A copy: a skipped step moves the model on while its conditions are still being walked.
    const auto conditions = step.ConditionList;
    // Decided once, before the walk. The step's location names the battle scene that its first
    // behaviour is there to load, so from the hub that condition could not hold; the other
    // conditions still count.
    const bool forcedFromTheHub = &step == _model.CurrentStep && IsBattleToForceFromTheHub();
    for (const auto& condition : conditions) {
        if ((ignoreLocation || forcedFromTheHub) && condition.Condition == FtueCondition::Location) {
            continue;
        }
        if (!Validate(condition)) {
            return false;
        }
    }
    // A step without conditions passes.
    return true;
}

const FtueStepBehaviour* FtueService::BattleForcingBehaviour(const FtueStep& step) {
    if (step.BehaviourList.empty()) {
        return nullptr;
    }
    const auto& first = step.BehaviourList.front();
    const char* scene = FtueServiceFile::ForcedScene(first.Type);
    if (scene == nullptr) {
        return nullptr;
    }
    // The location must name the very scene the behaviour loads, such as ForceGoToCombat with the
    // location "Combat". A forcing behaviour in a step set elsewhere needs no waiver and gives
    // null.
    const bool inThatScene = std::ranges::any_of(step.ConditionList, [scene](const FtueStepCondition& condition) {
        return condition.Condition == FtueCondition::Location && condition.Value == scene;
    });
    return inThatScene ? &first : nullptr;
}

bool FtueService::IsBattleLeftForTheHub() const {
    const auto* forcing = _model.CurrentStep != nullptr ? BattleForcingBehaviour(*_model.CurrentStep) : nullptr;
    if (forcing == nullptr || !_scenes.IsLoaded) {
        return false;
    }
    // Both halves are needed, as scenes load additively: with the hub and the battle loaded
    // together, the player has not left.
    return _scenes.IsLoaded(FtueServiceFile::HubScene) &&
           !_scenes.IsLoaded(FtueServiceFile::ForcedScene(forcing->Type));
}

void FtueService::ReportBattleStartFailed() {
    if (_model.CurrentStep != nullptr && BattleForcingBehaviour(*_model.CurrentStep) != nullptr) {
        // Brings the location condition back, so the battle is not forced again from the hub until
        // RetryForcedBattle, a move onward or a reset clears the flag.
        _battleStartFailed = true;
    }
}

void FtueService::RetryForcedBattle() {
    _battleStartFailed = false;
    TryExecuteBehaviour("", false);
}

bool FtueService::IsBattleToForceFromTheHub() const {
    // The dereference relies on the order of the tests: IsBattleLeftForTheHub is true only with a
    // current step.
    return !_battleStartFailed && IsBattleLeftForTheHub() &&
           _model.CurrentStepBehaviour == BattleForcingBehaviour(*_model.CurrentStep);
}

void FtueService::RewindLeftBattle() {
    if (IsBattleLeftForTheHub()) {
        // The player may have been several behaviours into the battle; going back to the first one
        // loads the scene again.
        _model.CurrentStepBehaviour = BattleForcingBehaviour(*_model.CurrentStep);
    }
}

std::int32_t FtueService::GetStepBehaviourIndex(const FtueModel& model) {
    if (model.CurrentStep == nullptr) {
        return 0;
    }
    const auto& behaviours = model.CurrentStep->BehaviourList;
    if (model.CurrentStepBehaviour == nullptr) {
        return static_cast<std::int32_t>(behaviours.size());
    }
    // Matches by address, so two behaviours with equal content stay distinct.
    for (std::size_t index = 0; index < behaviours.size(); ++index) {
        if (&behaviours[index] == model.CurrentStepBehaviour) {
            return static_cast<std::int32_t>(index);
        }
    }
    return -1;
}

// Sets back the state without raising anything; the first behaviour runs at the next
// TryExecuteBehaviour.
void FtueService::ResetFtue() {
    _battleStartFailed = false;
    _store->Erase();
    _model.StepsCompleted = FtueStepsCompleted{};
    const auto& steps = _model.Steps->Steps;
    _model.CurrentStep = steps.empty() ? nullptr : &steps.front();
    _model.CurrentStepBehaviour = nullptr;
    if (_model.CurrentStep != nullptr && !_model.CurrentStep->BehaviourList.empty()) {
        _model.CurrentStepBehaviour = &_model.CurrentStep->BehaviourList.front();
    }
}

void FtueService::CompleteAllSteps() {
    _battleStartFailed = false;
    // Rebuilt from the script rather than added to, so no id is listed twice.
    _model.StepsCompleted = FtueStepsCompleted{};
    for (const auto& step : _model.Steps->Steps) {
        _model.StepsCompleted.StepsCompleted.push_back(step.Id);
    }
    _model.CurrentStep = nullptr;
    _model.CurrentStepBehaviour = nullptr;
    _model.PreviousStepBehaviour = nullptr;
    // The model first: a write that fails still leaves this run past the tutorial.
    _store->Save(_model.StepsCompleted);
}

void FtueService::LogFunnelInitializedAnalyticEvent() {
    // Judged by completed steps, so a player who quits during the first step logs this again at
    // the next start.
    if (_model.StepsCompleted.StepsCompleted.empty()) {
        LogStep(1, FtueServiceFile::DescriptionName(FtueStepBehaviourAnalyticsDescription::FunnelInitialized));
    }
}

std::shared_ptr<const FtueSteps> FtueService::GetStepsFromFile() {
    auto steps = Engine::Resources::Load<FtueSteps>(FtueSteps::ResourcePath);
    if (!steps) {
        // Null is still returned; the constructor turns it into an empty script.
        Log::Instance().Warning("The built-in resources hold no tutorial script at " +
                                std::string(FtueSteps::ResourcePath) + "; the tutorial is skipped.");
    }
    return steps;
}

bool FtueService::Validate(const FtueStepCondition& condition) {
    const std::int32_t level = GetPlayerProfileLevel();
    switch (condition.Condition) {
        case FtueCondition::Location:
            return ValidateLocation(condition.Value);
        case FtueCondition::MinLevel: {
            auto minimum = FtueServiceFile::ParseLevel(condition.Value);
            // The bound is inclusive: "5" fails at level 4 and passes at 5. Text that is no number
            // fails the condition.
            return minimum && level >= *minimum;
        }
        case FtueCondition::MaxLevel:
            return ValidateMaxLevel(condition.Value, level);
        case FtueCondition::FirstTimeInGame:
            // Holds until the first step is completed, not just during the first run.
            return _model.StepsCompleted.StepsCompleted.empty();
    }
    return false;
}

bool FtueService::ValidateLocation(const std::string& value) const {
    Locations location = Locations::Main;
    if (!Commons::TryConvertTo<Locations>(value, location)) {
        return false;
    }
    // The condition's text is converted to a Locations value, whose enumerator name is then used
    // as the scene name, so the two must match.
    const char* scene = boost::describe::enum_to_string(location, nullptr);
    return scene != nullptr && _scenes.IsLoaded && _scenes.IsLoaded(scene);
}

bool FtueService::ValidateMaxLevel(const std::string& value, std::int32_t level) {
    auto maximum = FtueServiceFile::ParseLevel(value);
    if (!maximum) {
        return false;
    }
    // Inclusive as well: with "3", level 3 passes and level 4 skips the step. A missing profile
    // counts as level 0.
    if (*maximum >= level) {
        return true;
    }
    // Past the step's levels: it counts as done without running.
    GoToNextStep();
    // The current behaviour still belongs to the skipped step, so this lands on the new step's
    // first one.
    GoToNextStepBehaviour();
    return false;
}

std::int32_t FtueService::GetPlayerProfileLevel() const {
    auto profile = _profile ? _profile() : std::nullopt;
    return profile ? profile->Level : 0;
}

const FtueStep* FtueService::FirstStepNotCompleted() const {
    for (const auto& step : _model.Steps->Steps) {
        // Matched by id in script order, so a step added to the script ahead of completed ones is
        // the one played next.
        if (!IsCompleted(step.Id)) {
            return &step;
        }
    }
    return nullptr;
}

bool FtueService::IsCompleted(const std::string& stepId) const {
    const auto& completed = _model.StepsCompleted.StepsCompleted;
    return std::find(completed.begin(), completed.end(), stepId) != completed.end();
}

void FtueService::LogStep(std::int32_t id, const std::string& details) const {
    // Without a logger, events are dropped.
    if (_logStep) {
        _logStep(id, details);
    }
}

}  // namespace Zentor::Tidereach::Game
