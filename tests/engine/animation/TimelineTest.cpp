/*
 * Plays small timelines through a PlayableDirector in a test world and compares what the clips
 * wrote with an exact list of lines. RecordClip and EdgeCueTrack are registered as timeline types;
 * their behaviours append to the log that TimelineLog points at, and CueHook lets a test act on
 * the director from inside a clip's play callback. The helper functions build timeline data,
 * MakeDirector starts it, and frames of a chosen length or manual Evaluate calls move it on. The
 * globals are read by behaviours while a graph is built or evaluated, so a test sets them before
 * its director starts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/BuiltinTracks.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/WorldFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {
namespace {

// What the test clips and tracks write, and what a cue may do to its director.
std::vector<std::string>* TimelineLog = nullptr;
std::function<void(PlayableDirector&, const std::string&)> CueHook;

// Three decimals hide the rounding left by adding up frame times, so log lines can be compared as
// whole strings; 0.05 / 0.15 comes out as "0.333".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

/// Writes when it plays, processes, pauses and stops; "value" can be keyed over the clip.
struct RecordBehaviour : PlayableBehaviour {
    std::string Label;
    float value = 0.0f;

    void OnBehaviourPlay(Playable& playable, const FrameData& /*frame*/) override {
        // Written before the hook runs, so the line is in the log even when the hook destroys,
        // replays or stops the director.
        TimelineLog->push_back("play " + Label);
        if (CueHook) {
            CueHook(playable.Graph().Director(), Label);
        }
    }
    void ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* /*bound*/) override {
        // The time is the clip's own, not the timeline's: a clip starting at 0.3 and sampled at
        // 0.35 writes 0.050.
        TimelineLog->push_back("process " + Label + " " + Number(playable.Time) + " value " + Number(value));
    }
    void OnBehaviourPause(Playable& /*playable*/, const FrameData& /*frame*/) override {
        TimelineLog->push_back("pause " + Label);
    }
    void OnGraphStop(Playable& /*playable*/) override { TimelineLog->push_back("stop " + Label); }
};
// Only value is described here, and Label is not. Keys find their member by its described name, so
// a member left out of this list cannot be animated.
BOOST_DESCRIBE_STRUCT(RecordBehaviour, (), (value))

struct RecordClip : ClipAsset {
    std::string Label;

    Playable* CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) override {
        // Each playable starts from a fresh behaviour, so value begins at 0 for every graph, while
        // Label comes from the clip's settings.
        RecordBehaviour behaviour;
        behaviour.Label = Label;
        return &graph.Create(behaviour);
    }
};
BOOST_DESCRIBE_STRUCT(RecordClip, (), (Label))

/// Fires a cue each time the playhead passes a clip's start, whatever the clips' weights (as the game's cue tracks
/// do), and writes the weights it sees.
struct EdgeCueMixer : PlayableBehaviour {
    std::vector<double> Starts;
    std::vector<std::string> Labels;
    std::vector<double> Last;
    std::vector<float>* Weights = nullptr;

    void ProcessFrame(Playable& playable, const FrameData& /*frame*/, GameObject* /*bound*/) override {
        double time = playable.Graph().RootTime();
        for (std::size_t index = 0; index < Starts.size(); ++index) {
            double start = Starts[index];
            // The first half catches a playhead moving forward over the start: with a start of
            // 0.4, going from 0.367 to 0.5 fires. The second catches a jump back that lands
            // exactly on the start, as when a loop wraps from 2.0 to 0.0 and the cue sits at 0.0;
            // there Last is 2.0, so the first half would miss it.
            if ((time >= start && Last[index] < start) || (time == start && Last[index] > time)) {
                TimelineLog->push_back("cue " + Labels[index]);
            }
            // Stored whether or not the cue fired. After a jump back to before the start, Last is
            // below it again, so the cue can fire on the next pass.
            Last[index] = time;
        }
        if (Weights) {
            // Cleared on each evaluation, so the test sees only the latest weights, one for each
            // input, including inputs whose weight is 0.
            Weights->clear();
            for (int input = 0; input < playable.InputCount(); ++input) {
                Weights->push_back(playable.InputWeight(input));
            }
        }
    }
};

