/*
 * Checks that IndexOf returns the position of the first element its predicate accepts, and -1 when
 * no element passes or the container is empty.
 */
#include "shell/sequences/EnumerableExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace {

TEST(EnumerableExtensionsTest, IndexOfFindsTheFirstMatchAndMinusOneOtherwise) {
    std::vector<std::string> names{"ember", "tide", "tide"};
    EXPECT_EQ(IndexOf(names, [](const std::string& name) { return name == "tide"; }), 1);
    EXPECT_EQ(IndexOf(names, [](const std::string& name) { return name.empty(); }), -1);
    // The predicate accepts everything, so the -1 can only come from the empty vector.
    EXPECT_EQ(IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
