/*
 * Checks that AudioDevice plays and stops a sound when a driver opens, and that it turns silent
 * instead of failing when none does. Both tests load a short tone that WriteTone writes to disk,
 * so no sound file has to be kept beside the tests. The driver is chosen through the
 * SDL_AUDIODRIVER environment variable, which the second test changes for its own device and then
 * sets again.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

/// A tenth of a second of a soft 440 Hz tone as a 16-bit mono WAV file.
std::filesystem::path WriteTone(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "tone.wav";
    const std::uint32_t rate = 22050;
    // A tenth of 22050 gives 2205 samples, or 4410 bytes of data.
    std::vector<std::int16_t> samples(rate / 10);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        samples[index] = static_cast<std::int16_t>(4000.0 * std::sin(index * 2.0 * 3.14159265 * 440.0 / rate));
    }
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV wants the lowest byte first, so this fits
    // little-endian machines.
    auto put32 = [&](std::uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
    auto put16 = [&](std::uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus 4410
    // of data makes 4446.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return file;
}

TEST(AudioDeviceTest, PlaysAndStopsSoundsOnTheDummyDriver) {
    AudioDevice audio;
    ASSERT_FALSE(audio.Silent()) << audio.SilenceReason();
    auto tone = audio.LoadSound(WriteTone(std::filesystem::current_path() / "test-output"));
    // Looped, because the tone lasts a tenth of a second and might otherwise end before the next
    // check.
    int channel = audio.Play(*tone, 0.5f, true);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.IsPlaying(channel));
    audio.Stop(channel);
    EXPECT_FALSE(audio.IsPlaying(channel));
    EXPECT_THROW(audio.LoadSound("missing.wav"), Commons::IOException);
    std::filesystem::path notSound = std::filesystem::current_path() / "test-output" / "not-a-sound.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(notSound) << "plain text";
    EXPECT_THROW(audio.LoadSound(notSound), Commons::IOException);
}

TEST(AudioDeviceTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv call below may invalidate the pointer that getenv
    // returned.
    std::string saved = previous != nullptr ? previous : "";
    // Has to be set before the device is constructed. The inner block then destroys that device
    // before the variable is set again.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioDevice audio;
        EXPECT_TRUE(audio.Silent());
        EXPECT_FALSE(audio.SilenceReason().empty());
        auto tone = audio.LoadSound(WriteTone(std::filesystem::current_path() / "test-output"));
        // Without a device a sound still loads, but playing it yields -1 instead of a channel.
        EXPECT_EQ(audio.Play(*tone), -1);
        EXPECT_FALSE(audio.IsPlaying(0));
        audio.SetMusicVolume(0.5f);
        audio.StopMusic(100);
        audio.Pause();
        audio.Resume();
        EXPECT_THROW(audio.LoadSound("missing.wav"), Commons::IOException) << "a missing file is still found out";
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace Zentor::Engine
