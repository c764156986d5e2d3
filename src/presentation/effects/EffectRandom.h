// The random source of the visual effects: sparkle intervals, flicker lengths, per-object colours, particle jitter.
// Nothing of the battle depends on it; tests seed it to get repeatable looks.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace Zentor::Tidereach::Game::EffectRandom {

void Seed(std::uint32_t seed);
/// A float from minimum to maximum (either order).
float Range(float minimum, float maximum);
/// A point inside the sphere of radius 1.
glm::vec3 InsideUnitSphere();
/// A colour whose hue, saturation and value each lie between those of the two colours; alpha between theirs too.
Engine::Color ColorBetweenHsv(const Engine::Color& first, const Engine::Color& second);

}  // namespace Zentor::Tidereach::Game::EffectRandom
