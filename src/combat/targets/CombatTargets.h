// The player's two selections in a battle: one ally and one enemy. In manual play they are the targets of the next
// tapped ability; in auto-play they bend the AI's targets towards the player's choice. How a tap and a repair change
// them depends on the input mode, through one of two strategies.
#pragma once

#include "battle/state/CombatState.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "services/globalstate/CombatSettingsModels.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CombatActionGate;

/// A tap goes to the selection of the tapped combatant's side: a hero to the ally, an enemy to the enemy.
class ICombatTargetingStrategy {
public:
    virtual ~ICombatTargetingStrategy() = default;

    /// Applies a tap on target to the selections.
    virtual void Set(CombatantState*& player, CombatantState*& npc, CombatantState& target) const = 0;
    /// Repairs one selection against the combatants that may be selected now, in their order in the battle.
    virtual void ValidateTarget(CombatantState*& target, const CombatantList& validTargets) const = 0;
    /// The auto-play strategy, whose selections are optional preferences.
    virtual bool IsAutomatic() const = 0;

protected:
    ICombatTargetingStrategy() = default;
    ICombatTargetingStrategy(const ICombatTargetingStrategy&) = default;
    ICombatTargetingStrategy& operator=(const ICombatTargetingStrategy&) = default;
};

/// Manual play: a tap selects, and a repair picks the first valid living combatant, so that both sides always have a
/// selection while anyone is left.
class ManualTargetingStrategy final : public ICombatTargetingStrategy {
public:
    void Set(CombatantState*& player, CombatantState*& npc, CombatantState& target) const override;
    void ValidateTarget(CombatantState*& target, const CombatantList& validTargets) const override;
    bool IsAutomatic() const override { return false; }
};

/// Auto-play: tapping the selected combatant again clears the selection, and a dead selection is dropped so that the
/// AI chooses freely.
class AutoTargetingStrategy final : public ICombatTargetingStrategy {
public:
    void Set(CombatantState*& player, CombatantState*& npc, CombatantState& target) const override;
    void ValidateTarget(CombatantState*& target, const CombatantList& validTargets) const override;
    bool IsAutomatic() const override { return true; }
};

class CombatTargets {
public:
    /// Follows the model's input mode from now on; its strategy starts as the model's mode says.
    explicit CombatTargets(std::shared_ptr<AutoCombatModel> autoCombatModel);
    ~CombatTargets();
    CombatTargets(const CombatTargets&) = delete;
    CombatTargets& operator=(const CombatTargets&) = delete;

    /// The battle whose combatants may be selected; called right after the engine has built it.
    void Initialize(std::shared_ptr<CombatState> state);
    /// Taps and mode switches that arrive while an action executes then wait for it to return. Without a gate (or
    /// with null) they apply at once.
    void SetActionGate(CombatActionGate* gate) { _gate = gate; }

    /// Alive, and for an enemy also targetable now (taunt and stealth of the current wave).
    bool CanTargetCombatant(const CombatantState& combatant) const;
    bool CanTargetNpc(const CombatantState& combatant) const;

    /// A tap on a figure: Set when the combatant may be selected, otherwise nothing.
    void TrySet(CombatantState& combatant);
    /// Applies the current strategy to the selections, then raises TargetChanged with the combatant.
    void Set(CombatantState& combatant);
    /// Repairs both selections: the ally against the whole team, the enemy against the wave's targetable enemies.
    /// Raises nothing.
    void Validate();

    /// The selected ally and enemy; either may be null.
    CombatantState* Player() const { return _player; }
    CombatantState* Npc() const { return _npc; }
    const ICombatTargetingStrategy& TargetingStrategy() const { return *_targetingStrategy; }
    const std::shared_ptr<CombatState>& State() const { return _state; }

    /// Stops following the model; the selections stay readable.
    void Terminate();

    Commons::Event<CombatantState*> TargetChanged;
    /// (previous, current) strategy, raised when the input mode switches it.
    Commons::Event<const ICombatTargetingStrategy*, const ICombatTargetingStrategy*> TargetingStrategyChanged;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void OnPlayerInputModeChanged(PlayerInputMode current);
    CombatantList Npcs() const;

    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    std::shared_ptr<CombatState> _state;
    CombatActionGate* _gate = nullptr;
    ManualTargetingStrategy _manualTargetingStrategy;
    AutoTargetingStrategy _autoTargetingStrategy;
    const ICombatTargetingStrategy* _targetingStrategy = &_manualTargetingStrategy;
    CombatantState* _player = nullptr;
    CombatantState* _npc = nullptr;
    Commons::Subscription _modeSubscription;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
