// Asks for the action of the combatant whose turn it is. Enemies are always played by the AI; heroes by the player's
// taps in manual play, or by the AI bent towards the player's selection in auto-play. The player may switch modes at
// any time, also while a tap is awaited: the wait then gives way to the AI at once.
#pragma once

#include "battle/state/CombatAction.h"
#include "battle/state/CombatState.h"
#include "combat/input/InputHandlers.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "shell/messaging/Message.h"

#include <map>
#include <memory>

namespace Zentor::Tidereach::Game {

class CombatTargets;

/// For listeners of mode switches outside the battle's own components, which follow the AutoCombatModel directly.
class PlayerInputModeChangedMessage final : public MessageBase {
public:
    PlayerInputModeChangedMessage(const std::shared_ptr<void>& sender, PlayerInputMode inputMode)
        : MessageBase(sender), InputMode(inputMode) {}

    PlayerInputMode InputMode;
};

class InputController {
public:
    /// Follows the model's mode and auto-play behaviour from the start.
    InputController(std::shared_ptr<AutoCombatModel> autoCombatModel, std::shared_ptr<CombatState> combatState,
                    std::shared_ptr<CombatTargets> combatTargets);
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    /// Puts the manual or the auto-play handler in charge of the heroes; ArgumentOutOfRangeException otherwise.
    void SetMode(PlayerInputMode mode);
    void SetAutoAiBehaviour(AiBehaviour behaviour);
    IInputHandler& GetCurrentInputHandler();

    /// The current combatant's action. In manual play a switch to auto-play while the tap is awaited ends the wait
    /// with the AI's action; a later tap is not used for this turn.
    Commons::Task<CombatAction> WaitForInputAsync();
    /// Stops following the model and ends every pending wait: none of them completes afterwards.
    void Terminate();

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Task<CombatAction> WaitForInputModeChangeAsync();
    Commons::Task<PlayerInputMode> TemporarilyListenForInputModeChangesAsync();
    /// A tutorial step that waits for an ability choice hears the chosen ability's id.
    static void NotifyTutorial(const CombatAction& action);

    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    std::shared_ptr<CombatState> _combatState;
    std::shared_ptr<PlayerInputHandler> _playerInputHandler;
    std::shared_ptr<PlayerAutoInputHandler> _playerAutoInputHandler;
    std::shared_ptr<AiInputHandler> _aiInputHandler;
    std::map<CombatantType, std::shared_ptr<IInputHandler>> _inputHandlerMap;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
