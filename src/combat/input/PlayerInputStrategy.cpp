/*
 * Builds a CombatAction from an ability index, the current combatant and the selected targets, and
 * keeps the index of the latest ability-button tap. The constructor subscribes to the message hub,
 * and the tap handler then overwrites _abilityIndex on each message. A waiting caller filters taps
 * with IsValidIndex and hands the accepted index to Execute, so a later tap that replaces the
 * stored index does not change that action.
 */
#include "combat/input/PlayerInputStrategy.h"

#include "combat/targets/CombatTargets.h"
#include "combat/ui/CombatMessages.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"

#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

PlayerInputStrategy::PlayerInputStrategy(std::shared_ptr<CombatTargets> combatTargets)
    : _combatTargets(std::move(combatTargets)),
      _messengerService(Commons::ServiceLocator<IMessengerService>::SharedService()) {
    if (!_messengerService) {
        throw Commons::InvalidOperationException("The player's taps need the message hub.");
    }
    // Every tap of the battle is recorded, also outside a wait. This subscription comes before any wait's listener,
    // so a tap is recorded before the wait it answers resumes.
    _messengerService->Subscribe<AbilityButtonClickedMessage>(
        *this, [this](const AbilityButtonClickedMessage& message) { OnAbilityButtonClicked(message.AbilityIndex); });
}

PlayerInputStrategy::~PlayerInputStrategy() {
    _lifetime.End();
}

// Stores the index unchecked, whoever has the turn; Execute does the range check when the ability
// is looked up.
void PlayerInputStrategy::OnAbilityButtonClicked(int abilityIndex) {
    _abilityIndex = abilityIndex;
}

// With three active abilities, 0 to 2 pass and 3 fails. The sign is tested before the cast,
// because -1 as a size_t would be a huge number.
bool PlayerInputStrategy::IsValidIndex(const CombatState& combatState, int abilityIndex) const {
    const CombatantState* current = combatState.CurrentTurnOrder->CurrentCombatant;
    return current && abilityIndex >= 0 && static_cast<size_t>(abilityIndex) < current->ActiveAbilities.size();
}

CombatAction PlayerInputStrategy::Execute(const CombatState& combatState, int abilityIndex) const {
    const CombatantState* current = combatState.CurrentTurnOrder->CurrentCombatant;
    if (!current) {
        throw Commons::InvalidOperationException("No combatant has the turn.");
    }
    CombatAction action;
    action.AbilityId = GetAbilityGuidFromCombatant(*current, abilityIndex);
    std::vector<Guid> selected;
    if (_combatTargets) {
        _combatTargets->Validate();
        if (const auto* ally = _combatTargets->Player()) {
            selected.push_back(ally->Id());
        }
        if (const auto* enemy = _combatTargets->Npc()) {
            selected.push_back(enemy->Id());
        }
    }
    // Assigned even when nobody was selected, so the action then carries an empty list rather than
    // no list.
    action.SelectedCombatantIds = std::move(selected);
    return action;
}

Guid PlayerInputStrategy::GetAbilityGuidFromCombatant(const CombatantState& current, int abilityIndex) {
    if (abilityIndex < 0 || static_cast<size_t>(abilityIndex) >= current.ActiveAbilities.size()) {
        throw Commons::ArgumentOutOfRangeException("abilityIndex");
    }
    return current.ActiveAbilities[static_cast<size_t>(abilityIndex)]->Ability->Id;
}

void PlayerInputStrategy::Terminate() {
    _lifetime.End();
}

}  // namespace Zentor::Tidereach::Game
