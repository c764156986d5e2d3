/*
 * Posts the trigger's theme and environment through the wrapper when the component starts.
 * DungeonAudio receives the record because it maps its callback under the same event name. Without
 * a wrapper nothing is posted.
 */
#include "shell/audio/ThemeAudioTrigger.h"

#include "shell/audio/MiddlewareAudioWrapper.h"

namespace Zentor::Tidereach::Game {

void ThemeAudioTrigger::Describe(Engine::Fields<ThemeAudioTrigger>& fields) {
    fields.Add("theme", &ThemeAudioTrigger::ThemeValue).Add("environment", &ThemeAudioTrigger::EnvironmentValue);
}

void ThemeAudioTrigger::Start() {
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEventArgs(ThemeAudioTriggeredEventArgs::EventName,
                             std::make_shared<ThemeAudioTriggeredEventArgs>(ThemeValue, EnvironmentValue, nullptr),
                             0.0f);
    }
}

}  // namespace Zentor::Tidereach::Game
