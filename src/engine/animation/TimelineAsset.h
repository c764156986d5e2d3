// Timelines: tracks of clips over time, as records content writes and as the shared asset directors play.
//
// A track has a registered type ("AnimationTrack", "ActivationTrack", "ControlTrack", "PlayableTrack", or one of
// the game's) and a name, by which a director binds an object to it. A clip has a type, a place on the track (start,
// duration, clip-in, speed), blend ramps (EaseIn, EaseOut: seconds at its ends over which its weight rises from 0
// and falls back; two overlapping clips blend across their overlap), its type's settings, and Keys: curves over the
// clip's own time that set the members of its behaviour by name each frame.
//
// Extending: a clip type derives from ClipAsset, a track type from TrackAsset; both are described records read from
// their settings, registered by name:
//
//     TimelineTypes::Shared().Clips.Register<CameraShakeEvent>("CameraShakeEvent");
//     TimelineTypes::Shared().Tracks.Register<CameraEventTrack>("CameraEventTrack");
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"

namespace Zentor::Engine {

struct KeyedFieldData {
    /// A member of the clip's behaviour: "value", "Offset.x".
    std::string Field;
    /// Times in seconds of the clip's own time.
    std::vector<Keyframe> Keys;
};
BOOST_DESCRIBE_STRUCT(KeyedFieldData, (), (Field, Keys))

struct TimelineClipData {
    std::string Type;
    /// What tools show; the clip type's name when empty.
    std::string Name;
    double Start = 0.0;
    double Duration = 1.0;
    /// Seconds of the clip's own time skipped at its start.
    double ClipIn = 0.0;
    double Speed = 1.0;
    double EaseIn = 0.0;
    double EaseOut = 0.0;
    boost::json::value Settings;
    std::vector<KeyedFieldData> Keys;
};
BOOST_DESCRIBE_STRUCT(TimelineClipData, (),
                      (Type, Name, Start, Duration, ClipIn, Speed, EaseIn, EaseOut, Settings, Keys))

struct TimelineTrackData {
    std::string Type;
    std::string Name;
    bool Muted = false;
    boost::json::value Settings;
    std::vector<TimelineClipData> Clips;
};
BOOST_DESCRIBE_STRUCT(TimelineTrackData, (), (Type, Name, Muted, Settings, Clips))

struct TimelineData {
    /// The kind of record a bundle lists it as.
    static constexpr std::string_view RecordType = "Timeline";

    std::string Name;
    /// Seconds; the end of the last clip when absent.
    std::optional<double> Duration;
    std::vector<TimelineTrackData> Tracks;
};
BOOST_DESCRIBE_STRUCT(TimelineData, (), (Name, Duration, Tracks))

/// A slot in a clip's settings for an object the director supplies by key (SetReferenceValue), so that one timeline
/// serves many scenes: {"Target": {"Key": "target"}}.
struct ExposedReference {
    std::string Key;

    /// The object the graph's director holds for Key, or null.
    GameObject* Resolve(const PlayableGraph& graph) const;
};
BOOST_DESCRIBE_STRUCT(ExposedReference, (), (Key))

class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    /// Makes this clip's node when a director builds the timeline; owner carries the director. Null plays nothing.
    virtual Playable* CreatePlayable(PlayableGraph& graph, GameObject& owner) = 0;
    /// The keys of the exposed references this clip resolves, for tools that fill a director's table.
    virtual std::vector<std::string> ExposedReferenceKeys() const { return {}; }
};

class TimelineClip {
public:
    double Start = 0.0;
    double Duration = 0.0;
    double ClipIn = 0.0;
    double Speed = 1.0;
    double EaseIn = 0.0;
    double EaseOut = 0.0;
    /// The ramps actually used: the ease, or the overlap with a neighbour when that is longer.
    double BlendIn = 0.0;
    double BlendOut = 0.0;
    std::string Type;
    std::string DisplayName;
    std::unique_ptr<ClipAsset> Asset;
    std::vector<std::pair<std::string, AnimationCurve>> Keys;

    double End() const { return Start + Duration; }
    /// 0 to 1 at a time inside the clip, by the ramps.
    float WeightAt(double time) const;
    /// The clip's own time at a time of the timeline.
    double LocalTime(double time) const { return ClipIn + (time - Start) * Speed; }
    template <class T>
    const T* AssetAs() const {
        return dynamic_cast<const T*>(Asset.get());
    }
};

class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    /// The track's node, whose inputs the director then fills with the clips' nodes in order. The default is a node
    /// without behaviour: clips that act by themselves need no mixer.
    virtual Playable& CreateMixer(PlayableGraph& graph, GameObject* bound, std::span<const TimelineClip> clips);
    /// Whether the track acts on an object the director binds to it by the track's name (tools that fill a
    /// director's bindings ask); tracks whose clips find their objects themselves bind nothing.
    virtual bool TakesBinding() const { return false; }
    /// Whether clips of that type may sit on this track; building a timeline refuses any other.
    virtual bool AcceptsClip(std::string_view /*clipType*/) const { return true; }
};

struct TimelineTrack {
    std::string Type;
    std::string Name;
    bool Muted = false;
    std::unique_ptr<TrackAsset> Asset;
    std::vector<TimelineClip> Clips;
};

/// The clip and track types content may use. The engine's own are registered when this is first used.
struct TimelineTypes {
    TypeRegistry<ClipAsset> Clips;
    TypeRegistry<TrackAsset> Tracks;

    static TimelineTypes& Shared();
};

class TimelineAsset {
public:
    /// FormatException naming the timeline, track and clip for an unknown type, a clip its track does not take, bad
    /// settings, a negative start, a duration not above 0, or a speed not above 0.
    explicit TimelineAsset(const TimelineData& data, const TimelineTypes& types = TimelineTypes::Shared());

    const std::string& Name() const { return _name; }
    double Duration() const { return _duration; }
    const std::vector<TimelineTrack>& Tracks() const { return _tracks; }

private:
    std::string _name;
    double _duration = 0.0;
    std::vector<TimelineTrack> _tracks;
};

}  // namespace Zentor::Engine
