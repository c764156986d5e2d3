#include "play/PlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/BootstrapperOverlay.h"
#include "app/startup/CloudPagePresenter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/tasks/Scheduler.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/scenes/Startup.h"
#include "shell/ui/UiService.h"

#include <boost/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Zentor::Tidereach::Game::Testing {

namespace PlayFixtureFile {

/// One hidden window and renderer for every play-through of the process: the GL driver keeps what it loaded, and a
/// context made again and again only adds to that.
struct SharedScreen {
    SharedScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::WindowSettings settings;
        settings.Title = "play-through";
        settings.Width = 1280;
        settings.Height = 720;
        settings.Resizable = false;
        settings.VerticalSync = false;
        settings.Hidden = true;
        Screen = std::make_unique<Engine::Window>(settings);
        Drawing = std::make_unique<Engine::Renderer>();
    }
    std::unique_ptr<Engine::Window> Screen;
    std::unique_ptr<Engine::Renderer> Drawing;
};

SharedScreen& Screen() {
    static auto* screen = new SharedScreen();
    return *screen;
}

std::filesystem::path PictureFolder() {
    auto folder = std::filesystem::current_path() / "test-output" / "play";
    std::filesystem::create_directories(folder);
    return folder;
}

/// Whether the build's content has what the game starts with: the UI service and the remote-service settings.
bool ContentIsPlayable() {
    auto resources = GameHost::DefaultContentFolder() / "resources" / "resources.bundle";
    if (!std::filesystem::exists(resources)) {
        return false;
    }
    GameHost::RegisterComponents();
    Engine::Resources::Mount(resources);
    // Looked up, not loaded: a template is read with the game's component types, which the game registers itself.
    bool playable = Engine::Resources::Mounted()->Find(UiService::TemplatePath) != nullptr &&
                    LanternSettingsLoader::Load() != nullptr;
    Engine::Resources::Unmount();
    return playable;
}

/// The game's cloud settings, which it has just written, with the download held to bytes a pump: the game pumps the
/// cloud library once a frame.
void LimitDownload(const std::filesystem::path& dataFolder, std::int64_t bytes) {
    const auto file = dataFolder / "nimbus" / "settings.json";
    std::ifstream input(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    auto settings = boost::json::parse(text).as_object();
    settings["DownloadBytesPerUpdate"] = bytes;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << boost::json::serialize(settings);
}

}  // namespace PlayFixtureFile

void PlayFixture::SetUp() {
    if (!PlayFixtureFile::ContentIsPlayable()) {
        GTEST_SKIP() << "The built content has no UI service or remote-service settings yet.";
    }
    PlayFixtureFile::Screen();
    _dataFolder =
        std::filesystem::temp_directory_path() / ("tidereach-play-" + Commons::GuidAdapter::NewGuid().ToString());
    Log::SetObserver([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            std::scoped_lock lock(_logMutex);
            _loggedWarnings.emplace_back(line);
        }
        if (level != LogLevel::Error) {
            return;
        }
        std::string text(line);
        bool expected = false;
        {
            std::scoped_lock lock(_logMutex);
            _loggedErrors.push_back(text);
            for (const auto& part : _expectedErrors) {
                expected = expected || text.find(part) != std::string::npos;
            }
        }
        if (!expected) {
            // Lines may come from workers; the driver takes them on the main thread, in the next frame.
            Commons::FrameScheduler::Main().Post([this, text] {
                if (_driver) {
                    _driver->Fail(text);
                }
            });
        }
    });
}

