/*
 * Plays a list of logged actions through a CombatManager and accepts it only if the battle ends
 * after the last one with a player still alive. Run opens each turn through StartActionTurn,
 * checks the ability against the current combatant, then executes. A log that does not fit ends in
 * a ForbiddenException.
 */
#include "battle/engine/CombatReplay.h"

#include <fmt/format.h>

namespace Zentor::Tidereach {

namespace CombatReplayDetail {
bool Ended(const CombatState& state) {
    return state.Players->AllDead() || state.Dungeon->IsCompleted();
}

[[noreturn]] void Refuse(const std::string& reason) {
    throw Commons::ForbiddenException("Combat log refused: " + reason);
}

// Only ActiveAbilities is searched, so an action that names a passive or landing ability found
// nowhere else is refused.
bool IsActiveAbilityOf(const CombatantState& combatant, const Guid& abilityId) {
    for (const auto& ability : combatant.ActiveAbilities) {
        if (ability->Ability->Id == abilityId) {
            return true;
        }
    }
    return false;
}
}  // namespace CombatReplayDetail

// StartTurn may end a turn itself, so this goes on until one stays open. True means that a turn
// waits for an action, false that the battle has ended.
bool CombatReplay::StartActionTurn(CombatManager& manager) {
    CombatState& state = *manager.State();
    for (int32_t turn = 0; turn < MaxTurnsWithoutAction; ++turn) {
        if (CombatReplayDetail::Ended(state)) {
            return false;
        }
        manager.StartTurn();
        if (manager.Controller().TurnInProcess()) {
            return true;
        }
    }
    CombatReplayDetail::Refuse(fmt::format("{} turns went by without an action.", MaxTurnsWithoutAction));
}

void CombatReplay::Run(CombatManager& manager, const std::vector<CombatAction>& actions) {
    using namespace CombatReplayDetail;
    if (!manager.State()) {
        throw Commons::InvalidOperationException("Can not execute actions before combat is initialized.");
    }
    CombatState& state = *manager.State();
    try {
        // No larger than the log the caller already holds in memory.
        ReserveCombatActions(state, actions.size());
        for (size_t i = 0; i < actions.size(); ++i) {
            if (!StartActionTurn(manager)) {
                Refuse(fmt::format("the battle ended before action {} of {}.", i + 1, actions.size()));
            }
            const CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
            if (!IsActiveAbilityOf(current, actions[i].AbilityId)) {
                Refuse(fmt::format("action {} uses an ability that is no active ability of {}.", i + 1,
                                   current.Id().ToString()));
            }
            // The turn is already open, so this acts for the very combatant checked above.
            manager.Execute(actions[i]);
        }
        // Over-time effects at later turn starts may still end the battle.
        if (StartActionTurn(manager)) {
            Refuse("the battle goes on after the last action.");
        }
    } catch (const Commons::ForbiddenException&) {
        // Refusals pass unchanged, so their message is not prefixed twice.
        throw;
    } catch (const Commons::Exception& error) {
        throw Commons::ForbiddenException("Combat log refused: " + std::string(error.what()), std::current_exception());
    }
    // The battle has ended by now, through a dead team or a completed dungeon; a dead team is
    // refused even if the dungeon is completed too.
    if (state.Players->AllDead()) {
        Refuse("the player team is dead.");
    }
}

}  // namespace Zentor::Tidereach
