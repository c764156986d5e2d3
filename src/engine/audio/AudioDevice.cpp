/*
 * Wraps SDL_mixer behind one flag, _open, which the constructor sets only after both SDL's audio
 * subsystem and the mixer have started. The device's methods test it before they touch the mixer,
 * so without a device playing does nothing and loading gives a Sound with no chunk. A Sound owns
 * its decoded chunk and frees it; the music track belongs to the device, which frees it when
 * another replaces it or the device goes. Play returns the channel number that the channel methods
 * take, and they ignore a number out of range, -1 included.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace AudioDetail {

// Turns a volume of 0 to 1 into the mixer's whole steps, 0 to MIX_MAX_VOLUME (128): 0.5 gives 64,
// and 0.3 gives 38.4, so 38. The clamp matters because SDL_mixer takes a negative volume as a
// query and leaves the level as it was.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Both the number of channels asked of the mixer and the bound the channel methods check, so the
// two can't drift apart.
constexpr int ChannelCount = 32;

}  // namespace AudioDetail

Sound::~Sound() {
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
}

AudioDevice::AudioDevice(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _silenceReason = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        _silenceReason = std::string("no audio device: ") + Mix_GetError();
        // Undone here because the destructor does nothing for a device that never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(AudioDetail::ChannelCount);
    _open = true;
}

AudioDevice::~AudioDevice() {
    if (!_open) {
        return;
    }
    // Everything is halted and the track freed while the mixer is still open; closing follows in
    // the reverse order of the constructor.
    Mix_HaltChannel(-1);
    if (_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> AudioDevice::LoadSound(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw Commons::IOException("The sound '" + file.string() + "' does not exist.");
    }
    if (!_open) {
        return std::make_shared<Sound>(file.stem().string(), nullptr);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        throw Commons::IOException("Cannot read the sound '" + file.string() + "': " + Mix_GetError());
    }
    return std::make_shared<Sound>(file.stem().string(), chunk);
}

std::shared_ptr<Sound> AudioDevice::LoadSound(const std::string& name, const std::string& bytes) {
    if (bytes.size() < 12 || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw Commons::IOException("The sound '" + name + "' is empty or too large.");
    }
    if (!_open) {
        return std::make_shared<Sound>(name, nullptr);
    }
    // The reader only points into bytes, which is enough because the mixer decodes the whole sound
    // before it returns; the 1 has it close the reader too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        throw Commons::IOException("Cannot read the sound '" + name + "': " + Mix_GetError());
    }
    return std::make_shared<Sound>(name, chunk);
}

int AudioDevice::Play(const Sound& sound, float volume, bool loop, int fadeInMilliseconds) {
    if (!_open || sound.Native() == nullptr) {
        return -1;
    }
    int loops = loop ? -1 : 0;
    // The -1 asks for any free channel, and loops counts repeats after the first pass: 0 plays
    // once, -1 without end.
    int channel = fadeInMilliseconds > 0 ? Mix_FadeInChannel(-1, sound.Native(), loops, fadeInMilliseconds)
                                         : Mix_PlayChannel(-1, sound.Native(), loops);
    if (channel >= 0) {
        Mix_Volume(channel, AudioDetail::MixerVolume(volume));
    }
    return channel;
}

void AudioDevice::Stop(int channel, int fadeOutMilliseconds) {
    if (!_open || channel < 0 || channel >= AudioDetail::ChannelCount) {
        return;
    }
    if (fadeOutMilliseconds > 0) {
        Mix_FadeOutChannel(channel, fadeOutMilliseconds);
    } else {
        Mix_HaltChannel(channel);
    }
}

void AudioDevice::SetChannelVolume(int channel, float volume) {
    if (_open && channel >= 0 && channel < AudioDetail::ChannelCount) {
        Mix_Volume(channel, AudioDetail::MixerVolume(volume));
    }
}

bool AudioDevice::IsPlaying(int channel) const {
    // A paused channel still counts as playing, as Mix_Playing does not look at pauses.
    return _open && channel >= 0 && channel < AudioDetail::ChannelCount && Mix_Playing(channel) != 0;
}

bool AudioDevice::IsPlaying(int channel, const Sound& sound) const {
    // Mix_GetChunk still gives a channel's last chunk after it has ended, so its answer means
    // something only once the channel is known to be playing.
    return IsPlaying(channel) && sound.Native() != nullptr && Mix_GetChunk(channel) == sound.Native();
}

void AudioDevice::PauseChannel(int channel) {
    if (_open && channel >= 0 && channel < AudioDetail::ChannelCount) {
        Mix_Pause(channel);
    }
}

void AudioDevice::ResumeChannel(int channel) {
    if (_open && channel >= 0 && channel < AudioDetail::ChannelCount) {
        Mix_Resume(channel);
    }
}

void AudioDevice::StopAll() {
    if (_open) {
        Mix_HaltChannel(-1);
    }
}

void AudioDevice::PlayMusic(const std::filesystem::path& file, float volume, bool loop, int fadeInMilliseconds) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw Commons::IOException("The music '" + file.string() + "' does not exist.");
    }
    if (!_open) {
        return;
    }
    // The new track is loaded before the old one is let go, so a file that can't be read leaves
    // the current music playing.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        throw Commons::IOException("Cannot read the music '" + file.string() + "': " + Mix_GetError());
    }
    if (_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
    }
    _music = music;
    _musicVolume = volume;
    Mix_VolumeMusic(AudioDetail::MixerVolume(volume));
    // Music counts passes, not repeats as channels do, so playing once is 1 here and not 0.
    int loops = loop ? -1 : 1;
    if (fadeInMilliseconds > 0) {
        Mix_FadeInMusic(_music, loops, fadeInMilliseconds);
    } else {
        Mix_PlayMusic(_music, loops);
    }
}

void AudioDevice::StopMusic(int fadeOutMilliseconds) {
    if (!_open || _music == nullptr) {
        return;
    }
    if (fadeOutMilliseconds > 0) {
        Mix_FadeOutMusic(fadeOutMilliseconds);
    } else {
        Mix_HaltMusic();
    }
}

void AudioDevice::SetMusicVolume(float volume) {
    _musicVolume = volume;
    if (_open) {
        Mix_VolumeMusic(AudioDetail::MixerVolume(volume));
    }
}

bool AudioDevice::MusicPlaying() const {
    return _open && Mix_PlayingMusic() != 0;
}

void AudioDevice::SetSoundVolume(float volume) {
    if (_open) {
        Mix_MasterVolume(AudioDetail::MixerVolume(volume));
    }
}

void AudioDevice::Pause() {
    if (_open) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioDevice::Resume() {
    if (_open) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace Zentor::Engine
