/*
 * Fills the handler's action map and answers a posted theme record by setting the wrapper's music
 * and ambience. A script's Init stores the handler before it calls MapActions, which reaches the
 * shared map through it.
 */
#include "shell/audio/AudioScript.h"

#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/audio/ThemeAudioTrigger.h"

#include <boost/describe/enum_to_string.hpp>

namespace Zentor::Tidereach::Game {

void AudioScript::Init(AudioScriptHandler& handler) {
    _handler = &handler;
    MapActions();
}

AudioScriptActions& AudioScript::MappedActions() {
    return _handler->MappedActions;
}

void AudioScriptHandler::Init() {
    // Keeps a second Init from adding the script again.
    if (!GetComponent<DungeonAudio>()) {
        GetGameObject().AddComponent<DungeonAudio>().Init(*this);
    }
}

void DungeonAudio::MapActions() {
    MappedActions()[ThemeAudioTriggeredEventArgs::EventName] = [](const AudioEventArgs& posted) {
        const auto* args = dynamic_cast<const ThemeAudioTriggeredEventArgs*>(&posted);
        auto* audio = AudioWrapper::Instance();
        if (!args || !audio) {
            return;
        }
        audio->RefreshAudioListener();
        // Environment alone decides this: Theme Desert with Environment None still plays
        // "Music_MainTheme".
        if (args->Environment == ThemeAudioTrigger::Environment::None) {
            audio->PlayMusic("Music_MainTheme");
            audio->StopAmbience();
            return;
        }
        // Theme Green gives "Music_Green".
        audio->PlayMusic(std::string("Music_") + boost::describe::enum_to_string(args->Theme, "None"));
        audio->PlayAmbience(std::string("Ambience_") + boost::describe::enum_to_string(args->Environment, "None"));
    };
}

}  // namespace Zentor::Tidereach::Game
