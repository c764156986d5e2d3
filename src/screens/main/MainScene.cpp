/*
 * Carries one visit of the hub from its start to its end. InitializeScene connects the services,
 * fills the UI factories and pools, builds the main screen, and only then removes the loading
 * overlay and turns to the player's progress and the tutorial. Neither question to the player
 * holds up that sequence: the battle retry runs as a routine of its own, and the quit question is
 * driven by button messages. Terminate takes back the pools and the message subscription.
 */
#include "screens/main/MainScene.h"

#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/events/EventCampaignSelectView.h"
#include "screens/hero/HeroScreen.h"
#include "screens/levelselect/LevelSelectStateFactories.h"
#include "screens/main/MainSceneListItemPoolInitializer.h"
#include "screens/shop/ShopStateFactories.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/routines/TaskExtensions.h"
#include "shell/ui/UiService.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

void MainScene::Describe(Engine::Fields<MainScene>& fields) {
    fields.Add("_mainSceneListItemPoolInitializer", &MainScene::_mainSceneListItemPoolInitializer)
        .Add("_cameraObject", &MainScene::_cameraObject);
}

Commons::Task<> MainScene::InitializeScene(std::shared_ptr<MainSceneContext> /*context*/) {
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    _messengerService->Subscribe<ButtonEventMessage>(
        *this, [this](const ButtonEventMessage& message) { QuitGameListener(message); });
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    // The factories, and the pools below, are in place before the main screen is created, because
    // the screens that its buttons open depend on them.
    RegisterLevelSelectStateFactories(*_uiService);
    RegisterHeroScreenStateFactories(*_uiService);
    RegisterShopStateFactories(*_uiService);
    RegisterEventStateFactories(*_uiService);
    // The screen neither dims nor sleeps while the hub is being built.
    auto* quality = Commons::ServiceLocator<QualitySettingsService>::TryService();
    if (quality) {
        quality->DisableSleepTimeout();
    }
    if (auto* pools = _mainSceneListItemPoolInitializer.Get()) {
        pools->Initialize();
    }
    // The initial overlay is looked for first: its name holds "LoadingOverlay" as well.
    const bool initialOverlayFound = _uiService->GetById("InitialLoadingOverlay") != nullptr;
    auto& mainScreen = _uiService->Create(UiId::MainScreen);
    // The hub is the foot of the stack. A screen still open from the way here (one that a battle's way back kept as
    // the current element) stays open over it, and the back key closes it, instead of lying out of reach below.
    _uiService->MoveToBottom(mainScreen);
    mainScreen.Show();
    if (auto* camera = _cameraObject.Get()) {
        camera->SetActive(false);
    }
    CloseLoadingOverlay(initialOverlayFound);
    if (quality) {
        quality->EnableSleepTimeout();
    }
    // Awaited so that a level-up dialog that is due is created before the tutorial takes its step.
    // The wait covers the check and the call to Show, not the time the dialog stays open.
    co_await CheckPlayerProgress();
    if (auto* tutorial = Commons::ServiceLocator<FtueService>::TryService()) {
        tutorial->TryExecuteBehaviour("", false);
        if (tutorial->IsForcedBattleHeldBack()) {
            // Started apart, so that InitializeScene can finish while the question still waits for
            // its answer.
            StartRoutine(OfferTheFailedBattleAgain());
        }
    }
}

Commons::Task<> TutorialBattleRetryDialogHandler::ShowAsync(std::function<void()> expectedButtonPressed,
                                                            std::function<void()> unexpectedButtonPressed) {
    std::vector<GenericDialogButton> buttons{GenericDialogButtonFactory::Create(Button, Value),
                                             GenericDialogButtonFactory::Create(LaterButton, LaterValue)};
    GenericDialogAwaiter awaiter(Text, Value, buttons);
    bool retry = co_await awaiter.WaitForInputTask();
    // Either callback may be empty, as the second is in OfferTheFailedBattleAgain, and calling an
    // empty std::function would throw.
    if (retry && expectedButtonPressed) {
        expectedButtonPressed();
    } else if (!retry && unexpectedButtonPressed) {
        unexpectedButtonPressed();
    }
}

