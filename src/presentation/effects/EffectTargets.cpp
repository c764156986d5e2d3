#include "presentation/effects/EffectTargets.h"

namespace Zentor::Tidereach::Game {

std::optional<EffectCaster> FindEffectCaster(const Engine::GameObject& /*owner*/) {
    // Filled in from the character view once the views are in the tree.
    return std::nullopt;
}

}  // namespace Zentor::Tidereach::Game