void PlayFixture::TearDown() {
    Stop();
    Log::SetObserver({});
    Log::Instance().SetLogLevel(LogLevel::Error);
    if (_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

void PlayFixture::UseDataFolder(std::filesystem::path folder) {
    Stop();
    if (_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
    _dataFolder = std::move(folder);
    _ownsDataFolder = false;
}

void PlayFixture::Start(PlayOptions options) {
    Stop();
    auto& screen = PlayFixtureFile::Screen();
    GameHostSettings settings;
    settings.Options.DataDirectory = _dataFolder.string();
    settings.Options.Mock = options.Mock;
    settings.Options.GatewayAddress = options.Gateway;
    settings.Options.Scene = options.Scene;
    settings.Window = screen.Screen.get();
    settings.Renderer = screen.Drawing.get();
    settings.OpenAddress = [this](const std::string& address) { OpenedAddresses.push_back(address); };
    _game = std::make_unique<GameHost>(std::move(settings));
    if (options.DownloadBytesPerFrame > 0) {
        PlayFixtureFile::LimitDownload(_game->DataFolder(), options.DownloadBytesPerFrame);
    }
    if (!options.FreshTutorial) {
        // The content is mounted now: every step of its script counts as done.
        FtueProgressStore(_game->DataFolder()).CompleteAllUnlessStarted(FtueService::GetStepsFromFile().get());
    }
    _driver = std::make_unique<Engine::PlayDriver>(_game->World(), _game->Ui(), _game->Renderer());
    // As in the program: an error that leaves a routine or callback is written to the log, where an expected one
    // can be let through.
    RouteReportedErrorsToLog();
    if (!Engine::Resources::Load<Engine::SceneAsset>("Scenes/Main")) {
        // Until the hub's scene is part of the content, the first scene is an empty one of that name.
        _game->World().Scenes().RegisterBuilder("Main", [](Engine::Scene& /*scene*/) {});
    }
    _game->Start();
}

void PlayFixture::Restart(PlayOptions options) {
    Start(std::move(options));
}

void PlayFixture::Stop() {
    _driver.reset();
    _game.reset();
    Commons::FrameScheduler::Main().Clear();
}

void PlayFixture::ExpectLoggedError(std::string text) {
    std::scoped_lock lock(_logMutex);
    _expectedErrors.push_back(std::move(text));
}

std::vector<std::string> PlayFixture::LoggedErrors() const {
    std::scoped_lock lock(_logMutex);
    return _loggedErrors;
}

std::vector<std::string> PlayFixture::LoggedWarnings() const {
    std::scoped_lock lock(_logMutex);
    return _loggedWarnings;
}

void PlayFixture::RunUntilStarted(double seconds) {
    Driver().RunUntil([] { return Startup::IsStarted(); }, seconds, "the start-up's modules to start");
}

void PlayFixture::AcceptTermsIfAsked() {
    if (Driver().TryFind(CloudPagePresenter::AcceptText) != nullptr) {
        Driver().Tap(CloudPagePresenter::AcceptText);
    }
}

void PlayFixture::RunUntilFirstScene(double seconds) {
    Driver().RunUntil(
        [this] {
            auto* initializer = _game->Initializer();
            return initializer == nullptr || initializer->IsFirstSceneRequested();
        },
        seconds, "the start-up to load the first scene");
}

void PlayFixture::RunThroughTheTermsToTheFirstScene() {
    Driver().RunUntil(
        [this] {
            auto* initializer = _game->Initializer();
            return Driver().TryFind(CloudPagePresenter::AcceptText) != nullptr || initializer == nullptr ||
                   initializer->IsFirstSceneRequested();
        },
        600.0, "the terms or the first scene");
    AcceptTermsIfAsked();
    RunUntilFirstScene();
}

bool PlayFixture::IsLoadingOverlayShown() const {
    auto* overlay = _game->World().FindObjectOfType<BootstrapperOverlay>(true);
    auto* screen = overlay != nullptr ? overlay->InitialLoadingScreen() : nullptr;
    return screen != nullptr && screen->GetGameObject().IsActiveInHierarchy();
}

void PlayFixture::SavePicture(const std::string& name) {
    Driver().SavePicture(PlayFixtureFile::PictureFolder() / (name + ".png"));
}

}  // namespace Zentor::Tidereach::Game::Testing
