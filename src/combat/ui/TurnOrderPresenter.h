// The turn-order strip at the top of the combat screen: plays the movement commands one after the other with a fixed
// set of portraits, across as many refreshes as come in.
#pragma once

#include "combat/ui/TurnOrderCharacterIcon.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tasks/Task.h"

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Zentor::Tidereach::Game {

class TurnOrderPresenter : public Engine::Component {
public:
    /// Finds a combatant's portrait; null shows the icon's own picture.
    using AvatarLoader = std::function<Commons::Task<std::shared_ptr<Engine::Sprite>>(const CombatantState&)>;

    /// "_targetPositions" (where the portraits stand, one a slot, slot 0 first), "_startPosition" (where new
    /// portraits fly in from and old ones wait), "_icons" (the portraits, at least one a slot).
    static void Describe(Engine::Fields<TurnOrderPresenter>& fields);

    /// Every portrait waits at the start point and the strip is hidden. InvalidOperationException when there are
    /// fewer portraits than slots or no start point.
    void Initialize();
    /// Shows the strip and plays the commands after any still playing.
    void Refresh(std::span<const TurnOrderMovementCommand> commands);
    /// Drops the commands not yet played, puts every portrait back at the start point and hides the strip.
    void Clear();

    int NumSlots() const { return static_cast<int>(_targetPositions.size()); }
    bool IsRefreshing() const { return _refreshingRoutine.IsRunning(); }
    /// The portrait in each slot, null where none stands.
    std::vector<TurnOrderCharacterIcon*> ActiveIcons() const;
    std::size_t FreeIconCount() const { return _inactiveIcons.size(); }

    /// The portraits' source; by default the characters' avatar pictures.
    AvatarLoader LoadAvatar;

private:
    Commons::Task<> RefreshInternal();
    Commons::Task<> PlayCommand(TurnOrderMovementCommand command);
    Commons::Task<> Enter(TurnOrderMovementCommand command);
    Commons::Task<> Move(TurnOrderMovementCommand command);
    Commons::Task<> Leave(TurnOrderMovementCommand command, bool died);
    TurnOrderCharacterIcon* TakeFreeIcon();
    void ReleaseSlot(std::size_t slot);
    void ResetIcons();
    std::size_t CheckedSlot(std::int32_t index) const;

    std::vector<Engine::Handle<Engine::RectTransform>> _targetPositions;
    Engine::Handle<Engine::RectTransform> _startPosition;
    std::vector<Engine::Handle<TurnOrderCharacterIcon>> _icons;
    std::deque<TurnOrderMovementCommand> _movementCommands;
    std::vector<Engine::Handle<TurnOrderCharacterIcon>> _inactiveIcons;
    std::vector<Engine::Handle<TurnOrderCharacterIcon>> _activeIcons;
    Engine::RoutineHandle _refreshingRoutine;
};

}  // namespace Zentor::Tidereach::Game
