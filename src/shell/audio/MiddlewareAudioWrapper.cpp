/*
 * Turns named sound requests into calls on a SoundEngine that the component creates in OnCreated
 * and owns. Immediate posts go straight to that engine, delayed ones wait in a queue that the
 * fixed step counts down, and argument records pass through a routine to the callback mapped under
 * their name. Music and ambience each remember the event last asked for, so a repeat is ignored
 * and a change stops the old event first. OnCreated must have run before the methods that use the
 * engine unchecked.
 */
#include "shell/audio/MiddlewareAudioWrapper.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/math/MersenneTwister.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace {
// So short a fade makes the stop in StopMusic practically immediate.
constexpr int AudioWrapperMusicFadeMilliseconds = 1;
}  // namespace

void MiddlewareAudioWrapper::Describe(Engine::Fields<MiddlewareAudioWrapper>& fields) {
    fields.Add("m_audioScriptHandler", &MiddlewareAudioWrapper::m_audioScriptHandler)
        .Add("audioWrapperDebugging", &MiddlewareAudioWrapper::audioWrapperDebugging)
        .Add("Listener2D", &MiddlewareAudioWrapper::Listener2D)
        .Add("m_smoothPan", &MiddlewareAudioWrapper::m_smoothPan);
}

void MiddlewareAudioWrapper::OnCreated() {
    // Published before the script handler is set up, so code reached from there already finds this
    // wrapper.
    AudioWrapper::_instance = this;
    auto& world = GetGameObject().GetWorld();
    _sound = std::make_unique<Engine::SoundEngine>(AudioWrapper::Device);
    _sound->Attach(world);
    // Engine messages pass through Debug and therefore show only while audioWrapperDebugging is
    // on.
    _sound->Monitor = [this](Engine::MonitorLevel level, const std::string& message) { Debug(level, message); };
    // The seed is fixed, so each new wrapper starts the same random sequence for one-shot pauses
    // and parameter values.
    _random = std::make_unique<Commons::MT32Random>(0x5EEDU);
    mainCamera = FindMainCamera(world);
    auto& listener = world.CreateObject("AudioListener", &GetGameObject());
    listener.Hidden = true;
    listener.GetTransform().LocalPosition = glm::vec3(0.0f);
    engineListener = &listener;
    PositionListener = true;
    // A handler wired through the described field wins; otherwise the one on this same object is
    // taken. With neither, argument records find no callback.
    if (!m_audioScriptHandler) {
        m_audioScriptHandler = GetComponent<AudioScriptHandler>();
    }
    if (auto* handler = m_audioScriptHandler.Get()) {
        handler->Init();
    }
    // Delayed posts count down with the engine's fixed-rate steps.
    _fixedStep = world.FixedStep.Subscribe(*this, [this] { CountDownDelayedPosts(); });
    // While this is false, LoadBank, UnLoadBank and PostEventArgs do nothing.
    m_initiated = true;
}

void MiddlewareAudioWrapper::OnDestroyed() {
    if (_sound) {
        _sound->UnregisterAllEmitters();
    }
    m_audioScriptHandler.Reset();
    m_initiated = false;
    // A newer wrapper may hold the slot by now, so it is cleared only when it still points here.
    if (AudioWrapper::_instance == this) {
        AudioWrapper::_instance = nullptr;
    }
}

void MiddlewareAudioWrapper::Write(Engine::MonitorLevel level, const std::string& message) const {
    // A function set in Monitor replaces the log altogether, for errors as well as for messages.
    if (Monitor) {
        Monitor(level, message);
    } else if (level == Engine::MonitorLevel::Error) {
        Log::Instance().Error(message);
    } else {
        Log::Instance().Info(message);
    }
}

void MiddlewareAudioWrapper::Debug(Engine::MonitorLevel level, const std::string& message) const {
    if (audioWrapperDebugging) {
        Write(level, message);
    }
}

void MiddlewareAudioWrapper::PostEvent(std::string_view eventName, Engine::GameObject* go, float delay) {
    Engine::GameObject& emitter = go ? *go : GetGameObject();
    // Any nonzero delay queues the post, even a negative one: -1 goes out on the next fixed step
    // and not at once. The entry keeps a handle because the emitter may be destroyed before the
    // delay runs out.
    if (delay != 0.0f) {
        _delayedEvents.push_back({delay, std::string(eventName), Engine::Handle<Engine::GameObject>(emitter)});
        return;
    }
    PostNow(eventName, emitter);
}

