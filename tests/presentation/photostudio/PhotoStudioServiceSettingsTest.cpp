/*
 * Checks that studio settings read from JSON keep their default for each absent member and take
 * the given values, with vectors written as arrays of three numbers.
 */
#include "presentation/photostudio/PhotoStudioServiceSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/json/Json.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(PhotoStudioServiceSettingsTest, AbsentMembersKeepTheFarAwayDefaultsAndGivenOnesWin) {
    auto defaults = Commons::Json::Deserialize<PhotoStudioServiceSettings>("{}");
    EXPECT_EQ(defaults.PlacementStartPosition, glm::vec3(0.0f, 0.0f, -10000.0f));
    EXPECT_EQ(defaults.PlacementOffset, glm::vec3(250.0f, 0.0f, 0.0f));
    EXPECT_TRUE(defaults.PhotoStudios.empty());

    auto given = Commons::Json::Deserialize<PhotoStudioServiceSettings>(
        R"({"PlacementStartPosition":[1,2,3],"PlacementOffset":[0,50,0],"PhotoStudios":["studios:Hero"]})");
    EXPECT_EQ(given.PlacementStartPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(given.PlacementOffset, glm::vec3(0.0f, 50.0f, 0.0f));
    EXPECT_THAT(given.PhotoStudios, ::testing::ElementsAre("studios:Hero"));
    // Load answers null instead of throwing when there is no mounted content. This holds as long
    // as no earlier test in the same process leaves resources mounted.
    EXPECT_EQ(PhotoStudioServiceSettingsLoader::Load(), nullptr) << "nothing is mounted in this test";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
