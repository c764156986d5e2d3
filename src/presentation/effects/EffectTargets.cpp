#include "presentation/effects/EffectTargets.h"

#include <utility>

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
    // The view hands its ability result's targets to its chooser, in the result's order.
    caster.ResultTargets = caster.AbilityTargets;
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
