/*
 * Checks the painting of health separators into a strip one pixel high, where a column set to 255
 * marks a border between segments. A generator either divides the strip into equal segments, their
 * number chosen from health thresholds, or places a separator after every fixed amount of health.
 * The tests paint a strip, read the marked columns back channel by channel and compare them with
 * worked lists. The rounding and the threshold count are also tested directly.
 */
#include "presentation/widgets/HealthSegmentGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace {

/// The columns of a strip whose channel is set.
std::vector<int> Separators(const Engine::Image& strip, int channel) {
    std::vector<int> columns;
    for (int x = 0; x < strip.Width(); ++x) {
        auto pixel = strip.At(x, 0);
        if (pixel[channel] == 255) {
            columns.push_back(x);
        }
        // A value other than 0 or 255 means that a pixel was blended or left uncleared. The check
        // reports it and the scan goes on.
        EXPECT_TRUE(pixel[channel] == 0 || pixel[channel] == 255);
    }
    return columns;
}

TEST(HealthSegmentGeneratorTest, PaintsSeparatorsForOneValue) {
    struct Case {
        bool EqualSegments;
        float Health;
        int HealthPerSegment;
        std::vector<int> Expected;
    };
    // In equal mode 1800 gives six segments, and separator k stands at 100 * k / 6 rounded down:
    // 16, 33, 50, 66, 83. In the other mode the spacing is 100 * 250 / 1000 = 25 columns.
    const std::vector<Case> cases = {
        {true, 1800.0f, 250, {16, 33, 50, 66, 83}},  // six segments inside the 7-pixel margins
        {true, 250.0f, 250, {}},                     // up to 250: one segment
        {true, 400.0f, 250, {}},                     // the second threshold still gives a single segment
        {true, 600.0f, 250, {50}},
        {true, 200000000.0f, 250, {}},  // above every threshold
        {false, 1000.0f, 250, {25, 50, 75}},
        {false, 1000.0f, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90}},  // no right margin outside equal mode
        {false, 200.0f, 250, {}},
    };
    for (const auto& test : cases) {
        HealthSegmentGenerator generator;
        generator.SetEqualSegments(test.EqualSegments);
        // Filled with 9 rather than 0, so that a channel the generator failed to clear is caught
        // when it is read back.
        Engine::Image strip(100, 1, {9, 9, 9, 9});
        auto& painted = generator.GenerateTexture(test.Health, strip, test.HealthPerSegment);
        EXPECT_EQ(&painted, &strip);
        EXPECT_EQ(Separators(strip, 0), test.Expected) << test.Health << " equal " << test.EqualSegments;
        EXPECT_TRUE(Separators(strip, 1).empty()) << "the strip starts clear";
    }
}

TEST(HealthSegmentGeneratorTest, EachValuePaintsItsOwnChannel) {
    HealthSegmentGenerator generator;
    Engine::Image strip(100, 1);
    // Value i goes to channel i. Equal mode is the default here: 600 gives one separator at 50,
    // where steps of 250 would give columns 41 and 83.
    const float values[] = {1800.0f, 600.0f, 250.0f, 1000.0f};
    generator.GenerateTexture(values, strip);
    EXPECT_EQ(Separators(strip, 0), (std::vector<int>{16, 33, 50, 66, 83}));
    EXPECT_EQ(Separators(strip, 1), (std::vector<int>{50}));
    EXPECT_TRUE(Separators(strip, 2).empty());
    EXPECT_EQ(Separators(strip, 3), (std::vector<int>{25, 50, 75}));
}

TEST(HealthSegmentGeneratorTest, RefusesWhatAStripCannotCarry) {
    HealthSegmentGenerator generator;
    Engine::Image strip(100, 1);
    // One value more than the four channels of a pixel.
    const float five[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(generator.GenerateTexture(five, strip), Commons::ArgumentException);
    Engine::Image tall(100, 2);
    EXPECT_THROW(generator.GenerateTexture(1800.0f, tall), Commons::ArgumentException);
    generator.SetEqualSegments(false);
    EXPECT_THROW(generator.GenerateTexture(1000.0f, strip, 0), Commons::ArgumentException);
}

TEST(HealthSegmentGeneratorTest, HugeHealthFillsTheStripAtOnce) {
    HealthSegmentGenerator generator;
    generator.SetEqualSegments(false);
    Engine::Image strip(100, 1);
    // At one health per segment the spacing shrinks to 0 columns, and to 1e-28 for the next value,
    // so stepping from separator to separator would never cross the strip. Columns 8 to 99 make
    // the 92.
    generator.GenerateTexture(std::numeric_limits<float>::infinity(), strip, 1);
    EXPECT_EQ(Separators(strip, 0).size(), 92u);  // every column past the 7-pixel margin
    generator.GenerateTexture(1.0e30f, strip, 1);
    EXPECT_EQ(Separators(strip, 0).size(), 92u);  // every column past the 7-pixel margin
}

TEST(HealthSegmentGeneratorTest, RoundsAndCountsSegments) {
    struct Rounding {
        float Health;
        float Rounded;
    };
    // Rounds to the nearest multiple of 250, and a tie goes to the even multiple: 875 / 250 = 3.5
    // becomes 4, giving 1000, while 625 / 250 = 2.5 becomes 2, giving 500.
    for (auto [health, rounded] : {Rounding{875, 1000}, Rounding{625, 500}, Rounding{1125, 1000}, Rounding{1375, 1500},
                                   Rounding{100, 0}, Rounding{130, 250}}) {
        EXPECT_FLOAT_EQ(HealthSegmentGenerator::RoundedHealth(health), rounded) << health;
    }
    struct Count {
        float Health;
        int Segments;
    };
    // A threshold belongs to the range below it: 250 still counts 0 and 251 counts 1. Past the
    // last threshold the count drops back to 0, which is why a huge health paints no separators in
    // equal mode. As a float, 99999999 is stored as 100000000.
    for (auto [health, segments] : {Count{0, 0}, Count{250, 0}, Count{251, 1}, Count{1800, 6}, Count{20000, 13},
                                    Count{99999999.0f, 14}, Count{1.0e9f, 0}}) {
        EXPECT_EQ(HealthSegmentGenerator::CalculateSegmentCount(health), segments) << health;
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
