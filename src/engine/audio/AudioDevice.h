// Sound output: short sounds on mixing channels and one music track, with volumes and fades.
//
// This is the bottom of the game's audio. A sound bank (named events, states, switches and parameters, loaded from
// packed content) is meant to sit on top of it and turn each event into the plays, stops and volume changes below.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace Zentor::Engine {

/// A sound read into memory, ready to play on a channel. Empty when the device is silent.
class Sound {
public:
    Sound(std::string name, Mix_Chunk* chunk) : _name(std::move(name)), _chunk(chunk) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& Name() const { return _name; }
    Mix_Chunk* Native() const { return _chunk; }

private:
    std::string _name;
    Mix_Chunk* _chunk;
};

/// The audio device. When none can be opened (no sound card, no driver) that is not an error: the device is silent,
/// loading gives empty sounds and every play does nothing, so the game runs the same without sound.
class AudioDevice {
public:
    static constexpr int DefaultFrequency = 48000;

    /// frequency: samples a second of the output. Sounds recorded at another rate are converted as they load, which
    /// is the costly part of loading a bank; a device at the sounds' own rate converts none.
    explicit AudioDevice(int frequency = DefaultFrequency);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Silent() const { return !_open; }
    /// Why the device is silent, for the log; empty when it isn't.
    const std::string& SilenceReason() const { return _silenceReason; }

    /// Reads a WAV or OGG sound. Throws IOException naming the file when it can't (even when silent, the file must
    /// exist, so that a missing sound is found on a machine without audio too).
    std::shared_ptr<Sound> LoadSound(const std::filesystem::path& file);
    /// Reads a WAV or OGG sound held in memory (a sound bank's); IOException naming it when the bytes aren't one.
    std::shared_ptr<Sound> LoadSound(const std::string& name, const std::string& bytes);

    /// Plays the sound on a free channel and returns the channel, or -1 when silent or every channel is busy.
    /// Volumes run from 0 to 1. A loop plays until stopped.
    int Play(const Sound& sound, float volume = 1.0f, bool loop = false, int fadeInMilliseconds = 0);
    void Stop(int channel, int fadeOutMilliseconds = 0);
    void SetChannelVolume(int channel, float volume);
    bool IsPlaying(int channel) const;
    /// Whether the channel is still playing that sound (a channel is reused once its sound has ended).
    bool IsPlaying(int channel, const Sound& sound) const;
    void PauseChannel(int channel);
    void ResumeChannel(int channel);
    void StopAll();

    /// Streams a music file, replacing the current track (faded in when asked). Throws IOException naming the file
    /// when it can't be read.
    void PlayMusic(const std::filesystem::path& file, float volume = 1.0f, bool loop = true,
                   int fadeInMilliseconds = 0);
    void StopMusic(int fadeOutMilliseconds = 0);
    void SetMusicVolume(float volume);
    bool MusicPlaying() const;

    /// Scales every channel (not the music); 0 to 1.
    void SetSoundVolume(float volume);
    /// Holds and resumes everything, as the application pauses and resumes.
    void Pause();
    void Resume();

private:
    bool _open = false;
    std::string _silenceReason;
    _Mix_Music* _music = nullptr;
    float _musicVolume = 1.0f;
};

}  // namespace Zentor::Engine