// Copied into the mixer when the graph is built, so it has to be set before the director plays;
// setting it later has no effect on a running mixer.
std::vector<float>* MixerWeights = nullptr;

struct EdgeCueTrack : TrackAsset {
    Playable& CreateMixer(PlayableGraph& graph, GameObject* /*bound*/, std::span<const TimelineClip> clips) override {
        EdgeCueMixer mixer;
        for (const auto& clip : clips) {
            mixer.Starts.push_back(clip.Start);
            mixer.Labels.push_back(clip.DisplayName);
            // Lies before any valid start, since negative starts are refused, so a cue at 0.0
            // fires on the first evaluation: -1 < 0 and time >= 0.
            mixer.Last.push_back(-1.0);
        }
        mixer.Weights = MixerWeights;
        return graph.Create(std::move(mixer));
    }
};

// Has no behaviour of its own and so logs nothing; it exists for its start, name and weight, which
// the track's mixer reads.
struct MarkerClip : ClipAsset {
    Playable* CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) override { return &graph.CreateEmpty(); }
};

// The label travels through Settings into the described RecordClip::Label, the same way as
// settings read from JSON.
TimelineClipData Record(std::string label, double start, double duration) {
    TimelineClipData clip;
    clip.Type = "RecordClip";
    clip.Start = start;
    clip.Duration = duration;
    clip.Settings = boost::json::object{{"Label", label}};
    return clip;
}

// Unlike Record, the label goes into the clip's Name, because the mixer reads it back as
// DisplayName. The short default duration is enough for a cue, which depends only on the start.
TimelineClipData Marker(std::string label, double start, double duration = 0.05) {
    TimelineClipData clip;
    clip.Type = "MarkerClip";
    clip.Name = std::move(label);
    clip.Start = start;
    clip.Duration = duration;
    return clip;
}

// With no duration given, the timeline ends with its last clip: a clip at 0.5 lasting 0.25 gives
// 0.75. The asset is const and shared, so one timeline can be played by several directors in turn.
// Bad data throws from here.
std::shared_ptr<const TimelineAsset> MakeTimeline(std::vector<TimelineTrackData> tracks,
                                                  std::optional<double> duration = std::nullopt) {
    TimelineData data;
    data.Name = "Test";
    data.Duration = duration;
    data.Tracks = std::move(tracks);
    return std::make_shared<const TimelineAsset>(data);
}

// The name matters for tracks that drive an object, since it is the key that SetBinding is called
// with.
TimelineTrackData Track(std::string type, std::string name, std::vector<TimelineClipData> clips) {
    TimelineTrackData track;
    track.Type = std::move(type);
    track.Name = std::move(name);
    track.Clips = std::move(clips);
    return track;
}

// Keeps the order of the log. The match is on the start of the line, so "play" takes the play
// lines of all clips and "play a" those of labels beginning with a.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const auto& line : log) {
        if (line.starts_with(prefix)) {
            kept.push_back(line);
        }
    }
    return kept;
}

