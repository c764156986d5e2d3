/*
 * Turns posted events into voices and runs them by elapsed time rather than by what the device
 * reports, so timing and callbacks work without a sound card. PostEvent finds the event in a
 * loaded bank, stores a Post for the callbacks and runs the actions, which start voices, act on
 * others or set states, switches and parameters. Update then advances fades and positions, reports
 * markers, drops ended voices and closes posts that have none left. Ending a voice only marks it,
 * so loops over the voices stay valid. A device given to the constructor must outlive the engine.
 */
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/assets/BundleArchive.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace Zentor::Engine {

namespace SoundEngineDetail {

// Maps the progress of a fade onto the share of the way its gain has gone, both from 0 to 1.
// Halfway, Sine gives about 0.71, Logarithmic 0.74, Exponential 0.24 and Linear 0.5.
double Shape(FadeCurve curve, double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    switch (curve) {
        case FadeCurve::Sine:
            return std::sin(progress * std::numbers::pi / 2.0);
        case FadeCurve::Logarithmic:
            return std::log10(1.0 + 9.0 * progress);
        case FadeCurve::Exponential:
            return (std::pow(10.0, progress) - 1.0) / 9.0;
        case FadeCurve::Linear:
            break;
    }
    return progress;
}

/// The volume a curve of (value, volume) points gives at value: linear between points, flat beyond the ends.
double CurveAt(const std::vector<SoundCurvePoint>& curve, double value) {
    if (curve.empty()) {
        return 1.0;
    }
    if (value <= curve.front().Value) {
        return curve.front().Volume;
    }
    for (std::size_t index = 1; index < curve.size(); ++index) {
        const auto& low = curve[index - 1];
        const auto& high = curve[index];
        if (value <= high.Value) {
            // With points (0, 0.2) and (10, 1.0), a value of 5 is half of the span: 0.2 + 0.8 *
            // 0.5 = 0.6.
            double span = high.Value - low.Value;
            double share = span > 0.0 ? (value - low.Value) / span : 1.0;
            return low.Volume + (high.Volume - low.Volume) * share;
        }
    }
    return curve.back().Volume;
}

// What AdvanceVoice does when a timed fade runs out. A fade of no length never gets there, so Act
// carries out its stop or pause itself.
enum class AfterFade : std::uint8_t { Nothing, Stop, Pause };

}  // namespace SoundEngineDetail

// One sound under way for one post; an event with several Play actions has several voices sharing
// the Playing id. It runs whether or not it got a channel, with its position kept in Elapsed.
struct SoundEngine::Voice {
    PlayingId Playing = InvalidPlayingId;
    std::string EventName;
    // Holding the bank keeps Entry valid, as that points into the bank's index.
    std::shared_ptr<SoundBank> Bank;
    const SoundEntry* Entry = nullptr;
    // This address is only compared, never followed; the handle below tells whether the object
    // still exists.
    const GameObject* EmitterKey = nullptr;
    Handle<GameObject> Emitter;
    double BaseVolume = 1.0;
    bool Loop = false;
    int ReleaseMilliseconds = 0;
    std::string Parameter;
    std::vector<SoundCurvePoint> Curve;
    double Elapsed = 0.0;
    bool Paused = false;
    bool Ended = false;
    // Stays -1 when there is no audible device or no channel was free at the start.
    int Channel = -1;

    double Gain = 1.0;
    double FadeFrom = 1.0;
    double FadeTo = 1.0;
    double FadeLength = 0.0;
    double FadeElapsed = 0.0;
    FadeCurve Curve_ = FadeCurve::Linear;
    SoundEngineDetail::AfterFade After = SoundEngineDetail::AfterFade::Nothing;
    double Volume = 0.0;

    bool Fading() const { return FadeElapsed < FadeLength; }
    // Starts from the present Gain, so a fade that cuts another short makes no jump: stopping a
    // fade-in that has reached 0.4 goes from 0.4 to 0. With no length, Gain takes the target now
    // and Fading stays false.
    void StartFade(double target, double seconds, FadeCurve curve, SoundEngineDetail::AfterFade after) {
        FadeFrom = Gain;
        FadeTo = target;
        FadeLength = seconds;
        FadeElapsed = 0.0;
        Curve_ = curve;
        After = after;
        if (seconds <= 0.0) {
            Gain = target;
        }
    }
};

// What a posted event needs for its callbacks. Voices refer to it by id, and FinishPosts removes
// it once none of them sounds.
struct SoundEngine::Post {
    PlayingId Id = InvalidPlayingId;
    std::string EventName;
    Handle<GameObject> Emitter;
    std::uint32_t Kinds = 0;
    SoundCallback Callback;
    std::uint64_t Cookie = 0;

    bool Wants(SoundCallbackKind kind) const { return Callback && (Kinds & static_cast<std::uint32_t>(kind)) != 0; }
    SoundCallbackInfo Info() const {
        SoundCallbackInfo info;
        info.Playing = Id;
        info.EventName = EventName;
        info.Emitter = Emitter;
        info.Cookie = Cookie;
        return info;
    }
};

SoundEngine::SoundEngine(AudioDevice* device) : _device(device) {}

SoundEngine::~SoundEngine() {
    // The subscription goes first, so no Update comes from the world once the voices are stopped.
    // Posts still open get no EndOfEvent.
    _lifetime.End();
    StopAll(nullptr);
}

bool SoundEngine::Audible() const {
    return _device != nullptr && !_device->Silent();
}

void SoundEngine::Log(MonitorLevel level, const std::string& message) const {
    if (Monitor) {
        Monitor(level, message);
    }
}

void SoundEngine::Attach(World& world) {
    world.StageEvent(FrameStage::Update).Subscribe(_lifetime, [this, &world] {
        Update(world.Time().UnscaledDeltaTime);
    });
}

// ---- banks ----

void SoundEngine::AddBasePath(std::string folder) {
    _basePaths.push_back(std::move(folder));
}

SoundResult SoundEngine::LoadBank(const std::string& name) {
    if (_banks.contains(name)) {
        return SoundResult::AlreadyLoaded;
    }
    std::string fileName = name + std::string(SoundBankIndex::Extension);
    std::string path;
    std::error_code error;
    for (const auto& folder : _basePaths) {
        auto candidate = std::filesystem::path(folder) / fileName;
        // Folders are tried in the order they were added and the first match wins. The error_code
        // overload treats a folder that can't be read as one without the bank.
        if (std::filesystem::is_regular_file(candidate, error)) {
            path = candidate.string();
            break;
        }
    }
    if (path.empty()) {
        Log(MonitorLevel::Error, "The sound bank '" + fileName + "' is in none of the base paths.");
        return SoundResult::NotFound;
    }
    try {
        // Without an audible device the bank is loaded with no decoded sounds; its events, lengths
        // and markers still work.
        auto bank = SoundBank::Load(path, Audible() ? _device : nullptr);
        _banks[name] = std::move(bank);
    } catch (const Commons::IOException& failure) {
        Log(MonitorLevel::Error, failure.what());
        return SoundResult::Damaged;
    }
    return SoundResult::Success;
}

SoundResult SoundEngine::UnloadBank(const std::string& name) {
    auto found = _banks.find(name);
    if (found == _banks.end()) {
        return SoundResult::NotLoaded;
    }
    // Each voice shares ownership of its bank, so these are ended and removed here; one left
    // behind would play on and keep the bank in memory.
    for (auto& voice : _voices) {
        if (voice->Bank == found->second) {
            EndVoice(*voice);
        }
    }
    std::erase_if(_voices, [](const auto& voice) { return voice->Ended; });
    _banks.erase(found);
    return SoundResult::Success;
}

SoundResult SoundEngine::ClearBanks() {
    StopAll(nullptr);
    _banks.clear();
    return SoundResult::Success;
}

bool SoundEngine::IsBankLoaded(std::string_view name) const {
    return _banks.contains(name);
}

// ---- emitters ----

void SoundEngine::RegisterEmitter(GameObject& emitter) {
    _emitters[&emitter] = Handle<GameObject>(emitter);
}

void SoundEngine::UnregisterEmitter(GameObject& emitter) {
    // Voices go first, then the registration and the switches, which are keyed by an address that
    // a later object may be given.
    StopAll(&emitter);
    _emitters.erase(&emitter);
    std::erase_if(_switches, [&](const auto& entry) { return entry.first.first == &emitter; });
}

void SoundEngine::UnregisterAllEmitters() {
    for (auto& voice : _voices) {
        if (voice->EmitterKey != nullptr) {
            EndVoice(*voice);
        }
    }
    _emitters.clear();
    _switches.clear();
}

bool SoundEngine::IsRegistered(const GameObject& emitter) const {
    auto found = _emitters.find(&emitter);
    // The handle is checked as well as the address, so that a new object made where a registered
    // one died isn't taken for it.
    return found != _emitters.end() && found->second.Get() == &emitter;
}

// ---- posting ----

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObject* emitter, std::uint32_t callbackKinds,
                                 SoundCallback callback, std::uint64_t cookie) {
    // A null emitter is allowed and gives voices tied to no object; any other must have been
    // registered.
    if (emitter != nullptr && !IsRegistered(*emitter)) {
        Log(MonitorLevel::Error, "The event '" + std::string(eventName) +
                                     "' was posted on an object that is not "
                                     "registered as an emitter.");
        return InvalidPlayingId;
    }
    const SoundEventDefinition* definition = nullptr;
    const SoundBank* bank = nullptr;
    // The first bank that has the event answers; the same name in a further bank is not looked at.
    for (const auto& [name, loaded] : _banks) {
        if (const auto* found = loaded->FindEvent(eventName)) {
            definition = found;
            bank = loaded.get();
            break;
        }
    }
    if (definition == nullptr) {
        Log(MonitorLevel::Error, "No loaded sound bank has the event '" + std::string(eventName) + "'.");
        return InvalidPlayingId;
    }
    auto post = std::make_unique<Post>();
    post->Id = _nextPlaying++;
    // Ids count up and step over InvalidPlayingId when the counter comes round to it, as that
    // value tells the caller the post failed.
    if (_nextPlaying == InvalidPlayingId) {
        _nextPlaying = 1;
    }
    post->EventName = definition->Name;
    post->Emitter = Handle<GameObject>(emitter);
    post->Kinds = callbackKinds;
    post->Callback = std::move(callback);
    post->Cookie = cookie;
    auto& stored = *post;
    // An event that starts no voice is stored too, and stays until the next Update, where
    // FinishPosts gives its EndOfEvent.
    _posts[post->Id] = std::move(post);
    for (const auto& action : definition->Actions) {
        RunAction(action, *bank, stored, emitter);
    }
    if (stored.Wants(SoundCallbackKind::Duration)) {
        double longest = 0.0;
        for (const auto& voice : _voices) {
            if (voice->Playing == stored.Id) {
                // The longest voice decides: 1.5 and 0.8 seconds give 1.5. A single loop makes it
                // -1, as there is no end to tell, and 0 means that no voice was started.
                longest = voice->Loop ? -1.0 : std::max(longest, voice->Entry->Duration);
                if (longest < 0.0) {
                    break;
                }
            }
        }
        auto info = stored.Info();
        info.Duration = longest;
        auto callbackCopy = stored.Callback;
        callbackCopy(SoundCallbackKind::Duration, info);
    }
    Log(MonitorLevel::Message, std::string(eventName) + " posted.");
    return stored.Id;
}

