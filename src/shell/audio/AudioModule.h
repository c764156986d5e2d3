// The start-up module of sound: makes the global audio object (sound engine, wrapper and audio scripts) from its
// template and loads the default bank. The downloadable bank comes later, once the assets are synced.
#pragma once

#include "engine/scene/Template.h"
#include "foundation/modules/ModuleBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

class AudioModule : public Commons::ModuleBase {
public:
    static constexpr std::string_view ResourcePath = "Audio/GlobalAudio";
    static constexpr std::string_view DefaultBank = "DefaultSoundBank";
    using TemplateLoader = std::function<std::shared_ptr<const Engine::Template>()>;

    /// The template comes from the built-in resources unless a loader is given.
    explicit AudioModule(Engine::World& world, TemplateLoader loader = {});

    /// ItemNotFoundException when the global audio object's template is missing.
    void Initialize() override;

    /// Folders the sound engine looks in for bank files, added before the default bank loads (the program's built-in
    /// banks live beside its resources).
    std::vector<std::string> BasePaths;

private:
    Engine::World* _world;
    TemplateLoader _loader;
};

}  // namespace Zentor::Tidereach::Game
