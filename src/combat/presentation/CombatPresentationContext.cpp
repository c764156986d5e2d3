/*
 * Bundles the battle's environment, markers and combat screen, and makes small health records that
 * start at full. Building the context hides all three markers at once, through
 * MarkersPresentation. The screen is kept by handle and resolved on each Screen() call.
 */
#include "combat/presentation/CombatPresentationContext.h"

#include "combat/ui/CombatScreen.h"
#include "shell/ui/UiBase.h"

namespace Zentor::Tidereach::Game {

CombatPresentationContext::CombatPresentationContext(std::shared_ptr<EnvironmentPresentation> environment,
                                                     CombatMarkerBase* groundMarker,
                                                     CombatMarkerBase* selectedAllyMarker,
                                                     CombatMarkerBase* enemyTargetMarker, UiBase* combatScreen)
    : Environment(std::move(environment)),
      Markers(groundMarker, selectedAllyMarker, enemyTargetMarker),
      CombatScreen(combatScreen) {}

Game::CombatScreen* CombatPresentationContext::Screen() const {
    // Also null when the element is some other kind of screen.
    return dynamic_cast<Game::CombatScreen*>(CombatScreen.Get());
}

void CharacterViewModel::RefreshHealth() {
    // Applies no floor of its own: a fresh record goes from 100 to 75, and reaches 0 after four
    // calls.
    CurrentHitPoints = CurrentHitPoints - Commons::FixedPoint(25);
}

CharacterViewModel CharacterViewModelFactory::Create(const std::string& assetsId) {
    CharacterViewModel model;
    model.HitPoints = Commons::FixedPoint(CHARACTER_STARTING_HEALTH);
    model.CurrentHitPoints = Commons::FixedPoint(CHARACTER_STARTING_HEALTH);
    model.AssetsId = assetsId;
    return model;
}

}  // namespace Zentor::Tidereach::Game
