// The start-up's side of the initial loading overlay: it puts the overlay up while the modules start, forwards the
// remote-asset sync's progress to it, and loads the downloadable sound bank once a sync has ended with the content
// on the device (a sync that ends without it is tried again when the player says so). The overlay closes itself
// (the main scene tells it to); this controller never closes it.
//
// It lives on a persistent object of its own, so that its asset wait, which nobody awaits, outlives the first scene
// and ends with the game (or with the object, once it has loaded the bank).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "screens/loading/InitialLoadingScreen.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiMessages.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

class BootstrapperOverlay final : public Engine::Component {
public:
    static constexpr std::string_view DLC_SOUND_BANK_FILE = "DLCSoundBank";

    /// A new controller on a persistent object named "BootstrapperOverlay".
    static BootstrapperOverlay& Create(Engine::World& world);

    /// Takes the asset sync and the sound-bank loader from the service locator, puts the initial loading overlay on
    /// the UI stack (no show transition) and listens for BootCompletedEvent.
    void Initialize();
    /// Waits for an asset sync that ends with the content on the device, forwarding the progress, then loads the
    /// downloadable sound bank. Started, not awaited.
    Commons::Task<> HideOverlay();
    /// The overlay decides itself when it closes.
    void CloseInitialLoading() {}
    void OnGameBooted(const BootCompletedEvent& message);
    void StartAudio();

    /// The initial loading overlay, while it exists.
    Game::InitialLoadingScreen* InitialLoadingScreen() const { return _initialLoadingScreen.Get(); }

private:
    void OnDownloading(double progress, double total);

    Engine::Handle<Game::InitialLoadingScreen> _initialLoadingScreen;
    std::shared_ptr<IAssetsDownloader> _assetsDownloader;
    std::unique_ptr<AudioLoader> _audioLoader;
    MessageSubscriptionToken _subscriptionToken;
    Commons::Subscription _progressSubscription;
    /// Written by the sync's progress reports, read by the wait from a worker; shared, so that a wait still
    /// polling when the controller goes reads nothing freed.
    std::shared_ptr<std::atomic<bool>> _isSyncing = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Zentor::Tidereach::Game
