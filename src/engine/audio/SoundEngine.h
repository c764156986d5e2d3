// The game's interactive sound: banks loaded by name, events posted on emitters (scene objects), actions on what is
// playing, states, switches and parameters, and one listener.
//
// It keeps its own account of every voice (what plays, where, how loud, for how long), advanced by `Update`, and only
// mirrors that onto the audio device. Without a device, or with a silent one, everything behaves the same and
// `Voices()` shows what would be heard: events end, markers pass and callbacks arrive at the same times.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/SoundBank.h"
#include "engine/scene/Handle.h"
#include "foundation/lifetime/Lifetime.h"

namespace Zentor::Engine {

class AudioDevice;
class GameObject;
class World;

using PlayingId = std::uint32_t;
inline constexpr PlayingId InvalidPlayingId = 0;

enum class SoundResult : std::uint8_t { Success, NotFound, Damaged, AlreadyLoaded, NotLoaded };

/// What may be called back for a post; the values are flags.
enum class SoundCallbackKind : std::uint32_t { EndOfEvent = 1, Marker = 4, Duration = 8 };

struct SoundCallbackInfo {
    PlayingId Playing = InvalidPlayingId;
    std::string EventName;
    Handle<GameObject> Emitter;
    /// Whatever the poster handed in, given back unchanged.
    std::uint64_t Cookie = 0;
    /// Duration: seconds of the longest sound the event started (negative when it loops).
    double Duration = 0.0;
    /// Marker: its label and time in seconds.
    std::string MarkerLabel;
    double MarkerTime = 0.0;
};

using SoundCallback = std::function<void(SoundCallbackKind, const SoundCallbackInfo&)>;

enum class SoundEventAction : std::uint8_t { Stop, Pause, Resume, Break, ReleaseEnvelope };
enum class FadeCurve : std::uint8_t { Linear, Sine, Logarithmic, Exponential };

enum class MonitorLevel : std::uint8_t { Message, Error };

/// One sound that is playing (or fading, or paused), as the engine sees it.
struct VoiceInfo {
    PlayingId Playing = InvalidPlayingId;
    std::string EventName;
    std::string Bank;
    std::string Sound;
    Handle<GameObject> Emitter;
    /// The volume now, fades and parameters included, 0 to 1.
    double Volume = 0.0;
    double Elapsed = 0.0;
    bool Loop = false;
    bool Paused = false;
    bool Stopping = false;
};

class SoundEngine {
public:
    /// Plays through device; null (or a silent device) plays nothing, and everything else works the same.
    explicit SoundEngine(AudioDevice* device = nullptr);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    /// Advances every voice by seconds of real time: fades, ends, markers and callbacks happen here.
    void Update(double seconds);
    /// Updates once a frame from the world's unscaled time, until the world or this engine goes.
    void Attach(World& world);

    // ---- banks ----
    /// A folder where bank files are looked for, in the order added.
    void AddBasePath(std::string folder);
    const std::vector<std::string>& BasePaths() const { return _basePaths; }
    /// Loads "<name>.sounds" from the first base path that has it (or name itself when it is a path to a file).
    SoundResult LoadBank(const std::string& name);
    /// Stops what the bank plays and forgets it.
    SoundResult UnloadBank(const std::string& name);
    SoundResult ClearBanks();
    bool IsBankLoaded(std::string_view name) const;

    // ---- emitters and events ----
    void RegisterEmitter(GameObject& emitter);
    void UnregisterEmitter(GameObject& emitter);
    void UnregisterAllEmitters();
    bool IsRegistered(const GameObject& emitter) const;

    /// Runs the event's actions on emitter (null: the global emitter); InvalidPlayingId, with an error in the monitor
    /// log, when no loaded bank has the event or the emitter is not registered. callbackKinds is a set of
    /// SoundCallbackKind flags.
    PlayingId PostEvent(std::string_view eventName, GameObject* emitter = nullptr, std::uint32_t callbackKinds = 0,
                        SoundCallback callback = {}, std::uint64_t cookie = 0);
    /// Acts on every voice of the event on emitter, or on every emitter when it is null.
    void ExecuteActionOnEvent(std::string_view eventName, SoundEventAction action, GameObject* emitter = nullptr,
                              int fadeMilliseconds = 0, FadeCurve curve = FadeCurve::Linear);
    /// The id of an event's name, as callers keep it in place of the name.
    static std::uint32_t EventId(std::string_view eventName);
    void ExecuteActionOnEvent(std::uint32_t eventId, SoundEventAction action, GameObject* emitter = nullptr,
                              int fadeMilliseconds = 0, FadeCurve curve = FadeCurve::Linear);
    void ExecuteActionOnPlaying(PlayingId playing, SoundEventAction action, int fadeMilliseconds = 0,
                                FadeCurve curve = FadeCurve::Linear);
    /// Stops everything on emitter, or everything at all when it is null.
    void StopAll(GameObject* emitter = nullptr);

    // ---- states, switches, parameters ----
    void SetState(const std::string& group, const std::string& state);
    /// The state of the group; empty when never set.
    std::string GetState(std::string_view group) const;
    void SetSwitch(const std::string& group, const std::string& value, GameObject& emitter);
    std::string GetSwitch(std::string_view group, const GameObject& emitter) const;
    void SetParameter(const std::string& name, double value);
    double GetParameter(std::string_view name) const;

    // ---- listener ----
    void SetListener(const glm::vec3& position, const glm::quat& rotation);

    // ---- watching ----
    /// Everything sounding now, in the order it started.
    std::vector<VoiceInfo> Voices() const;
    bool IsPlaying(PlayingId playing) const;
    /// Where messages and errors go (the game routes them to its log); nothing when unset.
    std::function<void(MonitorLevel, const std::string&)> Monitor;

    /// Whether sound actually reaches a device.
    bool Audible() const;

private:
    struct Voice;
    struct Post;

    void Log(MonitorLevel level, const std::string& message) const;
    void RunAction(const SoundAction& action, const SoundBank& bank, Post& post, GameObject* emitter);
    void StartVoice(const SoundAction& action, const SoundBank& bank, Post& post, GameObject* emitter);
    std::string ChooseSound(const SoundAction& action, GameObject* emitter);
    void Act(Voice& voice, SoundEventAction action, int fadeMilliseconds, FadeCurve curve);
    void AdvanceVoice(Voice& voice, double seconds);
    void ApplyVolume(Voice& voice);
    void EndVoice(Voice& voice);
    void FinishPosts();

    AudioDevice* _device;
    std::vector<std::string> _basePaths;
    std::map<std::string, std::shared_ptr<SoundBank>, std::less<>> _banks;
    std::map<const GameObject*, Handle<GameObject>> _emitters;
    std::vector<std::unique_ptr<Voice>> _voices;
    std::map<PlayingId, std::unique_ptr<Post>> _posts;
    std::map<std::string, std::string, std::less<>> _states;
    std::map<std::pair<const GameObject*, std::string>, std::string, std::less<>> _switches;
    std::map<std::string, double, std::less<>> _parameters;
    glm::vec3 _listenerPosition{0.0f};
    glm::quat _listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    PlayingId _nextPlaying = 1;
    std::uint32_t _choiceSeed = 0x9E3779B9U;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Engine
