/*
 * Remembers which combatant each slot shows and turns a new list of next turns into the Die, Exit,
 * Move and Enter commands that lead there. ResolveChanges builds or checks that list and then runs
 * four passes, which change the slots in the same step as they record a command, so a pass works
 * on what the one before it left. Afterwards the slots equal the list. They carry over to the next
 * call, so commands that are returned but not played leave the screen behind the bookkeeping.
 */
#include "combat/ui/TurnOrderMovementController.h"

#include "battle/engine/CombatManager.h"
#include "battle/state/CombatState.h"
#include "battle/state/StateQueries.h"
#include "foundation/errors/Exceptions.h"

#include <algorithm>
#include <exception>

namespace Zentor::Tidereach::Game {

namespace TurnOrderMovementControllerDetail {

// Runs in the constructors' initialiser lists. The check comes before the cast, which would turn
// -1 into a huge size, and it guarantees the slot 0 that ResolveExit reads with front().
std::vector<CombatantState*> MakeSlots(int numSlots) {
    if (numSlots < 1) {
        throw Commons::ArgumentOutOfRangeException("numSlots", "The turn-order strip needs at least one slot.");
    }
    return std::vector<CombatantState*>(static_cast<std::size_t>(numSlots), nullptr);
}

}  // namespace TurnOrderMovementControllerDetail

TurnOrderMovementController::TurnOrderMovementController(CombatManager& combatManager, int numSlots)
    : _combatants(TurnOrderMovementControllerDetail::MakeSlots(numSlots)), _combatManager(&combatManager) {
    // The handler holds a bare this, so the subscription must end before the controller does; the
    // destructor sees to that through Terminate.
    _waveStarted =
        combatManager.WaveStarted.Subscribe([this](CombatManager& /*manager*/, const auto& /*args*/) { Clear(); });
}

TurnOrderMovementController::TurnOrderMovementController(int numSlots)
    : _combatants(TurnOrderMovementControllerDetail::MakeSlots(numSlots)) {}

TurnOrderMovementController::~TurnOrderMovementController() {
    Terminate();
}

// Makes no commands, so portraits already on screen have to be cleared separately. The next
// ResolveChanges then finds every slot empty and answers with Enter commands alone.
void TurnOrderMovementController::Clear() {
    std::fill(_combatants.begin(), _combatants.end(), nullptr);
}

// Also run by the destructor, so it can run twice. The slots keep their contents; they are just no
// longer emptied when a wave starts.
void TurnOrderMovementController::Terminate() {
    _waveStarted.Unsubscribe();
    _combatManager = nullptr;
}

std::vector<CombatantState*> TurnOrderMovementController::GetCombatantsInTurn(const TurnOrderState& order) const {
    std::vector<CombatantState*> next(_combatants.size(), nullptr);
    for (std::size_t index = 0; index < next.size(); ++index) {
        // Takes the address of the combatant found, so the list points into the battle state and
        // holds no copies.
        next[index] = &GetCombatantByTurnOrder(order, static_cast<std::int32_t>(index));
    }
    return next;
}

std::vector<TurnOrderMovementCommand> TurnOrderMovementController::ResolveChanges(
    const TurnOrderState& currentTurnOrder) {
    try {
        // The list is complete before a slot is touched, so a failed lookup leaves the strip as it
        // was.
        auto next = GetCombatantsInTurn(currentTurnOrder);
        return ResolveChanges(next);
    } catch (const Commons::ArgumentOutOfRangeException&) {
        // The original exception travels along as the cause; current_exception has to be called
        // inside the handler to catch hold of it.
        throw Commons::ArgumentException("The turn order has nobody to show in the strip.", "currentTurnOrder",
                                         std::current_exception());
    }
}

std::vector<TurnOrderMovementCommand> TurnOrderMovementController::ResolveChanges(
    std::span<CombatantState* const> next) {
    // The passes index next by slot without further checks, so both lengths must agree.
    if (next.size() != _combatants.size()) {
        throw Commons::ArgumentException("The next turns must name one combatant a slot.", "next");
    }
    // Checked in full before the first pass, so a rejected list changes nothing.
    for (auto* combatant : next) {
        if (combatant == nullptr) {
            throw Commons::ArgumentNullException("next");
        }
    }
    std::vector<TurnOrderMovementCommand> commands;
    // The order matters: the dead go first so that a dead front combatant gets no Exit as well,
    // the exit frees slot 0 for the moves, and the entries come last because they fill whatever is
    // empty. With slots A, B, C and next B, C, A the commands are Exit A 0, Move B 1 to 0, Move C
    // 2 to 1, Enter A 2.
    ResolveDead(commands);
    ResolveExit(next, commands);
    ResolveMoves(next, commands);
    ResolveEntries(next, commands);
    return commands;
}

void TurnOrderMovementController::ResolveDead(std::vector<TurnOrderMovementCommand>& commands) {
    for (std::size_t slot = 0; slot < _combatants.size(); ++slot) {
        auto* combatant = _combatants[slot];
        if (combatant != nullptr && IsDead(*combatant)) {
            _combatants[slot] = nullptr;
            commands.push_back({TurnOrderMovementCommandType::Die, combatant, static_cast<std::int32_t>(slot), -1});
        }
    }
}

void TurnOrderMovementController::ResolveExit(std::span<CombatantState* const> next,
                                              std::vector<TurnOrderMovementCommand>& commands) {
    auto* acting = _combatants.front();
    // A combatant that acts again straight away keeps slot 0.
    if (acting != nullptr && acting != next.front()) {
        _combatants.front() = nullptr;
        commands.push_back({TurnOrderMovementCommandType::Exit, acting, 0, -1});
    }
}

// Portraits only slide towards slot 0, never past the previous mover, and only into an empty slot: after a revive
// the new order can name a combatant for a slot whose portrait stays, and landing there would lose that portrait.
// Whatever is still shown in the wrong slot afterwards leaves, so that the entries put the right one in.
void TurnOrderMovementController::ResolveMoves(std::span<CombatantState* const> next,
                                               std::vector<TurnOrderMovementCommand>& commands) {
    std::size_t floor = 0;
    for (std::size_t slot = 0; slot < _combatants.size(); ++slot) {
        auto* combatant = _combatants[slot];
        if (combatant == nullptr) {
            continue;
        }
        // Looks from the nearest lower slot down to floor, so a combatant named several times
        // takes the closest free place.
        for (std::size_t target = slot; target > floor;) {
            --target;
            if (next[target] == combatant && _combatants[target] == nullptr) {
                _combatants[target] = combatant;
                _combatants[slot] = nullptr;
                floor = target;
                commands.push_back({TurnOrderMovementCommandType::Move, combatant, static_cast<std::int32_t>(slot),
                                    static_cast<std::int32_t>(target)});
                break;
            }
        }
    }
    // With slots A, A, B and next A, B, A nothing can move, since slot 1 is still taken. Here A
    // leaves slot 1 and B leaves slot 2, and the entries then put B in 1 and A in 2.
    for (std::size_t slot = 0; slot < _combatants.size(); ++slot) {
        auto* combatant = _combatants[slot];
        if (combatant != nullptr && combatant != next[slot]) {
            _combatants[slot] = nullptr;
            commands.push_back({TurnOrderMovementCommandType::Exit, combatant, static_cast<std::int32_t>(slot), -1});
        }
    }
}

void TurnOrderMovementController::ResolveEntries(std::span<CombatantState* const> next,
                                                 std::vector<TurnOrderMovementCommand>& commands) {
    for (std::size_t slot = 0; slot < _combatants.size(); ++slot) {
        if (_combatants[slot] == nullptr) {
            _combatants[slot] = next[slot];
            commands.push_back({TurnOrderMovementCommandType::Enter, next[slot], static_cast<std::int32_t>(slot), -1});
        }
    }
}

}  // namespace Zentor::Tidereach::Game
