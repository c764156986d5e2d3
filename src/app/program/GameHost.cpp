#include "app/program/GameHost.h"

#include <algorithm>

#include "app/GameComponents.h"
#include "app/program/DataFolderNotice.h"
#include "app/program/InstanceLock.h"
#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/CloudPagePresenter.h"
#include "app/startup/GameModules.h"
#include "backend/authentication/AppEnvFactory.h"
#include "devtools/workshop/WorkshopUiDebugScene.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/drawing/SceneRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/DirectoryAdapter.h"
#include "foundation/io/WholeFile.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "screens/settings/SettingsDialog.h"
#include "services/tutorial/FtueService.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/logging/Log.h"
#include "shell/scenes/Startup.h"
#include "standins/gateway/server/Gateway.h"

#include <boost/json.hpp>

#include <mutex>

namespace Zentor::Tidereach::Game {

namespace GameHostFile {

/// The scenes the game loads by name; each is a scene asset among the built-in resources at "Scenes/<name>".
constexpr const char* KnownScenes[] = {"Main", "Combat", "FtueCombat", "Ftue"};
/// Opened on their own, without the game's start-up: the workshop starts the modules it needs itself, and the
/// preview room needs none.
constexpr std::string_view StandaloneScenes[] = {"Workshop", "PreviewRoom"};

void RegisterSceneBuilder(Engine::World& world, const std::string& name) {
    auto& scenes = world.Scenes();
    if (scenes.HasBuilder(name)) {
        return;
    }
    scenes.RegisterBuilder(name, [name](Engine::Scene& scene) {
        auto asset = Engine::Resources::Load<Engine::SceneAsset>("Scenes/" + name);
        if (!asset) {
            throw Commons::ItemNotFoundException("There is no scene '" + name +
                                                 "' among the game's built-in resources (Scenes/" + name + ").");
        }
        asset->Build(scene);
    });
}

void OpenWithSystem(const std::string& address) {
    Engine::OpenAddress(address);
}

}  // namespace GameHostFile

void GameHost::RegisterComponents() {
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterGameComponents(Engine::ComponentTypes::Shared()); });
}

std::filesystem::path GameHost::DefaultContentFolder() {
    return Commons::PackedContentFolder();
}

GameHost::GameHost(GameHostSettings settings) : _settings(std::move(settings)) {
    const auto& options = _settings.Options;
    if (!_settings.OpenAddress) {
        _settings.OpenAddress = GameHostFile::OpenWithSystem;
    }
    _dataFolder = options.DataDirectory.empty() ? Engine::DataFolder() : std::filesystem::path(options.DataDirectory);
    if (options.Mock) {
        // The offline back-end keeps its player apart from the real one: its own progress, caches and session.
        _dataFolder /= "mock";
    }
    _lock = std::make_unique<InstanceLock>(_dataFolder);
    if (options.Level) {
        Log::Instance().SetLogLevel(*options.Level);
    }
    RemoveStaleTemporaries();
    _contentFolder = _settings.ContentFolder.empty() ? DefaultContentFolder() : _settings.ContentFolder;
    // The component, clip and track types first: the built-in timelines are read as they are mounted.
    RegisterComponents();
    MountContent();
    if (options.Mock) {
        // The tutorial's script is written for the real design data, which the offline back-end does not serve.
        FtueProgressStore(_dataFolder).SkipAllUnlessStarted(FtueService::GetStepsFromFile().get());
    }
    ResolveSettings();
    ReadDeviceIdentity();
    PrepareCloudHome();
    OpenWindow();
    _world = std::make_unique<Engine::World>();
    auto background = Engine::ParseHexColor("#0b1c2c");
    if (_renderer != nullptr) {
        // The scene's cameras draw first and the UI over them; with no camera the scene clears the picture.
        _scene = std::make_unique<Engine::SceneRenderer>(*_world, *_renderer);
        _scene->ClearColor = background;
    }
    _ui = std::make_unique<Engine::UiSystem>(*_world, _renderer);
    _ui->ScreenSize = _window != nullptr ? _window->DrawableSize() : glm::ivec2(options.Width, options.Height);
    if (!_scene) {
        _ui->ClearColor = background;
    }
    RegisterScenes();
    OpenAudio();
}

GameHost::~GameHost() {
    // The services first: some are components, and their world must still be there when they let go of them.
    Commons::ClearAllServices();
    _ui.reset();
    _scene.reset();
    _world.reset();
    Commons::FrameScheduler::Main().Clear();
    Startup::SetStarted(false);
    SettingsDialog::OpenAddress = nullptr;
    // The sound engine of the world's audio object played through the device; both are gone now.
    AudioWrapper::Device = nullptr;
    _audio.reset();
    _gateway.reset();
    Engine::Resources::Unmount();
    Engine::AnimationLibrary::Shared().Clear();
    _ownRenderer.reset();
    _ownWindow.reset();
}

