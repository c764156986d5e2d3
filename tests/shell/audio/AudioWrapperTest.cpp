/*
 * Drives the audio wrapper inside a test world and judges it by the voices its sound engine holds.
 * The fixture writes a small sound bank to a temporary folder, loads it through the wrapper and
 * sorts the monitor's messages into errors and others. Tests then post, stop, pause and resume
 * events, run frames so that delays and fades pass, and compare the list that Sounding() builds.
 * The rest covers the music and ambience slots, the trigger that fills them, the diagnostics, and
 * the module that creates the global audio object from a template.
 */
#include "shell/audio/MiddlewareAudioWrapper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/BundleArchive.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/WorldFixture.h"
#include "foundation/json/Json.h"
#include "shell/ShellComponents.h"
#include "shell/audio/AudioModule.h"
#include "shell/audio/ThemeAudioTrigger.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A global audio object on a silent sound engine, with a small bank of UI, music and ambience events.
class AudioWrapperTest : public Engine::Testing::WorldFixture {
protected:
    // The order matters: the bank file must be written and its folder added as a base path before
    // LoadBank can find "Sample" by name.
    void SetUp() override {
        WorldFixture::SetUp();
        Folder = std::filesystem::temp_directory_path() / ("shell-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        WriteBank();
        auto& global = GameWorld->CreateObject("GlobalAudio");
        global.AddComponent<AudioScriptHandler>();
        Audio = &global.AddComponent<MiddlewareAudioWrapper>();
        Audio->Monitor = [this](Engine::MonitorLevel level, const std::string& message) {
            (level == Engine::MonitorLevel::Error ? MonitorErrors : MonitorMessages).push_back(message);
        };
        Audio->AddBasePath(Folder.string());
        Audio->LoadBank("Sample");
    }
    // The world goes first, taking with it the wrapper and its Monitor, which writes into this
    // fixture's lists. Audio points to nothing from then on.
    void TearDown() override {
        GameWorld.reset();
        std::filesystem::remove_all(Folder);
        WorldFixture::TearDown();
    }

    // Each name serves three times: as the sound, as the event that plays it and, with .wav added,
    // as the file in the archive.
    void WriteBank() {
        Engine::SoundBankIndex index;
        index.Name = "Sample";
        std::vector<std::pair<std::string, std::string>> entries;
        for (const char* name : {"UI_Whoosh", "Music_MainTheme", "Music_Desert", "Ambience_Green", "Loop"}) {
            index.Sounds.push_back({name, std::string(name) + ".wav", 3.0, {}});
            Engine::SoundAction play;
            play.Type = "Play";
            play.Sounds = {name};
            index.Events.push_back({name, {play}});
            // 24000 samples at 8000 per second last 3 seconds, the length the index states. That
            // is longer than the stretches the tests run, so a voice does not vanish merely by
            // reaching its end.
            std::vector<float> samples(8000 * 3, 0.1f);
            entries.emplace_back(std::string(name) + ".wav", Engine::EncodeWave(samples, 8000));
        }
        // The index goes to the front of the archive but is serialized last, because the loop
        // above is what fills it.
        entries.insert(entries.begin(), {"bank.json", Commons::Json::Serialize(index)});
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the bank is loaded.
        std::ofstream(Folder / "Sample.sounds", std::ios::binary) << Engine::BundleArchive::Write(entries);
    }

    /// "event on emitter" for every voice that is sounding and not fading out.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (const auto& voice : Audio->Sound().Voices()) {
            // A voice that is fading out stays in the engine's list for a while, so it has to be
            // left out by its flag.
            if (!voice.Stopping && !voice.Paused) {
                names.push_back(voice.EventName + " on " + (voice.Emitter ? voice.Emitter->Name : "none"));
            }
        }
        return names;
    }

    std::filesystem::path Folder;
    MiddlewareAudioWrapper* Audio = nullptr;
    std::vector<std::string> MonitorErrors;
    std::vector<std::string> MonitorMessages;
};

