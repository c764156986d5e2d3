/*
 * Builds timelines from JSON text and checks two things: the timing that GetTidemarkData derives
 * from them, and which clip kinds a track accepts. Every timeline goes through the fixture's
 * Build, so a refused one shows as a Commons::FormatException from the build, before its data is
 * asked for. The timing cases each wrap one track in a timeline three seconds long, so a length of
 * 3 means that the timeline's own length was used.
 */
#include "presentation/timelines/TrackTypes.h"

#include <gtest/gtest.h>

#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

class TrackTypesTest : public Testing::TimelineFixture {};

TEST_F(TrackTypesTest, TheMarkersOnRootDurationTracksGiveTheTiming) {
    struct Case {
        const char* Tracks;
        TimelineExtensions::TimelineData Expected;
    };
    // Two duration markers overlap in the third case: one ends at 0 + 1 = 1, the other at 0.5 + 2
    // = 2.5, and the later end is the length. Without an automatic combat marker the window runs
    // from 0 over the whole length, as 0 to 2.2 in the first case.
    const Case cases[] = {
        {R"({"Type": "TimelineDurationTrack", "Name": "Duration", "Clips": [
            {"Type": "TimelineDurationAsset", "Start": 0, "Duration": 2.2}]})",
         {2.2f, 0.0f, 2.2f, false, false}},
        {R"({"Type": "CodeTrack", "Name": "Code", "Clips": []})", {3.0f, 0.0f, 3.0f, false, false}},
        {R"({"Type": "TimelineDurationTrack", "Name": "Duration", "Clips": [
            {"Type": "TimelineDurationAsset", "Start": 0, "Duration": 1},
            {"Type": "TimelineDurationAsset", "Start": 0.5, "Duration": 2},
            {"Type": "AutoCombatDurationAsset", "Start": 0.5, "Duration": 1.5,
             "Settings": {"RangedAttack": true, "Defensive": true}}]})",
         {2.5f, 0.5f, 1.5f, true, true}},
        // Markers on any other track are not read.
        {R"({"Type": "PlayableTrack", "Name": "Script", "Clips": [
            {"Type": "TimelineDurationAsset", "Start": 0, "Duration": 1}]})",
         {3.0f, 0.0f, 3.0f, false, false}},
    };
    for (const auto& [tracks, expected] : cases) {
        auto timeline = Build(std::string(R"({"Name": "Timed", "Duration": 3, "Tracks": [)") + tracks + "]}");
        auto data = TimelineExtensions::GetTidemarkData(timeline.get());
        EXPECT_NEAR(data.Duration, expected.Duration, 1e-5f) << tracks;
        EXPECT_NEAR(data.AutoCombatStart, expected.AutoCombatStart, 1e-5f) << tracks;
        EXPECT_NEAR(data.AutoCombatDuration, expected.AutoCombatDuration, 1e-5f) << tracks;
        EXPECT_EQ(data.RangedAttack, expected.RangedAttack) << tracks;
        EXPECT_EQ(data.Defensive, expected.Defensive) << tracks;
    }
    // A null timeline is a valid question and is answered with length 0.
    EXPECT_EQ(TimelineExtensions::GetTidemarkData(nullptr).Duration, 0.0f);
    // A window of no length would leave automatic combat nothing to wait for: the build refuses it.
    EXPECT_THROW(Build(R"({"Name": "Timed", "Duration": 3, "Tracks": [{"Type": "TimelineDurationTrack",
        "Name": "Duration", "Clips": [{"Type": "AutoCombatDurationAsset", "Start": 0.5, "Duration": 0}]}]})"),
                 Commons::FormatException);
}

TEST_F(TrackTypesTest, ATrackRefusesClipsOfKindsItDoesNotTake) {
    EXPECT_THROW(Build(R"({"Name": "Wrong", "Tracks": [{"Type": "TweenTrack", "Name": "Tweens", "Clips": [
        {"Type": "TriggerDamageOnTarget", "Start": 0, "Duration": 1}]}]})"),
                 Commons::FormatException);
    // The same clip on a PlayableTrack builds, so the refusal above comes from the pairing of
    // track and clip, not from the clip itself.
    EXPECT_NO_THROW(Build(R"({"Name": "Right", "Tracks": [{"Type": "PlayableTrack", "Name": "Script", "Clips": [
        {"Type": "TriggerDamageOnTarget", "Start": 0, "Duration": 1}]}]})"));
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