void GameHost::MountContent() {
    auto bundle = _contentFolder / "resources" / "resources.bundle";
    if (!std::filesystem::exists(bundle)) {
        throw Commons::ItemNotFoundException("The game's content is missing: there is no " + bundle.string() +
                                             ". Build the game first (scripts/play builds and starts it).");
    }
    Engine::Resources::Mount(bundle);
    // The screens' transitions and every other built-in clip or timeline, found by name from then on.
    Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
}

void GameHost::ResolveSettings() {
    const auto& options = _settings.Options;
    _lantern = LanternSettingsLoader::Load();
    if (!_lantern) {
        throw Commons::ItemNotFoundException("The built-in resources have no remote-service settings (" +
                                             std::string(LanternSettings::ResourcePath) + ").");
    }
    if (options.Mock) {
        _lantern->ShouldMockServices = true;
    }
    if (!options.GatewayAddress.empty()) {
        _lantern->ServerAddress = options.GatewayAddress;
    } else if (_lantern->ServerAddress.empty()) {
        HostGateway();
    }
}

void GameHost::HostGateway() {
    Gateway::GatewayOptions options;
    options.DataDirectory = (_dataFolder / "gateway").string();
    options.BlueprintDirectory = (_contentFolder / "blueprints").string();
    options.DebugRoutes = false;
    _gateway = std::make_unique<Gateway::Gateway>(options);
    const auto& recovery = _gateway->Recovery();
    if (!recovery.Details.empty()) {
        Log::Instance().Warning(recovery.Details);
    }
    _notice = recovery.Message;
    int port = _gateway->Listen(0);
    _lantern->ServerAddress = "http://127.0.0.1:" + std::to_string(port) + "/";
}

void GameHost::RemoveStaleTemporaries() {
    // A write cut off by a kill leaves its temporary beside the file it was replacing. The folder is locked now, so
    // no other game is writing here and every such temporary is stale.
    auto removed = Commons::RemoveStaleTemporaries(_dataFolder, InstanceLock::FileName);
    if (removed > 0) {
        Log::Instance().Info("Removed " + std::to_string(removed) + " unfinished temporary file(s) from " +
                             _dataFolder.string() + ".");
    }
}

void GameHost::ReadDeviceIdentity() {
    if (_lantern->ShouldMockServices) {
        // The offline back-end has no account, and no use for the identifier.
        return;
    }
    // Read here rather than at sign-in, so that the player hears of a new account with the start's other notices.
    auto earlier = [this] {
        // Both copies of the identifier are gone: the hosted gateway's accounts, and the tutorial's progress, tell
        // whether this folder was played in. With one account the identifier it was made for is the lost one.
        Engine::EarlierDeviceId known;
        if (_gateway) {
            auto identifiers = _gateway->StoredDeviceIds();
            known.PlayedBefore = !identifiers.empty();
            if (identifiers.size() == 1) {
                known.Id = identifiers.front();
            }
        }
        known.PlayedBefore = known.PlayedBefore || FtueProgressStore(_dataFolder).Exists();
        return known;
    };
    auto identity = AppEnvFactory::ReadDeviceIdentity(_dataFolder, earlier);
    if (!identity.Remade) {
        return;
    }
    std::string message = identity.Missing ? "The identifier of this device was missing, so it was given a new one, "
                                             "and with it a new account and a new game."
                                           : "The identifier of this device could not be read, so it was given a new "
                                             "one, and with it a new account and a new game.";
    if (!identity.KeptAside.empty()) {
        message +=
            identity.KeptAside.size() == 1 ? " The damaged file was kept as " : " The damaged files were kept as ";
        for (std::size_t index = 0; index < identity.KeptAside.size(); ++index) {
            message += (index > 0 ? " and " : "") + identity.KeptAside[index].filename().string();
        }
        message += ".";
    }
    _notice += (_notice.empty() ? "" : "\n\n") + message;
}