// Gives each test the log, the clip and track types, and a way to start a director in a fresh
// world.
class TimelineTest : public Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Each test runs on a new fixture object, so the global must be pointed at this one's log
        // before anything plays.
        TimelineLog = &Log;
        MixerWeights = nullptr;
        CueHook = nullptr;
        auto& types = TimelineTypes::Shared();
        // The type registry is shared by the whole process and outlives a test. The three types
        // are registered together, so finding the first means all of them are there.
        if (!types.Clips.Contains("RecordClip")) {
            types.Clips.Register<RecordClip>("RecordClip");
            types.Clips.Register<MarkerClip>("MarkerClip");
            types.Tracks.Register<EdgeCueTrack>("EdgeCueTrack");
        }
    }
    void TearDown() override {
        // Hooks capture locals of the test body by reference, and those are gone by now; clearing
        // the hook first keeps anything that happens during the world's teardown from calling it.
        CueHook = nullptr;
        WorldFixture::TearDown();
    }

    // Sets the wrap mode before playing. The reference is valid until the director's object is
    // destroyed, and tests that need bindings or references set up their own director, as those
    // must be there before Play.
    PlayableDirector& MakeDirector(std::shared_ptr<const TimelineAsset> timeline,
                                   DirectorWrapMode mode = DirectorWrapMode::Hold) {
        auto& object = GameWorld->CreateObject("Director");
        auto& director = object.AddComponent<PlayableDirector>();
        director.WrapMode = mode;
        director.Play(std::move(timeline));
        return director;
    }
};

// The clip starts at 0.2 in a timeline of 1.0 and the run lasts 2.45. Looping, it starts at 0.2,
// 1.2 and 2.2 and the playhead ends at 0.45. Held, the director stays at 1.0 and still counts as
// playing. With None it stops once, and its time goes back to 0.
TEST_F(TimelineTest, EndModesHoldLoopOrStop) {
    struct Case {
        DirectorWrapMode Mode;
        std::size_t Plays;
        bool StillPlaying;
        double Time;
    };
    for (const auto& test : {Case{DirectorWrapMode::Hold, 1, true, 1.0}, Case{DirectorWrapMode::Loop, 3, true, 0.45},
                             Case{DirectorWrapMode::None, 1, false, 0.0}}) {
        Log.clear();
        auto& director =
            MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {Record("A", 0.2, 0.2)})}, 1.0), test.Mode);
        int stopped = 0;
        director.Stopped.Subscribe(director, [&] { ++stopped; });
        RunFor(2.45, 0.05);
        EXPECT_EQ(Only(Log, "play").size(), test.Plays) << static_cast<int>(test.Mode);
        EXPECT_EQ(director.IsPlaying(), test.StillPlaying);
        EXPECT_NEAR(director.Time(), test.Time, 1e-6);
        EXPECT_EQ(stopped, test.StillPlaying ? 0 : 1);
        // Without this a looping director would go on writing into the next case's log. The extra
        // frame runs while the counter captured by the subscription is still in scope.
        GameWorld->Destroy(director.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(TimelineTest, ANewTimelinePlaysFromItsStartAfterTheLastWasHeldAtItsEnd) {
    // A dialog shows with a long timeline and hides with a shorter one on the same director: the second must not start
    // where the first was held, past its own end.
    auto& director = MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {Record("Show", 0.0, 0.25)})}, 0.25));
    RunFor(0.5, 0.05);
    ASSERT_NEAR(director.Time(), 0.25, 1e-6);
    Log.clear();
    auto hide = Record("Hide", 0.0, 0.15);
    hide.Keys = {{"value", Testing::Line(0, 1, 0.15f)}};
    director.Play(MakeTimeline({Track("PlayableTrack", "Cues", {hide})}, 0.15));
    // Checked before any frame runs: Play itself resets the time.
    EXPECT_EQ(director.Time(), 0.0);
    RunFrames(1, 0.05);
    // One frame of 0.05 into a key line of 0.15 gives a third.
    EXPECT_EQ(Only(Log, "process"), (std::vector<std::string>{"process Hide 0.050 value 0.333"}));

    // A show that is skipped is posed at its end at once: the clip ending there takes its last frame.
    Log.clear();
    // No frame is run here: SetTime places the playhead and Evaluate samples it. The time equals
    // the clip's end, which must still count as inside, or the last key value would never be
    // shown.
    director.SetTime(0.15);
    director.Evaluate();
    EXPECT_EQ(Only(Log, "process"), (std::vector<std::string>{"process Hide 0.150 value 1.000"}));
}

