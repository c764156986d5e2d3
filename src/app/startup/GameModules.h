// The game's start-up modules, in their fixed order. What the modules need of the program (its world and window, the
// remote-service settings, the data folder, the outside world's openers) comes in one record.
#pragma once

#include "app/startup/Bootstrapper.h"
#include "backend/lantern/LanternSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Zentor::Engine {
class World;
class Window;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

struct GameModuleSettings {
    Engine::World* World = nullptr;
    /// Null when the game runs without a window of its own.
    Engine::Window* Window = nullptr;
    /// The remote-service settings as the program resolved them (addresses, offline switch).
    std::shared_ptr<const LanternSettings> Lantern;
    /// The player's data folder: the blueprint caches, the tutorial's progress.
    std::filesystem::path DataFolder;
    /// Where the built-in sound banks are (beside the built-in resources).
    std::filesystem::path SoundFolder;
    /// The cloud library's home folder.
    std::filesystem::path CloudHome;
    /// Opens an outside address (the store page); the default hands it to the system.
    std::function<void(const std::string&)> OpenAddress;
};

/// Crash reports, core, analytics, audio, UI, gateway, remote-service session, ... and the code-stripping guard
/// last, as far as they exist.
ModuleList CreateModules(const GameModuleSettings& settings);

/// What the UI workshop starts by itself, in the same order: core, analytics, audio, UI, gateway, remote-service
/// session, assets, the player's profile, resources, characters, and the secondary UI.
ModuleList CreateWorkshopModules(const GameModuleSettings& settings);

}  // namespace Zentor::Tidereach::Game
