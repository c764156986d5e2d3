// Shows which combatant acts and which ally and enemy are selected. The wave-started and turn-started directors and
// the execution loop drive it; the battle and the tutorial's scripted battle each have their own.
#pragma once

#include "battle/state/CombatantState.h"

namespace Zentor::Tidereach::Game {

class MarkersSubDirectorBase {
public:
    virtual ~MarkersSubDirectorBase() = default;

    /// A turn of current has started: the player may change the selections from now on.
    virtual void TurnStarted(const CombatantState& currentCombatant) = 0;
    virtual void SetActiveCharacterMarker(const CombatantState& currentCombatant) = 0;
    virtual void HideAllMarkers() = 0;
    virtual void Terminate() = 0;
    /// The turn is over (also one that ended inside the engine's turn start).
    virtual void EndTurn() = 0;

protected:
    MarkersSubDirectorBase() = default;
    MarkersSubDirectorBase(const MarkersSubDirectorBase&) = default;
    MarkersSubDirectorBase& operator=(const MarkersSubDirectorBase&) = default;
};

}  // namespace Zentor::Tidereach::Game
