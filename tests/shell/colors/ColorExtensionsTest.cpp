/*
 * Checks that replacing a colour's alpha leaves its red, green and blue as they were.
 */
#include "shell/colors/ColorExtensions.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game {
namespace {

TEST(ColorExtensionsTest, WithAlphaKeepsTheColour) {
    EXPECT_EQ(WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f), Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
