#include "presentation/effects/EffectTargets.h"

#include <utility>

#include "presentation/abilities/AbilityResultBase.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach::Game {

namespace EffectTargetsParts {

EffectTarget Describe(const TargetView& target) {
    return {Engine::Handle<Engine::GameObject>(target.GetGameObject()), target.EffectParent(),
            target.ParticleHitPosition()};
}

std::optional<EffectCaster> FromCharacterView(const Engine::GameObject& owner) {
    auto* view = owner.GetComponent<CharacterView>();
    if (!view) {
        return std::nullopt;
    }
    EffectCaster caster;
    caster.EffectParent = view->EffectParent();
    caster.Color = view->GetCharacterColor();
    for (const auto& handle : view->AbilityTargets()) {
        if (auto* target = handle.Get(); target && !target->IsDestroyed()) {
            caster.AbilityTargets.push_back(Describe(*target));
        }
    }
    // The targets of the ability result attached to the view, in the result's order; none without a result (a
    // timeline played on its chooser's targets alone, such as a landing). A combatant without a live figure keeps
    // its place as an empty entry: a projectile's damage cue names its target by position in the result.
    if (const auto& result = view->GetAbilityResult()) {
        for (const auto* target : result->TargetsViews()) {
            caster.ResultTargets.push_back(target && !target->IsDestroyed() ? Describe(*target) : EffectTarget{});
        }
    }
    return caster;
}

EffectCasterFinder& Finder() {
    static EffectCasterFinder finder = FromCharacterView;
    return finder;
}

}  // namespace EffectTargetsParts

std::optional<EffectCaster> FindEffectCaster(const Engine::GameObject& owner) {
    const auto& finder = EffectTargetsParts::Finder();
    return finder ? finder(owner) : std::nullopt;
}

void SetEffectCasterFinder(EffectCasterFinder finder) {
    EffectTargetsParts::Finder() =
        finder ? std::move(finder) : EffectCasterFinder(EffectTargetsParts::FromCharacterView);
}

}  // namespace Zentor::Tidereach::Game