void MiddlewareAudioWrapper::PostNow(std::string_view eventName, Engine::GameObject& emitter) {
    // Registering here, ahead of each post, spares callers from registering their emitters.
    _sound->RegisterEmitter(emitter);
    Engine::PlayingId playing = _sound->PostEvent(eventName, &emitter);
    if (playing != Engine::InvalidPlayingId) {
        Debug(Engine::MonitorLevel::Message, std::string(eventName) + " event posted.");
    } else {
        Debug(Engine::MonitorLevel::Error, "Event " + std::string(eventName) + " returned an invalid playing id.");
    }
}

// Takes one fixed step off each waiting post and sends those that reach zero. With a step of 0.02,
// a delay of 0.05 falls to 0.03, 0.01 and -0.01, so the post goes out on the third step.
void MiddlewareAudioWrapper::CountDownDelayedPosts() {
    double step = GetGameObject().GetWorld().Time().FixedDeltaTime;
    // Due posts are taken out first: posting may queue new ones.
    std::vector<DelayedPost> due;
    // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
    for (auto index = static_cast<std::ptrdiff_t>(_delayedEvents.size()) - 1; index >= 0; --index) {
        auto& entry = _delayedEvents[static_cast<std::size_t>(index)];
        entry.Remaining -= step;
        if (entry.Remaining <= 0.0) {
            due.push_back(std::move(entry));
            _delayedEvents.erase(_delayedEvents.begin() + index);
        }
    }
    // The backward walk collected the due posts last first. Reading them in reverse restores queue
    // order: A and B queued in that order are collected as B, A and posted as A, B.
    for (auto entry = due.rbegin(); entry != due.rend(); ++entry) {
        // An emitter that has gone meanwhile has nothing left to sound on.
        if (auto* emitter = entry->Emitter.Get(); emitter && !emitter->IsDestroyed()) {
            PostNow(entry->EventName, *emitter);
        }
    }
}

void MiddlewareAudioWrapper::PostEvent(std::string_view eventName, Engine::GameObject* go, std::uint32_t cb,
                                       CallbackHandler callback) {
    Engine::GameObject& emitter = go ? *go : GetGameObject();
    _sound->RegisterEmitter(emitter);
    Engine::SoundCallback forward;
    // Without a callback, forward stays empty, so the engine is handed no function to call.
    if (callback) {
        forward = [callback](Engine::SoundCallbackKind kind, const Engine::SoundCallbackInfo& info) {
            // The cast keeps the number as it is and so relies on both enums using the same flag
            // values. The numeric cookie is passed on as decimal text, 7 as "7".
            callback(static_cast<AudioCallBackTypes>(kind), std::to_string(info.Cookie));
        };
    }
    _sound->PostEvent(eventName, &emitter, cb, std::move(forward));
}

void MiddlewareAudioWrapper::PostEventArgs(std::string_view eventName, std::shared_ptr<AudioEventArgs> args,
                                           float delay) {
    if (!m_initiated || !args) {
        return;
    }
    // This writes to the caller's shared record, not to a copy. Posting one record under two names
    // leaves the later name in it, while each dispatch still looks up the name it was given.
    args->MappedEventName = std::string(eventName);
    StartRoutine(DispatchArgs(std::string(eventName), std::move(args), delay));
}

// Name and record are taken by value so that both live in the coroutine during the wait, even if
// the caller has let go of them.
Commons::Task<> MiddlewareAudioWrapper::DispatchArgs(std::string eventName, std::shared_ptr<AudioEventArgs> args,
                                                     double delay) {
    co_await Engine::Seconds(delay);
    // Looked up after the wait, because the handler may have gone or its map may have changed in
    // the meantime.
    auto* handler = m_audioScriptHandler.Get();
    if (handler) {
        auto found = handler->MappedActions.find(eventName);
        if (found != handler->MappedActions.end()) {
            found->second(*args);
            co_return;
        }
    }
    Debug(Engine::MonitorLevel::Message, "No mapped method found for custom audio event" + eventName);
}

