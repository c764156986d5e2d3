// Animation clips: curves over time that pose objects below an animated root, and events at set times.
//
// `AnimationClipData` is the record content writes (YAML in the sources, JSON in bundles); `AnimationClip` is what it
// becomes at run time: curves ready to evaluate, shared by every animator and timeline that plays it. A curve names
// its object by a path of child names below the animated root ("" is the root itself, "Hips/Spine/Head" a joint of a
// figure's skeleton) and what it keys on it:
//
//   Position, Scale      the local position or scale, three channels x, y, z
//   Rotation             the local rotation as Euler angles in degrees, three channels
//   Active               whether the object is active, one channel (on at 0.5 and above)
//   Field                a field of a component by name (Component "Image", Name "_color"): one channel for a
//                        number, flag or enumeration, two to four for a vector or colour (r, g, b, a)
//   Parameter            a float parameter of the animator that plays the clip (Name "ArriveRotationFloat")
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/tween/AnimationCurve.h"

namespace Zentor::Engine {

enum class CurveProperty : std::uint8_t { Position, Rotation, Scale, Active, Field, Parameter };
BOOST_DESCRIBE_ENUM(CurveProperty, Position, Rotation, Scale, Active, Field, Parameter)

struct PropertyCurveData {
    std::string Path;
    CurveProperty Property = CurveProperty::Position;
    /// For Field: the registered component type name.
    std::string Component;
    /// For Field: the field name; for Parameter: the parameter name.
    std::string Name;
    /// One list of keys a channel; times in seconds from the clip's start.
    std::vector<std::vector<Keyframe>> Channels;
};
BOOST_DESCRIBE_STRUCT(PropertyCurveData, (), (Path, Property, Component, Name, Channels))

/// A moment of a clip that the animator announces (`Animator::EventFired`), such as "LevelUpComplete".
struct AnimationEventData {
    float Time = 0.0f;
    std::string Name;
    std::string Text;
    float Number = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimationEventData, (), (Time, Name, Text, Number))

struct AnimationClipData {
    /// The kind of record a bundle lists it as.
    static constexpr std::string_view RecordType = "AnimationClip";

    std::string Name;
    /// Seconds; when 0 the clip lasts until its last key or event.
    float Length = 0.0f;
    bool Loop = false;
    std::vector<PropertyCurveData> Curves;
    std::vector<AnimationEventData> Events;
};
BOOST_DESCRIBE_STRUCT(AnimationClipData, (), (Name, Length, Loop, Curves, Events))

class AnimationClip {
public:
    struct Curve {
        std::string Path;
        CurveProperty Property = CurveProperty::Position;
        std::string Component;
        std::string Name;
        std::vector<AnimationCurve> Channels;
    };

    /// Checks the record: FormatException naming the clip and curve for a transform curve without three channels, a
    /// field curve without a component or name, more than four channels, or a negative length.
    explicit AnimationClip(const AnimationClipData& data);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<Curve>& Curves() const { return _curves; }
    /// Sorted by time.
    const std::vector<AnimationEventData>& Events() const { return _events; }
    /// The events the playhead passes going from one time to a later one, in order, every loop of a looping clip;
    /// fromStart also takes the events at exactly from (a state just entered).
    std::vector<AnimationEventData> EventsBetween(float from, float to, bool fromStart) const;

private:
    std::string _name;
    float _length = 0.0f;
    bool _loop = false;
    std::vector<Curve> _curves;
    std::vector<AnimationEventData> _events;
};

class AnimatorController;
class TimelineAsset;

/// Clips, animator controllers and timelines by name, as content loads them; components that name one in a field
/// ("Controller", "Timeline") look it up here. Adding a name again replaces the entry.
class AnimationLibrary {
public:
    static AnimationLibrary& Shared();

    void Add(std::shared_ptr<const AnimationClip> clip);
    void Add(std::shared_ptr<const AnimatorController> controller);
    void Add(std::shared_ptr<const TimelineAsset> timeline);

    /// Null when nothing of that name was added.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
    std::shared_ptr<const TimelineAsset> FindTimeline(std::string_view name) const;

    void Clear();

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
    std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>> _timelines;
};

}  // namespace Zentor::Engine
