/*
 * Pins which items a ListRandomizer hands out and how many random draws it spends on them. The
 * tests run it over CountingRandom, which forwards to a real seeded generator, so picks may vary
 * with the seed while the draw count stays exact. The last remaining item is out of reach until
 * nothing else is left, and a sequence from GetRandom draws only while it is walked.
 */
#include "foundation/math/ListRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/math/MersenneTwister.h"

namespace ListRandomizerTestSupport {

using Zentor::Commons::ArgumentOutOfRangeException;
using Zentor::Commons::ListRandomizer;
using Zentor::Commons::MT64Random;
using Zentor::Commons::RandomBase64;
using Zentor::Commons::RandomCondition;

// Counts the 32-bit draws of a real generator.
class CountingRandom : public RandomBase64 {
public:
    explicit CountingRandom(std::uint32_t seed) : _inner(seed) {}
    std::uint32_t Seed() const override { return _inner.Seed(); }
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
        // Counted before the inner call, so a range that the inner generator refuses would count
        // as well.
        ++Draws;
        return _inner.Next(minValue, maxValue);
    }
    int Draws = 0;

protected:
    // The base class requires this override, but Next goes straight to _inner and does not depend
    // on the constant zero.
    std::uint64_t GenerateUInt64() override { return 0; }

private:
    MT64Random _inner;
};

std::vector<std::string> Letters() {
    return {"A", "B", "C"};
}

TEST(ListRandomizerTest, SingleItemNeverTakesTheLast) {
    CountingRandom random(3);
    ListRandomizer randomizer(random);
    const std::vector<std::string> two = {"A", "B"};
    for (int index = 0; index < 50; ++index) {
        // With two items the last is unreachable, so 50 picks give "A" each time. A lone item does
        // come out and still costs a draw, hence 50 + 1 = 51 below.
        EXPECT_EQ(randomizer.GetRandomItem(two), "A");
    }
    EXPECT_EQ(randomizer.GetRandomItem(std::vector<std::string>{"A"}), "A");
    EXPECT_EQ(random.Draws, 51);
    EXPECT_THROW(randomizer.GetRandomItem(std::vector<std::string>{}), ArgumentOutOfRangeException);
}

TEST(ListRandomizerTest, UniquePicksLeaveTheLastItemForLast) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        CountingRandom random(seed);
        ListRandomizer randomizer(random);
        std::vector<std::string> two = randomizer.GetRandom(Letters(), 2, RandomCondition::Unique).ToVector();
        std::ranges::sort(two);
        EXPECT_EQ(two, (std::vector<std::string>{"A", "B"}));

        // Five are asked of three, so the sequence ends early with three. Each pick costs one
        // draw, even the forced last one: 2 from above + 3 = 5.
        std::vector<std::string> all = randomizer.GetRandom(Letters(), 5, RandomCondition::Unique).ToVector();
        ASSERT_EQ(all.size(), 3U);
        EXPECT_EQ(all[2], "C");
        EXPECT_EQ(random.Draws, 5);
    }
}

TEST(ListRandomizerTest, RepeatingPicksDrawOnEveryStep) {
    CountingRandom random(8);
    ListRandomizer randomizer(random);
    auto picks = randomizer.GetRandom(Letters(), 3, RandomCondition::AllowDuplicates);
    // Building the sequence draws nothing; ToVector below then walks it and draws once per item.
    EXPECT_EQ(random.Draws, 0);
    std::vector<std::string> first = picks.ToVector();
    ASSERT_EQ(first.size(), 3U);
    EXPECT_TRUE(std::ranges::none_of(first, [](const std::string& item) { return item == "C"; }));
    EXPECT_EQ(random.Draws, 3);
    // Each walk draws again; stopping early draws only what was taken.
    auto again = picks.begin();
    EXPECT_EQ(random.Draws, 4);
    ++again;
    EXPECT_EQ(random.Draws, 5);
}

TEST(ListRandomizerTest, EmptyOrNoCountDrawsNothing) {
    CountingRandom random(1);
    ListRandomizer randomizer(random);
    const std::vector<std::string> empty;
    for (RandomCondition condition : {RandomCondition::AllowDuplicates, RandomCondition::Unique}) {
        // Unlike GetRandomItem, which throws on an empty list, this gives an empty sequence, and a
        // negative count behaves like zero.
        EXPECT_TRUE(randomizer.GetRandom(empty, 5, condition).ToVector().empty());
        EXPECT_TRUE(randomizer.GetRandom(Letters(), 0, condition).ToVector().empty());
        EXPECT_TRUE(randomizer.GetRandom(Letters(), -2, condition).ToVector().empty());
    }
    EXPECT_EQ(random.Draws, 0);
}

TEST(ListRandomizerTest, UniqueRemovesTheFirstEqualItem) {
    // With duplicates in the source, a value can come out once per copy.
    CountingRandom random(4);
    ListRandomizer randomizer(random);
    // The result does not depend on the seed: the first pick is either 1, which leaves {1, 2},
    // then the other 1 comes out, then 2.
    const std::vector<int> source = {1, 1, 2};
    std::vector<int> picks = randomizer.GetRandomUnique(source, 3).ToVector();
    EXPECT_EQ(picks, (std::vector<int>{1, 1, 2}));
}

}  // namespace ListRandomizerTestSupport