void GameHost::PrepareCloudHome() {
    // The local cloud library keeps the player's session under the data folder and serves the packed content.
    auto home = _dataFolder / "nimbus";
    std::filesystem::create_directories(home);
    auto settingsFile = home / "settings.json";
    boost::json::object settings{{"DataFolder", "data"}, {"ContentFolder", _contentFolder.string()}};
    if (std::filesystem::exists(settingsFile)) {
        // Kept as it is while it reads and names this game's content; a damaged file, or a build that has moved or
        // been installed, would send the library to look for the content elsewhere. Its other settings stay.
        std::string stored = Commons::TryReadFileBytes(settingsFile).value_or(std::string());
        boost::system::error_code error;
        auto value = boost::json::parse(stored, error);
        if (!error && value.is_object()) {
            const auto* content = value.as_object().if_contains("ContentFolder");
            if (content != nullptr && content->is_string() && content->as_string() == _contentFolder.string()) {
                return;
            }
            value.as_object()["ContentFolder"] = _contentFolder.string();
            if (!value.as_object().contains("DataFolder")) {
                value.as_object()["DataFolder"] = "data";
            }
            settings = value.as_object();
        } else {
            Log::Instance().Warning("The cloud library's settings " + settingsFile.string() +
                                    " could not be read and are written anew.");
        }
    }
    Commons::WriteFileReplacing(settingsFile, boost::json::serialize(settings));
}

void GameHost::OpenWindow() {
    if (_settings.Window != nullptr) {
        _window = _settings.Window;
        _renderer = _settings.Renderer;
        return;
    }
    Engine::WindowSettings window;
    window.Title = "Tidereach";
    window.Width = _settings.Options.Width;
    window.Height = _settings.Options.Height;
    _ownWindow = std::make_unique<Engine::Window>(window);
    _ownRenderer = std::make_unique<Engine::Renderer>();
    _window = _ownWindow.get();
    _renderer = _ownRenderer.get();
}

void GameHost::OpenAudio() {
    // Every sound of the game is synthesised at this rate when the content is packed: a device at the same rate
    // loads the sound banks without resampling them, which would otherwise be most of a warm start's work.
    constexpr int soundRate = 22050;
    _audio = std::make_unique<Engine::AudioDevice>(soundRate);
    if (_audio->Silent()) {
        Log::Instance().Warning("The game plays without sound: " + _audio->SilenceReason() + ".");
    }
    AudioWrapper::Device = _audio.get();
}

void GameHost::RegisterScenes() {
    for (const char* scene : GameHostFile::KnownScenes) {
        GameHostFile::RegisterSceneBuilder(*_world, scene);
    }
    if (!_settings.Options.Scene.empty()) {
        GameHostFile::RegisterSceneBuilder(*_world, _settings.Options.Scene);
    }
}

void GameHost::Start() {
    CloudPagePresenter::Create(*_world, _settings.OpenAddress);
    if (!_notice.empty()) {
        DataFolderNotice::Create(*_world, _notice);
    }
    // The settings' links (community, privacy, support) go where the host sends addresses too.
    SettingsDialog::OpenAddress = _settings.OpenAddress;
    GameModuleSettings modules;
    modules.World = _world.get();
    modules.Window = _window;
    modules.Lantern = _lantern;
    modules.DataFolder = _dataFolder;
    modules.CloudHome = _dataFolder / "nimbus";
    modules.SoundFolder = _contentFolder / "resources";
    modules.OpenAddress = _settings.OpenAddress;
    WorkshopUiDebugScene::SetModuleFactory([modules] { return CreateWorkshopModules(modules); });
    if (std::ranges::find(GameHostFile::StandaloneScenes, _settings.Options.Scene) !=
        std::end(GameHostFile::StandaloneScenes)) {
        _world->Scenes().Load(_settings.Options.Scene);
        return;
    }
    _world->CreateObject("Bootstrapper")
        .AddComponent<BootstrapperInitializer>([modules] { return CreateModules(modules); }, _settings.Options.Scene);
}

BootstrapperInitializer* GameHost::Initializer() const {
    return _world->FindObjectOfType<BootstrapperInitializer>(true);
}

void GameHost::Run() {
    if (_window == nullptr) {
        throw Commons::InvalidOperationException("The game runs its own frames only in a window.");
    }
    Engine::InputCollector collector;
    _world->SetInputSource([this, &collector](Engine::InputFrame& frame) {
        collector.Collect(frame, _window->Size(), _window->DrawableSize());
        if (frame.QuitRequested) {
            _world->Quit();
        }
        _ui->ScreenSize = _window->DrawableSize();
        if (_renderer != nullptr) {
            _renderer->SetWindowSize(_window->DrawableSize());
        }
    });
    Engine::FrameLoop loop(*_world);
    while (!_world->IsQuitRequested()) {
        loop.TargetFrameRate = _window->TargetFrameRate();
        loop.RunOneFrame();
        _window->SwapBuffers();
    }
}

}  // namespace Zentor::Tidereach::Game
