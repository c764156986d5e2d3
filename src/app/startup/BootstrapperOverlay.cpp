/*
 * Puts the initial loading screen up and moves the sync's progress reports to it, then loads the
 * sound bank. Create makes the component and Initialize must follow it, because the later methods
 * use the downloader and audio loader without a null check. HideOverlay can be started by
 * OnGameBooted or by another component, and it waits on a shared flag that OnDownloading keeps up
 * to date.
 */
#include "app/startup/BootstrapperOverlay.h"

#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/routines/TaskHelper.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

BootstrapperOverlay& BootstrapperOverlay::Create(Engine::World& world) {
    auto& object = world.CreateObject("BootstrapperOverlay");
    object.MarkPersistent();
    return object.AddComponent<BootstrapperOverlay>();
}

void BootstrapperOverlay::Initialize() {
    auto& hub = Commons::ServiceLocator<IMessengerService>::Service();
    _assetsDownloader = Commons::ServiceLocator<IAssetsDownloader>::SharedService();
    if (!_assetsDownloader) {
        throw Commons::InvalidOperationException("No asset sync is registered: the assets module comes first.");
    }
    auto& uiService = Commons::ServiceLocator<UiService>::Service();
    auto* screen = dynamic_cast<Game::InitialLoadingScreen*>(&uiService.Create(UiId::InitialLoadingOverlay));
    if (screen == nullptr) {
        throw Commons::InvalidCastException("The initial loading overlay's template has no InitialLoadingScreen.");
    }
    // A handle, not a pointer: the screen can close before the sync ends, and OnDownloading then
    // finds null and skips it.
    _initialLoadingScreen = screen;
    _audioLoader = std::make_unique<AudioLoader>(Commons::ServiceLocator<IAudioPathProvider>::Service());
    // Subscribed last, so that the handler cannot start HideOverlay before its downloader and
    // audio loader are set.
    _subscriptionToken =
        hub.Subscribe<BootCompletedEvent>(*this, [this](const BootCompletedEvent& message) { OnGameBooted(message); });
}

Commons::Task<> BootstrapperOverlay::HideOverlay() {
    // Dropping the earlier subscription first keeps one progress listener when this wait is
    // started again.
    _progressSubscription.Unsubscribe();
    _progressSubscription = _assetsDownloader->OnDownloading.Subscribe(
        *this, [this](double progress, double total) { OnDownloading(progress, total); });
    // A sync that ended without the content is tried again (the start-up asks the player): the bank comes with the
    // one that brings it.
    _isSyncing->store(_assetsDownloader->IsSyncing() || _assetsDownloader->LastSyncFailed(), std::memory_order_release);
    // The lambda captures the flag's shared pointer and not this; its acquire load pairs with the
    // release stores.
    co_await TaskHelper::WaitUntil([syncing = _isSyncing] { return !syncing->load(std::memory_order_acquire); }, {}, 0);
    _progressSubscription.Unsubscribe();
    StartAudio();
}

void BootstrapperOverlay::OnDownloading(double progress, double total) {
    if (auto* screen = _initialLoadingScreen.Get()) {
        screen->OnUpdateLoading(progress, total);
    }
    // A report of 30 out of 100 keeps the wait going; 100 out of 100 ends it, unless the sync is
    // marked as failed.
    _isSyncing->store(progress < total || _assetsDownloader->LastSyncFailed(), std::memory_order_release);
}

void BootstrapperOverlay::OnGameBooted(const BootCompletedEvent& /*message*/) {
    // The boot event is needed once, so the subscription goes before the wait starts.
    _subscriptionToken.Dispose();
    StartRoutine(HideOverlay());
}

void BootstrapperOverlay::StartAudio() {
    // The assets' audio path provider knows where the sync put the bank and hands its folder to the sound engine.
    _audioLoader->AddBasePath(std::string(DLC_SOUND_BANK_FILE));
    _audioLoader->Load(std::string(DLC_SOUND_BANK_FILE));
}

}  // namespace Zentor::Tidereach::Game
