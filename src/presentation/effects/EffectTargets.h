// What the effect clips read of the character whose timeline plays them: where effects on it and on its targets go,
// where projectiles hit, its colour. Read from the character view on the object that carries the director.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "domain/characters/Character.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace Zentor::Tidereach::Game {

/// One thing an ability aims at, as the effects see it. Any part may be gone by the time it is used.
struct EffectTarget {
    /// The target's own object: its feet.
    Engine::Handle<Engine::GameObject> Root;
    /// Where effects placed on it go.
    Engine::Handle<Engine::GameObject> EffectParent;
    /// Where projectiles and beams hit it (its head).
    Engine::Handle<Engine::GameObject> HitPosition;
};

struct EffectCaster {
    Engine::Handle<Engine::GameObject> EffectParent;
    CharacterColor Color = CharacterColor::None;
    /// The targets the character's timeline chooser holds now.
    std::vector<EffectTarget> AbilityTargets;
    /// The targets of the ability result attached to the character, one entry for each of the result's targets
    /// (all parts empty for one without a figure); empty when no result is attached.
    std::vector<EffectTarget> ResultTargets;
};

/// The caster whose view is on owner; none when owner carries no character view.
std::optional<EffectCaster> FindEffectCaster(const Engine::GameObject& owner);

using EffectCasterFinder = std::function<std::optional<EffectCaster>(const Engine::GameObject& owner)>;
/// Replaces how casters are found (tools and tests may stage their own); an empty finder goes back to the character
/// view on the owner.
void SetEffectCasterFinder(EffectCasterFinder finder);

}  // namespace Zentor::Tidereach::Game
