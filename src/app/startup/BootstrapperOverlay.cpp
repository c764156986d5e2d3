#include "app/startup/BootstrapperOverlay.h"

#include "engine/core/World.h"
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
    auto& uiService = Commons::ServiceLocator<UiService>::Service();
    auto* screen = dynamic_cast<Game::InitialLoadingScreen*>(&uiService.Create(UiId::InitialLoadingOverlay));
    if (screen == nullptr) {
        throw Commons::InvalidCastException("The initial loading overlay's template has no InitialLoadingScreen.");
    }
    _initialLoadingScreen = screen;
    _subscriptionToken =
        hub.Subscribe<BootCompletedEvent>(*this, [this](const BootCompletedEvent& message) { OnGameBooted(message); });
}

Commons::Task<> BootstrapperOverlay::HideOverlay() {
    // The remote-asset sync reports here once the assets module exists; until then nothing is being synced.
    _isSyncing->store(false, std::memory_order_release);
    co_await TaskHelper::WaitUntil([syncing = _isSyncing] { return !syncing->load(std::memory_order_acquire); }, {}, 0);
    StartAudio();
}

void BootstrapperOverlay::OnGameBooted(const BootCompletedEvent& /*message*/) {
    _subscriptionToken.Dispose();
    StartRoutine(HideOverlay());
}

void BootstrapperOverlay::StartAudio() {
    // The downloadable bank is loaded through the assets' audio path provider, which knows where the sync put it;
    // without the assets module there is no downloaded bank to load.
}

}  // namespace Zentor::Tidereach::Game
