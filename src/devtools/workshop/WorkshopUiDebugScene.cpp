/*
 * Brings the UI modules up in a debug scene, then shows end screens and dialogs on key presses.
 * Creation starts a routine that builds the modules from the factory, initialises and starts them,
 * shows the default UI, registers its screens and subscribes to button messages. The factory must
 * be set before that routine runs, or it throws. Update gathers each frame's key presses for
 * HandleKeys, which drops them until start-up has finished. One end screen is tracked and closed
 * before the next, while each dialog is left to a routine of its own.
 */
#include "devtools/workshop/WorkshopUiDebugScene.h"

#include <algorithm>

#include "combat/endscreens/EndScreens.h"
#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/reflection/TypeExtensions.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/secondary/SecondaryUi.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

namespace WorkshopUiDebugSceneFile {

// Shared by all instances of the scene and built on first use, so it can be filled before a scene
// exists; it stays empty until SetModuleFactory runs.
WorkshopUiDebugScene::ModuleFactory& Factory() {
    static WorkshopUiDebugScene::ModuleFactory factory;
    return factory;
}

/// Keeps the answer's wait alive until the dialog is answered or closed, and then sees the dialog closed.
Commons::Task<> AwaitAnswer(std::shared_ptr<GenericDialogAwaiter> question) {
    bool expected = co_await question->WaitForInputTask();
    Log::Instance().Info(std::string("The workshop's question was answered ") + (expected ? "as asked" : "otherwise"));
    auto* service = Commons::ServiceLocator<UiService>::TryService();
    // Service and dialog are looked up only after the wait, since either may have gone meanwhile;
    // a destroyed dialog is not closed again.
    if (auto* dialog = question->Dialog(); service != nullptr && dialog != nullptr && !dialog->IsDestroyed()) {
        service->Close(dialog);
    }
}

}  // namespace WorkshopUiDebugSceneFile

void WorkshopUiDebugScene::SetModuleFactory(ModuleFactory factory) {
    WorkshopUiDebugSceneFile::Factory() = std::move(factory);
}

std::vector<ResourceQuantity> WorkshopUiDebugScene::Rewards() {
    // Two ids come twice, currency_soft with 100 and 40 and currency_hard with 5 and 8; nothing is
    // merged here, so the victory screen receives six entries.
    return {{"currency_soft", 100}, {"currency_hard", 5}, {"player_experience", 123},
            {"token_kestrel", 5},   {"currency_hard", 8}, {"currency_soft", 40}};
}

void WorkshopUiDebugScene::OnCreated() {
    StartRoutine(StartModules());
}

Commons::Task<> WorkshopUiDebugScene::StartModules() {
    auto& factory = WorkshopUiDebugSceneFile::Factory();
    if (!factory) {
        throw Commons::InvalidOperationException("The UI workshop was opened without its modules.");
    }
    // The factory runs once per opening and the result is held in a member, so the modules outlive
    // the suspensions below.
    _modules = factory();
    // As the game's start-up does: every module is initialised, in order, before the first starts, since some
    // modules' start waits for services a later one registers (the profile for the wallet). A module that fails
    // ends the start-up there: the keys and the button handler stay off.
    for (auto& module : _modules) {
        module->Initialize();
    }
    for (auto& module : _modules) {
        co_await module->Start();
        const Commons::IModule& started = *module;
        Log::Instance().Info("#Workshop# started " + Commons::GetShortName(typeid(started)));
    }
    Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(std::make_shared<GameResourcesIconLoader>());
    auto& screen = Commons::ServiceLocator<UiService>::Service().CreateAndShow(UiId::DefaultUi);
    RegisterScreens(screen.GetGameObject());
    Commons::ServiceLocator<MessengerService>::Service().Subscribe<ButtonEventMessage>(
        *this, [this](const ButtonEventMessage& message) { OnButton(message); });
    // Set last, after every awaited start, so a key pressed during start-up cannot ask for a
    // screen too early.
    _started = true;
    Log::Instance().Info("The UI workshop is ready: 1 to 3 victory, 4 defeat, Q and W dialogs, Shop for the shop.");
}