// Going from "Ambience_Desert" to "Ambience_Green" stops the first, then posts and remembers the
// second. Asking for "Ambience_Green" again returns early, so the running sound does not restart.
void MiddlewareAudioWrapper::PlayAmbience(const std::string& ambienceEventName) {
    if (ambienceEventName == m_currentAmbienceEventName) {
        return;
    }
    StopAmbience();
    PostEvent(ambienceEventName);
    m_currentAmbienceEventName = ambienceEventName;
}

void MiddlewareAudioWrapper::StopAmbience() {
    if (m_currentAmbienceEventName.empty()) {
        return;
    }
    // Ends the PlayAmbienceOneShot loop at its next check, which comes after the pause it is
    // waiting in.
    shouldPlayOneShot = false;
    // No emitter is given, so the stop reaches the event wherever it plays, unlike the one in
    // StopMusic.
    _sound->ExecuteActionOnEvent(m_currentAmbienceEventName, Engine::SoundEventAction::Stop);
    m_currentAmbienceEventName.clear();
}

Commons::Task<> MiddlewareAudioWrapper::PlayAmbienceOneShot(std::string eventName, float minTime, float maxTime,
                                                            bool shouldPlay, std::string parameterName,
                                                            float minParameterValue, float maxParameterValue) {
    // The flag is shared by the whole wrapper: running this with shouldPlay false posts nothing
    // and also ends a loop that is already going.
    shouldPlayOneShot = shouldPlay;
    while (shouldPlayOneShot) {
        if (!parameterName.empty()) {
            SetParameter(parameterName, RandomBetween(minParameterValue, maxParameterValue));
        }
        PostEvent(eventName);
        co_await Engine::Seconds(RandomBetween(minTime, maxTime));
    }
}

// Scales one random draw to the range: low 2, high 6 and a fraction of 0.25 give 3. Equal bounds
// give that value whatever the draw.
float MiddlewareAudioWrapper::RandomBetween(float low, float high) {
    double fraction = _random->NextDouble();
    return low + static_cast<float>(fraction) * (high - low);
}

void MiddlewareAudioWrapper::PlayMusic(const std::string& musicEventName) {
    if (musicEventName == m_currentMusicEvent) {
        return;
    }
    // Has to come before the new name is stored, since StopMusic acts on the remembered name and
    // then clears it.
    StopMusic();
    PostEvent(musicEventName);
    m_currentMusicEvent = musicEventName;
}

void MiddlewareAudioWrapper::StopMusic() {
    if (m_currentMusicEvent.empty()) {
        return;
    }
    // Limited to the wrapper's own object, which is where PlayMusic posts. The same event on
    // another emitter plays on.
    _sound->ExecuteActionOnEvent(m_currentMusicEvent, Engine::SoundEventAction::Stop, &GetGameObject(),
                                 AudioWrapperMusicFadeMilliseconds, Engine::FadeCurve::Sine);
    m_currentMusicEvent.clear();
}

// Acts on the wrapper's own emitter only, whereas the overload without a fade time reaches every
// emitter.
void MiddlewareAudioWrapper::PauseEvent(std::string_view eventName, int fadeOutTime) {
    m_eventId = Engine::SoundEngine::EventId(eventName);
    _sound->ExecuteActionOnEvent(m_eventId, Engine::SoundEventAction::Pause, &GetGameObject(), fadeOutTime,
                                 Engine::FadeCurve::Sine);
}

void MiddlewareAudioWrapper::StopEvent(std::string_view eventName, Engine::GameObject* go, int fadeOutTime) {
    m_eventId = Engine::SoundEngine::EventId(eventName);
    _sound->ExecuteActionOnEvent(m_eventId, Engine::SoundEventAction::Stop, go ? go : &GetGameObject(), fadeOutTime,
                                 Engine::FadeCurve::Sine);
}

// Counterpart of the fading PauseEvent, on the same single emitter: an event paused on another
// object stays paused.
void MiddlewareAudioWrapper::ResumeEvent(std::string_view eventName, int fadeOutTime) {
    m_eventId = Engine::SoundEngine::EventId(eventName);
    _sound->ExecuteActionOnEvent(m_eventId, Engine::SoundEventAction::Resume, &GetGameObject(), fadeOutTime,
                                 Engine::FadeCurve::Sine);
}

