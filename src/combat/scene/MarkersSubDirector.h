// The battle's markers: the ring under the combatant who acts, the arrow over the selected ally and the sign over the
// selected enemy. The selections show while the player may change them: always in auto-play, and in manual play
// during a hero's turn.
#pragma once

#include "combat/presentation/CombatMarkers.h"
#include "combat/scene/MarkersSubDirectorBase.h"
#include "foundation/events/Event.h"
#include "foundation/lifetime/Lifetime.h"
#include "services/globalstate/CombatSettingsModels.h"

#include <memory>

namespace Zentor::Tidereach::Game {

class CombatTargets;
class ICombatTargetingStrategy;

class MarkersSubDirector final : public MarkersSubDirectorBase {
public:
    /// The markers must outlive this sub-director or its Terminate.
    MarkersSubDirector(std::shared_ptr<AutoCombatModel> autoCombatModel, std::shared_ptr<CombatTargets> targets,
                       MarkersPresentation& markers);
    ~MarkersSubDirector() override;
    MarkersSubDirector(const MarkersSubDirector&) = delete;
    MarkersSubDirector& operator=(const MarkersSubDirector&) = delete;

    void TurnStarted(const CombatantState& currentCombatant) override;
    /// The ring goes to the acting figure's feet.
    void SetActiveCharacterMarker(const CombatantState& currentCombatant) override;
    void HideAllMarkers() override;
    void Terminate() override;
    void EndTurn() override;

    /// The selection markers when ShouldUpdatePlayerMarkers holds, without opening the turn to the player.
    void TryUpdatePlayerMarkers(const CombatantState& currentCombatant);
    /// Auto-play, or a hero's turn in manual play.
    bool ShouldUpdatePlayerMarkers(const CombatantState& currentCombatant) const;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    void UpdatePlayerMarkers();
    void UpdateSelectedMarker(const CombatantState* target, MarkerType type);
    void OnTargetChanged();
    void OnTargetingStrategyChanged(const ICombatTargetingStrategy& current);

    std::shared_ptr<AutoCombatModel> _autoCombatModel;
    std::shared_ptr<CombatTargets> _targets;
    MarkersPresentation& _markers;
    bool _manualInteractionAllowed = false;
    bool _terminated = false;
    Commons::Subscription _targetChanged;
    Commons::Subscription _strategyChanged;
    Commons::Lifetime _lifetime;
};

/// The tutorial's scripted battle: its steps only ever hide the markers.
class FtueMarkersSubDirector final : public MarkersSubDirectorBase {
public:
    explicit FtueMarkersSubDirector(MarkersPresentation& markers) : _markers(markers) {}

    void TurnStarted(const CombatantState& /*currentCombatant*/) override {}
    void SetActiveCharacterMarker(const CombatantState& /*currentCombatant*/) override {}
    void HideAllMarkers() override { _markers.HideAllMarkers(); }
    void Terminate() override {}
    void EndTurn() override {}

private:
    MarkersPresentation& _markers;
};

}  // namespace Zentor::Tidereach::Game
