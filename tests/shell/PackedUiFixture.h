// UI as the game packs it: the built-in resources of this build mounted, the components its layouts name registered,
// the UI service made from its template, a driver that taps through real hit-testing, and pictures at the window
// shapes the game supports. A test program names what it registers by overriding RegisterComponents.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/driver/PlayDriver.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiModule.h"

namespace Zentor::Tidereach::Game::Testing {

class PackedUiFixture : public Engine::Testing::GraphicsTest {
protected:
    /// Fills the shared registry with every component the layouts under test name. Runs before every test: the
    /// fixtures of a program share the one registry, and another fixture may have left it with less.
    virtual void RegisterComponents(Engine::ComponentTypes& types) = 0;

    void SetUp() override {
        GraphicsTest::SetUp();
        auto& types = Engine::ComponentTypes::Shared();
        types.Clear();
        RegisterComponents(types);
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        GameWorld = std::make_unique<Engine::World>();
        Ui = std::make_unique<Engine::UiSystem>(*GameWorld, &Engine::Testing::SharedGraphics().Drawing);
        Ui->ScreenSize = {1280, 720};
        Driver = std::make_unique<Engine::PlayDriver>(*GameWorld, *Ui, &Engine::Testing::SharedGraphics().Drawing);
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
        Service = &UiServiceFactory().Create(*GameWorld);
        Commons::ServiceLocator<UiService>::SetService(
            std::static_pointer_cast<UiService>(Service->shared_from_this()));
    }

    void TearDown() override {
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Hub.reset();
        Commons::FrameScheduler::Main().Clear();
        Engine::Resources::Unmount();
    }

    /// The object of the UI service's canvas, under which a test may put what it draws and taps.
    Engine::GameObject& UiCanvas() const {
        auto* canvas = Service->GetGameObject().FindChild("Canvas");
        if (canvas == nullptr) {
            throw Commons::ItemNotFoundException("The UI service's template has no Canvas.");
        }
        return *canvas;
    }

    /// A packed template by its built-in path; ItemNotFoundException when the build holds none.
    static std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path) {
        auto made = Engine::Resources::Load<Engine::Template>(path);
        if (!made) {
            throw Commons::ItemNotFoundException("The built-in resources hold no " + path + ".");
        }
        return made;
    }

    /// Draws the window at size into test-output/name.
    void Picture(glm::ivec2 size, const std::string& name) {
        Ui->ScreenSize = size;
        Ui->Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        Driver->Step();
        Driver->SavePicture(Engine::Testing::PictureFolder() / name);
        Ui->Target = nullptr;
        Ui->ScreenSize = {1280, 720};
    }

    /// A picture at the default window and one at the widest shape.
    void Pictures(const std::string& name) {
        Picture({1280, 720}, name + "-1280x720.png");
        Picture({2560, 1080}, name + "-2560x1080.png");
    }

    std::shared_ptr<MessengerService> Hub;
    std::shared_ptr<SceneObjectPoolService> Pools;
    std::unique_ptr<Engine::World> GameWorld;
    std::unique_ptr<Engine::UiSystem> Ui;
    std::unique_ptr<Engine::PlayDriver> Driver;
    UiService* Service = nullptr;
};

}  // namespace Zentor::Tidereach::Game::Testing