Commons::Task<> MainScene::OfferTheFailedBattleAgain() {
    auto retry = std::make_shared<bool>(false);
    co_await TutorialBattleRetryDialogHandler().ShowAsync([retry] { *retry = true; });
    // Asked afresh after the wait: while the dialog was open the service may have gone or the
    // battle may no longer be held back, and then a yes changes nothing.
    auto* tutorial = Commons::ServiceLocator<FtueService>::TryService();
    if (*retry && tutorial != nullptr && tutorial->IsForcedBattleHeldBack()) {
        tutorial->RetryForcedBattle();
    }
}

// Looks the overlay up by name again instead of keeping a pointer from before the main screen was
// built. With the flag false, or the initial overlay gone since, it falls back to
// "LoadingOverlay"; if that is missing too, nothing is closed.
void MainScene::CloseLoadingOverlay(bool initialOverlayFound) {
    UiBase* overlay = initialOverlayFound ? _uiService->GetById("InitialLoadingOverlay") : nullptr;
    if (!overlay) {
        overlay = _uiService->GetById("LoadingOverlay");
    }
    if (overlay) {
        _uiService->Close(overlay);
    }
}

// Learns of a new level by listening, not from a result: a change of the rewards during the check
// sets the flag. Several changes in one check still lead to a single dialog.
Commons::Task<> MainScene::CheckPlayerProgress() {
    auto* profiles = Commons::ServiceLocator<IPlayerProfileService>::TryService();
    if (!profiles) {
        co_return;
    }
    auto levelledUp = std::make_shared<bool>(false);
    // Subscribed before the check starts, or a change raised in its course would be missed.
    auto rewards = profiles->Model()->LevelUpRewardsChanged.Subscribe(
        *this, [levelledUp](const auto& /*previous*/, const auto& /*current*/) { *levelledUp = true; });
    // A failed check is logged and costs the player nothing but the dialog: the hub goes on.
    co_await TaskExtensions::AsRoutine(profiles->CheckPlayerProgress());
    rewards.Unsubscribe();
    if (*levelledUp) {
        // The tutorial's next step must not depend on the dialog: one that fails to build is logged and skipped.
        try {
            _uiService->Create(UiId::PlayerLevelUp).Show();
        } catch (const std::exception& error) {
            Log::Instance().Error(std::string("The level-up dialog could not be shown: ") + error.what());
        }
    }
}

// The open request puts up a dialog whose two buttons carry the quit and the close id, and those
// come back here as messages for the other two branches. Other ids are ignored.
void MainScene::QuitGameListener(const ButtonEventMessage& message) {
    if (message.Id == QuitGameSignalMessage) {
        GetGameObject().GetWorld().Quit();
    } else if (message.Id == OpenQuitGameDialogSignalMessage) {
        auto* dialog = dynamic_cast<GenericDialog*>(&_uiService->CreateAndShow(UiId::GenericDialog));
        _dialog = dialog;
        if (dialog) {
            dialog->Initialize(
                std::string(QuitGameConfirmationDialogTitle),
                {{std::string(QuitGameConfirmationDialogAccept), std::string(QuitGameSignalMessage)},
                 {std::string(QuitGameConfirmationDialogDenied), std::string(CloseQuitGameDialogSignalMessage)}});
        }
    } else if (message.Id == CloseQuitGameDialogSignalMessage) {
        _uiService->Close(_dialog.Get());
    }
}

// The messenger pointer is null until InitializeScene has run, so a scene that ends earlier skips
// the unsubscribe. The base class ends last.
void MainScene::Terminate() {
    if (auto* pools = _mainSceneListItemPoolInitializer.Get()) {
        pools->Terminate();
    }
    if (_messengerService) {
        _messengerService->Unsubscribe<ButtonEventMessage>(*this);
    }
    SceneBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