void SoundEngine::RunAction(const SoundAction& action, const SoundBank& bank, Post& post, GameObject* emitter) {
    if (action.Type == "Play") {
        StartVoice(action, bank, post, emitter);
    } else if (action.Type == "Stop" || action.Type == "Pause" || action.Type == "Resume") {
        auto kind = action.Type == "Stop"    ? SoundEventAction::Stop
                    : action.Type == "Pause" ? SoundEventAction::Pause
                                             : SoundEventAction::Resume;
        for (auto& voice : _voices) {
            // The emitter must match exactly: an event posted with none acts only on voices with
            // none, whereas a null emitter in ExecuteActionOnEvent means all of them.
            if (!voice->Ended && voice->EventName == action.Target && voice->EmitterKey == emitter) {
                Act(*voice, kind, action.FadeMilliseconds, FadeCurve::Linear);
            }
        }
    } else if (action.Type == "SetState") {
        SetState(action.Group, action.Value);
    } else if (action.Type == "SetSwitch" && emitter != nullptr) {
        SetSwitch(action.Group, action.Value, *emitter);
    } else if (action.Type == "SetParameter") {
        SetParameter(action.Parameter, action.Number);
    }
}

// BySwitch is tried first, then ByState, then Sounds. A value without an entry falls back to the
// first key in sorted order: with 'Grass' and 'Stone', the value 'Mud' plays the sound of 'Grass'.
// An unset switch or state is looked up as empty text.
std::string SoundEngine::ChooseSound(const SoundAction& action, GameObject* emitter) {
    if (!action.BySwitch.empty()) {
        auto value = emitter != nullptr ? GetSwitch(action.Group, *emitter) : std::string();
        auto found = action.BySwitch.find(value);
        return found != action.BySwitch.end() ? found->second : action.BySwitch.begin()->second;
    }
    if (!action.ByState.empty()) {
        auto found = action.ByState.find(GetState(action.Group));
        return found != action.ByState.end() ? found->second : action.ByState.begin()->second;
    }
    if (action.Sounds.size() == 1) {
        return action.Sounds.front();
    }
    // A small generator of its own, so that variations never touch the game's seeded randomness.
    _choiceSeed = _choiceSeed * 1664525U + 1013904223U;
    // The low bits of this kind of generator repeat in very short cycles, so the choice is made
    // from bit 16 up. The same sound may come twice running.
    return action.Sounds[(_choiceSeed >> 16) % action.Sounds.size()];
}

