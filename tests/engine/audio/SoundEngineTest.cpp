/*
 * Tests SoundEngine against small banks that are generated in a temporary folder. Events are
 * posted by name, time is moved on by hand through Update, and the list of voices shows which
 * sounds play, how loud and how far along. The fixture's engine has no audio device, so the
 * results depend on the time passed in and not on the machine's clock. SampleIndex describes the
 * sounds and events the tests share, and its lengths, fades and curves are the source of the
 * numbers they expect.
 */
#include "engine/audio/SoundEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core/WorldFixture.h"
#include "engine/assets/BundleArchive.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WaveFile.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {
namespace {

using ::testing::ElementsAre;

// Makes a sound of the given length at a constant level; one second becomes 8000 samples. The
// tests care about how long it lasts, not what it sounds like.
std::string Wave(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 8000), 0.1f);
    return EncodeWave(samples, 8000);
}

// Fills in only the type and the sounds. An empty list is for actions that pick their sound by
// state or switch, which the caller sets afterwards.
SoundAction Play(std::vector<std::string> sounds) {
    SoundAction action;
    action.Type = "Play";
    action.Sounds = std::move(sounds);
    return action;
}

/// A bank with a one-second hit (a marker at 0.25 s), two footsteps, a looping music track and events using them.
SoundBankIndex SampleIndex() {
    SoundBankIndex index;
    index.Name = "Sample";
    // Each sound has a name, its entry in the archive, its length in seconds and its markers. The
    // same length is used to generate the wave data, so index and audio agree.
    index.Sounds = {{"hit", "hit.wav", 1.0, {{0.25, "impact"}}},
                    {"step_stone", "step_stone.wav", 0.2, {}},
                    {"step_grass", "step_grass.wav", 0.2, {}},
                    {"calm", "calm.wav", 2.0, {}},
                    {"battle", "battle.wav", 2.0, {}}};
    // Names no sound of its own: the state of the group "Music" picks calm or battle when the
    // event is posted.
    auto music = Play({});
    music.Group = "Music";
    music.ByState = {{"Calm", "calm"}, {"Battle", "battle"}};
    music.Loop = true;
    music.FadeInMilliseconds = 1000;
    music.ReleaseMilliseconds = 500;
    auto step = Play({});
    step.Group = "Surface";
    step.BySwitch = {{"Grass", "step_grass"}, {"Stone", "step_stone"}};
    auto loud = Play({"hit"});
    loud.Parameter = "Intensity";
    // Maps the parameter to a volume in a straight line between the points: 0 gives 0.2, 100 gives
    // 1.0, and 50 gives 0.2 + 0.5 * 0.8 = 0.6.
    loud.ParameterCurve = {{0.0, 0.2}, {100.0, 1.0}};
    SoundAction stopMusic;
    stopMusic.Type = "Stop";
    // The target is the name of an event, not of a sound, so this stops whichever track the music
    // event chose.
    stopMusic.Target = "Music";
    stopMusic.FadeMilliseconds = 500;
    index.Events = {
        {"Hit", {Play({"hit"})}}, {"Music", {music}}, {"Step", {step}}, {"Loud", {loud}}, {"Quiet", {stopMusic}}};
    return index;
}

// Writes the sample bank, loads it into an engine without a device and collects the errors that
// engine reports. Tests that need another bank write it into the same folder.
class SoundEngineTest : public Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("sound-banks-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        WriteBank(SampleIndex());
        Sounds.AddBasePath(Folder.string());
        // Set before the bank is loaded, so that errors from loading are collected too. Messages
        // of other levels are dropped.
        Sounds.Monitor = [this](MonitorLevel level, const std::string& message) {
            if (level == MonitorLevel::Error) {
                MonitorErrors.push_back(message);
            }
        };
        ASSERT_EQ(Sounds.LoadBank("Sample"), SoundResult::Success);
    }
    void TearDown() override {
        std::filesystem::remove_all(Folder);
        WorldFixture::TearDown();
    }

    // Packs the index as bank.json together with a generated wave for each listed sound. LoadBank
    // finds the result by file name without the extension, so "Ghost.sounds" is loaded as "Ghost"
    // even though its index still says "Sample".
    void WriteBank(const SoundBankIndex& index, const std::string& file = "Sample.sounds") {
        std::vector<std::pair<std::string, std::string>> entries{{"bank.json", Commons::Json::Serialize(index)}};
        for (const auto& sound : index.Sounds) {
            entries.emplace_back(sound.Entry, Wave(sound.Duration));
        }
        std::ofstream(Folder / file, std::ios::binary) << BundleArchive::Write(entries);
    }

    // Lists the sounds in the order of the engine's voices; the tests that expect two names rely
    // on this following the order of posting.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& voice : Sounds.Voices()) {
            names.push_back(voice.Sound);
        }
        return names;
    }

    std::filesystem::path Folder;
    SoundEngine Sounds;
    std::vector<std::string> MonitorErrors;
};

