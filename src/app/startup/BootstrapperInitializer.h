// The start-up sequence: the component that takes the game from launch to its first playable scene. When it is
// created it builds the bootstrapper (the modules' Initialize pass), puts the initial loading overlay up, awaits the
// modules' start pass, marks the game as started, asks a first-time player for the terms of service until they are
// accepted, offers the tutorial's current behaviour (on a first start the intro story, which plays over the loading
// screen during the download), waits for the remote assets, runs the tutorial steps meant for the first start and
// loads the first scene.
//
// The wait for the remote assets has a limit. A sync that ends without the content, or that reports no progress for
// SyncStallSeconds, puts the connection-lost question over the loading screen; its one answer, Retry, starts the
// sync again, which keeps what has come already, unless the download has reported since the question came: then it
// is waited for again. The question comes back until a sync brings everything.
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
class UiBase;

class BootstrapperInitializer final : public Engine::Component {
public:
    static constexpr const char* TermsLocale = "en-US";
    /// Milliseconds between two refusals of the terms and the next question.
    static constexpr int TermsRetryMilliseconds = 1500;
    static constexpr const char* MainScene = "Main";
    static constexpr const char* CombatScene = "Combat";
    static constexpr const char* FtueCombatScene = "FtueCombat";
    /// Game seconds without a progress report after which a running download counts as stalled.
    static constexpr double SyncStallSeconds = 60.0;
    /// The question asked when the download failed or stalled, and its answer.
    static constexpr const char* DownloadFailedText =
        "Connection lost. The line to the harbour has gone quiet. Check your connection, then try again.";
    static constexpr const char* RetryButton = "Retry";
    static constexpr const char* RetryValue = "RetryContentDownload";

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
    /// Waits until the sync has ended or stalled; true when it ended with the content on the device.
    Commons::Task<bool> WaitForTheSync();
    /// Asks the player to try the download again until the answer is Retry.
    Commons::Task<> AskToRetryTheDownload();
    /// Whether element is the top of the UI stack.
    static bool IsOnTop(const UiBase* element);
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
    /// Game seconds since the sync last reported.
    double _secondsWithoutProgress = 0.0;
    Commons::Subscription _downloadProgress;
    bool _firstSceneRequested = false;
};

}  // namespace Zentor::Tidereach::Game
