// Sound banks: files "<name>.sounds" holding sounds and the named events that play them. The packer writes them from
// short recipes; the game posts events by name ("UI_Whoosh") on emitters and sets states, switches and parameters.
//
// An event is a list of actions run in order when it is posted:
//   Play          one sound: the one listed, one of several at random, the one for the emitter's current switch of
//                 a group ("BySwitch") or for the global state of a group ("ByState"); with a volume, a loop, a fade
//                 in, a release time, and a volume that follows a global parameter along a curve
//   Stop, Pause, Resume   another event, with a fade
//   SetState, SetSwitch, SetParameter
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

namespace Zentor::Engine {

struct SoundMarker {
    double Time = 0.0;
    std::string Label;
};
BOOST_DESCRIBE_STRUCT(SoundMarker, (), (Time, Label))

struct SoundEntry {
    std::string Name;
    /// The archive entry with its WAV bytes.
    std::string Entry;
    /// Seconds; what the engine counts by, with or without a device.
    double Duration = 0.0;
    std::vector<SoundMarker> Markers;
};
BOOST_DESCRIBE_STRUCT(SoundEntry, (), (Name, Entry, Duration, Markers))

struct SoundCurvePoint {
    double Value = 0.0;
    double Volume = 1.0;
};
BOOST_DESCRIBE_STRUCT(SoundCurvePoint, (), (Value, Volume))

struct SoundAction {
    /// "Play", "Stop", "Pause", "Resume", "SetState", "SetSwitch" or "SetParameter".
    std::string Type;

    // Play
    std::vector<std::string> Sounds;
    std::string Group;
    std::map<std::string, std::string> BySwitch;
    std::map<std::string, std::string> ByState;
    double Volume = 1.0;
    bool Loop = false;
    int FadeInMilliseconds = 0;
    /// How long the sound takes to die away when its envelope is released; 0 stops it at once.
    int ReleaseMilliseconds = 0;
    /// A global parameter and a curve of (value, volume) points that scale the volume while it plays.
    std::string Parameter;
    std::vector<SoundCurvePoint> ParameterCurve;

    // Stop, Pause, Resume: the event acted on, on the same emitter
    std::string Target;
    int FadeMilliseconds = 0;

    // SetState, SetSwitch (Group above), SetParameter (Parameter above)
    std::string Value;
    double Number = 0.0;
};
BOOST_DESCRIBE_STRUCT(SoundAction, (),
                      (Type, Sounds, Group, BySwitch, ByState, Volume, Loop, FadeInMilliseconds, ReleaseMilliseconds,
                       Parameter, ParameterCurve, Target, FadeMilliseconds, Value, Number))

struct SoundEventDefinition {
    std::string Name;
    std::vector<SoundAction> Actions;
};
BOOST_DESCRIBE_STRUCT(SoundEventDefinition, (), (Name, Actions))

/// The entry "bank.json" of a bank file.
struct SoundBankIndex {
    static constexpr std::string_view EntryName = "bank.json";
    static constexpr std::string_view Extension = ".sounds";

    std::string Name;
    std::vector<SoundEntry> Sounds;
    std::vector<SoundEventDefinition> Events;
};
BOOST_DESCRIBE_STRUCT(SoundBankIndex, (), (Name, Sounds, Events))

class AudioDevice;
class BundleArchive;
class Sound;

/// A loaded bank: its index checked, its sounds read (empty ones when the device is silent).
class SoundBank {
public:
    /// Reads and checks a bank file; BundleException naming the bank when it is damaged or refers to what it lacks.
    static std::shared_ptr<SoundBank> Load(const std::string& path, AudioDevice* device);
    static std::shared_ptr<SoundBank> FromArchive(const BundleArchive& archive, AudioDevice* device);

    const std::string& Name() const { return _index.Name; }
    const SoundBankIndex& Index() const { return _index; }
    const SoundEventDefinition* FindEvent(std::string_view name) const;
    const SoundEntry* FindSound(std::string_view name) const;
    /// The device's copy of the sound, or null when silent.
    const Sound* DeviceSound(std::string_view name) const;

private:
    static void Check(const SoundBankIndex& index, const std::string& bank);

    SoundBankIndex _index;
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> _sounds;
};

}  // namespace Zentor::Engine
