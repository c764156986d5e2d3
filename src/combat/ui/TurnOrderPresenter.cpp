/*
 * Plays movement commands one at a time with a pool of portraits. Refresh queues the commands and
 * starts a routine if none is running; the routine takes a command, waits for its animation and
 * goes on until the queue is empty. Portrait handles pass between a free stack and a list indexed
 * by slot, and are resolved again after a wait because the icon may be gone by then. Initialize
 * must come first, as it fills the stack and sizes the list.
 */
#include "combat/ui/TurnOrderPresenter.h"

#include "combat/ui/CombatPortraits.h"
#include "foundation/errors/Exceptions.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void TurnOrderPresenter::Describe(Engine::Fields<TurnOrderPresenter>& fields) {
    fields.Add("_targetPositions", &TurnOrderPresenter::_targetPositions)
        .Add("_startPosition", &TurnOrderPresenter::_startPosition)
        .Add("_icons", &TurnOrderPresenter::_icons);
}

void TurnOrderPresenter::Initialize() {
    // ResetIcons dereferences the start point, so this has to be checked before it runs.
    if (!_startPosition || _icons.size() < _targetPositions.size()) {
        throw Commons::InvalidOperationException(
            "The turn-order strip needs a start point and at least one portrait a slot.");
    }
    // A loader assigned before Initialize is kept. The combatant is passed by reference and must
    // outlive the returned task.
    if (!LoadAvatar) {
        LoadAvatar = [](const CombatantState& combatant) -> Commons::Task<std::shared_ptr<Engine::Sprite>> {
            co_return CombatPortraits::LoadAvatar(combatant);
        };
    }
    _movementCommands.clear();
    ResetIcons();
    GetGameObject().SetActive(false);
}

void TurnOrderPresenter::Refresh(std::span<const TurnOrderMovementCommand> commands) {
    GetGameObject().SetActive(true);
    // The commands are copied, so the caller's span need not outlive this call.
    _movementCommands.insert(_movementCommands.end(), commands.begin(), commands.end());
    // A second routine would take commands from the same queue and play them at the same time as
    // the first.
    if (!_refreshingRoutine.IsRunning()) {
        _refreshingRoutine = StartRoutine(RefreshInternal());
    }
}

void TurnOrderPresenter::Clear() {
    // Stopped before the reset, so that a half-played command does not go on with a portrait that
    // is back on the free stack.
    _refreshingRoutine.Stop();
    _refreshingRoutine = {};
    _movementCommands.clear();
    ResetIcons();
    GetGameObject().SetActive(false);
}

std::vector<TurnOrderCharacterIcon*> TurnOrderPresenter::ActiveIcons() const {
    std::vector<TurnOrderCharacterIcon*> icons;
    icons.reserve(_targetPositions.size());
    for (std::size_t slot = 0; slot < _targetPositions.size() && slot < _activeIcons.size(); ++slot) {
        icons.push_back(_activeIcons[slot].Get());
    }
    return icons;
}

// The free stack is filled in array order, so the last portrait is the first taken.
void TurnOrderPresenter::ResetIcons() {
    _inactiveIcons.clear();
    // One entry a portrait, which Initialize has checked to be at least one a slot; an index that
    // passes CheckedSlot therefore fits this list too.
    _activeIcons.assign(_icons.size(), {});
    for (const auto& icon : _icons) {
        if (auto* alive = icon.Get()) {
            alive->Initialize(*_startPosition);
            _inactiveIcons.push_back(icon);
        }
    }
}

Commons::Task<> TurnOrderPresenter::RefreshInternal() {
    while (!_movementCommands.empty()) {
        // Copied and popped before the wait, because Clear may empty the queue while the animation
        // is under way. The queue is looked at again after each command, which picks up what
        // Refresh added meanwhile.
        auto command = _movementCommands.front();
        _movementCommands.pop_front();
        co_await PlayCommand(command);
    }
}

