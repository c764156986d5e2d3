#include <gtest/gtest.h>

#include "combat/waves/TeamFormation.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(TeamFormationTest, TheBiggestHeroStandsFurthestAlongAndEqualSizesKeepTeamOrder) {
    // Spawn points by x, descending: 1, 3, 2, 0. Figures by size, descending and stable: 1, 2, 0, 3.
    EXPECT_EQ(SeatBySize({1.0F, 2.0F, 2.0F, 0.5F}, {0.0F, 3.0F, 1.0F, 2.0F}), (std::vector<std::size_t>{2, 1, 3, 0}));
    EXPECT_EQ(SeatBySize({1.0F, 1.0F}, {5.0F, 5.0F, 9.0F}), (std::vector<std::size_t>{2, 0}));
    EXPECT_TRUE(SeatBySize({}, {}).empty());
    EXPECT_THROW(SeatBySize({1.0F, 1.0F}, {0.0F}), Commons::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
