/*
 * Checks what happens as the playhead passes or enters a clip: restarts, time jumps and spawned
 * props. EdgeTrigger is tested on its own, with a row of times fed to one instance. The other
 * tests play timelines on the fixture's director, either scrubbing with At or running frames.
 */
#include "presentation/timelines/CueTracks.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/timelines/TimelineTestKit.h"

namespace Zentor::Tidereach::Game {
namespace {

class CueTracksTest : public Testing::TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        Owner = &GameWorld->CreateObject("Owner");
        Director = &MakeDirector(*Owner);
    }
    void At(double seconds) {
        Director->SetTime(seconds);
        Director->Evaluate();
    }

    Engine::GameObject* Owner = nullptr;
    Engine::PlayableDirector* Director = nullptr;
};

TEST_F(CueTracksTest, AnEdgeFiresOncePerPassOverItsStartAndOnAJumpBackOntoIt) {
    struct Step {
        double Time;
        bool Fires;
    };
    EdgeTrigger edge;
    // The edge keeps state between calls, so the order matters. 1.5 fires because it passes 1.0
    // coming from 0.5. The first 1.0 fires because a jump back lands exactly on the start. Going
    // back to 0.2 is silent but readies the edge for 1.1.
    for (auto [time, fires] : {Step{0.5, false}, Step{1.5, true}, Step{2.0, false}, Step{1.0, true}, Step{1.2, false},
                               Step{0.2, false}, Step{1.1, true}, Step{1.0, true}}) {
        EXPECT_EQ(edge.Cross(time, 1.0), fires) << time;
    }
}

TEST_F(CueTracksTest, ARestartNearTheEndLoopsTheTimelineAndLaterCuesFireEveryLoop) {
    Director->Play(Build(R"({"Name": "Loop", "Tracks": [
        {"Type": "EventTrack", "Name": "Events", "Clips": [{"Type": "RestartEvent", "Start": 0.9, "Duration": 0.1}]},
        {"Type": "CodeTrack", "Name": "Code", "Clips": [
            {"Type": "SendAnimationEventAsset", "Start": 0, "Duration": 0.2, "Settings": {"TriggerName": "First"}},
            {"Type": "SendAnimationEventAsset", "Start": 0.5, "Duration": 0.2, "Settings": {"TriggerName": "Pulse"}}]}]})"));
    RunFor(3.0, 0.1);
    auto cues = TakeCues();
    // A loop lasts about 0.9 to 1.0 seconds, so Pulse comes near 0.5, 1.45 and 2.4, and a fourth
    // would fall after the 3 seconds.
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue Pulse"), 3);
    EXPECT_GE(std::count(cues.begin(), cues.end(), "cue First"), 1);
    EXPECT_TRUE(Director->IsPlaying());
    EXPECT_LT(Director->Time(), 1.0);
}

TEST_F(CueTracksTest, AJumpMovesTheReferencedDirectorAndEventsStayQuietInAPreviewUnlessAsked) {
    auto& other = GameWorld->CreateObject("Other");
    auto& otherDirector = MakeDirector(other);
    // This timeline has no tracks and the test runs no frames, so only a jump can change the other
    // director's time.
    otherDirector.Play(Build(R"({"Name": "Long", "Duration": 10, "Tracks": []})"));
    Director->SetReferenceValue("other", &other);
    Director->Preview = true;
    Director->Play(Build(R"({"Name": "Jumps", "Tracks": [{"Type": "EventTrack", "Name": "Events", "Clips": [
        {"Type": "JumpToTimeEvent", "Start": 0.2, "Duration": 0.1, "Settings": {"director": {"Key": "other"},
         "RestartAt": 4}},
        {"Type": "JumpToTimeEvent", "Start": 0.4, "Duration": 0.1, "Settings": {"director": {"Key": "other"},
         "RestartAt": 7, "RunInPreview": true}}]}]})"));
    At(0.25);
    EXPECT_EQ(otherDirector.Time(), 0.0);
    At(0.45);
    EXPECT_EQ(otherDirector.Time(), 7.0);
}

// Knows one prop, returns null for other ids and notes each id asked for. Asked is mutable because
// Load is const.
class OnePropLoader : public IGameResourcesPropLoader {
public:
    std::shared_ptr<const Engine::Template> Load(const std::string& id) const override {
        Asked.push_back(id);
        // The id is the PropOption written twice with a slash between, so Crate becomes
        // Crate/Crate.
        return id == "Crate/Crate" ? Prop : nullptr;
    }
    std::shared_ptr<const Engine::Template> Prop;
    mutable std::vector<std::string> Asked;
};

TEST_F(CueTracksTest, APropLivesWhileThePlayheadIsInsideItsClip) {
    auto loader = std::make_shared<OnePropLoader>();
    Engine::TemplateNode node;
    node.Name = "Crate";
    // This 2 would give 1 at half weight. The 0.5 expected below shows that the clip's scale
    // replaces it.
    node.Scale = glm::vec3(2.0f);
    loader->Prop = std::make_shared<const Engine::Template>("Crate", std::vector<Engine::TemplateNode>{node});
    Commons::ServiceLocator<IGameResourcesPropLoader>::SetService(loader);
    auto& stage = GameWorld->CreateObject("Stage");
    Director->SetBinding("Props", &stage);
    Director->Play(Build(R"({"Name": "Props", "Tracks": [{"Type": "SpawnPropTrack", "Name": "Props", "Clips": [
        {"Type": "SpawnPropAsset", "Start": 0.5, "Duration": 1, "EaseIn": 0.5,
         "Settings": {"Template": {"PropOption": "Crate", "Position": [0, 1, 0], "Scale": [1, 1, 1]}}},
        {"Type": "SpawnPropAsset", "Start": 0.5, "Duration": 1, "Settings": {"Template": {"PropOption": "None"}}},
        {"Type": "SpawnPropAsset", "Start": 0.5, "Duration": 1, "Settings": {"Template": {"PropOption": "Barrel"}}}
        ]}]})"));
    At(0.5);
    // A frame of zero length runs before each check for an empty stage. At 0.5 the ease-in weight
    // is still 0, and no prop is expected.
    Frame(0.0);
    EXPECT_TRUE(stage.Children().empty());
    At(0.75);
    // ASSERT ends the test on a wrong count, since front on an empty list is undefined. Only Crate
    // adds a child.
    ASSERT_EQ(stage.Children().size(), 1u);
    auto* prop = stage.Children().front();
    EXPECT_EQ(prop->GetTransform().LocalPosition, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(prop->GetTransform().LocalScale.x, 0.5f, 1e-4f);  // the scale follows the clip's weight
    At(1.25);
    EXPECT_EQ(stage.Children().size(), 1u);
    At(1.6);
    Frame(0.0);
    EXPECT_TRUE(stage.Children().empty());
    // "None" never asks; a prop that cannot be loaded is asked for again on later frames.
    EXPECT_GE(std::count(loader->Asked.begin(), loader->Asked.end(), "Barrel/Barrel"), 2);
    EXPECT_EQ(std::count(loader->Asked.begin(), loader->Asked.end(), "None/None"), 0);

    // Going back into the clip spawns the prop again, so Stop is checked with a prop on the stage.
    At(1.0);
    ASSERT_EQ(stage.Children().size(), 1u);
    Director->Stop();
    Frame(0.0);
    EXPECT_TRUE(stage.Children().empty());
    // The locator is global, so the loader would otherwise stay registered for later tests in the
    // same process.
    Commons::ServiceLocator<IGameResourcesPropLoader>::SetService(nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
