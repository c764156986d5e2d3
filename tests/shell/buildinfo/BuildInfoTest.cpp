/*
 * Checks that build information is absent while no resources are mounted, and that the packed
 * bundle yields a complete record.
 */
#include "shell/buildinfo/BuildInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"

namespace Zentor::Tidereach::Game {
namespace BuildInfoTestFile {

TEST(BuildInfoTest, TheBuildPacksWhenWhereAndFromWhatItWasMade) {
    Engine::Resources::Unmount();
    EXPECT_EQ(BuildInfoLoader::Load(), nullptr) << "no resources, no build information";
    Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
    auto info = BuildInfoLoader::Load();
    // Unmounted before the assertions, because ASSERT_NE returns from the test on failure and
    // would leave the bundle mounted for later tests.
    Engine::Resources::Unmount();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Version, "0.1.0");
    EXPECT_FALSE(info->Revision.empty());
    EXPECT_FALSE(info->Machine.empty());
    ASSERT_EQ(info->BuildDate.size(), 20U) << info->BuildDate;
    EXPECT_EQ(info->BuildDate.back(), 'Z');
}

}  // namespace BuildInfoTestFile
}  // namespace Zentor::Tidereach::Game
