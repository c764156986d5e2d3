// The stack UI: every screen, dialog and overlay is created, shown, stacked and closed here by its UiId.
//
//     auto& service = ServiceLocator<UiService>::Service();
//     auto* dialog = service.CreateAndShow(UiId::GenericDialog);
//     service.Close(dialog);
//
// The service, its canvas, camera, container and background live on one persistent object; elements are made under
// the container and survive scene loads until they are closed. Each frame the back key pops the top element, or at
// the root asks for the quit dialog through the hub.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/events/Event.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"
#include "shell/ui/UiStack.h"
#include "shell/ui/UiTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class UiService : public Engine::Component {
public:
    static constexpr std::string_view OpenQuitGameDialogSignalMessage = "OpenQuitGameConfirmationDialog";
    static constexpr std::string_view TemplatePath = "UI/UIService";

    /// Finds an element's template by its path; the built-in resources unless a test or tool says otherwise.
    using TemplateLoader = std::function<std::shared_ptr<const Engine::Template>(std::string_view path)>;

    /// "_canvas", "_uiCamera", "_container", "_background".
    static void Describe(Engine::Fields<UiService>& fields);

    /// Takes the hub from the service locator, keeps the repository and marks the service's object persistent.
    void Initialize(UiRepository repository);

    /// A new element of that id under the container, initialised and on the stack, not shown. KeyNotFoundException
    /// for an id without a blueprint, ItemNotFoundException when its template loads nothing; the stack is unchanged.
    UiBase& Create(UiId id, UiBase* parent = nullptr);
    UiBase& CreateAndShow(UiId id, UiBase* parent = nullptr, UiBase::Done onDone = {});
    /// The first open element whose object name contains id, or null.
    UiBase* GetById(std::string_view id) const;
    bool Close(UiBase* element);
    /// Closes element but none of the dialogs above it.
    bool CloseAlone(UiBase* element);
    void CloseUntilRoot();
    void CloseAllExceptCurrent();
    /// Puts element at the bottom of the stack (nothing when it is not on it).
    void MoveToBottom(UiBase& element);
    bool Pop();
    void ChangeCanvasMode(Engine::CanvasMode mode);

    /// Raised for every element that leaves the stack (closed, popped or cleared), before its hide.
    Commons::Event<UiBase&> ElementRemoved;
    /// While this answers true, the back key neither pops nor asks to quit: a layer above the stack (the tutorial,
    /// while it points at something) has it.
    std::function<bool()> BackKeyTaken;

    /// Makes the states of the blueprints that name it.
    void RegisterStateFactory(std::string name, std::shared_ptr<const UiStateFactory> factory);
    /// The blueprint of that id, or null.
    const UiBlueprint* Blueprint(UiId id) const { return _repository.Get(id); }
    TemplateLoader LoadTemplate;

    Engine::SceneCamera* UiCamera() const { return _uiCamera.Get(); }
    const UiStack& Stack() const { return *_uiStack; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::SceneCamera> _uiCamera;
    Engine::Handle<Engine::GameObject> _container;
    Engine::Handle<Engine::GameObject> _background;
    UiStateFactory _defaultUiStateFactory;
    std::map<std::string, std::shared_ptr<const UiStateFactory>, std::less<>> _stateFactories;
    UiRepository _repository;
    std::optional<UiStack> _uiStack;
    MessengerService* _messengerService = nullptr;
};

/// The stack UI is the only one of its kind; callers that name the interface get the service itself.
using IUiService = UiService;

/// Shows an element for as long as the scope lives and closes it at the end, when it is still there.
class UiBaseDisplay {
public:
    explicit UiBaseDisplay(UiId id);
    ~UiBaseDisplay();
    UiBaseDisplay(const UiBaseDisplay&) = delete;
    UiBaseDisplay& operator=(const UiBaseDisplay&) = delete;

    UiBase* Element() const { return _element.Get(); }

private:
    Engine::Handle<UiBase> _element;
};

/// Shows a dialog that is already on the stack; the end of the scope pops whatever element is on top then.
class DialogShow {
public:
    explicit DialogShow(UiBase& dialog);
    ~DialogShow();
    DialogShow(const DialogShow&) = delete;
    DialogShow& operator=(const DialogShow&) = delete;
};

}  // namespace Zentor::Tidereach::Game