// The clip covers 0.3 to 0.35 and the first frame goes straight from 0 to 0.5, so no frame lands
// inside it. The second frame, up to 1.0, must add nothing.
TEST_F(TimelineTest, AClipThatALongFrameJumpsOverStartsIsProcessedOnceAtItsEndAndPauses) {
    auto clip = Record("A", 0.3, 0.05);
    clip.Keys = {{"value", Testing::Line(0, 1, 0.05f)}};
    MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {clip})}, 1.0));
    RunFrames(2, 0.5);
    EXPECT_EQ(Log, (std::vector<std::string>{"play A", "process A 0.050 value 1.000", "pause A"}));
}

// Frames land at 0.3, 0.6 and 0.9 while the clip ends at 0.5. The second frame is past the end, so
// the clip is sampled at 0.5 with its final value 1.0 and only then paused; the third writes
// nothing.
TEST_F(TimelineTest, AClipBeingLeftGetsALastSampleAtItsEnd) {
    auto clip = Record("A", 0.0, 0.5);
    clip.Keys = {{"value", Testing::Line(0, 1, 0.5f)}};
    MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {clip})}, 1.0));
    RunFrames(3, 0.3);
    EXPECT_EQ(Log, (std::vector<std::string>{"play A", "process A 0.300 value 0.600", "process A 0.500 value 1.000",
                                             "pause A"}));
}

// Five seconds of a two second loop are two and a half passes. Clip a and cue zero start at 0, 2
// and 4, so three times; clip d starts at 1.5 and 3.5, so twice. Cue late at 1.99 lies after the
// last thirtieth before the end, about 1.967, and is seen only if the end at 2.0 is evaluated
// before the wrap.
TEST_F(TimelineTest, TheSameCuesFireAtThirtyAndAtTwoFramesASecond) {
    auto timeline =
        MakeTimeline({Track("PlayableTrack", "Clips",
                            {Record("a", 0.0, 0.1), Record("b", 0.25, 0.05), Record("c", 0.7, 0.5),
                             Record("d", 1.5, 0.05), Record("e", 1.9, 0.1)}),
                      Track("EdgeCueTrack", "Cues",
                            {Marker("zero", 0.0), Marker("early", 0.4), Marker("one", 1.0), Marker("late", 1.99)})},
                     2.0);
    std::vector<std::vector<std::string>> runs;
    for (double frame : {1.0 / 30.0, 0.5}) {
        Log.clear();
        auto& director = MakeDirector(timeline, DirectorWrapMode::Loop);
        RunFor(5.0, frame);
        std::vector<std::string> cues;
        for (const auto& line : Log) {
            // Process lines are left out, as their number depends on the frame rate.
            if (line.starts_with("play") || line.starts_with("cue")) {
                cues.push_back(line);
            }
        }
        runs.push_back(cues);
        GameWorld->Destroy(director.GetGameObject());
        RunFrames(1);
    }
    // Compares order as well as counts: within the first half second frame, a, zero, b and early
    // must come in the same order as when they fall in separate frames.
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(Only(runs[0], "play a").size(), 3u);
    EXPECT_EQ(Only(runs[0], "play d").size(), 2u);
    EXPECT_EQ(Only(runs[0], "cue zero").size(), 3u);
    EXPECT_EQ(Only(runs[0], "cue late").size(), 2u);
}

