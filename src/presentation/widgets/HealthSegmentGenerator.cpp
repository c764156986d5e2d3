/*
 * Draws the separators of up to four health bars into a strip one pixel high, one bar per colour
 * channel. Each health value becomes a segment count, either from the threshold table or by
 * dividing by the health per segment, and the count becomes evenly spaced columns. The arguments
 * are checked first and the result is built in a separate row, so a rejected call leaves the
 * caller's strip as it was.
 */
#include "presentation/widgets/HealthSegmentGenerator.h"

#include "foundation/errors/Exceptions.h"

#include <cmath>
#include <string>

namespace Zentor::Tidereach::Game {
namespace HealthSegmentGeneratorDetail {

void PaintColumn(Engine::Image& row, int column, std::size_t channel) {
    // The pixel is read back first so that separators other channels put in this column survive.
    auto pixel = row.At(column, 0);
    pixel[static_cast<glm::length_t>(channel)] = 255;
    row.Set(column, 0, pixel);
}

}  // namespace HealthSegmentGeneratorDetail

Engine::Image& HealthSegmentGenerator::GenerateTexture(std::span<const float> heroHps, Engine::Image& segmentStrip,
                                                       int healthPerSegment) const {
    if (heroHps.size() > 4) {
        throw Commons::ArgumentException("A segment strip carries at most four health values, one a colour channel.",
                                         "heroHps");
    }
    if (segmentStrip.Height() != 1) {
        throw Commons::ArgumentException(
            "A segment strip is one pixel high, not " + std::to_string(segmentStrip.Height()) + ".", "segmentStrip");
    }
    if (!_equalSegments && healthPerSegment <= 0) {
        throw Commons::ArgumentOutOfRangeException("healthPerSegment", "Health per segment must be above 0.");
    }
    const int width = segmentStrip.Width();
    const int margin = static_cast<int>(static_cast<float>(width) * _ignorePercentage);
    Engine::Image row(width, 1);
    for (std::size_t channel = 0; channel < heroHps.size(); ++channel) {
        float health = heroHps[channel];
        float count = 0.0f;
        // The left margin applies in both modes, the right one only with equal segments.
        float rightLimit = static_cast<float>(width);
        if (_equalSegments) {
            count = static_cast<float>(CalculateSegmentCount(health));
            rightLimit = static_cast<float>(width - margin);
        } else {
            count = health / static_cast<float>(healthPerSegment);
        }
        // Written as a negation so that a NaN count is skipped as well, along with bars of one
        // segment or less.
        if (!(count > 1.0f)) {
            continue;
        }
        if (count >= static_cast<float>(width)) {
            // Separators closer than a pixel: every column between the margins is one. Painting them one by one
            // would take as long as the health is large (or for ever, for an infinite value).
            for (int column = margin + 1; static_cast<float>(column) < rightLimit; ++column) {
                HealthSegmentGeneratorDetail::PaintColumn(row, column, channel);
            }
            continue;
        }
        // Health 500 at 200 per segment gives a count of 2.5; on a strip 100 wide the separators
        // fall at 40 and 80, leaving a shorter last segment.
        for (int separator = 1; static_cast<float>(separator) < count; ++separator) {
            float x = static_cast<float>(width) / count * static_cast<float>(separator);
            if (x > static_cast<float>(margin) && x < rightLimit) {
                int column = static_cast<int>(std::floor(x));
                HealthSegmentGeneratorDetail::PaintColumn(row, column, channel);
            }
        }
    }
    segmentStrip = std::move(row);
    return segmentStrip;
}

Engine::Image& HealthSegmentGenerator::GenerateTexture(float heroHealth, Engine::Image& segmentStrip,
                                                       int healthPerSegment) const {
    // The single value lands in the first colour channel.
    const float values[] = {heroHealth};
    return GenerateTexture(values, segmentStrip, healthPerSegment);
}

float HealthSegmentGenerator::RoundedHealth(float health) {
    // Under the default rounding mode a tie goes to the even multiple, so 2.5 segments round to 2.
    return std::nearbyint(health / static_cast<float>(HEALTH_PER_SEGMENT)) * static_cast<float>(HEALTH_PER_SEGMENT);
}

int HealthSegmentGenerator::CalculateSegmentCount(float health) {
    // The result is the index of the first threshold that reaches the health, so the table must
    // ascend. With 100, 200 and 300, a health of 250 gives 2. Health above them all gives 0, which
    // draws no separators.
    for (std::size_t index = 0; index < _segmentThresholds.size(); ++index) {
        if (static_cast<float>(_segmentThresholds[index]) >= health) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

}  // namespace Zentor::Tidereach::Game