void MiddlewareAudioWrapper::StopEventEverywhere(std::string_view eventName) {
    _sound->ExecuteActionOnEvent(eventName, Engine::SoundEventAction::Stop);
}

void MiddlewareAudioWrapper::PauseEvent(std::string_view eventName) {
    _sound->ExecuteActionOnEvent(eventName, Engine::SoundEventAction::Pause);
}

void MiddlewareAudioWrapper::ResumeEvent(std::string_view eventName) {
    _sound->ExecuteActionOnEvent(eventName, Engine::SoundEventAction::Resume);
}

void MiddlewareAudioWrapper::BreakEvent(std::string_view eventName) {
    _sound->ExecuteActionOnEvent(eventName, Engine::SoundEventAction::Break);
}

void MiddlewareAudioWrapper::ReleaseEnvelope(std::string_view eventName) {
    _sound->ExecuteActionOnEvent(eventName, Engine::SoundEventAction::ReleaseEnvelope);
}

// Reaches what plays on the wrapper's own object, music and ambience included; sounds on other
// emitters go on.
void MiddlewareAudioWrapper::StopAllEvents() {
    _sound->StopAll(&GetGameObject());
}

void MiddlewareAudioWrapper::LoadBank(const std::string& bankName) {
    if (!m_initiated || !_sound) {
        return;
    }
    m_result = _sound->LoadBank(bankName);
    if (m_result == Engine::SoundResult::Success) {
        Debug(Engine::MonitorLevel::Message, "Bank [" + bankName + "] is loaded");
    } else {
        Debug(Engine::MonitorLevel::Error, "Failed to load [" + bankName + "]");
        Debug(Engine::MonitorLevel::Error, "Did you specify the correct bank name?");
    }
}

void MiddlewareAudioWrapper::UnLoadBank(const std::string& bankName) {
    if (!m_initiated || !_sound) {
        return;
    }
    // A failure leaves its code in m_result, and this method writes no message of its own about
    // it.
    m_result = _sound->UnloadBank(bankName);
    if (m_result == Engine::SoundResult::Success) {
        Debug(Engine::MonitorLevel::Message, "Bank [" + bankName + "] was succesfully unloaded.");
    }
}

void MiddlewareAudioWrapper::ClearBanks() {
    m_result = _sound->ClearBanks();
    if (m_result == Engine::SoundResult::Success) {
        Debug(Engine::MonitorLevel::Message, "All banks are now unloaded from memory...");
    }
}

// Needs the engine made in OnCreated, and must come before the LoadBank call that is to search the
// folder.
void MiddlewareAudioWrapper::AddBasePath(std::string folder) {
    _sound->AddBasePath(std::move(folder));
}

void MiddlewareAudioWrapper::SwitchState(const std::string& switchGroupName, const std::string& stateName,
                                         Engine::GameObject& go) {
    // A switch is set per emitter, so go has to be known to the engine first. SetState takes no
    // emitter and needs no such step.
    _sound->RegisterEmitter(go);
    _sound->SetSwitch(switchGroupName, stateName, go);
}

void MiddlewareAudioWrapper::SetState(const std::string& switchGroupName, const std::string& stateName) {
    _sound->SetState(switchGroupName, stateName);
}

void MiddlewareAudioWrapper::SetParameter(const std::string& gameParameter, float value) {
    _sound->SetParameter(gameParameter, value);
}

