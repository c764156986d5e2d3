/*
 * Fills the generic dialog with a question and its answers, and turns the user's reaction into a
 * task result and then a callback. The awaiter creates, fills and shows the dialog, then listens
 * for button messages on the hub and for removals in the UI service. Its Wait is shared by both
 * subscriptions, and the first event to settle the task source wins; later ones change nothing.
 * The handler's coroutine keeps the awaiter in its own frame while it waits.
 */
#include "shell/dialogs/GenericDialog.h"

#include "foundation/modules/ServiceLocator.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void GenericDialog::Describe(Engine::Fields<GenericDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_text", &GenericDialog::_text)
        .Add("_buttons", &GenericDialog::_buttons)
        .Add("_buttonLabels", &GenericDialog::_buttonLabels);
}

void GenericDialog::OnCreated() {
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent("UI_Whoosh");
    }
    // All buttons start hidden, and Initialize turns on only those it fills: with two answers the
    // third button stays off.
    for (const auto& button : _buttons) {
        if (auto* handler = button.Get()) {
            handler->GetGameObject().SetActive(false);
        }
    }
}

void GenericDialog::Initialize(const std::string& text, const std::vector<GenericDialogButton>& buttons) {
    if (buttons.empty() || buttons.size() > 3) {
        throw Commons::ArgumentException("A generic dialog must contain between 1 and 3 buttons", "buttons");
    }
    // Both lists are indexed with the same position below, so each must be long enough. The checks
    // come before the first change, so a rejected call leaves the layout as it was.
    if (buttons.size() > _buttons.size() || buttons.size() > _buttonLabels.size()) {
        throw Commons::InvalidOperationException("The generic dialog's layout has fewer buttons than it is given.");
    }
    if (auto* label = _text.Get()) {
        label->Text = text;
    }
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (auto* label = _buttonLabels[index].Get()) {
            label->Text = buttons[index].Text;
        }
        if (auto* handler = _buttons[index].Get()) {
            handler->CustomValue = buttons[index].Value;
            handler->GetGameObject().SetActive(true);
        }
    }
}

// The awaiter owns this state and the event callbacks reach it through weak pointers, so a
// callback that comes after the awaiter is gone does nothing.
struct GenericDialogAwaiter::Wait {
    Commons::TaskSource<bool> Answer;
    Engine::Handle<GenericDialog> Dialog;
    MessageSubscriptionToken ButtonToken;
    Commons::Subscription RemovedSubscription;

    /// Stops listening and, unless the stack already let it go, closes this awaiter's own dialog.
    void Finish(bool closeDialog) {
        if (ButtonToken.MessageType() != typeid(void)) {
            ButtonToken.Dispose();
        }
        // Listening stops before the dialog is closed, so the removal caused by that close does
        // not come back as another answer.
        RemovedSubscription.Unsubscribe();
        // Finish also runs from the awaiter's destructor, so a missing service is accepted here
        // and the close is skipped.
        auto* service = Commons::ServiceLocator<UiService>::TryService();
        auto* dialog = Dialog.Get();
        if (closeDialog && service && dialog && !dialog->IsDestroyed()) {
            service->Close(dialog);
        }
    }
    void Respond(bool answer, bool closeDialog) {
        // Only the call that settles the task goes on to clean up, which keeps Finish from running
        // twice when a press and a removal both arrive.
        if (Answer.TrySetResult(answer)) {
            Finish(closeDialog);
        }
    }
};

GenericDialogAwaiter::GenericDialogAwaiter(const std::string& message, std::string expectedButtonId,
                                           const std::vector<GenericDialogButton>& buttons)
    : _wait(std::make_shared<Wait>()) {
    auto& service = Commons::ServiceLocator<UiService>::Service();
    auto& hub = Commons::ServiceLocator<MessengerService>::Service();
    UiBase& created = service.Create(UiId::GenericDialog);
    auto* dialog = dynamic_cast<GenericDialog*>(&created);
    if (!dialog) {
        // The element already exists at this point, so it is closed before the throw; otherwise it
        // would stay open with nobody waiting on it.
        service.Close(&created);
        throw Commons::InvalidCastException("The generic dialog's template carries no GenericDialog.");
    }
    _wait->Dialog = dialog;
    try {
        // Initialize throws, for example, when given four buttons; the dialog is closed first and
        // the same exception then goes on to the caller.
        dialog->Initialize(message, buttons);
    } catch (...) {
        service.Close(dialog);
        throw;
    }
    dialog->Show();
    // Wait holds both subscriptions, so a strong pointer inside their callbacks could form a cycle
    // that keeps it alive.
    std::weak_ptr<Wait> weak = _wait;
    _wait->ButtonToken = hub.Subscribe<ButtonEventMessage>(
        [weak, expected = std::move(expectedButtonId)](const ButtonEventMessage& pressed) {
            // The locked pointer keeps Wait alive until Respond returns, even if settling the task
            // leads to the awaiter being destroyed meanwhile.
            if (auto wait = weak.lock()) {
                wait->Respond(pressed.Id == expected, true);
            }
        });
    _wait->RemovedSubscription = service.ElementRemoved.Subscribe([weak](UiBase& removed) {
        auto wait = weak.lock();
        // Removals of other elements are ignored. For this dialog the answer is false, and no
        // close is asked for because the service is already removing it.
        if (wait && wait->Dialog.Get() == &removed) {
            wait->Respond(false, false);
        }
    });
}

GenericDialogAwaiter::~GenericDialogAwaiter() {
    Dispose();
}

Commons::Task<bool> GenericDialogAwaiter::WaitForInputTask() const {
    return _wait->Answer.GetTask();
}

GenericDialog* GenericDialogAwaiter::Dialog() const {
    return _wait->Dialog.Get();
}

void GenericDialogAwaiter::Dispose() {
    // Once an answer is in, cancelling fails and nothing more happens, so an explicit Dispose
    // followed by the destructor is fine.
    if (_wait->Answer.TrySetCanceled()) {
        _wait->Finish(true);
    }
}

Commons::Task<> GenericDialogHandlerBase::ShowAsync(std::function<void()> expectedButtonPressed,
                                                    std::function<void()> unexpectedButtonPressed) {
    std::string buttonText = ButtonText();
    std::string buttonValue = ButtonValue();
    std::string dialogText = DialogText();
    // The same value goes to the button and to the awaiter as the expected id, so pressing this
    // button is what yields true.
    std::vector<GenericDialogButton> buttons{GenericDialogButtonFactory::Create(buttonText, buttonValue)};
    GenericDialogAwaiter awaiter(dialogText, buttonValue, buttons);
    bool expected = co_await awaiter.WaitForInputTask();
    if (expected && expectedButtonPressed) {
        expectedButtonPressed();
    } else if (!expected && unexpectedButtonPressed) {
        unexpectedButtonPressed();
    }
}

FindResourceDialogHandler::FindResourceDialogHandler(const std::string& buttonText, const std::string& buttonValue,
                                                     const std::string& dialogText) {
    // Each argument is judged separately: passing only a button text keeps the default value and
    // question.
    if (!buttonText.empty()) {
        _buttonText = buttonText;
    }
    if (!buttonValue.empty()) {
        _buttonValue = buttonValue;
    }
    if (!dialogText.empty()) {
        _dialogText = dialogText;
    }
}

}  // namespace Zentor::Tidereach::Game
