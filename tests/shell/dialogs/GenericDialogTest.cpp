/*
 * Tests the generic question dialog, the awaiter that turns a button press into an answer, and the
 * handler for the find-resources question. A tapped button publishes its id on the hub; the
 * awaiter compares it with the id it expects, completes its task with true or false and closes its
 * dialog. Closing the dialog another way must also end the wait. The tests therefore check three
 * things together: the answer, the stack of open screens and the number of hub subscriptions. A
 * last test renders the dialog and checks the button layout by pixel colour.
 */
#include "shell/dialogs/GenericDialog.h"

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "shell/ui/UiServiceFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

using Engine::Color;
using Engine::FieldList;
using Engine::ObjectReference;

/// The generic dialog's layout: a parchment panel with the question and three gold buttons in a row.
class GenericDialogTest : public Testing::UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "Main", Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        Describe(UiId::LevelSelectScreen, UiType::Screen, "Levels", Color(0.2f, 0.2f, 0.35f, 1.0f));
        DescribeGenericDialog();
        // Records the id of each button message in order, whether it came from a tap or was
        // published by a test.
        Hub->Subscribe<ButtonEventMessage>(
            [this](const ButtonEventMessage& message) { Pressed.push_back(message.Id); });
    }

    /// The dialog as the game lays it out: drawn text, a dimmed background and its show and hide.
    void DescribeGenericDialog() {
        DialogLook look;
        look.Background = true;
        look.Transitions = true;
        // The list arrives with the dialog's own node at index 0, so the nodes added here are the
        // question at 1, the row at 2, the buttons at 3, 5 and 7 and their labels at 4, 6 and 8.
        // References and parents are these indices, so each must be taken at the right moment
        // around push_back.
        DescribeDialog(UiId::GenericDialog, "GenericDialog", look, [](std::vector<Engine::TemplateNode>& nodes) {
            auto rect = [](glm::vec2 position, glm::vec2 size) {
                return ComponentFields{{"AnchoredPosition", glm::vec4(position, 0, 0)},
                                       {"SizeDelta", glm::vec4(size, 0, 0)}};
            };
            Engine::TemplateNode question;
            question.Name = "Question";
            question.Components.push_back({"RectTransform", true, rect({0, 100}, {960, 200})});
            question.Components.push_back({"Label",
                                           true,
                                           {{"Font", "Vollkorn"},
                                            {"FontSize", 48},
                                            {"Horizontal", "Center"},
                                            {"Vertical", "Middle"},
                                            {"Color", "#14232e"}}});
            nodes.push_back(question);
            // The answers share a centred row, as in the game's layout: two answers sit as centred as three.
            Engine::TemplateNode row;
            row.Name = "Buttons";
            row.Components.push_back({"RectTransform", true, rect({0, -160}, {1000, 104})});
            row.Components.push_back({"RowLayout", true, {{"Spacing", 40.0}, {"Alignment", "MiddleCenter"}}});
            // Read before the push, when the size of the list is the index the row is about to
            // get.
            int rowIndex = static_cast<int>(nodes.size());
            nodes.push_back(row);
            FieldList buttons;
            FieldList labels;
            for (int index = 0; index < 3; ++index) {
                Engine::TemplateNode button;
                button.Name = "Button " + std::to_string(index + 1);
                button.Parent = rowIndex;
                button.Components.push_back({"RectTransform", true, rect({0, 0}, {300, 104})});
                button.Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
                button.Components.push_back({"Button", true, {}});
                // The handler refers to the Button on its own node: the node is not in the list
                // yet, so the current size is its index.
                button.Components.push_back(
                    {"ButtonEventHandler", true, {{"Button", ObjectReference{{}, static_cast<int>(nodes.size())}}}});
                buttons.emplace_back(ObjectReference{{}, static_cast<int>(nodes.size())});
                nodes.push_back(button);
                Engine::TemplateNode label;
                label.Name = "Button Label " + std::to_string(index + 1);
                // The button has just been pushed and is the last node, hence the size less one.
                label.Parent = static_cast<int>(nodes.size()) - 1;
                label.Components.push_back({"RectTransform", true, rect({0, 0}, {300, 104})});
                label.Components.push_back({"Label",
                                            true,
                                            {{"Font", "Lato-Bold"},
                                             {"FontSize", 36},
                                             {"Horizontal", "Center"},
                                             {"Vertical", "Middle"},
                                             {"Color", "#14232e"}}});
                labels.emplace_back(ObjectReference{{}, static_cast<int>(nodes.size())});
                nodes.push_back(label);
            }
            // These fields go to the dialog component; buttons and labels are matched by position,
            // so both lists must be filled in the same order.
            return ComponentFields{{"_text", ObjectReference{{}, 1}}, {"_buttons", buttons}, {"_buttonLabels", labels}};
        });
    }

    // Twice the length of a transition, so that a show or hide is over before the test looks at
    // the result.
    void Settle() { Driver->RunFor(TransitionSeconds * 2); }

    std::vector<std::string> Pressed;
};

