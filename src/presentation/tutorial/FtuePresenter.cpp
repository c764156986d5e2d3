/*
 * Runs the tutorial's current record within a scene: it listens to FtueService and hands each
 * record, by its kind, to a short-lived behaviour object or to a view created beneath its own
 * object. Start subscribes and then offers the current record itself. Offers go through
 * ExecuteNewBehaviour, which uses the _started mark to drop a repeated offer of a record still
 * under way, and on to Dispatch. Views are kept through handles, and all but the text dialog are
 * reused while usable. A record can finish inside its own call and start the next one there, so
 * code after such a call must not assume that its view or the mark is unchanged.
 */
#include "presentation/tutorial/FtuePresenter.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/tutorial/FtueBehaviours.h"
#include "presentation/tutorial/FtueViews.h"
#include "services/tutorial/FtueAbilityButton.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiService.h"

#include <boost/describe/enum_to_string.hpp>

namespace Zentor::Tidereach::Game {

namespace FtuePresenterFile {

// A view that is gone and one that is no longer usable both read as null, so callers need a single
// check before they create a new one or report that there is none.
template <class T>
T* Usable(const Engine::Handle<T>& handle) {
    auto* view = handle.Get();
    return view != nullptr && view->IsUsable() ? view : nullptr;
}

// Passes the number of children, one more than the last slot: with four children 4, not 3. This
// relies on SetSiblingIndex taking an index past the end as the last place.
void MoveToLast(Engine::GameObject& object) {
    auto* parent = object.Parent();
    object.SetSiblingIndex(parent != nullptr ? static_cast<int>(parent->Children().size()) : 0);
}

}  // namespace FtuePresenterFile

// The view templates come in through these named fields. One left unset is noticed only when its
// view is first needed, where CreateComponentView throws.
void FtuePresenter::Describe(Engine::Fields<FtuePresenter>& fields) {
    fields.Add("_textDialogTemplate", &FtuePresenter::_textDialogTemplate)
        .Add("_highlightTemplate", &FtuePresenter::_highlightTemplate)
        .Add("_pointingIndicationTemplate", &FtuePresenter::_pointingIndicationTemplate)
        .Add("_interactionBlockerTemplate", &FtuePresenter::_interactionBlockerTemplate);
}

void FtuePresenter::Start() {
    // Without the tutorial service the presenter stays idle: it neither subscribes nor touches the
    // back key.
    auto* service = Commons::ServiceLocator<FtueService>::TryService();
    if (service == nullptr) {
        return;
    }
    service->OnExecuteStepBehaviour.Subscribe(*this, [this](const FtueStepBehaviour* behaviour, std::string parameter) {
        if (behaviour != nullptr) {
            ExecuteNewBehaviour(*behaviour, parameter);
        }
    });
    if (auto* ui = Commons::ServiceLocator<UiService>::TryService()) {
        Engine::Handle<FtuePresenter> self(*this);
        // The hook is kept by UiService and may be called after this presenter is gone, so it
        // holds a handle and answers false then. It is a single slot: a presenter that starts
        // later replaces the hook of an earlier one.
        ui->BackKeyTaken = [self] {
            const auto* presenter = self.Get();
            return presenter != nullptr && !presenter->IsDestroyed() && presenter->HoldsBackKey();
        };
    }
    // The scene may have come up after the tutorial moved on, or ended, or left the step's place meanwhile.
    if (service->CanRunCurrentBehaviour()) {
        ExecuteNewBehaviour(*service->GetCurrentStepBehaviour(), "");
    }
}

// This accessor and the three below filter the stored handle on each call, so a view that has
// closed reads as null without anyone resetting the field.
FtueTextDialogView* FtuePresenter::CurrentTextDialog() const {
    return FtuePresenterFile::Usable(_currentTextDialog);
}

FtueHighlightView* FtuePresenter::CurrentHighlight() const {
    return FtuePresenterFile::Usable(_currentHighlight);
}

FtuePointingIndicationView* FtuePresenter::CurrentPointingIndication() const {
    return FtuePresenterFile::Usable(_currentPointingIndication);
}

FtueInteractionBlockerView* FtuePresenter::CurrentInteractionBlocker() const {
    return FtuePresenterFile::Usable(_currentInteractionBlocker);
}

// With no current record the key is free, even if a view is still up. Otherwise one usable view is
// enough to hold it, or a record that waits on the screen it opened.
bool FtuePresenter::HoldsBackKey() const {
    const auto* service = Commons::ServiceLocator<FtueService>::TryService();
    const auto* current = service != nullptr ? service->GetCurrentStepBehaviour() : nullptr;
    if (current == nullptr) {
        return false;
    }
    // The comparison with _started limits this to a record that this presenter has begun; one
    // whose start threw does not hold the key.
    bool waitsOnItsScreen =
        current == _started && current->Type == FtueStepBehaviourType::ShowUiScreen && !current->ExecuteNextBehaviour;
    return waitsOnItsScreen || CurrentTextDialog() != nullptr || CurrentHighlight() != nullptr ||
           CurrentPointingIndication() != nullptr || CurrentInteractionBlocker() != nullptr;
}

// Tells whether a repeated offer must be dropped. The kinds listed first are conditions tested
// anew on each offer, so they never count as under way; otherwise one failed test would block all
// later ones.
bool FtuePresenter::IsUnderWay(const FtueStepBehaviour& behaviour) const {
    using Type = FtueStepBehaviourType;
    switch (behaviour.Type) {
        case Type::WaitForSelectAbility:
        case Type::WaitForSelectAnyAbility:
        case Type::PlayerStartDungeon:
        case Type::PlayerFinishDungeon:
        case Type::PlayerLevelUp:
            return false;
        default:
            break;
    }
    const auto* service = Commons::ServiceLocator<FtueService>::TryService();
    // Compares addresses, so two records with equal contents stay distinct. The service is asked
    // as well, because _started is not cleared when a record finishes.
    return &behaviour == _started && service != nullptr && service->GetCurrentStepBehaviour() == &behaviour;
}

// Creates the view as a child of the presenter. It throws when the template is unset or lacks a T,
// and since callers store the result only afterwards, their handle then keeps its old value.
template <class T>
T& FtuePresenter::CreateComponentView(const Engine::AssetRef<Engine::Template>& source) {
    if (!source) {
        throw Commons::InvalidOperationException("The tutorial scene has no template for one of its views.");
    }
    auto& object = source->Instantiate(GetGameObject().GetWorld(), &GetGameObject());
    // Activation, stretch, zero offset and unit scale make the view fill its parent, whatever
    // placement the template carries.
    object.SetActive(true);
    auto& rect = Engine::RectOf(object);
    rect.Stretch();
    rect.AnchoredPosition = glm::vec2(0.0f);
    object.GetTransform().LocalScale = glm::vec3(1.0f);
    auto* view = object.GetComponent<T>();
    if (view == nullptr) {
        throw Commons::InvalidOperationException("A tutorial view's template lacks its view component.");
    }
    return *view;
}

void FtuePresenter::ExecuteNewBehaviour(const FtueStepBehaviour& behaviour, const std::string& parameter) {
    using Type = FtueStepBehaviourType;
    std::string detail = behaviour.Type == Type::AddCombatDirector ? behaviour.CombatDirectorBlueprint : "";
    // Logged before the check below, so the log shows offers, not starts: a record offered twice
    // appears twice even if it runs once.
    Log::Instance().Info("Trying to execute Ftue Behaviour - Type: " +
                         std::string(boost::describe::enum_to_string(behaviour.Type, "?")) + " " + detail);
    if (IsUnderWay(behaviour)) {
        return;
    }
    // Marked before Dispatch, because the record may finish in there. If A finishes at once and B
    // starts inside the call, the mark goes from A to B and must still be B when A's Dispatch
    // returns.
    _started = &behaviour;
    try {
        Dispatch(behaviour, parameter);
    } catch (...) {
        // It did not start: the next offer tries it again (its target may have come up meanwhile). A failure after
        // the hand-over belongs to a later behaviour, which keeps its own mark.
        if (_started == &behaviour) {
            _started = nullptr;
        }
        throw;
    }
}

// The behaviour objects made here are temporaries that live for one call, so a hook that outlasts
// the call must not refer to them. Kinds that share a case are told apart again by the handler,
// which reads the record's kind.
void FtuePresenter::Dispatch(const FtueStepBehaviour& behaviour, const std::string& parameter) {
    using Type = FtueStepBehaviourType;
    switch (behaviour.Type) {
        case Type::TextDialog:
            ExecuteTextDialog(behaviour);
            break;
        case Type::ForceCloseTextDialog:
            ExecuteForceCloseTextDialog();
            break;
        case Type::ForceGoToCombat:
            // The two battle kinds differ only in the scene's name; false keeps the loading
            // overlay for both.
            FtueForceGoToCombatBehaviour("Combat", false).Execute(behaviour);
            break;
        case Type::ForceGoToFtueCombat:
            FtueForceGoToCombatBehaviour("FtueCombat", false).Execute(behaviour);
            break;
        case Type::ForceGoToMain:
            FtueForceGoToMainBehaviour().Execute(behaviour);
            break;
        case Type::WaitForSelectAbility:
        case Type::WaitForSelectAnyAbility:
            ExecuteWaitForSelectAbility(behaviour, parameter);
            break;
        case Type::HideAbilityButton:
        case Type::ShowAbilityButton:
            FtueShowHideAbilityBehaviour().Execute(behaviour);
            break;
        case Type::ShowHighlight:
            ExecuteShowHighlight(behaviour);
            break;
        case Type::HideHighlight:
            ExecuteHideHighlight(behaviour);
            break;
        case Type::Wait:
            ExecuteWaitBehaviour(behaviour);
            break;
        case Type::BlockUserInteraction:
            ExecuteBlockUserInteraction(behaviour);
            break;
        case Type::AllowUserInteraction:
            ExecuteAllowUserInteraction(behaviour);
            break;
        case Type::ShowPointingIndication:
            ExecuteShowPointingIndication(behaviour);
            break;
        case Type::HidePointingIndication:
            ExecuteHidePointingIndication(behaviour);
            break;
        case Type::AbilityButtonInteractable:
        case Type::AbilityButtonNotInteractable:
            FtueInteractabilityAbilityBehaviour().Execute(behaviour);
            break;
        case Type::ShowAbilityButtonCooldown:
            FtueShowAbilityButtonCooldownBehaviour().Execute(behaviour);
            break;
        case Type::WaitForAbilityButtonPress:
            FtueWaitForAbilityButtonPressBehaviour().Execute(behaviour);
            break;
        case Type::ShowUiScreen:
            FtueShowUiScreenBehaviour().Execute(behaviour);
            break;
        case Type::CloseUiScreen:
            FtueCloseUiScreenBehaviour().Execute(behaviour);
            break;
        case Type::PlayerStartDungeon:
            PlayerStartDungeonBehaviour(behaviour.DungeonId).Execute(behaviour);
            break;
        case Type::PlayerFinishDungeon:
            PlayerFinishDungeonBehaviour(behaviour.DungeonId).Execute(behaviour);
            break;
        case Type::PlayerLevelUp:
            PlayerLevelUpBehaviour(behaviour.LevelReached).Execute(behaviour);
            break;
        // Leaving the switch finishes nothing: the record is marked as started and stays current
        // until something else moves the tutorial on.
        case Type::AddCombatDirector:
        case Type::SetCombatantHealth:
        case Type::ShowCombatantHealthBar:
        case Type::PlayCombatantAnimation:
        case Type::HideCharacter:
        case Type::ShowCharacter:
        case Type::Dummy:
            // The scripted battle's kinds, and the one nobody carries out.
            break;
    }
}

void FtuePresenter::ExecuteTextDialog(const FtueStepBehaviour& behaviour) {
    auto& view = CreateComponentView<FtueTextDialogView>(_textDialogTemplate);
    // Stored before Execute, so that a record started from within it, such as a forced close,
    // already finds this dialog.
    _currentTextDialog = &view;
    // A handle, because the view may be destroyed by the time Execute returns; the reference must
    // not be used after that.
    Engine::Handle<Engine::GameObject> object(view.GetGameObject());
    view.Execute(behaviour);
    // Drawn over the other views; the hand-over above may already have taken it away.
    if (auto* live = object.Get(); live != nullptr && !live->IsDestroyed()) {
        FtuePresenterFile::MoveToLast(*live);
    }
}

void FtuePresenter::ExecuteForceCloseTextDialog() {
    auto* dialog = CurrentTextDialog();
    if (dialog == nullptr) {
        throw Commons::InvalidOperationException("Trying to close an text dialog without having created one.");
    }
    // No finish is called here, so moving on is left to the dialog.
    dialog->ForceCloseDialog();
}

void FtuePresenter::ExecuteShowHighlight(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentHighlight();
    // A usable highlight is taken again, so two show records in a row work on one view and do not
    // stack a second.
    if (view == nullptr) {
        view = &CreateComponentView<FtueHighlightView>(_highlightTemplate);
        _currentHighlight = view;
    }
    // Under the other views; placed before the show, which may hand over at once.
    view->GetGameObject().SetSiblingIndex(0);
    view->Execute(behaviour);
}

// The same view takes the show and the hide record. A hide with no usable view throws, which
// clears the mark, so a later offer can try again.
void FtuePresenter::ExecuteHideHighlight(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentHighlight();
    if (view == nullptr) {
        throw Commons::InvalidOperationException("Trying to hide highlight without having created one.");
    }
    view->Execute(behaviour);
}

void FtuePresenter::ExecuteBlockUserInteraction(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentInteractionBlocker();
    // Unlike the highlight and the pointer, the blocker is not moved among its siblings: a reused
    // one keeps its place.
    if (view == nullptr) {
        view = &CreateComponentView<FtueInteractionBlockerView>(_interactionBlockerTemplate);
        _currentInteractionBlocker = view;
    }
    view->Execute(behaviour);
}

void FtuePresenter::ExecuteAllowUserInteraction(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentInteractionBlocker();
    // A blocker that exists but is no longer usable also counts as missing here.
    if (view == nullptr) {
        throw Commons::InvalidOperationException("Trying to allow user interaction without blocking it.");
    }
    view->Execute(behaviour);
}

void FtuePresenter::ExecuteShowPointingIndication(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentPointingIndication();
    if (view == nullptr) {
        view = &CreateComponentView<FtuePointingIndicationView>(_pointingIndicationTemplate);
        _currentPointingIndication = view;
    }
    // Repeated on each show, because views created since the last one may lie above a reused
    // pointer.
    FtuePresenterFile::MoveToLast(view->GetGameObject());
    Engine::Handle<FtuePresenter> self(*this);
    // Set before Execute, so the hook is in place once the pointer shows. It holds a handle, and a
    // tap after the presenter is gone does nothing.
    view->EarlyTap = [self](Engine::GameObject& target) {
        if (auto* presenter = self.Get(); presenter != nullptr && !presenter->IsDestroyed()) {
            presenter->PassOnEarlyTap(target);
        }
    };
    view->Execute(behaviour);
}

// Lets a tap on the pointer's target count for the record that is current at that moment. Two
// kinds take it: a highlight that allows clicks on its area, and a wait for an ability button. For
// other kinds the tap is dropped.
void FtuePresenter::PassOnEarlyTap(Engine::GameObject& target) {
    auto* service = Commons::ServiceLocator<FtueService>::TryService();
    const auto* current = service != nullptr ? service->GetCurrentStepBehaviour() : nullptr;
    if (current == nullptr) {
        return;
    }
    if (current->Type == FtueStepBehaviourType::ShowHighlight && current->AllowClickOnSelectedArea) {
        // The highlight must aim at the very object that was tapped, compared by address; a tap on
        // another object is ignored.
        if (auto* highlight = CurrentHighlight(); highlight != nullptr && highlight->Target() == &target) {
            highlight->TakeTap();
        }
        return;
    }
    if (current->Type == FtueStepBehaviourType::WaitForAbilityButtonPress) {
        auto* button = IFtueAbilityButton::FindWithTag(GetGameObject().GetWorld(), current->HideShowAbilityTag);
        // The cross-cast leads from the button interface to its game object. A null button stays
        // null through the cast, so a missing button and one that is no component end at the same
        // check.
        auto* component = dynamic_cast<Engine::Component*>(button);
        if (component != nullptr && &component->GetGameObject() == &target) {
            if (auto* ui = Engine::UiSystem::TryCurrent()) {
                // Sends the tap through the UI system to the button and does not finish the record
                // directly; the finish comes from the click hook that the waiting behaviour armed.
                ui->Submit(target);
            }
        }
    }
}

void FtuePresenter::ExecuteHidePointingIndication(const FtueStepBehaviour& behaviour) {
    auto* view = CurrentPointingIndication();
    if (view == nullptr) {
        throw Commons::InvalidOperationException("Trying to hide pointing arrow without having created one.");
    }
    view->Execute(behaviour);
}

void FtuePresenter::ExecuteWaitForSelectAbility(const FtueStepBehaviour& behaviour, const std::string& parameter) {
    // Only the kind that waits for one ability needs a name. Throwing separates a record without
    // one from a choice that merely does not match, which returns quietly.
    if (behaviour.Type == FtueStepBehaviourType::WaitForSelectAbility && behaviour.AbilityIndex.empty()) {
        throw Commons::ArgumentException("The tutorial waits for an ability but names none.", "AbilityIndex");
    }
    FtueWaitForSelectAbilityBehaviour(parameter).Execute(behaviour);
}

void FtuePresenter::ExecuteWaitBehaviour(const FtueStepBehaviour& behaviour) {
    // Returns at once while the record stays current. IsUnderWay drops repeated offers meanwhile,
    // so no second timer starts for it.
    StartRoutine(WaitThenFinish(behaviour.WaitAmount));
}

Commons::Task<> FtuePresenter::WaitThenFinish(double seconds) {
    co_await Engine::Seconds(seconds);
    // Once the time is up, the finish is held back to the end of that frame.
    co_await Engine::EndOfFrame();
    // Looked up only after the wait, since the service may have gone in the meantime; then nothing
    // is finished.
    if (auto* service = Commons::ServiceLocator<FtueService>::TryService()) {
        service->FinishBehaviour(false);
    }
}

}  // namespace Zentor::Tidereach::Game
