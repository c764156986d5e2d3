#include "combat/input/InputHandlers.h"

#include "battle/state/StateQueries.h"
#include "combat/input/PlayerInputStrategy.h"
#include "combat/targets/CombatTargets.h"
#include "combat/ui/CombatMessages.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/math/MersenneTwister.h"
#include "shell/messaging/TemporaryMessageListener.h"

#include <chrono>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

AiInputHandler::AiInputHandler() : _random(Commons::MT32RandomFactory::Instance().Create()) {}

Commons::Task<CombatAction> AiInputHandler::GetInputAsync(std::shared_ptr<CombatState> combatState) {
    co_await RandomDelayAsync();
    co_return _aiStrategy.Execute(*combatState);
}

Commons::Task<> AiInputHandler::RandomDelayAsync() {
    if (MAX_WAIT_TIME <= MIN_WAIT_TIME) {
        co_return;
    }
    const double seconds = MIN_WAIT_TIME + (_random->NextDouble() * (MAX_WAIT_TIME - MIN_WAIT_TIME));
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000.0);
    co_await Commons::Delay(std::chrono::milliseconds(milliseconds));
}

PlayerAutoInputHandler::PlayerAutoInputHandler(std::shared_ptr<CombatTargets> combatTargets)
    : _combatTargets(std::move(combatTargets)) {
    Strategy().Behaviour = AiBehaviour::Normal;
}

Commons::Task<CombatAction> PlayerAutoInputHandler::GetInputAsync(std::shared_ptr<CombatState> combatState) {
    auto action = co_await AiInputHandler::GetInputAsync(combatState);
    if (const CombatantState* current = combatState->CurrentTurnOrder->CurrentCombatant) {
        TryOverrideTargets(*combatState, *current, action);
    }
    co_return action;
}

void PlayerAutoInputHandler::TryOverrideTargets(const CombatState& state, const CombatantState& current,
                                                CombatAction& action) const {
    if (!_combatTargets || !action.SelectedCombatantIds) {
        return;
    }
    _combatTargets->Validate();
    const bool targetsEnemy = ShouldAbilityTargetEnemy(current, action.AbilityId);
    const bool aimsAtAllies = (current.Type == CombatantType::Player) != targetsEnemy;
    CombatantState* candidate = aimsAtAllies ? _combatTargets->Player() : _combatTargets->Npc();
    // A selection that taunt or stealth made untargetable stays selected, but the engine would select nobody with
    // it: the AI's own choice stands then.
    if (!candidate || !_combatTargets->CanTargetCombatant(*candidate)) {
        return;
    }
    // Only the id on the side the ability aims at changes: the other side's target may serve a reaction or a
    // second part of the ability.
    std::vector<Guid> ids;
    ids.reserve(action.SelectedCombatantIds->size());
    for (const Guid& id : *action.SelectedCombatantIds) {
        const CombatantState* named = GetCombatant(state, id);
        ids.push_back(named && named->Type == candidate->Type ? candidate->Id() : id);
    }
    action.SelectedCombatantIds = std::move(ids);
}

bool PlayerAutoInputHandler::ShouldAbilityTargetEnemy(const CombatantState& current, const Guid& abilityId) {
    for (const auto& ability : current.ActiveAbilities) {
        if (ability->Ability->Id == abilityId) {
            return ability->Ability->Behaviour == AbilityBehaviour::Debuff;
        }
    }
    return false;
}

PlayerInputHandler::PlayerInputHandler(std::shared_ptr<CombatTargets> combatTargets)
    : _inputStrategy(std::make_unique<PlayerInputStrategy>(std::move(combatTargets))) {}

PlayerInputHandler::~PlayerInputHandler() {
    GetLifetime().End();
}

Commons::Task<CombatAction> PlayerInputHandler::GetInputAsync(std::shared_ptr<CombatState> combatState) {
    const int index = co_await WaitForAbilityButtonClickAsync(combatState);
    co_return _inputStrategy->Execute(*combatState, index);
}

Commons::Task<int> PlayerInputHandler::WaitForAbilityButtonClickAsync(std::shared_ptr<CombatState> combatState) {
    // A tap always comes from a button of the current hero; one that names no ability of it is not an answer. The
    // first answer counts, also when more taps arrive before this wait resumes. The listener stops listening when
    // this wait ends, answered or cancelled.
    AsyncTemporaryMessageListener<AbilityButtonClickedMessage> listener(
        [strategy = _inputStrategy.get(), combatState](const AbilityButtonClickedMessage& message) {
            return strategy->IsValidIndex(*combatState, message.AbilityIndex);
        });
    auto tapped = co_await listener.Task();
    co_return tapped.AbilityIndex;
}

void PlayerInputHandler::Terminate() {
    _inputStrategy->Terminate();
    IInputHandler::Terminate();
}

}  // namespace Zentor::Tidereach::Game