void SoundEngine::StartVoice(const SoundAction& action, const SoundBank& bank, Post& post, GameObject* emitter) {
    std::string soundName = ChooseSound(action, emitter);
    const auto* entry = bank.FindSound(soundName);
    if (entry == nullptr) {
        return;  // checked when the bank was loaded
    }
    auto voice = std::make_unique<Voice>();
    voice->Playing = post.Id;
    voice->EventName = post.EventName;
    voice->Bank = _banks.at(bank.Name());
    voice->Entry = entry;
    voice->EmitterKey = emitter;
    voice->Emitter = Handle<GameObject>(emitter);
    // The check at load refuses only negative volumes, so one above 1 is cut here.
    voice->BaseVolume = std::clamp(action.Volume, 0.0, 1.0);
    voice->Loop = action.Loop;
    voice->ReleaseMilliseconds = action.ReleaseMilliseconds;
    voice->Parameter = action.Parameter;
    voice->Curve = action.ParameterCurve;
    // The engine runs the fade itself instead of passing it to Play, so it also runs without a
    // device, and a later action can turn it round.
    if (action.FadeInMilliseconds > 0) {
        voice->Gain = 0.0;
        voice->StartFade(1.0, action.FadeInMilliseconds / 1000.0, FadeCurve::Linear,
                         SoundEngineDetail::AfterFade::Nothing);
    }
    // Channel is still -1, so this only works out Volume, which Play below needs to start at the
    // right level.
    ApplyVolume(*voice);
    if (Audible()) {
        if (const auto* sound = bank.DeviceSound(soundName)) {
            voice->Channel = _device->Play(*sound, static_cast<float>(voice->Volume), voice->Loop);
        }
    }
    // Kept even when Play found no channel, so that the event still lasts its length and calls
    // back.
    _voices.push_back(std::move(voice));
}

