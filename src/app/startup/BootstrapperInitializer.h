// The start-up sequence: the component that takes the game from launch to its first playable scene. When it is
// created it builds the bootstrapper (the modules' Initialize pass), puts the initial loading overlay up, awaits the
// modules' start pass, marks the game as started, asks a first-time player for the terms of service until they are
// accepted, offers the tutorial's current behaviour (on a first start the intro story, which plays over the loading
// screen during the download), waits for the remote assets, runs the tutorial steps meant for the first start and
// loads the first scene.
//
// Every step runs on the main thread. An error in any step ends the sequence there and is reported like any other
// error of a routine; the loading overlay stays on screen with the last text it was given.
#pragma once

#include "app/startup/Bootstrapper.h"
#include "app/startup/BootstrapperOverlay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game {

class FtueService;

class BootstrapperInitializer final : public Engine::Component {
public:
    static constexpr const char* TermsLocale = "en-US";
    /// Milliseconds between two refusals of the terms and the next question.
    static constexpr int TermsRetryMilliseconds = 1500;
    static constexpr const char* MainScene = "Main";
    static constexpr const char* CombatScene = "Combat";
    static constexpr const char* FtueCombatScene = "FtueCombat";

    /// createModules makes the module list; firstScene is the scene to start in instead of the sequence's choice
    /// (empty: its choice).
    BootstrapperInitializer(std::function<ModuleList()> createModules, std::string firstScene);

    /// What the sequence has reached; for the program's tests.
    bool IsFirstSceneRequested() const { return _firstSceneRequested; }

protected:
    void OnCreated() override;

private:
    Commons::Task<> RunSequence();
    Commons::Task<> InitializeTermsOfService();
    Commons::Task<bool> ShowTermsOfServices();
    bool IsFirstRun() const;
    void ShowIntroStory();
    Commons::Task<> HandleAssetsSyncing();
    Commons::Task<> LoadFirstScene();
    bool IsAtFirstStartStep() const;
    bool ShouldStartOnCombatScene() const;
    void TryLoadCombatScene();
    void TryLoadMainScene();

    std::function<ModuleList()> _createModules;
    std::string _firstSceneOverride;
    std::unique_ptr<Bootstrapper> _bootstrapper;
    Engine::Handle<BootstrapperOverlay> _overlay;
    FtueService* _ftueService = nullptr;
    bool _isAssetBundleSyncing = false;
    Commons::Subscription _downloadProgress;
    bool _firstSceneRequested = false;
};

}  // namespace Zentor::Tidereach::Game
