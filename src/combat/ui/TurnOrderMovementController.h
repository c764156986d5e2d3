// The bookkeeping of the turn-order strip: which combatant each slot shows, and the commands that bring the slots in
// step with the battle's next turns. Plain code; the presenter plays the commands.
#pragma once

#include "battle/state/CombatantState.h"
#include "foundation/events/Event.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Zentor::Tidereach {
class CombatManager;
class TurnOrderState;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

enum class TurnOrderMovementCommandType : std::uint8_t { Enter = 0, Move = 1, Exit = 2, Die = 3 };
BOOST_DESCRIBE_ENUM(TurnOrderMovementCommandType, Enter, Move, Exit, Die)

/// One step of the strip's animation.
struct TurnOrderMovementCommand {
    TurnOrderMovementCommandType Type = TurnOrderMovementCommandType::Enter;
    /// Not owned: the battle state outlives the strip's commands.
    CombatantState* CombatantState = nullptr;
    /// The slot the combatant is in; for Enter, the slot it enters.
    std::int32_t CurrentIndex = 0;
    /// The slot it moves to for Move; -1 for the other types.
    std::int32_t NextIndex = -1;

    bool operator==(const TurnOrderMovementCommand&) const = default;
};

class TurnOrderMovementController {
public:
    /// Empties the slots whenever a wave starts; made before the director factories so that it hears the wave
    /// first. ArgumentOutOfRangeException for fewer than one slot.
    TurnOrderMovementController(CombatManager& combatManager, int numSlots);
    /// Without a battle: the slots are only emptied by Clear.
    explicit TurnOrderMovementController(int numSlots);
    ~TurnOrderMovementController();
    TurnOrderMovementController(const TurnOrderMovementController&) = delete;
    TurnOrderMovementController& operator=(const TurnOrderMovementController&) = delete;

    void Clear();
    void Terminate();

    /// The commands that turn the slots into the engine's next turns, applied to the slots as they are made. Call
    /// once a turn start. ArgumentException for a turn order without a living combatant.
    std::vector<TurnOrderMovementCommand> ResolveChanges(const TurnOrderState& currentTurnOrder);
    /// The same from the next turns themselves, one a slot, slot 0 the combatant acting now.
    std::vector<TurnOrderMovementCommand> ResolveChanges(std::span<CombatantState* const> next);

    /// The combatant shown in each slot, null for an empty one.
    const std::vector<CombatantState*>& Slots() const { return _combatants; }
    int NumSlots() const { return static_cast<int>(_combatants.size()); }

private:
    std::vector<CombatantState*> GetCombatantsInTurn(const TurnOrderState& order) const;
    void ResolveDead(std::vector<TurnOrderMovementCommand>& commands);
    void ResolveExit(std::span<CombatantState* const> next, std::vector<TurnOrderMovementCommand>& commands);
    void ResolveMoves(std::span<CombatantState* const> next, std::vector<TurnOrderMovementCommand>& commands);
    void ResolveEntries(std::span<CombatantState* const> next, std::vector<TurnOrderMovementCommand>& commands);

    std::vector<CombatantState*> _combatants;
    CombatManager* _combatManager = nullptr;
    Commons::Subscription _waveStarted;
};

}  // namespace Zentor::Tidereach::Game