// ---- acting on events ----

void SoundEngine::Act(Voice& voice, SoundEventAction action, int fadeMilliseconds, FadeCurve curve) {
    using SoundEngineDetail::AfterFade;
    // A fade of zero, or a negative one cut to zero, takes effect at once in the cases below;
    // otherwise AdvanceVoice stops or pauses the voice when the fade ends.
    double seconds = std::max(0, fadeMilliseconds) / 1000.0;
    switch (action) {
        case SoundEventAction::Stop:
            voice.StartFade(0.0, seconds, curve, AfterFade::Stop);
            if (seconds <= 0.0) {
                EndVoice(voice);
            }
            break;
        case SoundEventAction::Pause:
            voice.StartFade(0.0, seconds, curve, AfterFade::Pause);
            if (seconds <= 0.0) {
                voice.Paused = true;
                if (Audible() && voice.Channel >= 0) {
                    _device->PauseChannel(voice.Channel);
                }
            }
            break;
        case SoundEventAction::Resume:
            // A voice still fading towards its pause isn't Paused yet, and the new fade just turns
            // it round from its present gain.
            if (voice.Paused) {
                voice.Paused = false;
                if (Audible() && voice.Channel >= 0) {
                    _device->ResumeChannel(voice.Channel);
                }
            }
            voice.StartFade(1.0, seconds, curve, AfterFade::Nothing);
            break;
        case SoundEventAction::Break:
            voice.Loop = false;  // ends at the end of the pass under way
            break;
        case SoundEventAction::ReleaseEnvelope:
            // The voice's own release time is used, not the caller's fade or curve. The inner call
            // has already applied the volume, hence the return.
            Act(voice, SoundEventAction::Stop, voice.ReleaseMilliseconds, FadeCurve::Exponential);
            return;
    }
    ApplyVolume(voice);
}