Commons::Task<> TurnOrderPresenter::PlayCommand(TurnOrderMovementCommand command) {
    switch (command.Type) {
        case TurnOrderMovementCommandType::Enter:
            co_await Enter(command);
            break;
        case TurnOrderMovementCommandType::Move:
            co_await Move(command);
            break;
        case TurnOrderMovementCommandType::Exit:
            co_await Leave(command, false);
            break;
        case TurnOrderMovementCommandType::Die:
            co_await Leave(command, true);
            break;
    }
}

std::size_t TurnOrderPresenter::CheckedSlot(std::int32_t index) const {
    // The sign is tested before the cast. The -1 that commands other than Move carry as NextIndex
    // is refused here.
    if (index < 0 || static_cast<std::size_t>(index) >= _targetPositions.size()) {
        throw Commons::ArgumentOutOfRangeException("index", "A turn-order command names a slot the strip lacks.");
    }
    return static_cast<std::size_t>(index);
}

// Handles whose icon no longer exists are dropped on the way, so the pool can shrink.
TurnOrderCharacterIcon* TurnOrderPresenter::TakeFreeIcon() {
    while (!_inactiveIcons.empty()) {
        auto icon = _inactiveIcons.back();
        _inactiveIcons.pop_back();
        if (auto* alive = icon.Get()) {
            return alive;
        }
    }
    throw Commons::InvalidOperationException("The turn-order strip has no free portrait left.");
}

// A slot is filled only once it has been emptied; should it still hold a portrait, that one goes back to the free
// stack rather than being lost to the strip.
void TurnOrderPresenter::ReleaseSlot(std::size_t slot) {
    auto stale = std::exchange(_activeIcons[slot], {});
    if (auto* icon = stale.Get()) {
        icon->Clear(*_startPosition);
        _inactiveIcons.push_back(stale);
    }
}

Commons::Task<> TurnOrderPresenter::Enter(TurnOrderMovementCommand command) {
    const auto slot = CheckedSlot(command.CurrentIndex);
    // Taken before the slot is released: if no portrait is free, the exception leaves the slot as
    // it was, and a stale portrait is not picked for its own slot.
    auto* icon = TakeFreeIcon();
    Engine::Handle<TurnOrderCharacterIcon> entering(icon);
    ReleaseSlot(slot);
    _activeIcons[slot] = entering;
    auto avatar = co_await LoadAvatar(*command.CombatantState);
    // The icon may have been destroyed while the avatar was loading.
    if (auto* alive = entering.Get()) {
        alive->Set(*command.CombatantState, std::move(avatar));
        co_await alive->MoveTo(_targetPositions[slot]);
    }
}

Commons::Task<> TurnOrderPresenter::Move(TurnOrderMovementCommand command) {
    const auto from = CheckedSlot(command.CurrentIndex);
    const auto to = CheckedSlot(command.NextIndex);
    // The source is emptied before the target is released, so the handle never stands in two
    // slots.
    auto moving = std::exchange(_activeIcons[from], {});
    ReleaseSlot(to);
    _activeIcons[to] = moving;
    if (auto* alive = moving.Get()) {
        co_await alive->MoveTo(_targetPositions[to]);
    }
}

Commons::Task<> TurnOrderPresenter::Leave(TurnOrderMovementCommand command, bool died) {
    const auto slot = CheckedSlot(command.CurrentIndex);
    auto leaving = std::exchange(_activeIcons[slot], {});
    if (!leaving) {
        co_return;
    }
    // Back on the free stack before its animation has played. That works because the routine waits
    // for this command to finish before it starts an Enter that could take the portrait.
    _inactiveIcons.push_back(leaving);
    if (auto* alive = leaving.Get()) {
        if (died) {
            co_await alive->PlayDeath(_startPosition);
        } else {
            co_await alive->PlayTurnEnded(_startPosition);
        }
    }
}

}  // namespace Zentor::Tidereach::Game
