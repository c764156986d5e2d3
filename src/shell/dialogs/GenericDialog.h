// The one dialog for every question with a few fixed answers. Its buttons answer by publishing their values as
// ButtonEventMessages; GenericDialogAwaiter turns the answer into a task, and GenericDialogHandlerBase into callbacks.
#pragma once

#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "shell/dialogs/ButtonEventHandler.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

struct GenericDialogButton {
    std::string Text;
    /// The id the button publishes when pressed.
    std::string Value;
};

struct GenericDialogButtonFactory {
    static GenericDialogButton Create(std::string text, std::string value) {
        return {std::move(text), std::move(value)};
    }
};

class GenericDialog : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_text", "_buttons", "_buttonLabels" (the layout has three of each).
    static void Describe(Engine::Fields<GenericDialog>& fields);

    /// Sets the question and shows one button for each answer, in order; ArgumentException unless there are 1 to 3.
    void Initialize(const std::string& text, const std::vector<GenericDialogButton>& buttons);
    using UiBaseOf::Initialize;

protected:
    void OnCreated() override;
    void InitializeInternal(UiState& /*state*/) override {}

private:
    Engine::Handle<Engine::Label> _text;
    std::vector<Engine::Handle<ButtonEventHandler>> _buttons;
    std::vector<Engine::Handle<Engine::Label>> _buttonLabels;
};

/// Asks a question on the generic dialog and waits for its answer: true for the expected button, false for any other
/// button message or when the dialog is removed (the back key) before an answer. It closes only its own dialog, and
/// listens to the hub only while it waits. Disposing it before an answer cancels the wait.
class GenericDialogAwaiter {
public:
    GenericDialogAwaiter(const std::string& message, std::string expectedButtonId,
                         const std::vector<GenericDialogButton>& buttons);
    ~GenericDialogAwaiter();
    GenericDialogAwaiter(const GenericDialogAwaiter&) = delete;
    GenericDialogAwaiter& operator=(const GenericDialogAwaiter&) = delete;

    Commons::Task<bool> WaitForInputTask() const;
    void Dispose();
    GenericDialog* Dialog() const;

private:
    struct Wait;
    std::shared_ptr<Wait> _wait;
};

/// A prepared one-button dialog: the subclass gives its texts, ShowAsync runs the callback of the answer.
class GenericDialogHandlerBase {
public:
    virtual ~GenericDialogHandlerBase() = default;
    GenericDialogHandlerBase() = default;
    GenericDialogHandlerBase(const GenericDialogHandlerBase&) = default;
    GenericDialogHandlerBase& operator=(const GenericDialogHandlerBase&) = default;

    virtual std::string ButtonText() const = 0;
    virtual std::string ButtonValue() const = 0;
    virtual std::string DialogText() const = 0;

    /// Shows the dialog and, once answered, calls expectedButtonPressed for its own button and
    /// unexpectedButtonPressed otherwise (either may be empty). The texts are read at once: the handler need not
    /// outlive the task.
    virtual Commons::Task<> ShowAsync(std::function<void()> expectedButtonPressed = {},
                                      std::function<void()> unexpectedButtonPressed = {});
};

class FindResourceDialogHandler : public GenericDialogHandlerBase {
public:
    /// Each text that is not empty replaces its default.
    explicit FindResourceDialogHandler(const std::string& buttonText = {}, const std::string& buttonValue = {},
                                       const std::string& dialogText = {});

    std::string ButtonText() const override { return _buttonText; }
    std::string ButtonValue() const override { return _buttonValue; }
    std::string DialogText() const override { return _dialogText; }

private:
    std::string _buttonText = "Ok";
    std::string _buttonValue = "GenericDialog.Button.Find";
    std::string _dialogText = "Find resources playing campaigns or buying on shop";
};

}  // namespace Zentor::Tidereach::Game