void SoundEngine::ExecuteActionOnEvent(std::string_view eventName, SoundEventAction action, GameObject* emitter,
                                       int fadeMilliseconds, FadeCurve curve) {
    for (std::size_t index = 0; index < _voices.size(); ++index) {
        auto& voice = *_voices[index];
        if (!voice.Ended && voice.EventName == eventName && (emitter == nullptr || voice.EmitterKey == emitter)) {
            Act(voice, action, fadeMilliseconds, curve);
        }
    }
}

std::uint32_t SoundEngine::EventId(std::string_view eventName) {
    std::uint32_t hash = 2166136261U;  // FNV-1a
    for (char character : eventName) {
        // Without the cast, a signed char above 127 would spread ones over the upper bits and
        // change the id.
        hash ^= static_cast<std::uint8_t>(character);
        hash *= 16777619U;
    }
    return hash;
}

// An id can't be turned back into a name, so each voice's event name is hashed and compared. Two
// names with the same hash would both match.
void SoundEngine::ExecuteActionOnEvent(std::uint32_t eventId, SoundEventAction action, GameObject* emitter,
                                       int fadeMilliseconds, FadeCurve curve) {
    for (std::size_t index = 0; index < _voices.size(); ++index) {
        auto& voice = *_voices[index];
        if (!voice.Ended && EventId(voice.EventName) == eventId &&
            (emitter == nullptr || voice.EmitterKey == emitter)) {
            Act(voice, action, fadeMilliseconds, curve);
        }
    }
}

void SoundEngine::ExecuteActionOnPlaying(PlayingId playing, SoundEventAction action, int fadeMilliseconds,
                                         FadeCurve curve) {
    for (std::size_t index = 0; index < _voices.size(); ++index) {
        auto& voice = *_voices[index];
        if (!voice.Ended && voice.Playing == playing) {
            Act(voice, action, fadeMilliseconds, curve);
        }
    }
}

// A null emitter means every voice. There is no fade, and the EndOfEvent callbacks come with the
// next Update.
void SoundEngine::StopAll(GameObject* emitter) {
    for (auto& voice : _voices) {
        if (emitter == nullptr || voice->EmitterKey == emitter) {
            EndVoice(*voice);
        }
    }
}

// ---- states, switches, parameters, listener ----

void SoundEngine::SetState(const std::string& group, const std::string& state) {
    _states[group] = state;
}

std::string SoundEngine::GetState(std::string_view group) const {
    auto found = _states.find(group);
    return found == _states.end() ? std::string() : found->second;
}

void SoundEngine::SetSwitch(const std::string& group, const std::string& value, GameObject& emitter) {
    _switches[{&emitter, group}] = value;
}

