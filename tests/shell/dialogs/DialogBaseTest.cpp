/*
 * Tests how a dialog shows and hides, using the connection-lost dialog, and how the spinner
 * overlay turns. Objects are built from templates made in code and placed under the UI service's
 * object. A dialog with a closing timeline stays active while it plays and only stops taking
 * input; without one it is switched off at once. The driver advances the frames and finds objects
 * by name.
 */
#include "shell/dialogs/DialogBase.h"

#include <gtest/gtest.h>

#include "shell/ui/UiServiceFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

using Engine::ObjectReference;

/// The connection-lost dialog of the secondary UI: a panel with a retry button, opening and closing by timelines.
class DialogBaseTest : public Testing::UiServiceFixture {
protected:
    // Builds the dialog as node 0 and its button as node 1, then instantiates it. An
    // ObjectReference names a node by its index in the list, so the 1 in _retryButton is "Retry";
    // changing the order of the nodes means changing that number.
    ConnectionLostDialog& Make(bool withCloseTimeline) {
        std::vector<Engine::TemplateNode> nodes(2);
        nodes[0].Name = "ConnectionLost";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(900, 500, 0, 0)}}});
        nodes[0].Components.push_back({"UiImage", true, {{"Color", "#e8dab4"}}});
        nodes[0].Components.push_back({"PlayableDirector", true, {{"PlayOnAwake", false}}});
        std::vector<std::pair<std::string, Engine::FieldValue>> fields{{"_openTimeline", "Test.Show"},
                                                                       {"_retryButton", ObjectReference{{}, 1}}};
        // Left out entirely rather than set to nothing, which gives the dialog that has no way to
        // animate its closing.
        if (withCloseTimeline) {
            fields.emplace_back("_closeTimeline", "Test.Hide");
        }
        nodes[0].Components.push_back({"ConnectionLostDialog", true, fields});
        nodes[1].Name = "Retry";
        nodes[1].Parent = 0;
        nodes[1].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(300, 104, 0, 0)}}});
        nodes[1].Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
        nodes[1].Components.push_back({"Button", true, {}});
        Source = std::make_shared<const Engine::Template>("ConnectionLost", nodes, Types);
        auto& object = Source->Instantiate(*GameWorld, &Service->GetGameObject());
        return *object.GetComponent<ConnectionLostDialog>();
    }

    // Kept in the fixture so that the template outlives Make and stays for the whole test.
    std::shared_ptr<const Engine::Template> Source;
};

TEST_F(DialogBaseTest, ShowsWithItsOpenTimelineAndIsNamedAfterItsObject) {
    auto& dialog = Make(true);
    // Switched off first, so the check below proves that Show switches it on.
    dialog.GetGameObject().SetActive(false);
    dialog.Show(nullptr);
    EXPECT_TRUE(dialog.GetGameObject().IsActiveSelf());
    auto* director = dialog.GetComponent<Engine::PlayableDirector>();
    ASSERT_NE(director->Timeline(), nullptr);
    EXPECT_EQ(director->Timeline()->Name(), "Test.Show");
    EXPECT_EQ(dialog.Id(), "ConnectionLost");
    Driver->Tap("Retry");  // only logged
}

TEST_F(DialogBaseTest, ClosingWithATimelineStaysOnScreenButTakesNoInput) {
    auto& dialog = Make(true);
    dialog.Show(nullptr);
    // Lets the opening run before the button's position is read, as that position is used for all
    // the checks below.
    Driver->RunFor(TransitionSeconds);
    glm::vec2 retry = Driver->ScreenPosition(Driver->Find("Retry"));
    // Shows that the point does hit the dialog while open; without this, the miss after Hide could
    // come from a wrong position.
    ASSERT_TRUE(Ui->IsPointerOverUi(retry));
    dialog.Hide();
    EXPECT_TRUE(dialog.GetGameObject().IsActiveSelf());
    EXPECT_EQ(dialog.GetComponent<Engine::PlayableDirector>()->Timeline()->Name(), "Test.Hide");
    EXPECT_FALSE(Ui->IsPointerOverUi(retry)) << "the pointer goes through a closing dialog";
    // Shown again with no frame run since Hide, so opening must undo the closing state straight
    // away.
    dialog.Show(nullptr);
    EXPECT_TRUE(Ui->IsPointerOverUi(retry));
}

TEST_F(DialogBaseTest, ClosingWithoutATimelineSwitchesItOff) {
    auto& dialog = Make(false);
    dialog.Show(nullptr);
    dialog.Hide();
    EXPECT_FALSE(dialog.GetGameObject().IsActiveSelf());
}

// A full turn takes 2 seconds, so half a second is a quarter turn, and clockwise makes it -90
// degrees. After 2 more seconds the total is 450 degrees, which reads as -90 again. The tolerance
// of 3 degrees equals 1/60 of a second of turning.
TEST_F(DialogBaseTest, TheSpinnerTurnsClockwiseOnceInItsSetTime) {
    std::vector<Engine::TemplateNode> nodes(2);
    nodes[0].Name = "Spinner";
    nodes[0].Components.push_back({"RectTransform", true, {}});
    nodes[0].Components.push_back(
        {"SpinnerOverlay", true, {{"_icon", ObjectReference{{}, 1}}, {"_spinnerFullCircleDuration", 2.0}}});
    nodes[1].Name = "Icon";
    nodes[1].Parent = 0;
    nodes[1].Components.push_back({"RectTransform", true, {}});
    Engine::Template spinner("Spinner", nodes, Types);
    auto& object = spinner.Instantiate(*GameWorld, &Service->GetGameObject());
    auto& icon = *object.FindChild("Icon");
    // Measures the angle from where the icon's local x axis now points. atan2 gives -180 to 180
    // degrees, so whole turns do not show in the result.
    auto turnedBy = [&] {
        glm::vec3 right = icon.GetTransform().LocalRotation * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(right.y, right.x));
    };
    Driver->RunFor(0.5);
    EXPECT_NEAR(turnedBy(), -90.0f, 3.0f);
    Driver->RunFor(2.0);
    EXPECT_NEAR(turnedBy(), -90.0f, 3.0f) << "it keeps turning, a full turn each loop";
    // The object is destroyed and two more frames run while the local template it came from still
    // exists.
    GameWorld->Destroy(object);
    Driver->Step(2);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
