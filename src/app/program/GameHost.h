// The game, set up and run: the one start-up path of the program and of the play-through tests.
//
// Setting up takes the data folder's lock, mounts the built-in resources, hosts the development gateway (unless an
// outside one is named), opens the window and the audio device (a machine without one plays silently) and makes the
// world. Start creates the start-up sequence; Run drives the frames until the window closes. The tests drive the
// frames themselves instead of calling Run.
//
// Taking it down ends everything the run made: its services, its world (and with it every routine and task bound to
// a component), its gateway, the lock. Nothing of one run outlives it.
#pragma once

#include "app/program/GameOptions.h"
#include "backend/lantern/LanternSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Zentor::Engine {
class AudioDevice;
class World;
class Window;
class Renderer;
class UiSystem;
class SceneRenderer;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Gateway {
class Gateway;
}

namespace Zentor::Tidereach::Game {

class InstanceLock;
class BootstrapperInitializer;

/// What the tests change of the program; the program itself leaves all of it as it is.
struct GameHostSettings {
    GameOptions Options;
    /// A window and renderer to draw with instead of the game's own (the tests share one).
    Engine::Window* Window = nullptr;
    Engine::Renderer* Renderer = nullptr;
    /// Opens an outside address (store, privacy page); the default hands it to the system.
    std::function<void(const std::string&)> OpenAddress;
    /// The built content (blueprints/, resources/, bundles/); the default is the build's, beside the program.
    std::filesystem::path ContentFolder;
};

class GameHost {
public:
    explicit GameHost(GameHostSettings settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Creates the start-up sequence in the first scene; it begins at once.
    void Start();
    /// Runs frames in real time until the window is closed.
    void Run();

    Engine::World& World() const { return *_world; }
    Engine::UiSystem& Ui() const { return *_ui; }
    Engine::Renderer* Renderer() const { return _renderer; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    /// The gateway's base address the game talks to.
    const std::string& GatewayAddress() const { return _lantern->ServerAddress; }
    BootstrapperInitializer* Initializer() const;

    /// The build's content folder beside the running program.
    static std::filesystem::path DefaultContentFolder();
    /// Registers every component type content may name, once a process.
    static void RegisterComponents();

private:
    void MountContent();
    void HostGateway();
    void ResolveSettings();
    void RemoveStaleTemporaries();
    /// Tells the player when the device's identifier had to be made anew.
    void ReadDeviceIdentity();
    void OpenWindow();
    void OpenAudio();
    void PrepareCloudHome();
    void RegisterScenes();

    GameHostSettings _settings;
    std::filesystem::path _dataFolder;
    std::filesystem::path _contentFolder;
    std::unique_ptr<InstanceLock> _lock;
    std::unique_ptr<Gateway::Gateway> _gateway;
    std::shared_ptr<LanternSettings> _lantern;
    std::unique_ptr<Engine::AudioDevice> _audio;
    std::unique_ptr<Engine::Window> _ownWindow;
    std::unique_ptr<Engine::Renderer> _ownRenderer;
    Engine::Window* _window = nullptr;
    Engine::Renderer* _renderer = nullptr;
    std::unique_ptr<Engine::World> _world;
    /// Draws the battle's rooms and figures under the UI; made before the UI so that it draws first.
    std::unique_ptr<Engine::SceneRenderer> _scene;
    std::unique_ptr<Engine::UiSystem> _ui;
    /// What the start had to mend in the data folder, for the player once the first scene is up.
    std::string _notice;
};

}  // namespace Zentor::Tidereach::Game
