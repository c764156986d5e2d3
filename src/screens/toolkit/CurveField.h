// Curves as layouts write them: a list of (time, value) keys, joined smoothly with flat tangents at each key.
#pragma once

#include "engine/tween/AnimationCurve.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Zentor::Tidereach::Game {

inline Engine::AnimationCurve CurveFromKeys(const std::vector<glm::vec2>& keys) {
    std::vector<Engine::Keyframe> frames;
    frames.reserve(keys.size());
    for (const auto& key : keys) {
        frames.push_back({key.x, key.y, 0.0f, 0.0f});
    }
    return Engine::AnimationCurve(std::move(frames));
}

}  // namespace Zentor::Tidereach::Game
