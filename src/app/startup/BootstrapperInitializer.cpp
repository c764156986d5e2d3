#include "app/startup/BootstrapperInitializer.h"

#include "backend/lantern/LanternService.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/scenes/SceneService.h"

#include <chrono>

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
    ShowIntroStory();
    co_await HandleAssetsSyncing();
    StartRoutine(LoadFirstScene());
}

bool BootstrapperInitializer::IsFirstRun() const {
    // A first run is one in which no tutorial step was ever completed. Until the tutorial's progress exists every
    // run counts as one; the cloud library answers at once, without asking, when the terms were accepted before.
    return true;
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
    // The tutorial's current step behaviour runs here (the intro story on a first start) once the tutorial exists.
}

Commons::Task<> BootstrapperInitializer::HandleAssetsSyncing() {
    // The asset sync's progress clears the flag once the assets module reports here; until then nothing syncs.
    _isAssetBundleSyncing = false;
    while (_isAssetBundleSyncing) {
        co_await Engine::Seconds(0.1);
    }
}

bool BootstrapperInitializer::IsAtFirstStartStep() const {
    // True while the tutorial's current step holds a first-time-in-game condition; there are none without it.
    return false;
}

Commons::Task<> BootstrapperInitializer::LoadFirstScene() {
    while (IsAtFirstStartStep()) {
        co_await Engine::Seconds(0.1);
    }
    _firstSceneRequested = true;
    auto& scenes = Commons::ServiceLocator<ISceneService>::Service();
    if (!_firstSceneOverride.empty()) {
        scenes.LoadScene(_firstSceneOverride);
        co_return;
    }
    TryLoadMainScene();
}

void BootstrapperInitializer::TryLoadMainScene() {
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(MainScene);
}

}  // namespace Zentor::Tidereach::Game
