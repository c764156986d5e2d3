/*
 * Checks the generators at two levels: the raw twisters against the standard library's engines,
 * and the conversion of raw outputs into ranges, doubles and bytes. For the conversions,
 * Scripted32 and Scripted64 replace the raw source with a fixed queue, so each expected value can
 * be worked out by hand and Drawn shows how many outputs were used. The last tests cover the
 * factories: where a seed comes from, and that storage reused from earlier generators leaves no
 * trace in later ones.
 */
#include "foundation/math/MersenneTwister.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "foundation/errors/Exceptions.h"

namespace MersenneTwisterTestSupport {

using Zentor::Commons::ArgumentOutOfRangeException;
using Zentor::Commons::FixedPoint;
using Zentor::Commons::ISeedGenerator;
using Zentor::Commons::MT32Random;
using Zentor::Commons::MT32RandomFactory;
using Zentor::Commons::MT64Random;
using Zentor::Commons::MT64RandomFactory;
using Zentor::Commons::RandomBase32;
using Zentor::Commons::RandomBase64;
using Zentor::Commons::SeedGenerator;

// Generators that hand out scripted primitive outputs and count them.
class Scripted32 : public RandomBase32 {
public:
    explicit Scripted32(std::deque<std::uint32_t> outputs) : Outputs(std::move(outputs)) {}
    std::uint32_t Seed() const override { return 0; }
    std::deque<std::uint32_t> Outputs;
    int Drawn = 0;

protected:
    std::uint32_t GenerateUInt32() override {
        ++Drawn;
        // Outputs are used in the order the test lists them, one for each call.
        std::uint32_t output = Outputs.front();
        Outputs.pop_front();
        return output;
    }
};

// The 64-bit counterpart. Drawn counts whole outputs, not calls: two 32-bit draws can share one
// output, so it may stay below the number of values taken.
class Scripted64 : public RandomBase64 {
public:
    explicit Scripted64(std::deque<std::uint64_t> outputs) : Outputs(std::move(outputs)) {}
    std::uint32_t Seed() const override { return 0; }
    std::deque<std::uint64_t> Outputs;
    int Drawn = 0;

protected:
    std::uint64_t GenerateUInt64() override {
        ++Drawn;
        std::uint64_t output = Outputs.front();
        Outputs.pop_front();
        return output;
    }
};

// A constant seed source, which lets the factory tests recognise a seed that came from the
// generator rather than from the caller.
class FixedSeed : public ISeedGenerator {
public:
    std::int32_t GetSeed() override { return 1234; }
};

TEST(MersenneTwisterTest, TwistersMatchTheReferenceSequences) {
    for (std::uint32_t seed : {5489U, 0U, 1U, 20261228U, 4294967295U}) {
        Zentor::Commons::Twister32 twister32;
        twister32.Init(seed);
        std::mt19937 reference32(seed);
        Zentor::Commons::Twister64 twister64;
        twister64.Init64(seed);
        std::mt19937_64 reference64(seed);
        // Past two regenerations of each state.
        for (int index = 0; index < 1500; ++index) {
            // The 32-bit state holds 624 words and the 64-bit one 312, so 1500 draws go past 2 *
            // 624 = 1248 and cover the refill code as well as the seeding.
            ASSERT_EQ(twister32.Next32(), reference32()) << seed << " at " << index;
            ASSERT_EQ(twister64.Next64(), reference64()) << seed << " at " << index;
        }
    }
    // Without Init a twister behaves as if seeded with 5489, the default seed of the standard
    // engines; these are their first outputs.
    Zentor::Commons::Twister32 unseeded32;
    EXPECT_EQ(unseeded32.Next32(), 3499211612U);
    Zentor::Commons::Twister64 unseeded64;
    EXPECT_EQ(unseeded64.Next64(), 14514284786278117030ULL);
}

TEST(MersenneTwisterTest, IntegerRangesExcludeTheMaximum) {
    // The 32-bit output is scaled by multiplying with the width and keeping the upper 32 bits. For
    // Next(10), 0xFFFFFFFF * 10 >> 32 is 9; for Next(-10, 10), 0x80000000 is half of the width 20,
    // and -10 + 10 gives 0. The largest output therefore still lands below the maximum.
    Scripted32 random({0xFFFFFFFFU, 0, 0xFFFFFFFFU, 0x80000000U, 0xFFFFFFFFU, 7, 0xFFFFFFFFU});
    EXPECT_EQ(random.Next(), 2147483646);
    EXPECT_EQ(random.Next(), 0);
    EXPECT_EQ(random.Next(10), 9);
    EXPECT_EQ(random.Next(-10, 10), 0);
    EXPECT_EQ(random.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max() - 1);
    // An empty range returns its minimum but still uses up an output, here the 7, so the sequence
    // advances by one whatever the bounds are.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(0, 1), 0);
    EXPECT_EQ(random.Drawn, 7);
    EXPECT_THROW(random.Next(5, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(random.Drawn, 9);
}

TEST(MersenneTwisterTest, WideRangesTakeTheRemainder) {
    Scripted64 random({~std::uint64_t{0}, 12345, 25, 0x280000001ULL});
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    // The width of this range is 2^64 - 1, which equals the all-ones output, so the remainder is 0
    // and the result is the minimum. The difference has to be taken unsigned, as it does not fit a
    // signed 64-bit number.
    EXPECT_EQ(random.NextInt64(lowest, highest), lowest);
    EXPECT_EQ(random.NextInt64(lowest, highest), lowest + 12345);
    // As with the 32-bit ranges, equal bounds use up an output (the 25); otherwise the fixed-point
    // draw below would receive it.
    EXPECT_EQ(random.NextInt64(-3, -3), -3);
    // Uniform over raw steps: the output modulo the raw width of the range.
    EXPECT_EQ(random.NextFixedPoint(FixedPoint::Zero, FixedPoint::Two).RawValue(), 0x80000001);
    EXPECT_THROW(random.NextInt64(1, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(random.NextFixedPoint(FixedPoint::One, FixedPoint::Zero), ArgumentOutOfRangeException);
}

TEST(MersenneTwisterTest, PendingHalfSurvivesWideDraws) {
    // 32-bit draws on a 64-bit generator take the low half, then the high half of one output; wide draws and doubles
    // in between take fresh outputs.
    Scripted64 random({0x0000000100000000ULL * 0x40000000ULL + 0x80000000ULL, 7, 0});
    EXPECT_EQ(random.Next(0, 1000), 500);
    EXPECT_EQ(random.NextInt64(0, 10), 7);
    EXPECT_EQ(random.NextDouble(), 0.0);
    // The high half kept since the first call is used here, so no fourth output is needed and
    // Drawn stays at 3.
    EXPECT_EQ(random.Next(0, 1000), 250);
    EXPECT_EQ(random.Drawn, 3);
}

TEST(MersenneTwisterTest, BytesComeLeastSignificantFirst) {
    Scripted64 wide({0x0807060504030201ULL, 0x1111111111111111ULL});
    std::vector<std::uint8_t> five(5);
    wide.NextBytes(five);
    EXPECT_EQ(five, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // One 64-bit output covers all five bytes.
    EXPECT_EQ(wide.Drawn, 1);
    // An empty buffer must not advance the generator.
    wide.NextBytes({});
    EXPECT_EQ(wide.Drawn, 1);

    Scripted32 narrow({0x04030201U, 0x08070605U});
    narrow.NextBytes(five);
    EXPECT_EQ(five, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // Four bytes come from the first output and the fifth from the lowest byte of the second.
    EXPECT_EQ(narrow.Drawn, 2);
}

TEST(MersenneTwisterTest, GeneratorsDeriveFromTheirTwister) {
    MT32Random narrow(5489);
    EXPECT_EQ(narrow.Seed(), 5489U);
    std::mt19937 reference32(5489);
    // A wide draw on the 32-bit generator joins two outputs, low half first. They are read in
    // separate statements because C++ does not fix the order in which the two sides of | are
    // evaluated.
    std::uint64_t low = reference32();
    std::uint64_t high = reference32();
    EXPECT_EQ(narrow.NextInt64(0, std::numeric_limits<std::int64_t>::max()),
              static_cast<std::int64_t>(((high << 32) | low) % std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(narrow.NextDouble(), reference32() * 0x1p-32);

    MT64Random wide(4294967295U);
    std::mt19937_64 reference64(4294967295ULL);
    std::uint64_t first = reference64();
    // Shifting by 11 keeps the top 53 bits, the precision of a double, so the result is exact and
    // stays below 1.
    EXPECT_EQ(wide.NextDouble(), static_cast<double>(first >> 11) * 0x1p-53);
    std::uint64_t second = reference64();
    // Shifting left by 30 multiplies by the width 1 << 30. The masked half is still a 64-bit
    // value, so the product fits before the upper 32 bits are taken.
    EXPECT_EQ(wide.Next(0, 1 << 30), static_cast<std::int32_t>(((second & 0xFFFFFFFFU) << 30) >> 32));
    EXPECT_EQ(wide.Next(0, 1 << 30), static_cast<std::int32_t>(((second >> 32) << 30) >> 32));
}

TEST(MersenneTwisterTest, FactoriesSeedAsAsked) {
    FixedSeed seeds;
    MT64RandomFactory factory(seeds);
    // A signed seed keeps its bit pattern: -1 becomes 4294967295, so both generators must produce
    // the same sequence.
    auto fromSigned = factory.Create(-1);
    auto fromUnsigned = factory.Create(4294967295U);
    EXPECT_EQ(fromSigned->Seed(), 4294967295U);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(fromSigned->NextInt64(0, 1000000), fromUnsigned->NextInt64(0, 1000000));
    }
    EXPECT_EQ(factory.Create()->Seed(), 1234U);
    // An empty optional falls back to the seed generator just like Create without arguments.
    EXPECT_EQ(factory.Create(std::optional<std::int32_t>{})->Seed(), 1234U);
    EXPECT_EQ(factory.Create(std::optional<std::uint32_t>{9U})->Seed(), 9U);
    EXPECT_NE(dynamic_cast<MT64Random*>(factory.Create(1U).get()), nullptr);
    EXPECT_NE(dynamic_cast<MT32Random*>(MT32RandomFactory(seeds).Create(1U).get()), nullptr);

    SeedGenerator scripted([](std::span<std::uint8_t> bytes) {
        // The byte counter wraps: 0xFE, 0xFF, 0x00, 0x01. Read with the first byte lowest, that is
        // 0x0100FFFE.
        std::uint8_t next = 0xFE;
        for (std::uint8_t& byte : bytes) {
            byte = next++;
        }
    });
    EXPECT_EQ(static_cast<std::uint32_t>(scripted.GetSeed()), 0x0100FFFEU);
    // The shared instances are usable from the start.
    EXPECT_NO_THROW(MT64RandomFactory::Instance().Create()->Next());
}

// Generators made one after another on a thread live in the blocks of earlier ones: a worn block must draw exactly
// what a fresh generator does, also while several are alive at once and past the number of blocks kept.
TEST(MersenneTwisterTest, ReusedStorageDrawsAsFresh) {
    FixedSeed seeds;
    MT64RandomFactory wide(seeds);
    MT32RandomFactory narrow(seeds);
    for (std::uint32_t round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Zentor::Commons::IRandom>> alive;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            alive.push_back(wide.Create(seed + round));
            alive.push_back(narrow.Create(seed + round));
        }
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // The expected generators are locals built without the factory, so they serve as the
            // fresh reference.
            MT64Random expectedWide(seed + round);
            MT32Random expectedNarrow(seed + round);
            // Creation alternated wide and narrow, so seed 3 is found at positions 4 and 5.
            auto& madeWide = *alive[2 * (seed - 1)];
            auto& madeNarrow = *alive[2 * (seed - 1) + 1];
            // 700 draws go beyond the 624 words of the larger state, so values left over from an
            // earlier generator would show up here.
            for (int draw = 0; draw < 700; ++draw) {
                ASSERT_EQ(madeWide.NextInt64(0, 1000000007), expectedWide.NextInt64(0, 1000000007));
                ASSERT_EQ(madeNarrow.Next(), expectedNarrow.Next());
            }
        }
        // Leave worn blocks behind for the next round.
        alive.clear();
    }
}

}  // namespace MersenneTwisterTestSupport
