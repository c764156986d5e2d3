/*
 * Decides when the battle's markers are drawn, moved or hidden. Turn calls from outside open and
 * close _manualInteractionAllowed, while the events of CombatTargets report new targets and
 * strategies. Both ways lead to UpdatePlayerMarkers, which validates the targets and places one
 * marker for the ally and one for the enemy. In auto-play, changes of target are drawn whatever
 * that flag says.
 */
#include "combat/scene/MarkersSubDirector.h"

#include "combat/abilities/AbilityExecutionDirector.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/targets/CombatTargets.h"
#include "combat/ui/CharacterBar.h"
#include "foundation/errors/Exceptions.h"

#include <utility>

namespace Zentor::Tidereach::Game {

MarkersSubDirector::MarkersSubDirector(std::shared_ptr<AutoCombatModel> autoCombatModel,
                                       std::shared_ptr<CombatTargets> targets, MarkersPresentation& markers)
    : _autoCombatModel(std::move(autoCombatModel)), _targets(std::move(targets)), _markers(markers) {
    // Both checks come before the subscriptions, which already go through _targets.
    if (!_autoCombatModel) {
        throw Commons::ArgumentNullException("autoCombatModel");
    }
    if (!_targets) {
        throw Commons::ArgumentNullException("targets");
    }
    _targetChanged =
        _targets->TargetChanged.Subscribe(*this, [this](CombatantState* /*target*/) { OnTargetChanged(); });
    _strategyChanged = _targets->TargetingStrategyChanged.Subscribe(
        *this, [this](const ICombatTargetingStrategy* /*previous*/, const ICombatTargetingStrategy* current) {
            // The strategy can be reported as null; the markers then stay as they are.
            if (current) {
                OnTargetingStrategyChanged(*current);
            }
        });
}

MarkersSubDirector::~MarkersSubDirector() {
    _lifetime.End();
}

void MarkersSubDirector::TurnStarted(const CombatantState& currentCombatant) {
    // The flag opens for whichever combatant acts; whether anything is drawn now is decided
    // separately by ShouldUpdatePlayerMarkers.
    _manualInteractionAllowed = true;
    TryUpdatePlayerMarkers(currentCombatant);
}

void MarkersSubDirector::TryUpdatePlayerMarkers(const CombatantState& currentCombatant) {
    if (ShouldUpdatePlayerMarkers(currentCombatant)) {
        UpdatePlayerMarkers();
    }
}

bool MarkersSubDirector::ShouldUpdatePlayerMarkers(const CombatantState& currentCombatant) const {
    return _autoCombatModel->InputMode() == PlayerInputMode::Auto || currentCombatant.Type == CombatantType::Player;
}

void MarkersSubDirector::UpdatePlayerMarkers() {
    if (_terminated) {
        return;
    }
    // Must come before the two reads below, so that the markers show the targets as validation
    // leaves them.
    _targets->Validate();
    UpdateSelectedMarker(_targets->Player(), MarkerType::SelectedAlly);
    UpdateSelectedMarker(_targets->Npc(), MarkerType::SelectedEnemy);
}

void MarkersSubDirector::UpdateSelectedMarker(const CombatantState* target, MarkerType type) {
    const CharacterPresentation* presentation = FigureOf(target);
    if (!presentation || !presentation->IsVisible()) {
        // With no target, no figure or a hidden one, the marker is taken down; otherwise it would
        // stay over the previous target.
        _markers.Hide(type);
        return;
    }
    if (type == MarkerType::SelectedAlly) {
        // The arrow rides on the ally's bar, which is placed anew every frame; a position taken once can predate
        // the bar's first placement.
        auto* bar = presentation->HealthBar();
        // Without a bar or an anchor on it, the arrow falls back to a fixed position taken now.
        if (auto* arrow = bar ? bar->ArrowAnchor() : nullptr) {
            _markers.ShowOver(type, arrow->GetGameObject());
        } else {
            _markers.Show(type, presentation->HealthBarPosition());
        }
    } else {
        // The enemy's sign is drawn on the screen, over the figure's head.
        _markers.Show(type, glm::vec3(presentation->GetHeadAnchor(), 0.0f));
    }
}

void MarkersSubDirector::SetActiveCharacterMarker(const CombatantState& currentCombatant) {
    const CharacterPresentation* presentation = FigureOf(&currentCombatant);
    const Engine::GameObject* figure = presentation ? presentation->Transform() : nullptr;
    if (!figure) {
        _markers.Hide(MarkerType::ActiveCharacter);
        return;
    }
    _markers.Show(MarkerType::ActiveCharacter, figure->GetTransform().Position());
}

void MarkersSubDirector::OnTargetChanged() {
    // In manual play, a target that changes between EndTurn and the next TurnStarted draws
    // nothing.
    if (_autoCombatModel->InputMode() == PlayerInputMode::Auto || _manualInteractionAllowed) {
        UpdatePlayerMarkers();
    }
}

void MarkersSubDirector::OnTargetingStrategyChanged(const ICombatTargetingStrategy& current) {
    if (current.IsAutomatic()) {
        // A switch to an automatic strategy shows the selections at once. A switch to a manual one
        // hides them only when no turn is open; during an open turn they stay.
        UpdatePlayerMarkers();
    } else if (!_manualInteractionAllowed) {
        HideAllMarkers();
    }
}

void MarkersSubDirector::EndTurn() {
    _manualInteractionAllowed = false;
    // In auto-play the selections stay up between turns.
    if (_autoCombatModel->InputMode() == PlayerInputMode::Manual) {
        HideAllMarkers();
    }
}

void MarkersSubDirector::HideAllMarkers() {
    if (!_terminated) {
        _markers.HideAllMarkers();
    }
}

void MarkersSubDirector::Terminate() {
    // The markers may be gone after this call, so the flag keeps UpdatePlayerMarkers and
    // HideAllMarkers from touching them.
    _terminated = true;
    _targetChanged.Unsubscribe();
    _strategyChanged.Unsubscribe();
}

}  // namespace Zentor::Tidereach::Game
