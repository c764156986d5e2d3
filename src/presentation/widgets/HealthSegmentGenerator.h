// Paints the separators between the segments of health bars into a strip one pixel high, which the bar's image lays
// over the bar. Each health value of one call paints into its own colour channel (red, green, blue, alpha), so one
// strip can serve up to four bars.
#pragma once

#include "engine/image/Image.h"

#include <array>
#include <cstdint>
#include <span>

namespace Zentor::Tidereach::Game {

class HealthSegmentGenerator {
public:
    static constexpr std::int32_t HEALTH_PER_SEGMENT = 250;

    /// Paints the strip for each value and returns it. In equal-segment mode (the default) the number of segments
    /// comes from fixed health thresholds and no separator falls into a margin of 7 % at either end; otherwise each
    /// healthPerSegment of health is one segment. The caller uploads the strip to its texture. ArgumentException
    /// for more than four values, for a strip that is not one pixel high, or for a healthPerSegment of 0 or less
    /// outside equal-segment mode.
    Engine::Image& GenerateTexture(std::span<const float> heroHps, Engine::Image& segmentStrip,
                                   int healthPerSegment = HEALTH_PER_SEGMENT) const;
    Engine::Image& GenerateTexture(float heroHealth, Engine::Image& segmentStrip,
                                   int healthPerSegment = HEALTH_PER_SEGMENT) const;

    void SetEqualSegments(bool equalSegments) { _equalSegments = equalSegments; }

    /// health in whole steps of 250, halves to the even step: 1125 gives 1000, 1375 gives 1500.
    static float RoundedHealth(float health);
    /// The index of the first threshold at or above health; 0 above every threshold.
    static int CalculateSegmentCount(float health);

private:
    static constexpr float _ignorePercentage = 0.07f;
    static constexpr std::array<std::int32_t, 15> _segmentThresholds = {
        250, 400, 600, 800, 1000, 1500, 2000, 3000, 4500, 6000, 8500, 11500, 15000, 20000, 99999999};

    bool _equalSegments = true;
};

}  // namespace Zentor::Tidereach::Game
