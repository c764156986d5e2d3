/*
 * Turns a button click into one of three actions chosen by the configured type: publish a message,
 * show a screen or load a scene. OnCreated finds the button and subscribes to it; each click then
 * asks for the default sound and goes on to the action. Without audio or a messenger, that step is
 * skipped silently.
 */
#include "shell/dialogs/ButtonEventHandler.h"

#include "foundation/modules/ServiceLocator.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/scenes/SceneService.h"
#include "shell/secondary/SecondaryUi.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach::Game {

void ButtonEventHandler::Describe(Engine::Fields<ButtonEventHandler>& fields) {
    fields.Add("Button", &ButtonEventHandler::Button)
        .Add("EventType", &ButtonEventHandler::Type)
        .Add("Screen", &ButtonEventHandler::Screen)
        .Add("CustomValue", &ButtonEventHandler::CustomValue);
}

void ButtonEventHandler::OnCreated() {
    // A button named by the layout wins over one on the same object; with neither, nothing is
    // subscribed and clicks do nothing here.
    if (!Button) {
        Button = GetComponent<Engine::Button>();
    }
    if (auto* button = Button.Get()) {
        button->Clicked.Subscribe(*this, [this] { OnClick(); });
    }
}

void ButtonEventHandler::ShowScreen() const {
    // Only the workshop scene starts the screen registry; the game itself lays out no such button.
    auto* registry = Commons::ServiceLocator<UISystem::UiService>::TryService();
    if (!registry) {
        Log::Instance().Warning("A button asks for the screen registry, which this scene does not have.");
        return;
    }
    // A missing screen, like a missing registry, costs only a warning, and the click has no
    // further effect.
    auto* screen = Screen.Get();
    if (!screen) {
        Log::Instance().Warning("A button asks for a screen but names none.");
        return;
    }
    registry->Screens.Show(screen->Name);
}

void ButtonEventHandler::OnClick() {
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent("UI_Default_Button");
    }
    switch (Type) {
        case EventType::Default:
            if (auto* hub = Commons::ServiceLocator<MessengerService>::TryService()) {
                hub->Publish(ButtonEventMessage(CustomValue));
            }
            return;
        case EventType::SetScreen:
            ShowScreen();
            return;
        case EventType::SetScene:
            // CustomValue names the scene here, whereas the Default case sends it as the message's
            // content.
            Commons::ServiceLocator<SceneService>::Service().LoadScene(CustomValue);
            return;
    }
    // Every case above returns, so only a value outside the three event types gets here; its
    // number goes into the error text.
    throw Commons::ArgumentOutOfRangeException("EventType",
                                               "Invalid event type " + std::to_string(static_cast<int>(Type)));
}

}  // namespace Zentor::Tidereach::Game
