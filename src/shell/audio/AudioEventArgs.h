// Argument records that components post through the audio wrapper for its audio scripts to act on.
#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>

namespace Zentor::Engine {
class GameObject;
}

namespace Zentor::Tidereach::Game {

/// The callback kinds a poster may ask for; the values are the sound engine's own flags.
enum class AudioCallBackTypes : std::uint32_t { EndOfEvent = 1, Marker = 4, Duration = 8 };

class AudioEventArgs {
public:
    explicit AudioEventArgs(Engine::GameObject* sourceSceneObject = nullptr) : SourceSceneObject(sourceSceneObject) {}
    virtual ~AudioEventArgs() = default;
    AudioEventArgs(const AudioEventArgs&) = default;
    AudioEventArgs& operator=(const AudioEventArgs&) = default;

    Engine::Handle<Engine::GameObject> SourceSceneObject;
    /// Set by the wrapper to the name the record was posted under.
    std::string MappedEventName;
};

}  // namespace Zentor::Tidereach::Game
