#include "app/startup/BootstrapperInitializer.h"

#include "backend/lantern/LanternService.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "presentation/tutorial/FtueBehaviours.h"
#include "services/tutorial/FtueService.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"
#include "shell/routines/RoutineHelper.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

BootstrapperInitializer::BootstrapperInitializer(std::function<ModuleList()> createModules, std::string firstScene)
    : _createModules(std::move(createModules)), _firstSceneOverride(std::move(firstScene)) {
    if (!_createModules) {
        throw Commons::ArgumentNullException("createModules");
    }
}

void BootstrapperInitializer::OnCreated() {
    StartRoutine(RunSequence());
}

Commons::Task<> BootstrapperInitializer::RunSequence() {
    _bootstrapper = std::make_unique<Bootstrapper>(_createModules);
    _bootstrapper->Initialize();
    auto& overlay = BootstrapperOverlay::Create(GetGameObject().GetWorld());
    _overlay = &overlay;
    overlay.Initialize();
    co_await _bootstrapper->Start();
    _bootstrapper->Cleanup();
    Bootstrapper::SetStarted();
    co_await InitializeTermsOfService();
    if (auto* live = _overlay.Get()) {
        live->StartRoutine(live->HideOverlay());
    }
    _ftueService = &Commons::ServiceLocator<FtueService>::Service();
    ShowIntroStory();
    co_await HandleAssetsSyncing();
    StartRoutine(LoadFirstScene());
}

bool BootstrapperInitializer::IsFirstRun() const {
    // A first run is one in which no tutorial step was ever completed. Steps marked done without being played (the
    // offline back-end starts past the tutorial) prove nothing: the terms are asked for, and the cloud library,
    // which remembers an acceptance, answers for itself on the starts after.
    auto* tutorial = Commons::ServiceLocator<FtueService>::TryService();
    return tutorial == nullptr || tutorial->GetModel().StepsCompleted.StepsCompleted.empty() ||
           tutorial->WereStepsSkipped();
}

Commons::Task<bool> BootstrapperInitializer::ShowTermsOfServices() {
    co_return co_await Commons::ServiceLocator<ILanternService>::Service().HandleRequiredConsents(TermsLocale);
}

Commons::Task<> BootstrapperInitializer::InitializeTermsOfService() {
    if (!IsFirstRun()) {
        co_return;
    }
    bool accepted = co_await ShowTermsOfServices();
    while (!accepted) {
        accepted = co_await ShowTermsOfServices();
        if (!accepted) {
            co_await Engine::Seconds(TermsRetryMilliseconds / 1000.0);
        }
    }
}

void BootstrapperInitializer::ShowIntroStory() {
    // The current step runs here when it names no place: on a first start, the intro story, over the loading screen
    // while the content downloads. A start into a scene of the caller's choice (a developer's room) is left alone.
    if (_firstSceneOverride.empty()) {
        _ftueService->TryExecuteBehaviour("", false);
    }
}

Commons::Task<> BootstrapperInitializer::HandleAssetsSyncing() {
    auto& downloader = Commons::ServiceLocator<IAssetsDownloader>::Service();
    // Listening before looking: an end reported in between is not missed.
    _downloadProgress = downloader.OnDownloading.Subscribe(*this, [this](double progress, double total) {
        _isAssetBundleSyncing = progress < total;
        _secondsWithoutProgress = 0.0;
    });
    _isAssetBundleSyncing = downloader.IsSyncing();
    while (!co_await WaitForTheSync()) {
        co_await AskToRetryTheDownload();
        if (_isAssetBundleSyncing && _secondsWithoutProgress < SyncStallSeconds) {
            continue;  // the download has reported since the question came: it is alive, and a new one would start over
        }
        _isAssetBundleSyncing = true;
        RoutineHelper::StartRoutine(downloader.SyncRemoteAssetsAsync(), ERoutineGroup::FILE_LOADING);
    }
    while (IsAtFirstStartStep()) {
        _ftueService->TryExecuteBehaviour("", false);
        _ftueService->GoToNextStepBehaviour();
    }
    _downloadProgress.Unsubscribe();
}

