/*
 * Gets the action of the combatant on turn from the handler the map holds for its type. SetMode
 * swaps the player entry whenever the model's mode changes, while the Npc entry stays with the AI.
 * A wait that isn't answered at once runs against a second one, which asks the current handler
 * anew when the mode leaves Manual; a shared task source takes whichever answers first.
 */
#include "combat/input/InputController.h"

#include "combat/targets/CombatTargets.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/tutorial/FtueService.h"

#include <exception>
#include <utility>

namespace Zentor::Tidereach::Game {

namespace InputControllerDetail {

/// Hands the first answer of several waits on; the others find the source completed and are dropped.
Commons::Task<> RelayFirst(Commons::Task<CombatAction> wait, std::shared_ptr<Commons::TaskSource<CombatAction>> first) {
    // An exception counts as an answer too: it goes into the source and reaches the turn's wait
    // from there. Nothing may escape here, as the relay's own task is never awaited.
    try {
        first->TrySetResult(co_await wait);
    } catch (...) {
        first->TrySetException(std::current_exception());
    }
}

// Unsubscribes on every way out of the coroutine that holds it: return, exception, or destruction
// of its frame while it is suspended.
struct SubscriptionScope {
    Commons::Subscription Subscription;
    ~SubscriptionScope() { Subscription.Unsubscribe(); }
};

}  // namespace InputControllerDetail

InputController::InputController(std::shared_ptr<AutoCombatModel> autoCombatModel,
                                 std::shared_ptr<CombatState> combatState, std::shared_ptr<CombatTargets> combatTargets)
    : _autoCombatModel(std::move(autoCombatModel)), _combatState(std::move(combatState)) {
    if (!_autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    if (!_combatState) {
        throw Commons::ArgumentNullException("combatState");
    }
    // Made before any wait's own subscription, so that the handler has switched when a wait hears the change.
    _autoCombatModel->InputModeChanged.Subscribe(
        *this, [this](PlayerInputMode /*previous*/, PlayerInputMode current) { SetMode(current); });
    _autoCombatModel->AutoAiBehaviourChanged.Subscribe(
        *this, [this](AiBehaviour /*previous*/, AiBehaviour current) { SetAutoAiBehaviour(current); });
    // The handlers are made once and kept, so a mode switch only swaps a pointer in the map.
    _playerInputHandler = std::make_shared<PlayerInputHandler>(combatTargets);
    _playerAutoInputHandler = std::make_shared<PlayerAutoInputHandler>(combatTargets);
    _aiInputHandler = std::make_shared<AiInputHandler>();
    _inputHandlerMap[CombatantType::Player] = _playerAutoInputHandler;
    _inputHandlerMap[CombatantType::Npc] = _aiInputHandler;
    // The events report later changes only, so the model's present values are applied by hand.
    // This has to follow the creation of the handlers, since SetAutoAiBehaviour writes into one of
    // them.
    SetMode(_autoCombatModel->InputMode());
    SetAutoAiBehaviour(_autoCombatModel->AutoAiBehaviour());
}

// A controller that was terminated early runs Terminate a second time here, so each step of it
// must bear being repeated.
InputController::~InputController() {
    Terminate();
}

void InputController::SetMode(PlayerInputMode mode) {
    switch (mode) {
        case PlayerInputMode::Auto:
            _inputHandlerMap[CombatantType::Player] = _playerAutoInputHandler;
            break;
        case PlayerInputMode::Manual:
            _inputHandlerMap[CombatantType::Player] = _playerInputHandler;
            break;
        default:
            throw Commons::ArgumentOutOfRangeException("mode");
    }
}

// Written to the auto-play handler in either mode, so a behaviour chosen during manual play holds
// at the next switch.
void InputController::SetAutoAiBehaviour(AiBehaviour behaviour) {
    _playerAutoInputHandler->Strategy().Behaviour = behaviour;
}

IInputHandler& InputController::GetCurrentInputHandler() {
    const CombatantState* current = _combatState->CurrentTurnOrder->CurrentCombatant;
    if (!current) {
        throw Commons::InvalidOperationException("No combatant has the turn.");
    }
    // With at(), a combatant type without a handler throws std::out_of_range, where operator[]
    // would add a null entry.
    return *_inputHandlerMap.at(current->Type);
}

Commons::Task<CombatAction> InputController::WaitForInputAsync() {
    auto handlerWait = GetCurrentInputHandler().GetInputAsync(_combatState);
    CombatAction action;
    if (handlerWait.IsCompleted()) {
        // The handler answered at once (the AI): a watcher would only ask again, and lose.
        action = co_await handlerWait;
    } else {
        // Shared because both relays keep the source in their own coroutines. A tap completes it
        // through the first relay; a switch to Auto completes it through the second, with the
        // auto-play handler's action.
        auto first = std::make_shared<Commons::TaskSource<CombatAction>>();
        auto relayHandler = InputControllerDetail::RelayFirst(handlerWait, first);
        auto watcher = WaitForInputModeChangeAsync();
        auto relayWatcher = InputControllerDetail::RelayFirst(watcher, first);
        try {
            action = co_await first->GetTask();
        } catch (...) {
            watcher.Cancel();
            handlerWait.Cancel();
            throw;
        }
        // The loser stops listening: neither a later tap nor a later mode switch reaches this turn.
        watcher.Cancel();
        handlerWait.Cancel();
    }
    // Reached only with a settled action, since a failed wait has thrown by now.
    NotifyTutorial(action);
    co_return action;
}

void InputController::NotifyTutorial(const CombatAction& action) {
    // The tutorial is optional: without the service, or without a step that waits for an ability,
    // the action goes on unreported.
    auto* tutorial = Commons::ServiceLocator<FtueService>::TryService();
    if (!tutorial) {
        return;
    }
    const auto* behaviour = tutorial->GetCurrentStepBehaviour();
    if (behaviour && (behaviour->Type == FtueStepBehaviourType::WaitForSelectAbility ||
                      behaviour->Type == FtueStepBehaviourType::WaitForSelectAnyAbility)) {
        tutorial->TryExecuteBehaviour(action.AbilityId.ToString(), false);
    }
}

Commons::Task<CombatAction> InputController::WaitForInputModeChangeAsync() {
    auto mode = _autoCombatModel->InputMode();
    // In auto-play the loop is skipped. A change that reports Manual again just leads to another
    // wait.
    while (mode == PlayerInputMode::Manual) {
        mode = co_await TemporarilyListenForInputModeChangesAsync();
    }
    // The handler is looked up only now, after the constructor's subscription has run SetMode, so
    // a hero's turn gets the auto-play handler and not the one that was waiting for a tap.
    co_return co_await GetCurrentInputHandler().GetInputAsync(_combatState);
}

Commons::Task<PlayerInputMode> InputController::TemporarilyListenForInputModeChangesAsync() {
    Commons::TaskSource<PlayerInputMode> changed;
    // Declared after the source and so destroyed before it: listening ends first. The callback
    // works on a copy of the source, which completes the same task.
    InputControllerDetail::SubscriptionScope scope{_autoCombatModel->InputModeChanged.Subscribe(
        [changed](PlayerInputMode /*previous*/, PlayerInputMode current) mutable { changed.TrySetResult(current); })};
    co_return co_await changed.GetTask();
}

// The lifetime ends before the handlers do, so the model is no longer followed while they are
// being shut down.
void InputController::Terminate() {
    _lifetime.End();
    _playerInputHandler->Terminate();
    _playerAutoInputHandler->Terminate();
    _aiInputHandler->Terminate();
}

}  // namespace Zentor::Tidereach::Game
