/*
 * Draws floats, points and colours from one generator shared by the whole program. Each draw moves
 * that generator on, so a repeatable result needs the same seed and the same order of calls.
 * Colours are mixed by converting to hue, saturation and value and back, with all three kept
 * between 0 and 1 for ordinary colours.
 */
#include "presentation/effects/EffectRandom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/math/MersenneTwister.h"

namespace Zentor::Tidereach::Game::EffectRandom {

namespace {

Commons::Twister32& Generator() {
    static Commons::Twister32 generator = [] {
        Commons::Twister32 made;
        // The fixed seed gives each run the same sequence until Seed is called.
        made.Init(20240611u);
        return made;
    }();
    return generator;
}

float Unit() {
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1; dividing all 32 bits could round up to 1.
    return static_cast<float>(Generator().Next32() >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ToHsv(const Engine::Color& color) {
    float high = std::max({color.r, color.g, color.b});
    float low = std::min({color.r, color.g, color.b});
    float span = high - low;
    float hue = 0.0f;
    if (span > 0.0f) {
        if (high == color.r) {
            hue = std::fmod((color.g - color.b) / span, 6.0f);
        } else if (high == color.g) {
            hue = (color.b - color.r) / span + 2.0f;
        } else {
            hue = (color.r - color.g) / span + 4.0f;
        }
        hue /= 6.0f;
        // Reds that lean to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5 / 6,
        // about -0.083, which becomes 0.917. FromHsv takes that to sector 5.5 and returns the same
        // colour.
        if (hue < 0.0f) {
            hue += 1.0f;
        }
    }
    return {hue, high > 0.0f ? span / high : 0.0f, high};
}

glm::vec3 FromHsv(const glm::vec3& hsv) {
    float sector = hsv.x * 6.0f;
    float chroma = hsv.z * hsv.y;
    float second = chroma * (1.0f - std::abs(std::fmod(sector, 2.0f) - 1.0f));
    float base = hsv.z - chroma;
    glm::vec3 rgb(0.0f);
    switch (static_cast<int>(sector) % 6) {
        case 0:
            rgb = {chroma, second, 0.0f};
            break;
        case 1:
            rgb = {second, chroma, 0.0f};
            break;
        case 2:
            rgb = {0.0f, chroma, second};
            break;
        case 3:
            rgb = {0.0f, second, chroma};
            break;
        case 4:
            rgb = {second, 0.0f, chroma};
            break;
        default:
            rgb = {chroma, 0.0f, second};
            break;
    }
    return rgb + base;
}

}  // namespace

void Seed(std::uint32_t seed) {
    Generator().Init(seed);
}

float Range(float minimum, float maximum) {
    return minimum + (maximum - minimum) * Unit();
}

glm::vec3 InsideUnitSphere() {
    // Rejection keeps the points even over the ball.
    for (;;) {
        glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Engine::Color ColorBetweenHsv(const Engine::Color& first, const Engine::Color& second) {
    glm::vec3 low = ToHsv(first);
    glm::vec3 high = ToHsv(second);
    // Hue is drawn along the plain number line: between 0.1 and 0.9 it passes through 0.5, not
    // through red at 0.
    glm::vec3 hsv(Range(low.x, high.x), Range(low.y, high.y), Range(low.z, high.z));
    return {FromHsv(hsv), Range(first.a, second.a)};
}

}  // namespace Zentor::Tidereach::Game::EffectRandom