Commons::Task<bool> BootstrapperInitializer::WaitForTheSync() {
    const auto& time = GetGameObject().GetWorld().Time();
    _secondsWithoutProgress = 0.0;
    double before = time.UnscaledTime;
    while (_isAssetBundleSyncing && _secondsWithoutProgress < SyncStallSeconds) {
        co_await Engine::Seconds(0.1);
        _secondsWithoutProgress += time.UnscaledTime - before;
        before = time.UnscaledTime;
    }
    if (_isAssetBundleSyncing) {
        Log::Instance().Warning(
            fmt::format("The content download has reported nothing for {0} s: the player is asked to try again.",
                        SyncStallSeconds));
        co_return false;
    }
    if (Commons::ServiceLocator<IAssetsDownloader>::Service().LastSyncFailed()) {
        Log::Instance().Warning(
            "The content download ended without all of the content: the player is asked to try "
            "again.");
        co_return false;
    }
    co_return true;
}

Commons::Task<> BootstrapperInitializer::AskToRetryTheDownload() {
    for (;;) {
        GenericDialogAwaiter question(DownloadFailedText, RetryValue,
                                      {GenericDialogButtonFactory::Create(RetryButton, RetryValue)});
        auto answer = question.WaitForInputTask();
        // The question stays on top: a screen that opens over it (the intro story of a first start, which the
        // tutorial opens a little later) would hide it, so it is asked again above.
        while (!answer.IsCompleted() && IsOnTop(question.Dialog())) {
            co_await Engine::NextFrame();
        }
        if (!answer.IsCompleted()) {
            question.Dispose();
            continue;
        }
        if (co_await answer) {
            co_return;
        }
        // Closed without the answer (the back key): there is no other way on, so it is asked again.
        co_await Engine::Seconds(0.5);
    }
}

bool BootstrapperInitializer::IsOnTop(const UiBase* element) {
    const auto& items = Commons::ServiceLocator<UiService>::Service().Stack().Items();
    return element != nullptr && !items.empty() && items.back().Ui.Get() == element;
}

bool BootstrapperInitializer::IsAtFirstStartStep() const {
    const auto* step = _ftueService != nullptr ? _ftueService->GetCurrentStep() : nullptr;
    return step != nullptr && step->HasCondition(FtueCondition::FirstTimeInGame);
}

bool BootstrapperInitializer::ShouldStartOnCombatScene() const {
    const auto* step = _ftueService->GetCurrentStep();
    const auto* behaviour = _ftueService->GetCurrentStepBehaviour();
    if (step == nullptr || behaviour == nullptr || !_ftueService->CheckStepMeetConditions(true)) {
        return false;
    }
    bool combatLocation = std::ranges::any_of(step->ConditionList, [](const FtueStepCondition& condition) {
        return condition.Condition == FtueCondition::Location &&
               (condition.Value == CombatScene || condition.Value == FtueCombatScene);
    });
    return combatLocation && (behaviour->Type == FtueStepBehaviourType::ForceGoToCombat ||
                              behaviour->Type == FtueStepBehaviourType::ForceGoToFtueCombat);
}

Commons::Task<> BootstrapperInitializer::LoadFirstScene() {
    while (IsAtFirstStartStep()) {
        co_await Engine::Seconds(0.1);
    }
    _firstSceneRequested = true;
    if (!_firstSceneOverride.empty()) {
        Commons::ServiceLocator<ISceneService>::Service().LoadScene(_firstSceneOverride);
        co_return;
    }
    if (ShouldStartOnCombatScene()) {
        TryLoadCombatScene();
    } else {
        TryLoadMainScene();
    }
}

void BootstrapperInitializer::TryLoadCombatScene() {
    const auto& behaviour = *_ftueService->GetCurrentStepBehaviour();
    if (behaviour.Type == FtueStepBehaviourType::ForceGoToCombat) {
        // A regular battle finds its dungeon and team in the global state: the forced battle writes them, moves the
        // tutorial on and loads the battle.
        FtueForceGoToCombatBehaviour(CombatScene, true).Execute(behaviour);
        return;
    }
    // The tutorial's own battle picks the team and the dungeon from the tutorial's current behaviour once its scene
    // is up.
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(FtueCombatScene);
}

void BootstrapperInitializer::TryLoadMainScene() {
    const auto* behaviour = _ftueService->GetCurrentStepBehaviour();
    if (behaviour != nullptr && behaviour->Type == FtueStepBehaviourType::ForceGoToMain) {
        _ftueService->GoToNextStepBehaviour();
    }
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(MainScene);
}

}  // namespace Zentor::Tidereach::Game
