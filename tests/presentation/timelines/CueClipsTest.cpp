/*
 * Checks clips that send messages: damage, multi-hit damage, animation events, a flash and gacha
 * cues. Timelines run in frames, and the messages come back from TakeCues as short strings in the
 * order sent. A behaviour, a receiver and the animator state hooks are also driven directly,
 * without a timeline.
 */
#include "presentation/timelines/CueClips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

using ::testing::ElementsAre;

class CueClipsTest : public Testing::TimelineFixture {
protected:
    // Each call makes a new owner and director. The director is returned for tests that scrub or
    // replay.
    Engine::PlayableDirector& Play(std::string_view json) {
        auto& director = MakeDirector(GameWorld->CreateObject("Owner"));
        director.Play(Build(json));
        return director;
    }
};

TEST_F(CueClipsTest, SingleCuesGoOutOnceWhenTheirClipStartsAndNeverInAPreview) {
    auto& director = Play(R"({"Name": "Cues", "Tracks": [{"Type": "CodeTrack", "Name": "Code", "Clips": [
        {"Type": "TriggerDamageOnTarget", "Start": 0.1, "Duration": 0.5, "Settings": {"_type": "All"}},
        {"Type": "TriggerDamageOnTarget", "Start": 0.2, "Duration": 0.1},
        {"Type": "SendAnimationEventAsset", "Start": 0.3, "Duration": 0.1, "Settings": {"TriggerName": "HeroesArrival"}},
        {"Type": "TriggerShowGachaResult", "Start": 0.4, "Duration": 0.1},
        {"Type": "TriggerActiveGachaCloseButton", "Start": 0.5, "Duration": 0.1}]},
      {"Type": "PlayableTrack", "Name": "Script", "Clips": [
        {"Type": "TriggerFullScreenFlash", "Start": 0.3, "Duration": 0.5, "Settings": {"Duration": 0.5,
         "Color": [1, 1, 1, 0.8], "AnimationCurve": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 0}]}}]}]})");
    // This frame starts the first clip at 0.1 and stays short of the second at 0.2, as do both
    // scrubs below.
    Frame(0.15);
    // Scrubbing about inside the first clip, which keeps playing, does not start it again.
    director.SetTime(0.12);
    director.Evaluate();
    director.SetTime(0.18);
    director.Evaluate();
    RunFor(1.0, 1.0 / 30.0);
    // The type All gives -1, and a clip without _type gives 0. The cue and the flash both start at
    // 0.3 and come out in track order.
    EXPECT_THAT(TakeCues(),
                ElementsAre("damage -1", "damage 0", "cue HeroesArrival", "flash 0.50", "gacha result", "gacha close"));

    director.Stop();
    director.Preview = true;
    // Play without an argument runs the same timeline again, so the silence comes from Preview
    // alone.
    director.Play();
    RunFor(1.0, 1.0 / 30.0);
    EXPECT_TRUE(TakeCues().empty());
}

TEST_F(CueClipsTest, AMultiHitSendsOneHitAFrameAsItsCountRises) {
    // The count jumps from 1 to 4 within a frame: hit 1 that frame, hits 2 to 4 on the next three; 3.9 hits are 3.
    Play(R"({"Name": "Multi", "Tracks": [{"Type": "CodeTrack", "Name": "Code", "Clips": [
        {"Type": "TriggerMultipleDamageOnTarget", "Start": 0, "Duration": 2, "Settings": {"_type": "All",
         "Template": {"numberOfTimes": 3.9}},
         "Keys": [{"Field": "currentNumber", "Keys": [{"Time": 0, "Value": 1}, {"Time": 0.01, "Value": 4}]}]}]}]})");
    Frame(0.1);
    EXPECT_THAT(TakeCues(), ElementsAre("hit -1 1/3"));
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    // Four frames give three hits: the third catches up with the count of 4 and the last adds
    // none. The total of 3 does not cap the count, hence 4/3.
    EXPECT_THAT(TakeCues(), ElementsAre("hit -1 2/3", "hit -1 3/3", "hit -1 4/3"));
}

TEST_F(CueClipsTest, AMultiHitRoundsItsCountHalfToEven) {
    struct Case {
        float Count;
        int Hits;
    };
    for (auto [count, hits] : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.49f, 2}, Case{0.5f, 0}, Case{1.5f, 2}}) {
        TriggerMultipleDamageOnTargetBehaviour behaviour;
        behaviour.currentNumber = count;
        Engine::Playable node;
        // The counter rises by at most one a frame, so six frames are more than the highest count,
        // 4, needs.
        for (int frame = 0; frame < 6; ++frame) {
            behaviour.ProcessFrame(node, Engine::FrameData{}, nullptr);
        }
        EXPECT_EQ(behaviour.currentIntNumber, hits) << count;
    }
}

// Lets a test set the names to listen for and records what reaches OnTrigger.
class RecordingReceiver : public TriggerAnimationMessageReceiverBase {
public:
    void Listen(std::vector<std::string> names) { _triggerNames = std::move(names); }
    std::vector<std::string> Heard;

protected:
    void OnTrigger(const std::string& triggerName) override { Heard.push_back(triggerName); }
};

TEST_F(CueClipsTest, ReceiversHearTheirExactCuesWhileEnabledAndStateHooksSendThem) {
    auto& receiver = GameWorld->CreateObject("Hero").AddComponent<RecordingReceiver>();
    receiver.Listen({"UpdateTier", "UpdateAbilityLevel"});
    receiver.SetEnabled(false);
    // Each cue must still be heard once after this, so switching back on may not leave a second
    // subscription behind.
    receiver.SetEnabled(true);
    Hub->Publish(TriggerAnimationMessage("UpdateTier"));
    // Differs from a listed name only in case and must not be heard. HeroesArrival is not listed
    // at all.
    Hub->Publish(TriggerAnimationMessage("updatetier"));
    Hub->Publish(TriggerAnimationMessage("HeroesArrival"));

    auto& animator = GameWorld->CreateObject("Model").AddComponent<Engine::Animator>();
    TriggerEventOnEnterState enter;
    enter._eventName = "UpdateAbilityLevel";
    enter.OnStateEnter(animator, {});
    TriggerEventOnExitState exit;
    exit._eventName = "UpdateTier";
    exit.OnStateExit(animator, {});
    // The first entry comes straight from the hub, the other two from the enter and exit hooks.
    EXPECT_THAT(receiver.Heard, ElementsAre("UpdateTier", "UpdateAbilityLevel", "UpdateTier"));

    receiver.SetEnabled(false);
    Hub->Publish(TriggerAnimationMessage("UpdateTier"));
    EXPECT_EQ(receiver.Heard.size(), 3u);

    // Without a hub the hooks stay quiet.
    Commons::ServiceLocator<MessengerService>::SetService(nullptr);
    enter.OnStateEnter(animator, {});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
