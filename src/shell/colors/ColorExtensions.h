// Colours derived from others.
#pragma once

#include "engine/render/Color.h"

namespace Zentor::Tidereach::Game {

/// The same red, green and blue with another alpha.
inline Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace Zentor::Tidereach::Game