// Pairs of the text shown and the id published. The tests that use them expect "QuitGame", so Yes
// is the answer that gives true.
std::vector<GenericDialogButton> YesNo() {
    return {{"Yes", "QuitGame"}, {"No", "CloseQuitGameConfirmationDialog"}};
}

TEST_F(GenericDialogTest, ItsOwnButtonAnswersTrueAndClosesTheDialog) {
    Service->CreateAndShow(UiId::MainScreen);
    bool expected = false;
    bool unexpected = false;
    FindResourceDialogHandler handler;
    auto shown = handler.ShowAsync([&] { expected = true; }, [&] { unexpected = true; });
    Settle();
    EXPECT_EQ(Driver->ReadLabel("Question"), "Find resources playing campaigns or buying on shop");
    Driver->Tap("Ok");
    // Checked before any further frames run: the answer, the callback and the removal from the
    // stack all happen with the tap, while the dialog's objects may remain until its closing is
    // over.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(expected);
    EXPECT_FALSE(unexpected);
    EXPECT_EQ(Pressed, std::vector<std::string>{"GenericDialog.Button.Find"});
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    Settle();
    EXPECT_EQ(Driver->TryFind("Ok"), nullptr);
}

TEST_F(GenericDialogTest, AForeignButtonAnswersFalseAndClosesOnlyItsOwnDialog) {
    Service->CreateAndShow(UiId::MainScreen);
    // Taken before the awaiter exists, so an equal count at the end proves that it removed its own
    // subscriptions.
    std::size_t before = Hub->SubscriptionCount();
    GenericDialogAwaiter awaiter("Leave the battle?", "QuitGame", YesNo());
    // With this screen on top, closing the dialog by popping the top of the stack would remove
    // "Levels" instead. The dialog has to be taken out from beneath it.
    Service->CreateAndShow(UiId::LevelSelectScreen);  // opened over the question by something else
    Hub->Publish(ButtonEventMessage("ShopTab2"));
    // Asked for only after the button message: the awaiter listens from its construction, and the
    // answer is kept until someone asks.
    auto answer = awaiter.WaitForInputTask();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Get());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "Levels"}));
    EXPECT_EQ(Hub->SubscriptionCount(), before);
}

TEST_F(GenericDialogTest, TheBackKeyEndsTheWaitAndLaterButtonsLeaveTheScreensAlone) {
    Service->CreateAndShow(UiId::MainScreen);
    Service->CreateAndShow(UiId::LevelSelectScreen);
    std::size_t before = Hub->SubscriptionCount();
    GenericDialogAwaiter awaiter("Quit the game?", "QuitGame", YesNo());
    Settle();
    // The back key removes the dialog without a button message, so the awaiter must notice the
    // removal itself; otherwise the wait would not end.
    Driver->PressBack();
    auto answer = awaiter.WaitForInputTask();
    ASSERT_TRUE(answer.IsCompleted()) << "the removed dialog answers";
    EXPECT_FALSE(answer.Get());
    EXPECT_EQ(Hub->SubscriptionCount(), before);
    // An awaiter still listening would take this as its answer and close something, although its
    // dialog is already gone.
    Hub->Publish(ButtonEventMessage("Sort"));
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Main", "Levels"})) << "nothing else is popped";
}