void WorkshopUiDebugScene::RegisterScreens(Engine::GameObject& root) {
    auto* registry = Commons::ServiceLocator<UISystem::UiService>::TryService();
    if (!registry) {
        return;
    }
    // Each opening's modules start the secondary UI afresh, so the registry holds only this opening's screens.
    for (auto* screen : root.GetComponentsInChildren<UISystem::IScreen>(true)) {
        // The interface gives no game object, so the cast goes across to the component; a screen
        // that is no component is left out of the registry.
        const auto* component = dynamic_cast<const Engine::Component*>(screen);
        if (!component) {
            continue;
        }
        screen->Initialize(component->GetGameObject().Name);
        registry->Screens.Add(*screen);
    }
}

void WorkshopUiDebugScene::OnButton(const ButtonEventMessage& message) {
    Log::Instance().Info("Pressed button " + message.Id);
    // The message's id is only logged: whichever button was pressed, the pop is requested.
    if (auto* secondary = Commons::ServiceLocator<UISystem::UiService>::TryService()) {
        secondary->Dialogs.Pop();
    }
}

void WorkshopUiDebugScene::Update() {
    std::vector<std::int32_t> pressed;
    for (const auto& key : GetGameObject().GetWorld().Input().Keys) {
        // Skipping repeats makes a held key count once, so holding a dialog key does not open one
        // dialog after another.
        if (key.Pressed && !key.Repeat) {
            pressed.push_back(key.NativeCode);
        }
    }
    if (!pressed.empty()) {
        HandleKeys(pressed);
    }
}

void WorkshopUiDebugScene::HandleKeys(std::span<const std::int32_t> pressedThisFrame) {
    if (!_started) {
        return;
    }
    auto isPressed = [pressedThisFrame](std::int32_t code) {
        return std::ranges::find(pressedThisFrame, code) != pressedThisFrame.end();
    };
    // The end screens exclude each other, the earlier branch winning: one-star and three-star keys
    // in the same frame show one star. The dialog keys are tested separately, so both can open in
    // one frame.
    if (isPressed(KEY_ONE_STAR)) {
        ShowVictory(1);
    } else if (isPressed(KEY_TWO_STARS)) {
        ShowVictory(2);
    } else if (isPressed(KEY_THREE_STARS)) {
        ShowVictory(3);
    } else if (isPressed(KEY_DEFEAT)) {
        ShowDefeat();
    }
    if (isPressed(KEY_ONE_BUTTON_DIALOG)) {
        AskQuestion(false);
    }
    if (isPressed(KEY_TWO_BUTTON_DIALOG)) {
        AskQuestion(true);
    }
}

void WorkshopUiDebugScene::CloseEndScreen() {
    auto* service = Commons::ServiceLocator<UiService>::TryService();
    if (auto* screen = _endScreen.Get(); service != nullptr && screen != nullptr && !screen->IsDestroyed()) {
        service->Close(screen);
    }
    // Cleared even when nothing was closed, so a stale screen is never kept.
    _endScreen = nullptr;
}

void WorkshopUiDebugScene::ShowVictory(int stars) {
    CloseEndScreen();
    auto& created = Commons::ServiceLocator<UiService>::Service().CreateAndShow(UiId::VictoryScreen);
    _endScreen = created;
    // If the created screen is of another type it stays up without the animation, and _shownStars
    // keeps its former value.
    if (auto* victory = dynamic_cast<VictoryScreen*>(&created)) {
        victory->PlayAnimation(stars, Rewards());
        _shownStars = stars;
    }
}

void WorkshopUiDebugScene::ShowDefeat() {
    CloseEndScreen();
    // The defeat screen plays its entrance as it is shown.
    _endScreen = Commons::ServiceLocator<UiService>::Service().CreateAndShow(UiId::DefeatScreen);
}

void WorkshopUiDebugScene::AskQuestion(bool twoButtons) {
    std::vector<GenericDialogButton> buttons{GenericDialogButtonFactory::Create("OK", "ok")};
    if (twoButtons) {
        buttons.push_back(GenericDialogButtonFactory::Create("Cancel", "cancel"));
    }
    // The expected answer "ok" matches the id of the first button, which both variants have.
    auto question = std::make_shared<GenericDialogAwaiter>(
        twoButtons ? "Two answers: OK or Cancel?" : "One answer: OK.", "ok", buttons);
    StartRoutine(WorkshopUiDebugSceneFile::AwaitAnswer(question));
}

}  // namespace Zentor::Tidereach::Game
