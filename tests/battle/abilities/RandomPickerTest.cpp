#include <gtest/gtest.h>

#include "battle/abilities/RandomPicker.h"
#include "foundation/math/MersenneTwister.h"

namespace Zentor::Tidereach::Testing {
namespace {

// A replay must draw exactly as the battle did: the picker gives the picks of the list randomizer, with the same
// draws in the same order, for every length, count and condition, duplicates in the source included.
TEST(RandomPickerTest, DrawsAsTheListRandomizerDoes) {
    const std::vector<std::vector<int32_t>> sources = {{}, {7}, {1, 2}, {3, 3, 4}, {5, 6, 5, 6, 7, 8}};
    const Commons::RandomCondition conditions[] = {Commons::RandomCondition::Unique,
                                                   Commons::RandomCondition::AllowDuplicates};
    uint32_t seed = 1;
    for (const auto& source : sources) {
        for (int32_t maxCount = -1; maxCount <= 8; ++maxCount) {
            for (const auto condition : conditions) {
                seed += 1;
                Commons::MT64Random expectedRandom(seed);
                Commons::MT64Random actualRandom(seed);
                const std::vector<int32_t> expected =
                    Commons::ListRandomizer(expectedRandom).GetRandom(source, maxCount, condition).ToVector();
                RandomPicker<int32_t> picker(actualRandom);
                picker.Start(source, maxCount, condition);
                std::vector<int32_t> actual;
                int32_t picked = 0;
                while (picker.Next(picked)) {
                    actual.push_back(picked);
                }
                EXPECT_EQ(actual, expected) << "size " << source.size() << " max " << maxCount;
                EXPECT_EQ(actualRandom.Next(0, 1000000), expectedRandom.Next(0, 1000000)) << "the same draws";
            }
        }
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