TEST_F(SoundEngineTest, EventsPlayAndEndWithCallbacksWithoutADevice) {
    std::vector<std::string> calls;
    // The kinds of callback are combined as bits, and the 77 at the end is handed back as the
    // cookie with each call.
    auto id = Sounds.PostEvent(
        "Hit", nullptr,
        static_cast<std::uint32_t>(SoundCallbackKind::EndOfEvent) |
            static_cast<std::uint32_t>(SoundCallbackKind::Marker) |
            static_cast<std::uint32_t>(SoundCallbackKind::Duration),
        [&](SoundCallbackKind kind, const SoundCallbackInfo& info) {
            EXPECT_EQ(info.Cookie, 77U);
            // A length of one second prints as "1.000000" and is cut to "1.0", which keeps the
            // expected text short.
            calls.push_back(kind == SoundCallbackKind::Duration
                                ? "duration " + std::to_string(info.Duration).substr(0, 3)
                            : kind == SoundCallbackKind::Marker ? "marker " + info.MarkerLabel
                                                                : "end");
        },
        77);
    EXPECT_NE(id, InvalidPlayingId);
    EXPECT_FALSE(Sounds.Audible());
    EXPECT_THAT(Playing(), ElementsAre("hit"));
    // The steps add up to 0.2, 0.4, 0.99 and 1.01 seconds. The marker at 0.25 falls inside the
    // second step, and the one-second sound ends in the last.
    Sounds.Update(0.2);
    EXPECT_THAT(calls, ElementsAre("duration 1.0"));
    Sounds.Update(0.2);
    Sounds.Update(0.59);
    EXPECT_TRUE(Sounds.IsPlaying(id));
    Sounds.Update(0.02);
    EXPECT_FALSE(Sounds.IsPlaying(id));
    EXPECT_THAT(calls, ElementsAre("duration 1.0", "marker impact", "end"));
}

TEST_F(SoundEngineTest, UnknownEventsAndEmittersAreReportedNotThrown) {
    // Never registered as an emitter, which is why posting on it is refused although the event
    // itself exists.
    auto& stranger = GameWorld->CreateObject("Stranger");
    EXPECT_EQ(Sounds.PostEvent("Nothing"), InvalidPlayingId);
    EXPECT_EQ(Sounds.PostEvent("Hit", &stranger), InvalidPlayingId);
    EXPECT_EQ(MonitorErrors.size(), 2U);
    EXPECT_EQ(Sounds.LoadBank("Absent"), SoundResult::NotFound);
    EXPECT_EQ(Sounds.LoadBank("Sample"), SoundResult::AlreadyLoaded);
    // This file can be found but not read as an archive, so the result is Damaged, where the
    // absent bank gives NotFound.
    std::ofstream(Folder / "Broken.sounds") << "not a bank";
    EXPECT_EQ(Sounds.LoadBank("Broken"), SoundResult::Damaged);
    EXPECT_NE(MonitorErrors.back().find("'Broken.sounds'"), std::string::npos);
    EXPECT_EQ(Sounds.UnloadBank("Absent"), SoundResult::NotLoaded);
}

