// A short, fixed corpus of the fuzz targets, run as an ordinary test.
#include <gtest/gtest.h>

#include <random>

#include "fuzz/BattleFuzz.h"

namespace Zentor::Tidereach::Fuzzing {
namespace {

// The same seed gives the same bytes on each platform, as the standard fixes the output of
// mt19937, so a failing seed can be replayed.
std::vector<uint8_t> Bytes(uint32_t seed, size_t size) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(generator());
    }
    return bytes;
}

TEST(FuzzCorpusTest, RandomAndCyclicGraphsEndInAResultOrAnError) {
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        // Sizes cycle from 16 to 415 bytes: seed 399 gives 415, seed 400 starts again at 16.
        auto bytes = Bytes(seed, 16 + seed % 400);
        ASSERT_NO_THROW(FuzzAbilityGraph(bytes.data(), bytes.size())) << "seed " << seed;
    }
}

TEST(FuzzCorpusTest, RandomActionLogsEndInAResultOrAnError) {
    for (uint32_t seed = 0; seed < 600; ++seed) {
        // Seed 0 gives an empty input.
        auto bytes = Bytes(seed, seed % 600);
        ASSERT_NO_THROW(FuzzActionLog(bytes.data(), bytes.size())) << "seed " << seed;
    }
    // Well-formed JSON with wrong values, which random bytes would hardly ever produce.
    const std::string json = R"({"Actions":[{"AbilityId":"not a guid"}],"Signature":1})";
    ASSERT_NO_THROW(FuzzActionLog(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
}

}  // namespace
}  // namespace Zentor::Tidereach::Fuzzing