// Clips a (0 to 1) and b (0.5 to 1.5) overlap for half a second, so at 0.75 each weighs 0.5. The
// third clip eases in over 0.5 from 2.0, so at 2.25 it is halfway too. At 1.75 no clip is active
// and the mixer still sees three inputs, all at 0.
TEST_F(TimelineTest, MixersSeeEveryInputWithWeightsRampingAcrossOverlapsAndEases) {
    std::vector<float> weights;
    MixerWeights = &weights;
    auto eased = Marker("eased", 2.0, 1.0);
    eased.EaseIn = 0.5;
    auto timeline =
        MakeTimeline({Track("EdgeCueTrack", "Cues", {Marker("a", 0.0, 1.0), Marker("b", 0.5, 1.0), eased})});
    auto& director = MakeDirector(timeline);
    // The playhead is placed by hand below, so a paused director must still answer to SetTime and
    // Evaluate.
    director.Pause();
    struct Case {
        double Time;
        std::vector<float> Weights;
    };
    for (const auto& test : {Case{0.25, {1, 0, 0}}, Case{0.75, {0.5f, 0.5f, 0}}, Case{1.25, {0, 1, 0}},
                             Case{1.75, {0, 0, 0}}, Case{2.25, {0, 0, 0.5f}}}) {
        director.SetTime(test.Time);
        director.Evaluate();
        // An assertion that ends the test, because the loop below indexes three entries.
        ASSERT_EQ(weights.size(), 3u);
        for (std::size_t index = 0; index < 3; ++index) {
            EXPECT_NEAR(weights[index], test.Weights[index], 1e-5) << test.Time << " input " << index;
        }
    }
}

// A, B and C all start at 0. Once A's handler has destroyed the object, neither B on the same
// track nor C on the next may start, though the evaluation that would start them is already under
// way.
TEST_F(TimelineTest, ACueHandlerMayDestroyItsDirector) {
    CueHook = [this](PlayableDirector& director, const std::string& label) {
        if (label == "A") {
            GameWorld->Destroy(director.GetGameObject());
        }
    };
    MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {Record("A", 0.0, 0.5), Record("B", 0.0, 0.5)}),
                               Track("PlayableTrack", "More", {Record("C", 0.0, 0.5)})}));
    RunFrames(5);
    EXPECT_EQ(Only(Log, "play"), (std::vector<std::string>{"play A"})) << "nothing runs after the destroy";
    EXPECT_FALSE(GameWorld->FindObject("Director"));
}

TEST_F(TimelineTest, ACueHandlerMayReplayOrStopItsDirectorOnceTheEvaluationEnds) {
    auto other = MakeTimeline({Track("PlayableTrack", "Cues", {Record("Z", 0.0, 1.0)})});
    CueHook = [&](PlayableDirector& director, const std::string& label) {
        if (label == "A") {
            // Both calls come in the middle of an evaluation. They must wait for its end, since
            // the graph they would replace is the one being walked.
            director.SetTime(0.0);
            director.Play(other);
        }
        if (label == "Z") {
            director.Stop();
        }
    };
    auto& director =
        MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {Record("A", 0.0, 1.0), Record("B", 0.0, 1.0)})}));
    RunFrames(1);
    // The first frame therefore plays A and B from the old graph, stops both, and leaves the new
    // timeline set but not yet played.
    EXPECT_EQ(Only(Log, "play"), (std::vector<std::string>{"play A", "play B"})) << "B still starts in that evaluation";
    EXPECT_EQ(Only(Log, "stop"), (std::vector<std::string>{"stop A", "stop B"})) << "then the old graph goes";
    EXPECT_EQ(director.Timeline(), other);
    RunFrames(1);
    // The log still holds the two lines of the first frame, so only the last one is checked.
    EXPECT_EQ(Only(Log, "play").back(), "play Z");
    EXPECT_FALSE(director.IsPlaying()) << "Z's handler stopped it after its evaluation";
    EXPECT_EQ(director.Graph(), nullptr);
}

// With frames of 0.5, the second frame passes both the restart cue at 0.9 and the timeline's end
// at 1.0. The handler's SetTime must win over the stop that None would cause there, or the clip
// would play once instead of three times.
TEST_F(TimelineTest, ACueThatSendsThePlayheadBackKeepsATimelineThatWouldStopPlaying) {
    CueHook = [](PlayableDirector& director, const std::string& label) {
        if (label == "restart") {
            director.SetTime(0.0);
        }
    };
    auto timeline =
        MakeTimeline({Track("PlayableTrack", "Cues", {Record("hit", 0.2, 0.1), Record("restart", 0.9, 0.05)})}, 1.0);
    for (double frame : {1.0 / 30.0, 0.5}) {
        Log.clear();
        auto& director = MakeDirector(timeline, DirectorWrapMode::None);
        RunFor(2.5, frame);
        EXPECT_TRUE(director.IsPlaying()) << frame;
        EXPECT_EQ(Only(Log, "play hit").size(), 3u) << frame;
        GameWorld->Destroy(director.GetGameObject());
        RunFrames(1);
    }
}

