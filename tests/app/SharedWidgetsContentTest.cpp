// The shared widgets as the game packs them: the spinner overlay, the generic dialog under the back key, a toast and
// the connection-lost dialog, built from content, played and drawn.
#include <gtest/gtest.h>

#include "shell/PackedUiFixture.h"

#include "app/GameComponents.h"
#include "shell/dialogs/DialogBase.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/overlays/SpinnerOverlay.h"
#include "shell/secondary/SecondaryUi.h"
#include "shell/toasts/TextMessage.h"
#include "shell/ui/UiBaseExtensions.h"

namespace Zentor::Tidereach::Game {
namespace {

// These tests draw at one window size and mostly begin with the spinner, which serves as the
// element at the bottom of the stack.
class SharedWidgetsContentTest : public Testing::PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override { RegisterGameComponents(types); }

    void TearDown() override {
        // The locator outlives the test, so without this the next test could be handed the service
        // of a world that is gone.
        Commons::ServiceLocator<UISystem::UiService>::SetService(nullptr);
        PackedUiFixture::TearDown();
    }

    void Picture(const std::string& name) {
        // The UI is drawn into a texture of its own only for the picture; the target is put back
        // to null so that later frames are not drawn into it.
        Ui->Target = std::make_shared<Engine::RenderTexture>(1280, 720);
        Driver->SavePicture(Engine::Testing::PictureFolder() / name);
        Ui->Target = nullptr;
    }

    // The service keeps its last element, so a dialog can only be seen to close with something
    // beneath it. That is why the stack counts in these tests end at 1 and not 0.
    UiBase& Spinner() { return Service->CreateAndShow(UiId::SpinnerOverlay); }
};

TEST_F(SharedWidgetsContentTest, TheSpinnerTurnsAndADialogOpenedAndClosedAtOnceLeavesNothing) {
    auto& spinner = Spinner();
    ASSERT_NE(dynamic_cast<SpinnerOverlay*>(&spinner), nullptr);
    auto& dialog = dynamic_cast<GenericDialog&>(Service->CreateAndShow(UiId::GenericDialog));
    dialog.Initialize("Gone as soon as it came", {{"Ok", "ok"}});
    // No frame is run between the showing and this call, so the close meets a dialog whose opening
    // has not yet played.
    EXPECT_TRUE(Service->Close(&dialog));
    Driver->RunFor(1.0);
    EXPECT_EQ(Service->Stack().Count(), 1);
    // The dialog is looked for in three places, as it could be gone from one and linger in
    // another: the stack, the lookup by id and the texts of the scene.
    EXPECT_EQ(Service->GetById("GenericDialog"), nullptr);
    EXPECT_EQ(Driver->TryFind("Gone as soon as it came"), nullptr);
    Driver->RunFor(0.4);
    Picture("shared-widgets-spinner.png");
}

TEST_F(SharedWidgetsContentTest, TheBackKeyClosesAnAwaitedQuestionAndAnswersNo) {
    Spinner();
    // The second argument is the answer that counts as yes. Only the Sail button carries it, so
    // "stay" and the back key both give false.
    GenericDialogAwaiter awaiter("Leave the harbour for the open sea?", "GenericDialog.Button.Sail",
                                 {{"Sail", "GenericDialog.Button.Sail"}, {"Stay", "stay"}});
    auto answer = awaiter.WaitForInputTask();
    Driver->RunFor(0.6);
    Picture("shared-widgets-question.png");
    Driver->PressBack();
    // Checked right after the key, before the test plays any more time: the answer does not wait
    // for the dialog to finish hiding, which the next 0.6 s are for.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Get());
    Driver->RunFor(0.6);
    EXPECT_EQ(Driver->TryFind("Sail"), nullptr);
    EXPECT_EQ(Service->Stack().Count(), 1) << "only the question went";
}

TEST_F(SharedWidgetsContentTest, AToastRisesOverAnElementAndGoesBackToItsPool) {
    auto pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
    Commons::ServiceLocator<SceneObjectPoolService>::SetService(pools);
    pools->AddPool<TextMessage>(Engine::Resources::Load<Engine::Template>("UI/TextMessage"));
    auto& spinner = Spinner();
    UiBaseExtensions::ShowNotEnoughResouces(spinner);
    Driver->RunFor(1.0);
    // The reference is kept on purpose. After 1.0 s the toast is found on show, and at 2.2 s the
    // same object is inactive but still alive, as a pooled object should be.
    auto& toast = Driver->Find("Not enough resources!");
    Picture("shared-widgets-toast.png");
    Driver->RunFor(1.2);
    EXPECT_FALSE(toast.IsActiveInHierarchy()) << "back in its pool";
}

TEST_F(SharedWidgetsContentTest, TheConnectionLostDialogOpensFromItsTemplate) {
    // A service local to this test, separate from the fixture's. Its dialog stack has to be given
    // a container before its factory can be used.
    UISystem::UiService registry;
    auto& container = *GameWorld->FindObject("Container");
    registry.Dialogs.Initialize(container);
    // Made from a template path and not from a UiId; creating it does not put it on the stack, so
    // the push follows.
    auto& dialog = registry.Dialogs.Factory()->Create<ConnectionLostDialog>("UI/ConnectionLostDialog");
    registry.Dialogs.Push(dialog);
    Driver->RunFor(0.6);
    EXPECT_EQ(Driver->ReadLabel("Title"), "Connection lost");
    Picture("shared-widgets-connection-lost.png");
    Driver->Tap("Retry");
    // The test pops the dialog itself and then steps one frame, after which its button must be
    // gone.
    registry.Dialogs.Pop();
    Driver->Step();
    EXPECT_EQ(Driver->TryFind("Retry"), nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