TEST_F(GenericDialogTest, DisposingBeforeAnAnswerCancelsAndClosesTheDialog) {
    Service->CreateAndShow(UiId::MainScreen);
    std::size_t before = Hub->SubscriptionCount();
    // Held by pointer so that the test can destroy it in the middle of the wait.
    auto awaiter = std::make_unique<GenericDialogAwaiter>(
        "Reconnect?", "GenericDialog.Button.Reconnect",
        std::vector<GenericDialogButton>{{"Reconnect", "GenericDialog.Button.Reconnect"}});
    auto answer = awaiter->WaitForInputTask();
    awaiter.reset();
    // Cancelled rather than answered false, so a waiting caller can tell that nobody decided. The
    // task is still valid here, after the awaiter is gone.
    EXPECT_TRUE(answer.IsCanceled());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Main"});
    EXPECT_EQ(Hub->SubscriptionCount(), before);
}

TEST_F(GenericDialogTest, ShowsOneToThreeButtons) {
    Service->CreateAndShow(UiId::MainScreen);
    // The cast to a reference throws std::bad_cast if another kind of screen is shown, which fails
    // the test at this point.
    auto& dialog = dynamic_cast<GenericDialog&>(Service->CreateAndShow(UiId::GenericDialog));
    // None and four are the nearest counts outside the allowed one to three. The valid call after
    // them shows that a refused one leaves the dialog usable.
    EXPECT_THROW(dialog.Initialize("?", {}), Commons::ArgumentException);
    EXPECT_THROW(dialog.Initialize("?", {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}}), Commons::ArgumentException);
    dialog.Initialize("Quit the game?", YesNo());
    Settle();
    EXPECT_NE(Driver->TryFind("Yes"), nullptr);
    EXPECT_NE(Driver->TryFind("No"), nullptr);
    // The layout always has three buttons, so the unused one must be switched off.
    EXPECT_FALSE(GameWorld->FindObject("Button 3", true)->IsActiveSelf());
    Driver->Tap("No");
    EXPECT_EQ(Pressed, std::vector<std::string>{"CloseQuitGameConfirmationDialog"});
}

TEST_F(GenericDialogTest, TheFindResourceTextsFallBackToTheirDefaults) {
    FindResourceDialogHandler handler("", "", "Win more battles");
    EXPECT_EQ(handler.ButtonText(), "Ok");
    // The same text and id that the handler without arguments uses in the first test, while the
    // dialog text given here is kept.
    EXPECT_EQ(handler.ButtonValue(), "GenericDialog.Button.Find");
    EXPECT_EQ(handler.DialogText(), "Win more battles");
}

TEST_F(GenericDialogTest, APictureOfTheQuitQuestion) {
    // Needed before anything is drawn, as this test reads real pixels.
    UseRenderer();
    Service->CreateAndShow(UiId::MainScreen);
    GenericDialogAwaiter awaiter("Do you really want to leave the coast?", "QuitGame", YesNo());
    Settle();
    Ui->Target = std::make_shared<Engine::RenderTexture>(1280, 720);
    auto path = Engine::Testing::PictureFolder() / "shell-generic-dialog.png";
    Driver->SavePicture(path);
    auto picture = Engine::Image::Load(path.string());
    // Two buttons of 300 with 40 between them, centred: at 1280 x 720 each reaches 13 to 213 pixels from the middle.
    // The panel is parchment (#e8dab4), the buttons gold (#d9a53f): blue tells them apart.
    auto blue = [&picture](int x) { return static_cast<int>(picture.At(x, 360 + 107 + 20).b); };
    // The centres of two buttons are 170 from the middle in the layout, about 113 pixels here.
    EXPECT_LT(blue(640 - 113), 100) << "the gold Yes button, left of the middle";
    EXPECT_LT(blue(640 + 113), 100) << "the gold No button, as far right of it";
    // If the hidden third button still took up room, No would sit in the middle and this pixel
    // would be gold.
    EXPECT_GT(blue(640), 150) << "the gap between them is the middle";
    EXPECT_GT(blue(640 + 260), 150) << "nothing right of No: no empty third slot pushes the row aside";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
