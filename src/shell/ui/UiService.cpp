/*
 * Turns a UiId into a live element on the stack and passes closing requests on to that stack.
 * Create looks up the blueprint, makes the first state, instantiates the template and initialises
 * the element before adding it. Initialize has to run first because it builds the stack: until
 * then Create throws and the closing calls do nothing. Update handles the back key each frame, and
 * the two scope classes at the end tie an element's display to a C++ lifetime.
 */
#include "shell/ui/UiService.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/ui/UiMessages.h"

#include <boost/describe/enum_to_string.hpp>

namespace Zentor::Tidereach::Game {

void UiService::Describe(Engine::Fields<UiService>& fields) {
    fields.Add("_canvas", &UiService::_canvas)
        .Add("_uiCamera", &UiService::_uiCamera)
        .Add("_container", &UiService::_container)
        .Add("_background", &UiService::_background);
}

void UiService::Initialize(UiRepository repository) {
    // A null hub is accepted here, since Update tests the pointer before publishing. The lookup
    // happens once, so a hub registered later is not picked up.
    _messengerService = Commons::ServiceLocator<MessengerService>::TryService();
    _repository = std::move(repository);
    _uiStack.emplace(_background);
    // Capturing this is sound because the stack is a member and ends with the service.
    _uiStack->Removed = [this](UiBase& element) { ElementRemoved.Raise(element); };
    if (auto* background = _background.Get()) {
        background->SetActive(false);
    }
    // A loader that was set before Initialize is kept; only an empty one gets the built-in
    // resources.
    if (!LoadTemplate) {
        LoadTemplate = [](std::string_view path) -> std::shared_ptr<const Engine::Template> {
            return Engine::Resources::Load<Engine::Template>(path);
        };
    }
    GetGameObject().MarkPersistent();
}

void UiService::RegisterStateFactory(std::string name, std::shared_ptr<const UiStateFactory> factory) {
    if (!factory) {
        throw Commons::ArgumentNullException("factory");
    }
    // Registering a name again replaces the earlier factory.
    _stateFactories.insert_or_assign(std::move(name), std::move(factory));
}

UiBase& UiService::Create(UiId id, UiBase* parent) {
    if (!_uiStack) {
        throw Commons::InvalidOperationException("The UI service is used before it was initialised.");
    }
    const UiBlueprint* blueprint = _repository.Get(id);
    if (!blueprint) {
        throw Commons::KeyNotFoundException(std::string("No UI blueprint describes ") +
                                            boost::describe::enum_to_string(id, "an unknown id") + ".");
    }
    // Kept by value: an element's Initialize may create others, and the blueprint must not move under us.
    UiBlueprint chosen = *blueprint;
    // A plain pointer is enough: the service or its map owns the factory, and the state is made
    // from it straight away.
    const UiStateFactory* factory = &_defaultUiStateFactory;
    if (!chosen.StateFactory.empty()) {
        auto found = _stateFactories.find(chosen.StateFactory);
        if (found == _stateFactories.end()) {
            throw Commons::KeyNotFoundException("No UI state factory is registered as '" + chosen.StateFactory + "'.");
        }
        factory = found->second.get();
    }
    // State and template are both obtained before anything is instantiated, so a failure up to
    // here needs no clean-up in the world.
    std::shared_ptr<UiState> state = factory->Create();
    auto source = LoadTemplate ? LoadTemplate(chosen.TemplatePath) : nullptr;
    if (!source) {
        throw Commons::ItemNotFoundException("The UI template '" + chosen.TemplatePath + "' loads nothing.");
    }
    auto& world = GetGameObject().GetWorld();
    auto* container = _container ? _container.Get() : &GetGameObject();
    auto& instance = source->Instantiate(world, container);
    auto* element = instance.GetComponent<UiBase>();
    if (!element) {
        world.Destroy(instance);
        throw Commons::InvalidCastException("The UI template '" + chosen.TemplatePath + "' has no UI element.");
    }
    // The element is not on the stack yet, so nothing else would remove its object if Initialize
    // throws. The original exception goes on to the caller.
    try {
        element->Initialize(std::move(state));
    } catch (...) {
        world.Destroy(instance);
        throw;
    }
    // Elements that this one opened from its own Initialize are already on the stack by now, so it
    // normally lands above them.
    _uiStack->Add(*element, chosen, parent);
    return *element;
}

UiBase& UiService::CreateAndShow(UiId id, UiBase* parent, UiBase::Done onDone) {
    UiBase& element = Create(id, parent);
    element.Show(std::nullopt, std::move(onDone));
    return element;
}

UiBase* UiService::GetById(std::string_view id) const {
    if (!_uiStack) {
        return nullptr;
    }
    for (const auto& item : _uiStack->Items()) {
        auto* element = item.Ui.Get();
        // This is a substring match walked from the bottom up: "Dialog" finds an object named
        // "GenericDialog", and the lowest match wins.
        if (element && !element->IsDestroyed() && element->GetGameObject().Name.find(id) != std::string::npos) {
            return element;
        }
    }
    return nullptr;
}

bool UiService::Close(UiBase* element) {
    if (!element || !_uiStack) {
        return false;
    }
    return _uiStack->Remove(*element);
}

bool UiService::CloseAlone(UiBase* element) {
    if (!element || !_uiStack) {
        return false;
    }
    return _uiStack->RemoveAlone(*element);
}

void UiService::CloseUntilRoot() {
    if (_uiStack) {
        _uiStack->CloseUntilRoot();
    }
}

void UiService::CloseAllExceptCurrent() {
    if (_uiStack) {
        _uiStack->CloseAllExceptCurrent();
    }
}

void UiService::MoveToBottom(UiBase& element) {
    if (_uiStack) {
        _uiStack->MoveToBottom(element);
    }
}

bool UiService::Pop() {
    return _uiStack && _uiStack->Pop();
}

void UiService::ChangeCanvasMode(Engine::CanvasMode mode) {
    bool withCamera = mode == Engine::CanvasMode::Camera;
    if (auto* canvas = _canvas.Get()) {
        // The canvas gets its camera before it switches to the mode that draws through it. In the
        // other modes the camera's object is switched off.
        if (withCamera) {
            canvas->WorldCamera = _uiCamera;
        }
        canvas->Mode = mode;
    }
    if (auto* camera = _uiCamera.Get()) {
        camera->GetGameObject().SetActive(withCamera);
    }
}

void UiService::Update() {
    if (!_uiStack || !GetGameObject().GetWorld().Input().BackPressed()) {
        return;
    }
    if (BackKeyTaken && BackKeyTaken()) {
        return;
    }
    // An element anywhere in the stack can hold the back key, not just the top one.
    for (const auto& item : _uiStack->Items()) {
        const auto* element = item.Ui.Get();
        if (element != nullptr && !element->IsDestroyed() && element->HoldsBackKey()) {
            return;
        }
    }
    // Two elements are the least for which a pop leaves something open. With one or none the press
    // becomes a request to quit; Pop itself still refuses when the top is a root.
    if (_uiStack->Count() >= 2) {
        _uiStack->Pop();
    } else if (_messengerService) {
        _messengerService->Publish(ButtonEventMessage(std::string(OpenQuitGameDialogSignalMessage)));
    }
}

UiBaseDisplay::UiBaseDisplay(UiId id) : _element(Commons::ServiceLocator<UiService>::Service().CreateAndShow(id)) {}

UiBaseDisplay::~UiBaseDisplay() {
    // The scope may end after the service is gone, so this uses the lookup that may give null. The
    // handle is checked too, because the element may have been closed in the meantime.
    auto* service = Commons::ServiceLocator<UiService>::TryService();
    auto* element = _element.Get();
    if (service && element && !element->IsDestroyed()) {
        service->Close(element);
    }
}

DialogShow::DialogShow(UiBase& dialog) {
    dialog.Show();
}

DialogShow::~DialogShow() {
    if (auto* service = Commons::ServiceLocator<UiService>::TryService()) {
        service->Pop();
    }
}

}  // namespace Zentor::Tidereach::Game
