// The game's one entry point for sound, over the engine's sound engine: events posted by name on emitters (at once
// or after a delay), actions on events, one music and one ambience slot, banks, states, switches, parameters, a
// listener that follows the camera, and argument records dispatched to the audio scripts.
//
//     if (auto* audio = AudioWrapper::Instance()) { audio->PostEvent("UI_Whoosh"); }
//
// It raises no errors of its own: failed loads and posts go to the monitor log (the game's log), and only with
// audioWrapperDebugging on; operations of other middlewares always write one error there and do nothing.
#pragma once

#include "engine/audio/SoundEngine.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneCamera.h"
#include "foundation/events/Event.h"
#include "foundation/math/Random.h"
#include "foundation/tasks/Task.h"
#include "shell/audio/AudioEventArgs.h"
#include "shell/audio/AudioScript.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Engine {
class AudioDevice;
}

namespace Zentor::Tidereach::Game {

class MiddlewareAudioWrapper;
using IAudioWrapper = MiddlewareAudioWrapper;

/// Where the wrapper is found; null until the global audio object exists.
class AudioWrapper {
public:
    static IAudioWrapper* Instance() { return _instance; }
    /// The device the next wrapper plays through; null: silent, and everything else works the same.
    static inline Engine::AudioDevice* Device = nullptr;

private:
    friend class MiddlewareAudioWrapper;
    static inline IAudioWrapper* _instance = nullptr;
};

class MiddlewareAudioWrapper : public Engine::Component {
public:
    using CallbackHandler = std::function<void(AudioCallBackTypes, const std::string& cookie)>;

    /// "m_audioScriptHandler", "audioWrapperDebugging", "Listener2D", "m_smoothPan".
    static void Describe(Engine::Fields<MiddlewareAudioWrapper>& fields);

    void PostEvent(std::string_view eventName, Engine::GameObject* go = nullptr, float delay = 0.0f);
    void PostEvent(std::string_view eventName, float delay) { PostEvent(eventName, nullptr, delay); }
    /// Posts at once with the callback kinds cb (a set of AudioCallBackTypes flags); each callback the engine raises
    /// reaches callback with its kind and cookie.
    void PostEvent(std::string_view eventName, Engine::GameObject* go, std::uint32_t cb, CallbackHandler callback);
    /// Hands args to the audio script mapped under eventName after delay seconds (a later frame at the soonest).
    void PostEventArgs(std::string_view eventName, std::shared_ptr<AudioEventArgs> args, float delay = 0.0f);

    void PlayAmbience(const std::string& ambienceEventName);
    void StopAmbience();
    /// A routine for the caller to run: posts the event again and again, a random pause of minTime to maxTime
    /// seconds apart, until the ambience is stopped; with a parameter name, sets it at random before each post.
    Commons::Task<> PlayAmbienceOneShot(std::string eventName, float minTime, float maxTime, bool shouldPlay,
                                        std::string parameterName = {}, float minParameterValue = 0.0f,
                                        float maxParameterValue = 0.0f);
    void PlayMusic(const std::string& musicEventName);
    void StopMusic();

    void PauseEvent(std::string_view eventName, int fadeOutTime);
    /// Stops the event on go, or on the wrapper's own emitter when go is null.
    void StopEvent(std::string_view eventName, Engine::GameObject* go, int fadeOutTime);
    void ResumeEvent(std::string_view eventName, int fadeOutTime);
    /// On every emitter at once.
    void StopEventEverywhere(std::string_view eventName);
    void PauseEvent(std::string_view eventName);
    void ResumeEvent(std::string_view eventName);
    void BreakEvent(std::string_view eventName);
    void ReleaseEnvelope(std::string_view eventName);
    void StopAllEvents();

    /// Loads "<bankName>.sounds"; ignored before the wrapper is set up and after it went.
    void LoadBank(const std::string& bankName);
    void UnLoadBank(const std::string& bankName);
    void ClearBanks();
    void AddBasePath(std::string folder);

    void SwitchState(const std::string& switchGroupName, const std::string& stateName, Engine::GameObject& go);
    void SetState(const std::string& switchGroupName, const std::string& stateName);
    void SetParameter(const std::string& gameParameter, float value);
    void RefreshAudioListener();