TEST_F(SoundEngineTest, StatesChooseMusicAndFadesShapeIt) {
    // Comes before the post, because the state at that moment decides which track starts.
    Sounds.SetState("Music", "Battle");
    auto music = Sounds.PostEvent("Music");
    EXPECT_THAT(Playing(), ElementsAre("battle"));
    // The fade-in lasts 1000 milliseconds and starts from silence, so half a second later the
    // volume is 0.5.
    EXPECT_DOUBLE_EQ(Sounds.Voices()[0].Volume, 0.0);
    Sounds.Update(0.5);
    EXPECT_NEAR(Sounds.Voices()[0].Volume, 0.5, 1e-9);
    // By now 5.5 seconds have passed on a two-second track, so it must have looped.
    Sounds.Update(5.0);
    EXPECT_DOUBLE_EQ(Sounds.Voices()[0].Volume, 1.0);
    EXPECT_TRUE(Sounds.IsPlaying(music));  // it loops

    // The pause fades over 200 milliseconds, and the voice counts as paused once that time has
    // passed. While it is paused, Update must not move its position.
    Sounds.ExecuteActionOnEvent("Music", SoundEventAction::Pause, nullptr, 200);
    Sounds.Update(0.2);
    EXPECT_TRUE(Sounds.Voices()[0].Paused);
    double position = Sounds.Voices()[0].Elapsed;
    Sounds.Update(1.0);
    EXPECT_DOUBLE_EQ(Sounds.Voices()[0].Elapsed, position);
    Sounds.ExecuteActionOnEvent("Music", SoundEventAction::Resume, nullptr, 0);
    EXPECT_FALSE(Sounds.Voices()[0].Paused);

    // An event that stops another, with its fade.
    Sounds.PostEvent("Quiet");
    // Half of the 500 millisecond fade has passed, so the voice is still listed, marked as
    // stopping, at half volume. The next quarter of a second removes it.
    Sounds.Update(0.25);
    EXPECT_TRUE(Sounds.Voices()[0].Stopping);
    EXPECT_NEAR(Sounds.Voices()[0].Volume, 0.5, 1e-9);
    Sounds.Update(0.25);
    EXPECT_FALSE(Sounds.IsPlaying(music));

    Sounds.SetState("Music", "Calm");
    Sounds.PostEvent("Music");
    EXPECT_THAT(Playing(), ElementsAre("calm"));
    // No fade is given here; the time comes from the music action's own release of 500
    // milliseconds, which the next Update uses up.
    Sounds.ExecuteActionOnEvent("Music", SoundEventAction::ReleaseEnvelope);
    Sounds.Update(0.5);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundEngineTest, SwitchesBelongToEmittersAndEmittersTakeTheirSoundsAlong) {
    auto& left = GameWorld->CreateObject("Left");
    auto& right = GameWorld->CreateObject("Right");
    Sounds.RegisterEmitter(left);
    Sounds.RegisterEmitter(right);
    // The same switch has a different value on each object, so one event plays a different
    // footstep for each of them.
    Sounds.SetSwitch("Surface", "Grass", left);
    Sounds.SetSwitch("Surface", "Stone", right);
    Sounds.PostEvent("Step", &left);
    Sounds.PostEvent("Step", &right);
    EXPECT_THAT(Playing(), ElementsAre("step_grass", "step_stone"));
    EXPECT_EQ(Sounds.Voices()[1].Emitter.Get(), &right);

    // Given no fade, this removes the voice at once, without waiting for an Update.
    Sounds.StopAll(&left);
    EXPECT_THAT(Playing(), ElementsAre("step_stone"));
    // The frame lets the destruction finish, and the Update after it drops the voice whose emitter
    // has gone.
    GameWorld->Destroy(right);
    RunFrames(1);
    Sounds.Update(0.01);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundEngineTest, ParametersScaleVolumeWhilePlaying) {
    Sounds.PostEvent("Loud");
    // The parameter has not been set yet and counts as 0, the start of the curve.
    EXPECT_NEAR(Sounds.Voices()[0].Volume, 0.2, 1e-9);
    Sounds.SetParameter("Intensity", 50.0);
    EXPECT_NEAR(Sounds.Voices()[0].Volume, 0.6, 1e-9);
    // Past its last point the curve stays at 1.0, while the parameter itself keeps the 500 it was
    // given.
    Sounds.SetParameter("Intensity", 500.0);
    EXPECT_NEAR(Sounds.Voices()[0].Volume, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(Sounds.GetParameter("Intensity"), 500.0);
}

TEST_F(SoundEngineTest, UnloadingABankStopsItsSoundsAndAttachedEnginesFollowFrames) {
    // From here the world's frames move the engine's time on, so the test no longer calls Update.
    // At 30 frames a second, 15 frames leave the one-second hit playing, and 31 take it past its
    // end.
    Sounds.Attach(*GameWorld);
    auto hit = Sounds.PostEvent("Hit");
    RunFrames(15);  // half a second
    EXPECT_TRUE(Sounds.IsPlaying(hit));
    RunFrames(16);
    EXPECT_FALSE(Sounds.IsPlaying(hit));
    Sounds.PostEvent("Hit");
    EXPECT_EQ(Sounds.UnloadBank("Sample"), SoundResult::Success);
    EXPECT_TRUE(Playing().empty());
    // The events went with the bank, so a name that worked a moment ago is now unknown.
    EXPECT_EQ(Sounds.PostEvent("Hit"), InvalidPlayingId);
}

TEST_F(SoundEngineTest, BanksThatPlayWhatTheyLackAreDamaged) {
    auto index = SampleIndex();
    // The event plays a sound that the index does not list. The bank is refused when it is loaded,
    // and not later when the event is posted.
    index.Events.push_back({"Ghost", {Play({"nowhere"})}});
    WriteBank(index, "Ghost.sounds");
    EXPECT_EQ(Sounds.LoadBank("Ghost"), SoundResult::Damaged);
    EXPECT_NE(MonitorErrors.back().find("'nowhere'"), std::string::npos);
}

TEST(SoundEngineOnADevice, PlaysThroughWhateverDeviceThereIs) {
    // On a machine with a sound card this is heard; without one the device is silent and nothing changes.
    AudioDevice device;
    // Declared after the device it points to, so it is destroyed first and the device outlives it.
    SoundEngine sounds(&device);
    auto folder = std::filesystem::temp_directory_path() / ("device-banks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto index = SampleIndex();
    std::vector<std::pair<std::string, std::string>> entries{{"bank.json", Commons::Json::Serialize(index)}};
    for (const auto& sound : index.Sounds) {
        entries.emplace_back(sound.Entry, Wave(sound.Duration));
    }
    std::ofstream(folder / "Sample.sounds", std::ios::binary) << BundleArchive::Write(entries);
    sounds.AddBasePath(folder.string());
    ASSERT_EQ(sounds.LoadBank("Sample"), SoundResult::Success);
    auto id = sounds.PostEvent("Hit");
    EXPECT_TRUE(sounds.IsPlaying(id));
    // A single step of two seconds passes the end of the one-second hit. The engine counts the
    // time it is given, so the test does not have to wait for real playback.
    sounds.Update(2.0);
    EXPECT_FALSE(sounds.IsPlaying(id));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Zentor::Engine
