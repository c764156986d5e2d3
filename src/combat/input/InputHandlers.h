// Who decides the action of the combatant whose turn it is: the enemy AI, the AI playing the heroes in auto-play, or
// the player tapping an ability button. Every handler answers with one CombatAction for the execution loop.
#pragma once

#include "battle/ai/AiInputStrategy.h"
#include "battle/state/CombatAction.h"
#include "battle/state/CombatState.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/math/Random.h"
#include "foundation/tasks/Task.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CombatTargets;
class PlayerInputStrategy;

class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    IInputHandler(const IInputHandler&) = delete;
    IInputHandler& operator=(const IInputHandler&) = delete;

    /// Stops the handler: a pending GetInputAsync is cancelled and never completes.
    virtual void Terminate() { _lifetime.End(); }
    /// The action of the state's current combatant.
    virtual Commons::Task<CombatAction> GetInputAsync(std::shared_ptr<CombatState> combatState) = 0;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

protected:
    IInputHandler() = default;

private:
    Commons::Lifetime _lifetime;
};

/// Enemies in every mode: the battle engine's AI.
class AiInputHandler : public IInputHandler {
public:
    static constexpr double MIN_WAIT_TIME = 0.0;
    static constexpr double MAX_WAIT_TIME = 0.0;

    AiInputHandler();

    Commons::Task<CombatAction> GetInputAsync(std::shared_ptr<CombatState> combatState) override;

    AiInputStrategy& Strategy() { return _aiStrategy; }

protected:
    /// A pause between the two wait times; none when they are equal. Drawn from a generator of the handler's own,
    /// never from the battle's, so that the battle's draws stay replayable.
    Commons::Task<> RandomDelayAsync();

private:
    AiInputStrategy _aiStrategy;
    std::unique_ptr<IRandom> _random;
};

/// Heroes in auto-play: the AI chooses, and the player's selection on the side the ability aims at replaces the AI's
/// target there, as long as that selection may be targeted now.
class PlayerAutoInputHandler final : public AiInputHandler {
public:
    explicit PlayerAutoInputHandler(std::shared_ptr<CombatTargets> combatTargets);

    Commons::Task<CombatAction> GetInputAsync(std::shared_ptr<CombatState> combatState) override;

    void TryOverrideTargets(const CombatState& state, const CombatantState& current, CombatAction& action) const;
    /// The current combatant's active ability of that id is a Debuff; false for a Buff or an unknown id.
    static bool ShouldAbilityTargetEnemy(const CombatantState& current, const Guid& abilityId);

private:
    std::shared_ptr<CombatTargets> _combatTargets;
};

/// Heroes in manual play: waits for the next ability-button tap, then aims the tapped ability at the selections.
class PlayerInputHandler final : public IInputHandler {
public:
    explicit PlayerInputHandler(std::shared_ptr<CombatTargets> combatTargets);
    ~PlayerInputHandler() override;

    Commons::Task<CombatAction> GetInputAsync(std::shared_ptr<CombatState> combatState) override;
    void Terminate() override;

private:
    /// The index of the next tap from now on that names an active ability of the current combatant.
    Commons::Task<int> WaitForAbilityButtonClickAsync(std::shared_ptr<CombatState> combatState);

    std::unique_ptr<PlayerInputStrategy> _inputStrategy;
};

}  // namespace Zentor::Tidereach::Game