    // Operations of other sound middlewares: each writes one error and does nothing.
    void AddMixerPreset(std::string_view presetName, float duration);
    void RemoveMixerPreset(std::string_view presetName);
    void PlayMixerMusic(std::string_view musicEventName);
    void StopMixerMusic();
    void PauseMixerMusic();
    void ResumeMixerMusic();
    void SetMixerMusicSwitch(std::string_view switchName);
    void SetMixerParameter(std::string_view eventName, std::string_view parameterName, float value);
    void PlayMixerAmbience(std::string_view ambienceEventName);
    void StopMixerAmbience();
    void RunAdaptiveActionPreset(std::string_view actionPresetName, bool ignoreRequiredThemeMismatch);
    void SetAdaptiveLevel(int level, std::string_view transitionPresetName, std::string_view themeName);
    void PlayAdaptiveStinger(std::string_view stingerName, int level);

    Engine::SoundEngine& Sound() { return *_sound; }
    /// What the wrapper writes; the game's log unless a test or tool listens itself.
    std::function<void(Engine::MonitorLevel, const std::string&)> Monitor;
    static bool IsInitiated() { return m_initiated; }
    const std::string& CurrentMusic() const { return m_currentMusicEvent; }
    const std::string& CurrentAmbience() const { return m_currentAmbienceEventName; }
    std::size_t DelayedCount() const { return _delayedEvents.size(); }

    bool audioWrapperDebugging = false;
    bool Listener2D = false;
    float m_smoothPan = 25.0f;

protected:
    void OnCreated() override;
    void AfterAnimation() override;
    void OnDestroyed() override;

private:
    struct DelayedPost {
        double Remaining = 0.0;
        std::string EventName;
        Engine::Handle<Engine::GameObject> Emitter;
    };

    void PostNow(std::string_view eventName, Engine::GameObject& emitter);
    void CountDownDelayedPosts();
    Commons::Task<> DispatchArgs(std::string eventName, std::shared_ptr<AudioEventArgs> args, double delay);
    void Write(Engine::MonitorLevel level, const std::string& message) const;
    void Debug(Engine::MonitorLevel level, const std::string& message) const;
    void Unsupported(std::string_view operation, std::string_view middleware) const;
    void PlaceListener();
    float RandomBetween(float low, float high);
    static Engine::SceneCamera* FindMainCamera(Engine::World& world);

    Engine::Handle<AudioScriptHandler> m_audioScriptHandler;
    static inline bool m_initiated = false;
    std::uint32_t m_eventId = 0;
    Engine::Handle<Engine::SceneCamera> mainCamera;
    Engine::Handle<Engine::GameObject> engineListener;
    Engine::SoundResult m_result = Engine::SoundResult::Success;
    bool shouldPlayOneShot = false;
    bool PositionListener = false;
    std::vector<DelayedPost> _delayedEvents;
    std::string m_currentMusicEvent;
    std::string m_currentAmbienceEventName;
    std::unique_ptr<Engine::SoundEngine> _sound;
    std::unique_ptr<Commons::IRandom> _random;
    Commons::Subscription _fixedStep;
};

/// Where downloaded sound banks are found, and the loading of one.
class IAudioPathProvider {
public:
    virtual ~IAudioPathProvider() = default;
    virtual void AddBasePath(const std::string& fileName) = 0;
    virtual void Load(const std::string& audioName) = 0;

protected:
    IAudioPathProvider() = default;
    IAudioPathProvider(const IAudioPathProvider&) = default;
    IAudioPathProvider& operator=(const IAudioPathProvider&) = default;
};

/// Loads a bank through whichever path provider is registered.
class AudioLoader {
public:
    explicit AudioLoader(IAudioPathProvider& provider) : _provider(&provider) {}
    void AddBasePath(const std::string& fileName) { _provider->AddBasePath(fileName); }
    void Load(const std::string& audioName) { _provider->Load(audioName); }

private:
    IAudioPathProvider* _provider;
};

}  // namespace Zentor::Tidereach::Game
