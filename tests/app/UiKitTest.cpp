// The shared UI kit as the game packs it: the UI service's canvas and the generic dialog built from content, shown,
// answered and drawn at the window shapes the game supports.
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/driver/PlayDriver.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiModule.h"

namespace Zentor::Tidereach::Game {
namespace {

class UiKitTest : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Every fixture of this program shares the one registry: the first to run fills it.
        if (!Engine::ComponentTypes::Shared().Find("UiService")) {
            RegisterGameComponents(Engine::ComponentTypes::Shared());
        }
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        Engine::InstallAnimationAssets(*Engine::Resources::Mounted());
        Commons::ServiceLocator<MessengerService>::SetService(std::make_shared<MessengerService>());
        GameWorld = std::make_unique<Engine::World>();
        Ui = std::make_unique<Engine::UiSystem>(*GameWorld, &Engine::Testing::SharedGraphics().Drawing);
        Ui->ScreenSize = {1280, 720};
        Driver = std::make_unique<Engine::PlayDriver>(*GameWorld, *Ui, &Engine::Testing::SharedGraphics().Drawing);
        Service = &UiServiceFactory().Create(*GameWorld);
        Commons::ServiceLocator<UiService>::SetService(
            std::static_pointer_cast<UiService>(Service->shared_from_this()));
    }

    void TearDown() override {
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Commons::FrameScheduler::Main().Clear();
        Engine::Resources::Unmount();
    }

    void Picture(glm::ivec2 size, const std::string& name) {
        Ui->ScreenSize = size;
        Ui->Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        Driver->Step();
        Driver->SavePicture(Engine::Testing::PictureFolder() / name);
        Ui->Target = nullptr;
        Ui->ScreenSize = {1280, 720};
    }

    std::unique_ptr<Engine::World> GameWorld;
    std::unique_ptr<Engine::UiSystem> Ui;
    std::unique_ptr<Engine::PlayDriver> Driver;
    UiService* Service = nullptr;
};

TEST_F(UiKitTest, TheGenericDialogAsksAndIsAnsweredByItsButtons) {
    GenericDialogAwaiter awaiter("The tide has turned. Sail back to the harbour?", "yes",
                                 {{"Sail", "yes"}, {"Stay", "no"}});
    auto answer = awaiter.WaitForInputTask();
    Driver->RunFor(0.5);
    EXPECT_EQ(Driver->ReadLabel("Body"), "The tide has turned. Sail back to the harbour?");
    EXPECT_EQ(Driver->TryFind("Third"), nullptr) << "an unused answer's button is hidden";
    Picture({1280, 720}, "ui-kit-dialog-1280x720.png");
    Picture({2560, 1080}, "ui-kit-dialog-2560x1080.png");

    Driver->Tap("Sail");
    Driver->RunFor(0.5);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Get());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