// The control clip runs from 1.0 to 2.0. While it is active, the object is shown, and the director
// and particle system on its child follow the clip's own time, so at 1.3 the nested director
// stands at 0.3.
TEST_F(TimelineTest, AControlClipActivatesItsObjectAndSlavesItsDirectorsAndParticles) {
    auto& effect = GameWorld->CreateObject("Effect");
    auto& inner = GameWorld->CreateObject("Inner", &effect);
    auto& nested = inner.AddComponent<PlayableDirector>();
    // Neither the director nor the particles may start by themselves, or their time would not come
    // from the control clip alone.
    nested.PlayOnAwake = false;
    nested.SetTimeline(MakeTimeline({Track("PlayableTrack", "Inner", {Record("N", 0.5, 0.1)})}));
    auto& sparks = inner.AddComponent<ParticleSystem>();
    sparks.PlayOnAwake = false;
    sparks.RateOverTime = 40.0f;
    sparks.StartLifetime = {0.5f, 2.0f};
    effect.SetActive(false);

    TimelineClipData control;
    control.Type = "ControlClip";
    control.Start = 1.0;
    control.Duration = 1.0;
    // The clip names its object by a key, which SetReferenceValue below ties to a real object;
    // that has to happen before Play.
    control.Settings = boost::json::object{{"SourceObject", {{"Key", "fx"}}}, {"ParticleSeed", 7}};
    auto& owner = GameWorld->CreateObject("Director");
    auto& director = owner.AddComponent<PlayableDirector>();
    director.SetReferenceValue("fx", &effect);
    director.Play(MakeTimeline({Track("ControlTrack", "Effects", {control})}, 3.0));

    RunFor(0.9, 0.1);
    EXPECT_FALSE(effect.IsActiveSelf());
    RunFor(0.4, 0.1);
    EXPECT_TRUE(effect.IsActiveSelf());
    EXPECT_NEAR(nested.Time(), 0.3, 1e-6);
    // A second system with the same settings and the clip's seed is simulated straight to 0.3.
    // Equal counts and an equal seed on the last particle show that stepping through frames gives
    // the same particles as one jump.
    auto& reference = GameWorld->CreateObject("Reference").AddComponent<ParticleSystem>();
    reference.PlayOnAwake = false;
    reference.RateOverTime = 40.0f;
    reference.StartLifetime = {0.5f, 2.0f};
    reference.Seed = 7;
    reference.Simulate(0.3);
    ASSERT_GT(sparks.ParticleCount(), 0);
    ASSERT_EQ(sparks.ParticleCount(), reference.ParticleCount());
    EXPECT_EQ(sparks.Particles().back().RandomSeed, reference.Particles().back().RandomSeed);
    // Now at 1.7, so the nested director is at 0.7, past its clip's start at 0.5. One more run of
    // 0.5 reaches 2.2, beyond the control clip.
    RunFor(0.4, 0.1);
    EXPECT_EQ(Only(Log, "play"), (std::vector<std::string>{"play N"}));
    RunFor(0.5, 0.1);
    EXPECT_FALSE(effect.IsActiveSelf()) << "the control clip has ended";
}

