#include "presentation/effects/EffectTargets.h"

#include <utility>

namespace Zentor::Tidereach::Game {

namespace EffectTargetsParts {

EffectCasterFinder& Finder() {
    static EffectCasterFinder finder;
    return finder;
}

}  // namespace EffectTargetsParts

std::optional<EffectCaster> FindEffectCaster(const Engine::GameObject& owner) {
    const auto& finder = EffectTargetsParts::Finder();
    return finder ? finder(owner) : std::nullopt;
}

void SetEffectCasterFinder(EffectCasterFinder finder) {
    EffectTargetsParts::Finder() = std::move(finder);
}

}  // namespace Zentor::Tidereach::Game
