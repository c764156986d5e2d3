/*
 * Checks two small widgets that are created by type name through the component registry. The
 * fixture builds a panel with two buttons, puts the dialog on that same panel and wires the
 * buttons in by field name, so the tests can tap by object name and watch whether the panel stays
 * active. The combat log test needs neither canvas nor driver: a bare world, one object and its
 * label are enough.
 */
#include "presentation/widgets/PauseDialog.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "presentation/widgets/PresentationComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

class PauseDialogTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterPresentationComponents(Types);
        auto& canvas = MakeCanvas();
        auto& panel = Box(canvas.GetGameObject(), "Pause", glm::vec2(0.5f), {0, 0}, {900, 500});
        panel.GetGameObject().AddComponent<Engine::UiImage>();
        auto& confirm = MakeButton(panel.GetGameObject(), "Leave", {-200, -120});
        auto& cancel = MakeButton(panel.GetGameObject(), "Stay", {200, -120});
        const auto& type = Types.Get("PauseDialog");
        Dialog = static_cast<PauseDialog*>(&type.Create(panel.GetGameObject()));
        // Both references are set before the first frame runs, so whatever the dialog does in that
        // frame already finds its buttons.
        type.SetField(*Dialog, "_confirmButton", Engine::ObjectReference{confirm.GetGameObject()});
        type.SetField(*Dialog, "_cancelButton", Engine::ObjectReference{cancel.GetGameObject()});
        GameWorld->RunFrame(1.0 / 30.0, false);
    }

    Engine::ComponentTypes Types;
    PauseDialog* Dialog = nullptr;
};

TEST_F(PauseDialogTest, ConfirmCallsBackAndStaysOpenCancelCloses) {
    int confirmed = 0;
    Dialog->OnConfirmCallback = [&confirmed] { ++confirmed; };
    Driver->Tap("Leave");
    EXPECT_EQ(confirmed, 1);
    // The tap on Stay below depends on this, because that button is a child of the panel carrying
    // the dialog.
    EXPECT_TRUE(Dialog->GetGameObject().IsActiveSelf());
    Driver->Tap("Stay");
    EXPECT_FALSE(Dialog->GetGameObject().IsActiveSelf());
    Dialog->Show();
    EXPECT_TRUE(Dialog->GetGameObject().IsActiveSelf());
}

TEST_F(PauseDialogTest, ConfirmWithoutACallbackDoesNothing) {
    Driver->Tap("Leave");
    EXPECT_TRUE(Dialog->GetGameObject().IsActiveSelf());
}

TEST(CombatLogTest, WritesItsLine) {
    Engine::ComponentTypes types;
    RegisterPresentationComponents(types);
    Engine::World world;
    auto& line = world.CreateObject("Line");
    auto& label = line.AddComponent<Engine::Label>();
    auto& log = static_cast<CombatLog&>(types.Get("CombatLog").Create(line));
    // The log and the label sit on the same object, so the reference points back at the log's own
    // object.
    types.Get("CombatLog").SetField(log, "m_log", Engine::ObjectReference{line});
    log.SetLog("Brine Warden strikes for 120");
    EXPECT_EQ(label.Text, "Brine Warden strikes for 120");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