// The position curve runs from 0 to 4 in one second, so x is 1.2 at 0.3. The flag is active when
// created, yet is hidden outside its clip, which covers 0.5 to 1.0.
TEST_F(TimelineTest, AnimationAndActivationTracksPoseAndShowTheirBoundObjects) {
    TimelineClipData move;
    move.Type = "AnimationClip";
    move.Duration = 1.0;
    AnimationClipData clip = Testing::Clip("Move", 1.0f, false, {Testing::PositionCurve("", Testing::Line(0, 4))});
    move.Settings = boost::json::object{{"Data", Commons::Json::ToValue(clip)}};
    TimelineClipData show;
    show.Type = "ActivationClip";
    show.Start = 0.5;
    show.Duration = 0.5;
    auto& body = GameWorld->CreateObject("Body");
    auto& flag = GameWorld->CreateObject("Flag");
    auto& director = GameWorld->CreateObject("Director").AddComponent<PlayableDirector>();
    director.SetBinding("Body", &body);
    director.SetBinding("Flag", &flag);
    director.Play(
        MakeTimeline({Track("AnimationTrack", "Body", {move}), Track("ActivationTrack", "Flag", {show})}, 2.0));
    RunFor(0.3, 0.1);
    EXPECT_NEAR(body.GetTransform().LocalPosition.x, 1.2f, 1e-4);
    EXPECT_FALSE(flag.IsActiveSelf());
    RunFor(0.4, 0.1);
    EXPECT_TRUE(flag.IsActiveSelf());
    // These longer frames carry the playhead past 1.0, where both clips end.
    RunFor(0.7, 0.3);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition.x, 4.0f) << "the last sample reached the clip's end";
    EXPECT_FALSE(flag.IsActiveSelf());
    director.Stop();
    EXPECT_TRUE(flag.IsActiveSelf()) << "reverted to how it was before the timeline";
}

TEST_F(TimelineTest, TimelinesAreReadFromJsonAndCheckedWhenBuilt) {
    auto data = Commons::Json::Deserialize<TimelineData>(R"({"Name": "Read", "Tracks": [
        {"Type": "PlayableTrack", "Name": "Cues", "Clips": [
            {"Type": "RecordClip", "Start": 0.5, "Duration": 0.25, "Settings": {"Label": "x"},
             "Keys": [{"Field": "value", "Keys": [{"Time": 0, "Value": 2}]}]}]}]})");
    TimelineAsset asset(data);
    EXPECT_DOUBLE_EQ(asset.Duration(), 0.75);
    ASSERT_EQ(asset.Tracks()[0].Clips.size(), 1u);
    // The asset has already turned the clip's Settings into a RecordClip, so no graph is needed to
    // read the label.
    EXPECT_EQ(asset.Tracks()[0].Clips[0].AssetAs<RecordClip>()->Label, "x");

    struct Broken {
        std::string What;
        std::function<void(TimelineData&)> Break;
    };
    std::vector<Broken> cases = {
        {"unknown clip type", [](auto& d) { d.Tracks[0].Clips[0].Type = "Nope"; }},
        {"unknown track type", [](auto& d) { d.Tracks[0].Type = "Nope"; }},
        {"negative start", [](auto& d) { d.Tracks[0].Clips[0].Start = -1; }},
        {"no duration", [](auto& d) { d.Tracks[0].Clips[0].Duration = 0; }},
        {"settings of the wrong kind",
         [](auto& d) { d.Tracks[0].Clips[0].Settings = boost::json::object{{"Label", 3}}; }},
    };
    for (const auto& broken : cases) {
        // Each case breaks a fresh copy, so just one thing is wrong at a time. The exception comes
        // from the asset's constructor, not from reading the JSON.
        auto copy = data;
        broken.Break(copy);
        EXPECT_THROW(TimelineAsset{copy}, Commons::FormatException) << broken.What;
    }
}

TEST_F(TimelineTest, KeyingAMemberTheBehaviourLacksIsReportedWhenBuilt) {
    ExpectErrors = true;
    auto clip = Record("A", 0.0, 1.0);
    clip.Keys = {{"missing", Testing::Constant(1)}};
    MakeDirector(MakeTimeline({Track("PlayableTrack", "Cues", {clip})}));
    // No frame has run: the error comes while building, and it is reported with the member's name
    // instead of being thrown.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("missing"), std::string::npos);
}

}  // namespace
}  // namespace Zentor::Engine