// Returns the first camera listed whose object is tagged "MainCamera". Null means that none has
// the tag; OnCreated accepts that, while RefreshAudioListener falls back to a camera without it.
Engine::SceneCamera* MiddlewareAudioWrapper::FindMainCamera(Engine::World& world) {
    for (auto* camera : world.FindObjectsOfType<Engine::SceneCamera>()) {
        if (camera->GetGameObject().Tag == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

// Chooses the camera anew, because the one stored earlier may have gone with its scene.
// DungeonAudio calls this before it changes music or ambience.
void MiddlewareAudioWrapper::RefreshAudioListener() {
    auto& world = GetGameObject().GetWorld();
    Engine::SceneCamera* camera = FindMainCamera(world);
    if (!camera) {
        camera = world.FindObjectOfType<Engine::SceneCamera>();
    }
    mainCamera = camera;
}

void MiddlewareAudioWrapper::AfterAnimation() {
    PlaceListener();
}

void MiddlewareAudioWrapper::PlaceListener() {
    auto* listener = engineListener.Get();
    if (!listener || !_sound) {
        return;
    }
    auto* camera = mainCamera.Get();
    glm::vec3 position(0.0f);
    // Without a camera the listener rests at the origin with this identity rotation; glm::quat
    // takes w first.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (camera && PositionListener) {
        glm::vec3 eye = camera->GetTransform().Position();
        if (Listener2D) {
            // The camera's depth is ignored here: an eye at (3, 4, -10) with m_smoothPan 25 puts
            // the listener at (3, 4, -25), and the rotation stays identity.
            position = glm::vec3(eye.x, eye.y, -m_smoothPan);
        } else {
            // Here m_smoothPan shifts along x instead of setting the depth: an eye at (0, 10, 0)
            // with 25 gives (25, 5, 0). The offset is not turned with the camera, though its
            // rotation is taken over.
            position = glm::vec3(eye.x + m_smoothPan, eye.y - 5.0f, eye.z);
            rotation = camera->GetTransform().Rotation();
        }
    }
    // The scene object and the engine's listener get the same pose, so the two stay in step.
    listener->GetTransform().SetPosition(position);
    listener->GetTransform().SetRotation(rotation);
    _sound->SetListener(position, rotation);
}

void MiddlewareAudioWrapper::Unsupported(std::string_view operation, std::string_view middleware) const {
    // Goes through Write and not Debug, so the error appears even with audioWrapperDebugging off.
    Write(Engine::MonitorLevel::Error, std::string(operation) + " belongs to " + std::string(middleware) +
                                           " and won't work with the current middleware implementation.");
}

// clang-format off
void MiddlewareAudioWrapper::AddMixerPreset(std::string_view, float) { Unsupported("AddMixerPreset", "the mixer middleware"); }
// The parameters are unnamed because their values are ignored; only the operation's name reaches
// the message.
void MiddlewareAudioWrapper::RemoveMixerPreset(std::string_view) { Unsupported("RemoveMixerPreset", "the mixer middleware"); }
void MiddlewareAudioWrapper::PlayMixerMusic(std::string_view) { Unsupported("PlayMixerMusic", "the mixer middleware"); }
void MiddlewareAudioWrapper::StopMixerMusic() { Unsupported("StopMixerMusic", "the mixer middleware"); }
void MiddlewareAudioWrapper::PauseMixerMusic() { Unsupported("PauseMixerMusic", "the mixer middleware"); }
void MiddlewareAudioWrapper::ResumeMixerMusic() { Unsupported("ResumeMixerMusic", "the mixer middleware"); }
void MiddlewareAudioWrapper::SetMixerMusicSwitch(std::string_view) { Unsupported("SetMixerMusicSwitch", "the mixer middleware"); }
void MiddlewareAudioWrapper::SetMixerParameter(std::string_view, std::string_view, float) { Unsupported("SetMixerParameter", "the mixer middleware"); }
void MiddlewareAudioWrapper::PlayMixerAmbience(std::string_view) { Unsupported("PlayMixerAmbience", "the mixer middleware"); }
void MiddlewareAudioWrapper::StopMixerAmbience() { Unsupported("StopMixerAmbience", "the mixer middleware"); }
void MiddlewareAudioWrapper::RunAdaptiveActionPreset(std::string_view, bool) { Unsupported("RunAdaptiveActionPreset", "the adaptive-music middleware"); }
void MiddlewareAudioWrapper::SetAdaptiveLevel(int, std::string_view, std::string_view) { Unsupported("SetAdaptiveLevel", "the adaptive-music middleware"); }
void MiddlewareAudioWrapper::PlayAdaptiveStinger(std::string_view, int) { Unsupported("PlayAdaptiveStinger", "the adaptive-music middleware"); }
// clang-format on

}  // namespace Zentor::Tidereach::Game
