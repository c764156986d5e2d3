/*
 * Checks the service's loading budget and sleep setting through plain getters, with no world
 * behind them, and then the frame counter as a component in a fixture world whose frame lengths
 * the test chooses.
 */
#include "shell/metrics/MetricProvider.h"
#include "shell/quality/QualitySettingsService.h"

#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

TEST(QualitySettingsServiceTest, TheLoadBudgetGrowsForLoadsAndShrinksAfterThem) {
    QualitySettingsService quality;
    EXPECT_EQ(quality.FrameRate(), 30);
    quality.EnableLoadSettings();
    EXPECT_EQ(quality.AsyncUploadTimeSlice(), 4);
    EXPECT_EQ(quality.AsyncUploadBufferSize(), 16);
    quality.DisableLoadSettings();
    EXPECT_EQ(quality.AsyncUploadTimeSlice(), 2);
    EXPECT_EQ(quality.AsyncUploadBufferSize(), 4);
    EXPECT_TRUE(quality.AsyncUploadPersistentBuffer());
    quality.DisableSleepTimeout();
    EXPECT_EQ(quality.SleepTimeout(), QualitySettingsService::NeverSleep);
    quality.EnableSleepTimeout();
    EXPECT_EQ(quality.SleepTimeout(), QualitySettingsService::SystemSleepTimeout);
}

using MetricProviderTest = Engine::Testing::WorldFixture;

TEST_F(MetricProviderTest, CountsTheFramesOfEachHalfSecondOfRealTime) {
    auto& metrics = GameWorld->CreateObject("Metrics").AddComponent<MetricProvider>();
    RunFrames(1, 0.0);
    GameWorld->Time().TimeScale = 0.0;  // scaled time plays no part
    // Sixty of these steps are needed to pass half a second: 59 give 59/59.5 of it, the sixtieth
    // 60/59.5. With the zero-length frame above that makes 61 frames, reported per second as 61 *
    // 2 = 122.
    RunFrames(59, 0.5 / 59.5);
    EXPECT_EQ(metrics.GetCurrentFps(), 0) << "the first period has not ended yet";
    RunFrames(1, 0.5 / 59.5);
    EXPECT_EQ(metrics.GetCurrentFps(), 122) << "61 frames in the first half second";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