using Names = std::vector<std::string>;

TEST_F(AudioWrapperTest, ADelayedPostSoundsWhenItsDelayHasPassedAndNotBefore) {
    ASSERT_EQ(AudioWrapper::Instance(), Audio);
    auto& marker = GameWorld->CreateObject("Marker");
    Audio->PostEvent("UI_Whoosh", &marker, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and past it.
    RunFor(0.4, 0.02);
    EXPECT_TRUE(Sounding().empty());
    RunFor(0.2, 0.02);
    EXPECT_EQ(Sounding(), Names{"UI_Whoosh on Marker"});
    EXPECT_EQ(Audio->DelayedCount(), 0U);

    // Without an emitter the event sounds on the wrapper's own object, GlobalAudio. The run of 0.4
    // s below outlasts both this delay and the 0.1 s one.
    Audio->PostEvent("UI_Whoosh", 0.3f);
    GameWorld->Destroy(marker);
    Audio->PostEvent("Loop", &marker, 0.1f);  // its emitter is gone by then: nothing to sound on
    RunFor(0.4, 0.02);
    EXPECT_EQ(Sounding(), Names{"UI_Whoosh on GlobalAudio"});
    EXPECT_TRUE(MonitorErrors.empty());
}

TEST_F(AudioWrapperTest, StoppingAnEventOnAnEmitterLeavesTheOthersPlaying) {
    auto& marker = GameWorld->CreateObject("Marker");
    Audio->PostEvent("Loop", &marker);
    Audio->PostEvent("Loop");
    // Naming the emitter limits the stop to its voice, and a fade of 0 lets a single frame
    // complete it.
    Audio->StopEvent("Loop", &marker, 0);
    RunFrames(1);
    EXPECT_EQ(Sounding(), Names{"Loop on GlobalAudio"});
    Audio->StopEvent("Loop", nullptr, 0);
    RunFrames(1);
    EXPECT_TRUE(Sounding().empty());

    Audio->PostEvent("Loop");
    // The 0.6 s run leaves time for the pause to complete. The sound lasts 3 s, so an empty list
    // here means a paused voice and not a finished one.
    Audio->PauseEvent("Loop", 500);
    RunFor(0.6, 0.02);
    EXPECT_TRUE(Sounding().empty());
    Audio->ResumeEvent("Loop", 500);
    RunFrames(1);
    EXPECT_EQ(Sounding(), Names{"Loop on GlobalAudio"}) << "paused, not stopped";
}

TEST_F(AudioWrapperTest, MusicAndAmbienceAreSingleSlots) {
    Audio->PlayMusic("Music_Desert");
    // Asking for the music already playing must not start a second voice, which would show up as
    // the same name listed twice.
    Audio->PlayMusic("Music_Desert");
    EXPECT_EQ(Sounding(), Names{"Music_Desert on GlobalAudio"});
    Audio->PlayMusic("Music_MainTheme");
    EXPECT_EQ(Sounding(), Names{"Music_MainTheme on GlobalAudio"}) << "the first is fading out";
    Audio->PlayAmbience("Ambience_Green");
    Audio->StopAmbience();
    EXPECT_EQ(Audio->CurrentAmbience(), "");
    Audio->StopMusic();
    // No frame has run since StopMusic: the voice is marked as stopping at once, even if its fade
    // is still to come.
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(AudioWrapperTest, AThemeTriggerChoosesMusicAndAmbience) {
    struct Case {
        ThemeAudioTrigger::Theme Theme;
        ThemeAudioTrigger::Environment Environment;
        std::string Music;
        std::string Ambience;
    };
    // Rows run in order in one world, so the second also checks that a None environment clears the
    // first row's ambience. The bank has no Music_None event, yet CurrentMusic reports the name
    // that was asked for.
    const std::vector<Case> cases = {
        {ThemeAudioTrigger::Theme::Desert, ThemeAudioTrigger::Environment::Green, "Music_Desert", "Ambience_Green"},
        {ThemeAudioTrigger::Theme::Purple, ThemeAudioTrigger::Environment::None, "Music_MainTheme", ""},
        {ThemeAudioTrigger::Theme::None, ThemeAudioTrigger::Environment::Green, "Music_None", "Ambience_Green"},
    };
    for (const auto& test : cases) {
        auto& trigger = GameWorld->CreateObject("Room").AddComponent<ThemeAudioTrigger>();
        trigger.ThemeValue = test.Theme;
        trigger.EnvironmentValue = test.Environment;
        RunFrames(3);
        EXPECT_EQ(Audio->CurrentMusic(), test.Music);
        EXPECT_EQ(Audio->CurrentAmbience(), test.Ambience);
    }
}

TEST_F(AudioWrapperTest, DiagnosticsOnlyWithDebuggingAndUnsupportedOperationsAlways) {
    // The folder holds no such bank and no method is mapped to "Unmapped". Both calls are made
    // with debugging off, where they stay silent, and again with it on, where each leaves its
    // message.
    Audio->LoadBank("DefaultSoundBank");
    Audio->PostEventArgs("Unmapped", std::make_shared<AudioEventArgs>());
    RunFrames(2);
    EXPECT_TRUE(MonitorErrors.empty());
    EXPECT_TRUE(MonitorMessages.empty());

    Audio->audioWrapperDebugging = true;
    Audio->LoadBank("DefaultSoundBank");
    EXPECT_NE(std::find(MonitorErrors.begin(), MonitorErrors.end(), "Failed to load [DefaultSoundBank]"),
              MonitorErrors.end());
    Audio->PostEventArgs("Unmapped", std::make_shared<AudioEventArgs>());
    RunFrames(2);
    EXPECT_EQ(MonitorMessages.back(), "No mapped method found for custom audio eventUnmapped");
    EXPECT_TRUE(Sounding().empty()) << "nothing posted for an unmapped name";

    // Debugging is off again and the list emptied, so the one error counted is the report of the
    // unsupported mixer call, which does not depend on the flag.
    Audio->audioWrapperDebugging = false;
    MonitorErrors.clear();
    Audio->PlayMixerMusic("Music_Desert");
    EXPECT_EQ(MonitorErrors.size(), 1U);
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(AudioWrapperTest, TheModuleMakesTheGlobalAudioObjectAndAsksForTheDefaultBank) {
    // The fixture's own audio object has to be gone before the module makes another. The frame
    // lets the destruction take effect, and the null Instance() proves it did.
    GameWorld->Destroy(Audio->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(AudioWrapper::Instance(), nullptr);
    Engine::ComponentTypes types;
    RegisterShellComponents(types);
    Engine::TemplateNode node;
    node.Name = "GlobalAudio";
    node.Components.push_back({"AudioScriptHandler", true, {}});
    node.Components.push_back(
        {"MiddlewareAudioWrapper",
         true,
         {{"m_audioScriptHandler", Engine::ObjectReference{{}, 0}}, {"audioWrapperDebugging", true}}});
    auto source = std::make_shared<const Engine::Template>("GlobalAudio", std::vector{node}, types);
    AudioModule module(*GameWorld, [source] { return source; });
    module.Initialize();
    ASSERT_NE(AudioWrapper::Instance(), nullptr);
    EXPECT_TRUE(MiddlewareAudioWrapper::IsInitiated());
    // Initialize has already succeeded although the default bank is absent, so a missing bank must
    // not stop the module.
    EXPECT_EQ(AudioWrapper::Instance()->Sound().IsBankLoaded("DefaultSoundBank"), false) << "no such file here";
    // A source that yields no template is accepted by the constructor; the error comes only from
    // Initialize.
    AudioModule missing(*GameWorld, [] { return nullptr; });
    EXPECT_THROW(missing.Initialize(), Commons::ItemNotFoundException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
