// The shared UI kit as the game packs it: the UI service's canvas and the generic dialog built from content, shown,
// answered and drawn at the window shapes the game supports.
#include <gtest/gtest.h>

#include "shell/PackedUiFixture.h"

#include "app/GameComponents.h"
#include "shell/dialogs/GenericDialog.h"

namespace Zentor::Tidereach::Game {
namespace {

class UiKitTest : public Testing::PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override { RegisterGameComponents(types); }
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