std::string SoundEngine::GetSwitch(std::string_view group, const GameObject& emitter) const {
    auto found = _switches.find(std::pair<const GameObject*, std::string>{&emitter, std::string(group)});
    return found == _switches.end() ? std::string() : found->second;
}

void SoundEngine::SetParameter(const std::string& name, double value) {
    _parameters[name] = value;
    for (auto& voice : _voices) {
        if (voice->Parameter == name) {
            ApplyVolume(*voice);
        }
    }
}

double SoundEngine::GetParameter(std::string_view name) const {
    auto found = _parameters.find(name);
    // A parameter that was never set reads as 0, so a curve that follows it is taken at 0.
    return found == _parameters.end() ? 0.0 : found->second;
}

void SoundEngine::SetListener(const glm::vec3& position, const glm::quat& rotation) {
    _listenerPosition = position;
    _listenerRotation = rotation;
}

// ---- time ----

void SoundEngine::ApplyVolume(Voice& voice) {
    // Three parts make the volume: a base of 0.8, a fade gain of 0.5 and a curve giving 0.5 come
    // to 0.2. A voice that follows no parameter counts 1 for the curve.
    double parameterGain =
        voice.Parameter.empty()
            ? 1.0
            : std::clamp(SoundEngineDetail::CurveAt(voice.Curve, GetParameter(voice.Parameter)), 0.0, 1.0);
    voice.Volume = std::clamp(voice.BaseVolume * voice.Gain * parameterGain, 0.0, 1.0);
    if (Audible() && voice.Channel >= 0) {
        _device->SetChannelVolume(voice.Channel, static_cast<float>(voice.Volume));
    }
}

void SoundEngine::EndVoice(Voice& voice) {
    if (voice.Ended) {
        return;
    }
    voice.Ended = true;
    if (Audible() && voice.Channel >= 0) {
        // The mixer may have given the channel to another sound once this one ran out, so it is
        // halted only if it still plays this voice's sound.
        if (const auto* sound = voice.Bank->DeviceSound(voice.Entry->Name);
            sound != nullptr && _device->IsPlaying(voice.Channel, *sound)) {
            _device->Stop(voice.Channel);
        }
    }
}

void SoundEngine::AdvanceVoice(Voice& voice, double seconds) {
    using SoundEngineDetail::AfterFade;
    if (voice.Fading()) {
        // Cutting at FadeLength makes the last step land on progress 1, so Gain ends on FadeTo
        // whatever the frame time. Going from 0 to 1 over 0.5 seconds, a first linear step of 0.1
        // gives 0.2.
        voice.FadeElapsed = std::min(voice.FadeLength, voice.FadeElapsed + seconds);
        double shape = SoundEngineDetail::Shape(voice.Curve_, voice.FadeElapsed / voice.FadeLength);
        voice.Gain = voice.FadeFrom + (voice.FadeTo - voice.FadeFrom) * shape;
        // True only in the step that completes the fade, so After is carried out once.
        if (!voice.Fading()) {
            if (voice.After == AfterFade::Stop) {
                EndVoice(voice);
                return;
            }
            if (voice.After == AfterFade::Pause) {
                voice.Paused = true;
                if (Audible() && voice.Channel >= 0) {
                    _device->PauseChannel(voice.Channel);
                }
            }
        }
    }
    ApplyVolume(voice);
}

