/*
 * Plays a timeline on a game object: builds a graph from the timeline's tracks, moves the playhead
 * once a frame and evaluates each track's clips and mixer at the new time. Frame leads to MoveTo,
 * which picks a jump, a loop or a plain advance; AdvanceSpan splits the way at clip ends, and
 * EvaluateAt runs every output. While callbacks of the graph run, _evaluating is above 0 and calls
 * such as Play, Stop or SetTime are only noted down. FinishEvaluation carries them out afterwards,
 * so entry points that run the graph end with it. Another timeline can take over the playhead
 * through BeginControl, ControlTo and EndControl.
 */
#include "engine/animation/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "foundation/errors/ErrorReporter.h"

namespace Zentor::Engine {

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() {
    // The world is going: drop the graph without calling back into objects that may be half gone.
    _outputs.clear();
    // The outputs point at nodes that the graph owns, which is why they were cleared first.
    _graph.reset();
}

void PlayableDirector::Describe(Fields<PlayableDirector>& fields) {
    fields.Add("Timeline", &PlayableDirector::_timelineName)
        .Add("PlayOnAwake", &PlayableDirector::PlayOnAwake)
        .Add("WrapMode", &PlayableDirector::WrapMode)
        .Add("ClockName", &PlayableDirector::ClockName)
        .Add("UseUnscaledTime", &PlayableDirector::UseUnscaledTime)
        .Add("Speed", &PlayableDirector::Speed);
}

void PlayableDirector::OnEnabled() {
    // A timeline set by code wins over the name from content.
    if (!_timeline && !_timelineName.empty()) {
        _timeline = AnimationLibrary::Shared().FindTimeline(_timelineName);
    }
    _frame = GetGameObject().GetWorld().StageEvent(FrameStage::Timelines).Subscribe(*this, [this] { Frame(); });
    // Disabling only drops the frame subscription and keeps state, time and graph. A director that
    // was playing therefore resumes here without a second Play, and without raising Played again.
    if (PlayOnAwake && _timeline && !IsPlaying()) {
        Play();
    }
}

void PlayableDirector::OnDisabled() {
    _frame.Unsubscribe();
}

void PlayableDirector::OnDestroyed() {
    _pending = Pending::None;
    _pendingTime.reset();
    TearDown();
}

// ---- bindings ----

void PlayableDirector::SetBinding(std::string_view trackName, GameObject* object) {
    // Takes effect at the next evaluation, since EvaluateOutput asks for the binding each time;
    // only the object passed to CreateMixer dates from the build.
    _bindings[std::string(trackName)] = Handle<GameObject>(object);
}

GameObject* PlayableDirector::GetBinding(std::string_view trackName) const {
    auto found = _bindings.find(trackName);
    if (found == _bindings.end()) {
        // Content cannot bind: a track nobody bound drives the director's object ("Self") or the object below it at
        // the path the track is named after ("Model/Reference/Hips").
        if (trackName == SelfTrackName) {
            return &GetGameObject();
        }
        return trackName.empty() ? nullptr : GetGameObject().FindChild(trackName);
    }
    // An entry in the table ends the search, whatever its handle gives back; the path lookup is
    // only for tracks without an entry.
    return found->second.Get();
}

void PlayableDirector::SetReferenceValue(std::string_view key, GameObject* object) {
    // A control clip looks up its source when the graph is built, so a value set later reaches
    // that clip only with the next build.
    _references[std::string(key)] = Handle<GameObject>(object);
}

void PlayableDirector::ClearReferenceValue(std::string_view key) {
    if (auto found = _references.find(key); found != _references.end()) {
        // Erasing differs from setting null: with no entry left, GetReferenceValue goes back to
        // looking for a child at that path.
        _references.erase(found);
    }
}

GameObject* PlayableDirector::GetReferenceValue(std::string_view key) const {
    auto found = _references.find(key);
    if (found != _references.end()) {
        return found->second.Get();
    }
    // Content cannot set references: a key nobody set names an object below the director by its path.
    return key.empty() ? nullptr : GetGameObject().FindChild(key);
}

// ---- playing ----

double PlayableDirector::Duration() const {
    return _timeline ? _timeline->Duration() : 0.0;
}

void PlayableDirector::SetTimeline(std::shared_ptr<const TimelineAsset> timeline) {
    if (_evaluating > 0) {
        _pendingTimeline = std::move(timeline);
        _pendingReplace = true;
        // The new timeline starts from its beginning; only a time set after this call moves it.
        _pendingTime.reset();
        return;
    }
    // The old graph has to stop while the old timeline is still held, because its nodes point at
    // clips inside that timeline and OnGraphStop may read them.
    TearDown();
    _timeline = std::move(timeline);
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> timeline) {
    if (_evaluating > 0) {
        _pendingTimeline = std::move(timeline);
        _pendingReplace = true;
        _pending = Pending::Play;
        return;
    }
    TearDown();
    _timeline = std::move(timeline);
    _time = 0.0;
    Play();
}

// Continues from the current time, so Play after Pause resumes. A graph left from before is reused
// and its clips do not start anew.
void PlayableDirector::Play() {
    if (_evaluating > 0) {
        _pending = Pending::Play;
        return;
    }
    if (!_timeline || IsDestroyed()) {
        return;
    }
    if (!_graph) {
        Build();
    }
    _state = PlayState::Playing;
    Played.Raise();
    // OnGraphStart, run by Build, may have asked for a pause or another time; those requests are
    // waiting by now.
    FinishEvaluation();
}

// Freezes the playhead and leaves the graph as it is: playing clips get no OnBehaviourPause and
// keep their effect.
void PlayableDirector::Pause() {
    if (_evaluating > 0) {
        _pending = Pending::Pause;
        return;
    }
    _state = PlayState::Paused;
}

void PlayableDirector::Stop() {
    if (_evaluating > 0) {
        _pending = Pending::Stop;
        return;
    }
    StopNow();
    // Behaviours called during the teardown may have made requests of their own.
    FinishEvaluation();
}

void PlayableDirector::StopNow() {
    // A graph built by Evaluate alone counts as well. With neither a graph nor the playing state
    // there is nothing to end, so a second Stop in a row raises nothing.
    bool wasPlaying = _graph || _state == PlayState::Playing;
    TearDown();
    _time = 0.0;
    _state = PlayState::Paused;
    if (wasPlaying) {
        Stopped.Raise();
    }
}

void PlayableDirector::SetTime(double seconds) {
    if (_evaluating > 0) {
        _pendingTime = seconds;
        return;
    }
    // Only moves the playhead; nothing shows until the next frame or a call to Evaluate. Negative
    // times become 0, while times past the end are kept.
    _time = std::max(0.0, seconds);
}

// Shows the current time without playing: the state stays as it is and DeltaTime is 0.
void PlayableDirector::Evaluate() {
    if (_evaluating > 0 || !_timeline || IsDestroyed()) {
        return;
    }
    if (!_graph) {
        Build();
    }
    // At the end, the clips that end there show their last frame, as a timeline held at its end does.
    EvaluateAt(_time, 0.0, _time >= Duration());
    FinishEvaluation();
}

void PlayableDirector::FinishEvaluation() {
    // What behaviours asked for while the graph ran, now that nothing of it is on the stack.
    while (_evaluating == 0 && !IsDestroyed() && (_pending != Pending::None || _pendingTime || _pendingReplace)) {
        // Replacement comes first, then the time, then play or pause. With a new timeline and then
        // SetTime(5) noted, the time goes to 0 and then to 5; the other order would lose the 5.
        if (_pendingReplace) {
            _pendingReplace = false;
            TearDown();
            _timeline = std::move(_pendingTimeline);
            _pendingTimeline.reset();
            _time = 0.0;
        }
        if (_pendingTime) {
            _time = std::max(0.0, *_pendingTime);
            _pendingTime.reset();
        }
        auto pending = _pending;
        // Cleared before acting, because Play and Pause below may run this method again and would
        // find the same request.
        _pending = Pending::None;
        // One slot holds the request, so the last call wins: Play followed by Stop in the same
        // callback only stops.
        switch (pending) {
            case Pending::Play:
                Play();
                break;
            case Pending::Pause:
                Pause();
                break;
            case Pending::Stop:
                // StopNow rather than Stop, since this loop itself picks up whatever the teardown
                // asks for.
                StopNow();
                break;
            case Pending::None:
                break;
        }
    }
}

// ---- the graph ----

void PlayableDirector::Build() {
    TearDown();
    if (!_timeline) {
        return;
    }
    auto graph = std::make_shared<PlayableGraph>(*this);
    auto& owner = GetGameObject();
    const auto& tracks = _timeline->Tracks();
    for (std::size_t trackIndex = 0; trackIndex < tracks.size(); ++trackIndex) {
        const auto& track = tracks[trackIndex];
        if (track.Muted) {
            continue;
        }
        Output output;
        // The index into the full track list, not into _outputs, as muted tracks get no output:
        // with track 1 of three muted, the outputs hold 0 and 2.
        output.Track = static_cast<int>(trackIndex);
        output.Mixer = &track.Asset->CreateMixer(*graph, GetBinding(track.Name), track.Clips);
        // Input i of the mixer must belong to clip i of the track, so anything the mixer connected
        // by itself is removed.
        output.Mixer->Inputs.clear();
        // Set directly, so a mixer gets no OnBehaviourPlay; it counts as playing for the whole
        // life of the graph.
        output.Mixer->_state = PlayState::Playing;
        for (const auto& clip : track.Clips) {
            Playable* node = nullptr;
            try {
                node = clip.Asset->CreatePlayable(*graph, owner);
            } catch (...) {
                // A clip type that throws costs only its own clip; node stays null and the build
                // goes on.
                Commons::ReportError(std::current_exception(), "timeline clip " + clip.DisplayName);
            }
            if (node) {
                node->_clip = &clip;
                node->Duration = clip.Duration;
                for (const auto& [field, curve] : clip.Keys) {
                    // Puts the keyed members at their first values and checks the names at the
                    // same time. A wrong name is thus reported once per build, not every frame, as
                    // ApplyKeys ignores the setter's result.
                    if (!node->_fieldSetter || !node->_fieldSetter(*node->Behaviour(), field, curve.Evaluate(0.0f))) {
                        Commons::ReportError(std::make_exception_ptr(Commons::FormatException(
                                                 "The clip '" + clip.DisplayName + "' keys '" + field +
                                                 "', which its behaviour does not have.")),
                                             "timeline clip");
                    }
                }
            }
            // Pushed even when null, so that later clips keep their index in Inputs and Clips.
            output.Mixer->Inputs.push_back({node, 0.0f});
            output.Clips.push_back(node);
        }
        _outputs.push_back(std::move(output));
    }
    _graph = graph;
    // While the count is raised, a Play, Stop or SetTime from OnGraphStart is noted instead of
    // acting on a graph that is still starting.
    ++_evaluating;
    graph->StartAll();
    --_evaluating;
}

void PlayableDirector::TearDown() {
    if (!_graph) {
        return;
    }
    // The members are emptied before any callback runs, so a teardown that starts during StopAll
    // finds no graph and returns, and no node is stopped twice. The locals keep the nodes alive
    // until StopAll is done.
    auto graph = std::move(_graph);
    _graph.reset();
    auto outputs = std::move(_outputs);
    _outputs.clear();
    ++_evaluating;
    graph->StopAll();
    --_evaluating;
}

// Curves are read at the node's local time, so SetTime has to come first. For a clip from second 3
// with no clip-in and speed 1, timeline time 4.5 reads the curve at 1.5.
void PlayableDirector::ApplyKeys(const TimelineClip& clip, Playable& node) {
    if (clip.Keys.empty() || !node._fieldSetter || !node.Behaviour()) {
        return;
    }
    auto time = static_cast<float>(node.Time);
    for (const auto& [field, curve] : clip.Keys) {
        node._fieldSetter(*node.Behaviour(), field, curve.Evaluate(time));
    }
}

void PlayableDirector::EvaluateOutput(Output& output, double time, double delta, bool endInclusive) {
    const auto& track = _timeline->Tracks()[static_cast<std::size_t>(output.Track)];
    auto& graph = *_graph;
    FrameData frame;
    frame.DeltaTime = delta;
    frame.Running = !Preview;
    std::vector<Playable*> leaving;
    for (std::size_t index = 0; index < track.Clips.size(); ++index) {
        auto* node = output.Clips[index];
        if (!node) {
            continue;
        }
        const auto& clip = track.Clips[index];
        // Normally a clip covers its start but not its end, so of two clips that meet at 4 only
        // the second is active there. With endInclusive it is the first, which lets it show its
        // last frame.
        bool active =
            endInclusive ? (clip.Start < time && time <= clip.End()) : (clip.Start <= time && time < clip.End());
        auto& input = output.Mixer->Inputs[index];
        if (!active) {
            input.Weight = 0.0f;
            if (node->State() == PlayState::Playing) {
                // Left since the last evaluation: one last sample where the playhead left it, unless it just had it.
                double local = clip.LocalTime(std::clamp(time, clip.Start, clip.End()));
                // In playback AdvanceSpan has usually sampled the clip's end already, and the node
                // can pause at once. After a jump it has not: for a clip from 2 to 4, a jump to 6
                // samples the end and a jump back to 1 samples the start.
                if (node->Time != local) {
                    graph.SetTime(*node, local);
                    ApplyKeys(clip, *node);
                } else {
                    FrameData paused = frame;
                    paused.EffectivePlayState = PlayState::Paused;
                    graph.SetPlayState(*node, PlayState::Paused, paused);
                    continue;
                }
                // Paused only after Process below, since a paused input would be skipped and miss
                // this last sample.
                leaving.push_back(node);
            }
            continue;
        }
        input.Weight = clip.WeightAt(time);
        // Time and keyed members are set before the node starts, so OnBehaviourPlay already sees
        // the right values.
        graph.SetTime(*node, clip.LocalTime(time));
        ApplyKeys(clip, *node);
        if (node->State() != PlayState::Playing) {
            FrameData starting = frame;
            starting.Weight = input.Weight;
            graph.SetPlayState(*node, PlayState::Playing, starting);
            // A starting clip may destroy the director's object, and its teardown may take the
            // outputs with it, so output must not be touched again.
            if (IsDestroyed()) {
                return;
            }
        }
    }
    frame.Weight = 1.0f;
    graph.Prepare(*output.Mixer, frame);
    graph.Process(*output.Mixer, frame, GetBinding(track.Name));
    FrameData paused = frame;
    paused.EffectivePlayState = PlayState::Paused;
    for (auto* node : leaving) {
        graph.SetPlayState(*node, PlayState::Paused, paused);
    }
}

void PlayableDirector::EvaluateAt(double time, double delta, bool endInclusive) {
    if (!_graph || !_timeline) {
        return;
    }
    // Keeps the graph alive even if a behaviour manages to drop it.
    auto graph = _graph;
    // A count rather than a flag, because a teardown during the evaluation raises and lowers it
    // again, and requests must stay deferred until the outermost call ends.
    ++_evaluating;
    try {
        for (auto& output : _outputs) {
            EvaluateOutput(output, time, delta, endInclusive);
            // The teardown of a destroyed director may have emptied _outputs, so the loop must not
            // take another step.
            if (IsDestroyed()) {
                break;
            }
        }
    } catch (...) {
        // Catching here ensures that the count is lowered again; left raised, it would defer every
        // later request for good. The outputs after the one that threw are skipped for this
        // evaluation.
        Commons::ReportError(std::current_exception(), "timeline " + _timeline->Name());
    }
    --_evaluating;
}

void PlayableDirector::AdvanceSpan(double from, double to) {
    // Every clip end the playhead passes gets an evaluation of its own, so that short clips are never skipped.
    std::vector<double> ends;
    for (const auto& output : _outputs) {
        for (const auto& clip : _timeline->Tracks()[static_cast<std::size_t>(output.Track)].Clips) {
            // An end exactly at from belongs to the span before. Going from 1 to 5 with clips
            // ending at 2, 4 and 4 evaluates at 2, 4 and 5 with deltas 1, 2 and 1, which add up to
            // the whole way.
            if (clip.End() > from && clip.End() <= to) {
                ends.push_back(clip.End());
            }
        }
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    double last = from;
    for (double end : ends) {
        _time = end;
        EvaluateAt(end, end - last, true);
        last = end;
        // A cue at this clip end asked for something else, so the rest of the way is dropped and
        // _time stays at the cue until FinishEvaluation acts.
        if (IsDestroyed() || _pending != Pending::None || _pendingTime || _pendingReplace || !_graph) {
            return;
        }
    }
    _time = to;
    EvaluateAt(to, to - last, false);
}

void PlayableDirector::MoveTo(double target, bool playback) {
    double duration = Duration();
    // Jumps and moves backwards are evaluated once with delta 0; the clips in between are not
    // played.
    if (!playback || target < _time) {
        _time = std::max(0.0, target);
        EvaluateAt(_time, 0.0, false);
        return;
    }
    if (WrapMode == DirectorWrapMode::Loop && duration > 0.0) {
        if (target - _time > duration * 4.0) {
            // A stall of many loops: only the last ones matter.
            target = _time + std::fmod(target - _time, duration) + duration * 2.0;
        }
        // Each pass plays up to the end and wraps. With a duration of 3 and the time at 2, a
        // target of 7 plays 2 to 3, then 0 to 3, then 0 to 1 after the loop.
        while (target >= duration && !IsDestroyed() && _graph) {
            AdvanceSpan(_time, duration);
            if (_pending != Pending::None || _pendingTime || _pendingReplace) {
                return;
            }
            target -= duration;
            _time = 0.0;
            // Shows the first frame of the new loop and starts the clips that begin at 0 exactly
            // there, not at the first clip end after it.
            EvaluateAt(0.0, 0.0, false);
        }
        if (!IsDestroyed() && _graph) {
            AdvanceSpan(_time, target);
        }
        return;
    }
    if (target >= duration) {
        AdvanceSpan(_time, duration);
        // Only a playhead that really reached the end stops: a cue on the way may have sent it back.
        bool redirected = _pending != Pending::None || _pendingTime || _pendingReplace;
        if (WrapMode == DirectorWrapMode::None && !redirected && !IsDestroyed() && _time >= duration) {
            // Only noted; Frame and ControlTo call FinishEvaluation right after this method, and
            // the stop happens there.
            _pending = Pending::Stop;
        }
        return;
    }
    AdvanceSpan(_time, target);
}

double PlayableDirector::FrameDelta() const {
    auto& world = GetGameObject().GetWorld();
    // Unscaled time wins over a named clock, and the world's scaled time is used when neither is
    // set.
    if (UseUnscaledTime) {
        return world.Time().UnscaledDeltaTime;
    }
    if (!ClockName.empty()) {
        return world.Clocks().Get(ClockName).DeltaTime;
    }
    return world.Time().DeltaTime;
}

void PlayableDirector::Frame() {
    // Under control the other timeline sets the time; moving on here too would advance the
    // playhead twice.
    if (_state != PlayState::Playing || _controlled || !_timeline || IsDestroyed()) {
        return;
    }
    // Replacing the timeline during play removes the graph but leaves the state Playing, so the
    // graph is built again here.
    if (!_graph) {
        Build();
    }
    // A negative Speed counts as 0, so playback holds still and never runs backwards.
    MoveTo(_time + FrameDelta() * std::max(0.0f, Speed), true);
    FinishEvaluation();
}

// ---- control by another timeline ----

void PlayableDirector::BeginControl() {
    // A director in the midst of its own evaluation cannot be taken over. This also ends the chain
    // when two timelines control each other.
    if (_evaluating > 0) {
        return;
    }
    _controlled = true;
    if (!_graph) {
        Build();
    }
    // Set without raising Played, as it is the other timeline that plays.
    _state = PlayState::Playing;
}

void PlayableDirector::ControlTo(double time) {
    if (_evaluating > 0 || !_controlled || IsDestroyed()) {
        return;
    }
    if (!_graph) {
        Build();
    }
    double duration = Duration();
    // Brings the outer clip's time into this timeline: with a duration of 3, a time of 7 becomes 1
    // when looping and 3 otherwise.
    if (WrapMode == DirectorWrapMode::Loop && duration > 0.0 && time >= duration) {
        time = std::fmod(time, duration);
    } else {
        time = std::min(time, duration);
    }
    // Forward moves count as playback, so clip ends on the way are still visited; scrubbing back
    // or wrapping around is a jump.
    MoveTo(time, time >= _time);
    FinishEvaluation();
}

// The graph and the time are kept, so a later BeginControl or Play goes on from here without a
// rebuild.
void PlayableDirector::EndControl() {
    _controlled = false;
    if (_evaluating == 0) {
        _state = PlayState::Paused;
    }
}

}  // namespace Zentor::Engine
