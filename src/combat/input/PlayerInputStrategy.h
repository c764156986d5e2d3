// Turns the player's taps into actions: remembers the index of every ability-button tap of the battle, and aims the
// tapped ability of the current hero at the selected ally and enemy.
#pragma once

#include "battle/state/CombatAction.h"
#include "battle/state/CombatState.h"
#include "foundation/lifetime/Lifetime.h"
#include "shell/messaging/MessengerService.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CombatTargets;

class PlayerInputStrategy {
public:
    /// Listens to the ability buttons' taps on the registered hub from now on, until Terminate.
    explicit PlayerInputStrategy(std::shared_ptr<CombatTargets> combatTargets);
    ~PlayerInputStrategy();
    PlayerInputStrategy(const PlayerInputStrategy&) = delete;
    PlayerInputStrategy& operator=(const PlayerInputStrategy&) = delete;

    /// Records the tap.
    void OnAbilityButtonClicked(int abilityIndex);
    /// The tapped index names one of the current combatant's active abilities.
    bool IsValidIndex(const CombatState& combatState, int abilityIndex) const;
    /// The last tapped ability of the current combatant, aimed at the selected ally and then the selected enemy. The
    /// selections are repaired first; a side without anyone to select is left out. ArgumentOutOfRangeException when
    /// the last tap names no active ability of the current combatant.
    CombatAction Execute(const CombatState& combatState) const { return Execute(combatState, _abilityIndex); }
    /// The same for the tap of that index.
    CombatAction Execute(const CombatState& combatState, int abilityIndex) const;
    void Terminate();

    int AbilityIndex() const { return _abilityIndex; }

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    static Guid GetAbilityGuidFromCombatant(const CombatantState& current, int abilityIndex);

    std::shared_ptr<CombatTargets> _combatTargets;
    std::shared_ptr<IMessengerService> _messengerService;
    int _abilityIndex = 0;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
