// Audio scripts: small components on the global audio object that turn posted argument records into music and
// ambience changes. Each maps the record names it handles to a callback in the handler's shared map.
#pragma once

#include "engine/scene/Component.h"
#include "shell/audio/AudioEventArgs.h"

#include <functional>
#include <map>
#include <string>

namespace Zentor::Tidereach::Game {

using AudioScriptAction = std::function<void(const AudioEventArgs&)>;
using AudioScriptActions = std::map<std::string, AudioScriptAction, std::less<>>;

class AudioScriptHandler;

class AudioScript : public Engine::Component {
public:
    void Init(AudioScriptHandler& handler);

protected:
    /// Adds this script's entries to MappedActions().
    virtual void MapActions() = 0;
    AudioScriptActions& MappedActions();

private:
    AudioScriptHandler* _handler = nullptr;
};

class AudioScriptHandler : public Engine::Component {
public:
    /// Adds one component of every audio script to this object and lets each map its actions.
    void Init();
    AudioScriptActions MappedActions;
};

/// Music and ambience of a scene's theme.
class DungeonAudio : public AudioScript {
protected:
    void MapActions() override;
};

}  // namespace Zentor::Tidereach::Game
