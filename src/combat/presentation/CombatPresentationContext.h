// What the battle's directors need of the scene besides the characters: its environments, its markers and the
// combat screen. Built once per battle by the combat scene.
#pragma once

#include <memory>
#include <string>

#include "combat/presentation/CombatMarkers.h"
#include "engine/scene/Handle.h"
#include "foundation/identity/Guid.h"
#include "foundation/math/FixedPoint.h"

namespace Zentor::Tidereach::Game {

class CombatScreen;
class EnvironmentPresentation;
class UiBase;

class CombatPresentationContext {
public:
    /// The markers are the scene's ground ring and the combat screen's ally and enemy markers; environment is the
    /// battle's (the combat scene makes it).
    CombatPresentationContext(std::shared_ptr<EnvironmentPresentation> environment, CombatMarkerBase* groundMarker,
                              CombatMarkerBase* selectedAllyMarker, CombatMarkerBase* enemyTargetMarker,
                              UiBase* combatScreen);

    std::shared_ptr<EnvironmentPresentation> Environment;
    MarkersPresentation Markers;
    /// The combat screen's element; empty once it has closed.
    Engine::Handle<UiBase> CombatScreen;

    /// The combat screen as the screen it is; null once it has closed.
    Game::CombatScreen* Screen() const;
};

/// A small record of a figure's health, for tools that show one figure without a battle.
struct CharacterViewModel {
    Commons::FixedPoint HitPoints;
    Commons::FixedPoint CurrentHitPoints;
    std::string AssetsId;

    /// Takes 25 off the current hit points.
    void RefreshHealth();
};

struct CharacterViewModelFactory {
    static constexpr int CHARACTER_STARTING_HEALTH = 100;

    static CharacterViewModel Create(const std::string& assetsId);
};

}  // namespace Zentor::Tidereach::Game
