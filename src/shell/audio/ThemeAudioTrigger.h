// Placed in a scene to choose its music and ambience: when it starts it posts its theme to the audio scripts.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "shell/audio/AudioEventArgs.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Zentor::Tidereach::Game {

// Start copies both values into the record it posts, so changing the fields afterwards does not
// alter what was posted.
class ThemeAudioTrigger : public Engine::Component {
public:
    // The names become parts of event names: DungeonAudio turns Purple into "Music_Purple", so
    // renaming a value changes the event it posts.
    enum class Theme : std::uint8_t { None = 0, Desert = 1, Green = 2, Purple = 3, Yellow = 4 };
    enum class Environment : std::uint8_t { None = 0, Desert = 1, Green = 2, Purple = 3, Yellow = 4 };
    // Supplies the names enum_to_string reads; a value missing from this list would come out as
    // the fallback "None".
    BOOST_DESCRIBE_NESTED_ENUM(Theme, None, Desert, Green, Purple, Yellow)
    BOOST_DESCRIBE_NESTED_ENUM(Environment, None, Desert, Green, Purple, Yellow)

    /// "theme", "environment".
    static void Describe(Engine::Fields<ThemeAudioTrigger>& fields);

    Theme ThemeValue = Theme::None;
    // None selects the main theme and stops the ambience, whatever ThemeValue holds.
    Environment EnvironmentValue = Environment::None;

protected:
    void Start() override;
};

class ThemeAudioTriggeredEventArgs : public AudioEventArgs {
public:
    // Poster and action map both use this key, so they have to agree on it.
    static constexpr const char* EventName = "ThemeAudioTriggeredEventArgs";

    explicit ThemeAudioTriggeredEventArgs(Engine::GameObject* source = nullptr) : AudioEventArgs(source) {}
    ThemeAudioTriggeredEventArgs(ThemeAudioTrigger::Theme theme, ThemeAudioTrigger::Environment environment,
                                 Engine::GameObject* source)
        : AudioEventArgs(source), Theme(theme), Environment(environment) {}

    ThemeAudioTrigger::Theme Theme = ThemeAudioTrigger::Theme::None;
    ThemeAudioTrigger::Environment Environment = ThemeAudioTrigger::Environment::None;
};

}  // namespace Zentor::Tidereach::Game
