/*
 * Checks two ways a timeline reaches a director: TimelineReferenceResolver sets it along with its
 * track bindings and the objects its clips name by key, and TimelinePlayer plays one by name
 * whenever it is enabled. The resolver tests use the timeline built in SetUp and then ask the
 * director what it holds. The player test goes by the recorded cues instead.
 */
#include "presentation/timelines/TimelinePlayer.h"

#include <gtest/gtest.h>

#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

class TimelinePlayerTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        // Body has no clips but still needs a binding entry. Script and Objects carry the same
        // clip type on different track types, and only the keys on Script are resolved.
        Timeline = Build(R"({"Name": "Effect", "Tracks": [
        {"Type": "ActivationTrack", "Name": "Glow", "Clips": [{"Type": "ActivationClip", "Start": 0, "Duration": 1}]},
        {"Type": "AnimationTrack", "Name": "Body", "Clips": []},
        {"Type": "PlayableTrack", "Name": "Script", "Clips": [{"Type": "TweenPositionAsset", "Start": 0,
         "Duration": 1, "Settings": {"affectedObject": {"Key": "moved"}, "originalPosition": {"Key": "from"},
         "targetPosition": {"Key": "to"}}}]},
        {"Type": "ObjectControlTrack", "Name": "Objects", "Clips": [{"Type": "TweenPositionAsset", "Start": 0,
         "Duration": 1, "Settings": {"affectedObject": {"Key": "elsewhere"}}}]},
        {"Type": "ControlTrack", "Name": "Control", "Clips": [{"Type": "ControlClip", "Start": 0, "Duration": 1,
         "Settings": {"SourceObject": {"Key": "sparks"}}}]}]})");
    }

    std::shared_ptr<const Engine::TimelineAsset> Timeline;
};

TEST_F(TimelinePlayerTest, ResolvingBindsTracksByNameAndSetsTheKeysScriptAndControlClipsName) {
    auto& glow = GameWorld->CreateObject("Glow");
    auto& moved = GameWorld->CreateObject("Moved");
    auto& sparks = GameWorld->CreateObject("Sparks");
    auto& director = MakeDirector(GameWorld->CreateObject("Effect"));
    TimelineReferences references;
    references.Timeline = Timeline;
    // An entry with no target is enough for Body, while leaving the entry out throws, as the next
    // test shows. The clip key "to" has no entry at all, and that is accepted.
    references.BindingReference = {{"Glow", "", &glow}, {"Body", "", nullptr}};
    references.ExposedReference = {
        {"", "moved", &moved}, {"", "from", nullptr}, {"", "elsewhere", &glow}, {"", "sparks", &sparks}};
    TimelineReferenceResolver(director).ResolveReferences(references);

    EXPECT_EQ(director.Timeline(), Timeline);
    EXPECT_EQ(director.GetBinding("Glow"), &glow);
    EXPECT_EQ(director.GetBinding("Body"), nullptr);
    EXPECT_EQ(director.GetReferenceValue("moved"), &moved);
    EXPECT_EQ(director.GetReferenceValue("from"), nullptr);       // an empty target sets nothing
    EXPECT_EQ(director.GetReferenceValue("elsewhere"), nullptr);  // not a script track's clip
    EXPECT_EQ(director.GetReferenceValue("sparks"), &sparks);
}

TEST_F(TimelinePlayerTest, ABoundTrackWithoutAnEntryStopsTheResolutionWhereItIs) {
    auto& glow = GameWorld->CreateObject("Glow");
    auto& director = MakeDirector(GameWorld->CreateObject("Effect"));
    TimelineReferences references;
    references.Timeline = Timeline;
    references.BindingReference = {{"Glow", "", &glow}};
    references.ExposedReference = {{"", "moved", &glow}};
    EXPECT_THROW(TimelineReferenceResolver(director).ResolveReferences(references), Commons::InvalidOperationException);
    // Nothing is rolled back: Glow was bound before Body threw and stays bound. The clip keys were
    // not reached, so "moved" is unset although it has an entry.
    EXPECT_EQ(director.GetBinding("Glow"), &glow);
    EXPECT_EQ(director.GetReferenceValue("moved"), nullptr);
}

TEST_F(TimelinePlayerTest, APlayerPlaysItsTimelineEachTimeItIsEnabled) {
    Library(R"({"Name": "Player_Pulse", "Tracks": [{"Type": "CodeTrack", "Name": "Code", "Clips": [
        {"Type": "SendAnimationEventAsset", "Start": 0, "Duration": 0.5, "Settings": {"TriggerName": "Pulse"}}]}]})");
    Engine::ComponentTypes types;
    RegisterTimelineComponents(types);
    TimelinePlayer* player = nullptr;
    {
        // Fields are set before the player is called back, as instantiating a template does.
        Engine::World::ConstructionScope scope(*GameWorld);
        player = &GameWorld->CreateObject("Effect").AddComponent<TimelinePlayer>();
        // The field takes the name under which the timeline was added to the library above, not
        // the timeline itself.
        types.Get("TimelinePlayer").SetField(*player, "_timeline", std::string("Player_Pulse"));
    }
    Frame();
    EXPECT_EQ(TakeCues(), std::vector<std::string>{"cue Pulse"});
    RunFor(1.0, 0.1);
    EXPECT_TRUE(TakeCues().empty());

    // Back from the pool: enabled again, it plays again from where its director stands.
    auto* director = player->GetComponent<Engine::PlayableDirector>();
    // The test adds no director of its own, so this one came with the player.
    ASSERT_NE(director, nullptr);
    // Without the stop, enabling would go on from the current time, which is already past the cue
    // at 0.
    director->Stop();
    player->SetEnabled(false);
    player->SetEnabled(true);
    Frame();
    EXPECT_EQ(TakeCues(), std::vector<std::string>{"cue Pulse"});
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
