// PlayableDirector: plays a timeline on its object, at the frame's timelines stage.
//
//     auto& director = hero.AddComponent<PlayableDirector>();
//     director.SetBinding("Body", &heroModel);           // by track name
//     director.SetReferenceValue("target", &enemy);      // exposed references by key
//     director.Play(AnimationLibrary::Shared().FindTimeline("Slash"));
//
// Play(timeline) tears down what played and builds the new graph at once (fresh behaviours); the director then moves
// on each frame by the game's scaled time (or the named clock ClockName, or unscaled time) times Speed. Within one
// frame every clip whose end the playhead passes gets a last sample at its end, so a short clip that a long frame
// jumps over still starts, is processed once and pauses; the same cues fire at 2 frames a second as at 30. At the
// end, WrapMode decides: Hold stays on the last frame, Loop starts again from 0, None stops.
//
// Behaviours may call back into the director while it evaluates (a cue handler replays or destroys it): Play, Stop,
// Pause and SetTime wait until the evaluation has ended, and a destroyed director stops evaluating at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"

namespace Zentor::Engine {

template <class T>
class Fields;

enum class DirectorWrapMode : std::uint8_t { Hold, Loop, None };
BOOST_DESCRIBE_ENUM(DirectorWrapMode, Hold, Loop, None)

class PlayableDirector : public Component {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    /// "Timeline" (a name in the animation library), "PlayOnAwake", "WrapMode", "ClockName", "Speed".
    static void Describe(Fields<PlayableDirector>& fields);

    DirectorWrapMode WrapMode = DirectorWrapMode::Hold;
    /// Starts playing the timeline when the component is enabled.
    bool PlayOnAwake = true;
    std::string ClockName;
    bool UseUnscaledTime = false;
    float Speed = 1.0f;
    /// For tools: evaluations say Running = false, so cue clips stay quiet.
    bool Preview = false;

    /// The timeline the next Play builds; setting one tears down the graph of the last.
    void SetTimeline(std::shared_ptr<const TimelineAsset> timeline);
    const std::shared_ptr<const TimelineAsset>& Timeline() const { return _timeline; }

    /// Replaces the timeline, rebuilds and plays it from its start.
    void Play(std::shared_ptr<const TimelineAsset> timeline);
    /// Builds if needed and plays from the current time.
    void Play();
    void Pause();
    /// Tears down the graph and goes back to time 0.
    void Stop();
    /// Evaluates the graph at the current time without moving on (builds it if needed); at the timeline's end, the
    /// clips that end there take their last frame.
    void Evaluate();

    double Time() const { return _time; }
    void SetTime(double seconds);
    /// The timeline's length; 0 without one.
    double Duration() const;
    PlayState State() const { return _state; }
    bool IsPlaying() const { return _state == PlayState::Playing; }

    /// A track of this name with no binding of its own drives the director's object, so that content (a screen's
    /// show and hide transitions) needs no code to bind it; any other unbound track drives the object below the
    /// director at the path it is named after, when there is one.
    static constexpr std::string_view SelfTrackName = "Self";

    /// The object bound to the tracks of that name; kept across timelines and rebuilds.
    void SetBinding(std::string_view trackName, GameObject* object);
    GameObject* GetBinding(std::string_view trackName) const;
    void SetReferenceValue(std::string_view key, GameObject* object);
    void ClearReferenceValue(std::string_view key);
    /// The object set for key; for a key never set, the object below the director at that path ("Sparks",
    /// "Hips/Spine/Hand"), so that a timeline written as content can reach the parts of its own figure.
    GameObject* GetReferenceValue(std::string_view key) const;

    /// The graph being played, or null.
    PlayableGraph* Graph() const { return _graph.get(); }

    /// Raised when playback starts and when it stops (Stop, or the end with WrapMode None).
    Commons::Event<> Played;
    Commons::Event<> Stopped;

    // For a control clip that drives this director from another timeline: while driven, it doesn't move on by
    // itself, and the controller moves it to the times of its clip.
    void BeginControl();
    void ControlTo(double time);
    void EndControl();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Output {
        int Track = -1;
        Playable* Mixer = nullptr;
        std::vector<Playable*> Clips;
    };
    enum class Pending : std::uint8_t { None, Play, Pause, Stop };

    void Frame();
    void Build();
    void TearDown();
    void MoveTo(double target, bool playback);
    void AdvanceSpan(double from, double to);
    void EvaluateAt(double time, double delta, bool endInclusive);
    void EvaluateOutput(Output& output, double time, double delta, bool endInclusive);
    void UpdateClip(const TimelineClip& clip, Playable& node, double time, bool active, const FrameData& frame);
    void ApplyKeys(const TimelineClip& clip, Playable& node);
    void FinishEvaluation();
    void StopNow();
    float ClipWeight(const TimelineTrack& track, std::size_t index, double time) const;
    double FrameDelta() const;

    std::shared_ptr<const TimelineAsset> _timeline;
    std::string _timelineName;
    std::shared_ptr<PlayableGraph> _graph;
    std::vector<Output> _outputs;
    double _time = 0.0;
    PlayState _state = PlayState::Paused;
    std::map<std::string, Handle<GameObject>, std::less<>> _bindings;
    std::map<std::string, Handle<GameObject>, std::less<>> _references;
    Commons::Subscription _frame;
    int _evaluating = 0;
    bool _controlled = false;
    Pending _pending = Pending::None;
    std::shared_ptr<const TimelineAsset> _pendingTimeline;
    bool _pendingReplace = false;
    std::optional<double> _pendingTime;
};

}  // namespace Zentor::Engine