void SoundEngine::Update(double seconds) {
    // Written this way round so that NaN becomes 0 as well as negative steps.
    if (!(seconds > 0.0)) {
        seconds = 0.0;
    }
    std::vector<std::pair<Post*, SoundCallbackInfo>> markers;
    for (std::size_t index = 0; index < _voices.size(); ++index) {
        auto& voice = *_voices[index];
        if (voice.Ended) {
            continue;
        }
        if (voice.EmitterKey != nullptr && !voice.Emitter) {
            EndVoice(voice);  // its object has gone
            continue;
        }
        // Read before the fade advances: a voice whose pause fade ends in this step still has its
        // time counted, while one already paused keeps its place though its fades run on.
        bool playing = !voice.Paused;
        AdvanceVoice(voice, seconds);
        if (voice.Ended || !playing) {
            continue;
        }
        double before = voice.Elapsed;
        double after = before + seconds;
        double duration = voice.Entry->Duration;
        auto found = _posts.find(voice.Playing);
        Post* post = found == _posts.end() ? nullptr : found->second.get();
        if (post != nullptr && post->Wants(SoundCallbackKind::Marker)) {
            // Every marker passed in this step, also across the end of a loop.
            for (double start = 0.0; start < after; start += duration) {
                for (const auto& marker : voice.Entry->Markers) {
                    // The step runs from before up to, but not including, after, so a marker on
                    // the boundary of two steps is reported once. In a 2-second loop at 1.9 with a
                    // step of 0.2, a marker at 0.05 falls at 2.05, in the second pass, and is
                    // caught.
                    double at = start + marker.Time;
                    if (at >= before && at < after && (start == 0.0 || voice.Loop)) {
                        auto info = post->Info();
                        info.MarkerLabel = marker.Label;
                        info.MarkerTime = marker.Time;
                        markers.emplace_back(post, info);
                    }
                }
                if (!voice.Loop) {
                    break;
                }
            }
        }
        if (voice.Loop) {
            // A remainder copes with a step longer than the whole sound too; 1.9 + 0.2 in a
            // 2-second loop gives 0.1.
            voice.Elapsed = std::fmod(after, duration);
        } else if (after >= duration) {
            voice.Elapsed = duration;
            EndVoice(voice);
        } else {
            voice.Elapsed = after;
        }
    }
    // Called only now because a callback may post events, which adds to _voices and would upset
    // the loop above. The Post pointers still hold, as FinishPosts has not run yet.
    for (auto& [post, info] : markers) {
        auto callback = post->Callback;
        callback(SoundCallbackKind::Marker, info);
    }
    std::erase_if(_voices, [](const auto& voice) { return voice->Ended; });
    for (auto entry = _emitters.begin(); entry != _emitters.end();) {
        if (entry->second) {
            ++entry;
            continue;
        }
        // Its object has gone: a new object at the same address must not inherit its switches.
        const GameObject* gone = entry->first;
        std::erase_if(_switches, [gone](const auto& sw) { return sw.first.first == gone; });
        entry = _emitters.erase(entry);
    }
    FinishPosts();
}

void SoundEngine::FinishPosts() {
    std::vector<std::unique_ptr<Post>> finished;
    for (auto entry = _posts.begin(); entry != _posts.end();) {
        bool sounding = std::ranges::any_of(
            _voices, [&](const auto& voice) { return !voice->Ended && voice->Playing == entry->first; });
        if (sounding) {
            ++entry;
        } else {
            // Moved out before its entry is erased, so that the Post lives on for the callback
            // below.
            finished.push_back(std::move(entry->second));
            entry = _posts.erase(entry);
        }
    }
    // Called after the books are straight, so that a callback may post again.
    for (const auto& post : finished) {
        if (post->Wants(SoundCallbackKind::EndOfEvent)) {
            post->Callback(SoundCallbackKind::EndOfEvent, post->Info());
        }
    }
}

std::vector<VoiceInfo> SoundEngine::Voices() const {
    std::vector<VoiceInfo> voices;
    for (const auto& voice : _voices) {
        // Ended voices can stay in the list until the next Update clears them.
        if (voice->Ended) {
            continue;
        }
        VoiceInfo info;
        info.Playing = voice->Playing;
        info.EventName = voice->EventName;
        info.Bank = voice->Bank->Name();
        info.Sound = voice->Entry->Name;
        info.Emitter = voice->Emitter;
        info.Volume = voice->Volume;
        info.Elapsed = voice->Elapsed;
        info.Loop = voice->Loop;
        info.Paused = voice->Paused;
        info.Stopping = voice->Fading() && voice->After == SoundEngineDetail::AfterFade::Stop;
        voices.push_back(std::move(info));
    }
    return voices;
}

bool SoundEngine::IsPlaying(PlayingId playing) const {
    // Voices that are paused or fading out still count as playing.
    return std::ranges::any_of(_voices, [&](const auto& voice) { return !voice->Ended && voice->Playing == playing; });
}

}  // namespace Zentor::Engine
