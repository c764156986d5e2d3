/*
 * Drives the UI through simulated pointer input and checks both the events that handlers hear and
 * the state left in buttons and scroll views. Each test builds its objects under a canvas from the
 * fixture, then either lets the driver play pointer input or asks the UI system directly for hits.
 * Where a hit or position query follows a layout change with no driver input between them,
 * ForceUpdateCanvases runs first so that the query sees the new rectangles. Positions given to the
 * driver and to raycasts are screen pixels, while box sizes and offsets are canvas units; here one
 * unit is two thirds of a pixel.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using UiSystemTest = Testing::UiFixture;

/// Writes every pointer event an object hears into a shared log, tagged with its name.
class EventRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    // Borrowed from the test, which must set it before the first event arrives, because Write uses
    // it unchecked.
    std::vector<std::string>* Log = nullptr;

    void OnPointerEnter(PointerEventData& /*event*/) override { Write("enter"); }
    void OnPointerExit(PointerEventData& /*event*/) override { Write("exit"); }
    void OnPointerDown(PointerEventData& /*event*/) override { Write("down"); }
    void OnPointerUp(PointerEventData& /*event*/) override { Write("up"); }
    void OnPointerClick(PointerEventData& /*event*/) override { Write("click"); }

private:
    void Write(const std::string& what) { Log->push_back(GetGameObject().Name + " " + what); }
};

// Card, icon and caption share the same centre, so a single tap there tests draw order, bubbling
// and the label's transparency to the pointer together.
TEST_F(UiSystemTest, PressesReachTheNearestHandlerAboveTheTopmostGraphic) {
    auto& canvas = MakeCanvas();
    std::vector<std::string> log;
    auto& card = Box(canvas.GetGameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {400, 300});
    card.GetGameObject().AddComponent<UiImage>();
    card.GetGameObject().AddComponent<EventRecorder>().Log = &log;
    // The icon is drawn over the card and has no handler: its press bubbles up to the card.
    auto& icon = Box(card.GetGameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
    icon.GetGameObject().AddComponent<UiImage>();
    // Added after the icon and as large as the card, so it would head the hit list if labels took
    // the pointer.
    auto& text = Box(card.GetGameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {400, 300});
    text.GetGameObject().AddComponent<Label>().Text = "not a target";

    Driver->TapAt({640, 360});
    // One tap gives the whole sequence, ending with an exit because the pointer does not stay over
    // the card once the tap is done.
    std::vector<std::string> expected = {"Card enter", "Card down", "Card up", "Card click", "Card exit"};
    EXPECT_EQ(log, expected);

    auto hits = Ui->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 2u) << "labels take no pointer by default";
    EXPECT_EQ(hits[0].Target->GetGameObject().Name, "Icon") << "topmost first";
    // The card's 400 by 300 units are about 267 by 200 pixels around (640, 360), so (20, 20) lies
    // well outside it.
    EXPECT_FALSE(Ui->IsPointerOverUi(glm::vec2{20, 20}));
    EXPECT_TRUE(Ui->IsPointerOverUi(glm::vec2{640, 360}));
}

// The same screen point is picked twice, and only the height of the bar changes between the two
// picks.
TEST_F(UiSystemTest, TheUiBlocksPickingTheWorldBehindIt) {
    auto& figure = GameWorld->CreateObject("Figure");
    figure.GetTransform().LocalPosition = {0, 0, 10};
    figure.AddComponent<SphereCollider>().Radius = 3;
    Camera camera;
    auto& canvas = MakeCanvas();
    auto& bar = Box(canvas.GetGameObject(), "Bar", {0.5f, 0.0f}, {0, 0}, {1920, 200});
    bar.GetGameObject().AddComponent<UiImage>();
    Ui->ForceUpdateCanvases();
    ASSERT_TRUE(Ui->PickWorld(camera, {640, 360}).has_value());
    EXPECT_EQ(&Ui->PickWorld(camera, {640, 360})->Target->GetGameObject(), &figure);
    // At two thirds of a pixel per unit the bar grows from about 133 to 533 pixels, up from the
    // bottom edge and past the picked height of 360.
    bar.SizeDelta.y = 800;
    Ui->ForceUpdateCanvases();
    EXPECT_FALSE(Ui->PickWorld(camera, {640, 360}).has_value()) << "the bar now covers the figure";
}

TEST_F(UiSystemTest, ReleasingAwayFromThePressedObjectIsNoClick) {
    auto& canvas = MakeCanvas();
    auto& button = MakeButton(canvas.GetGameObject(), "Play", {0, 0});
    int clicks = 0;
    button.Clicked.Subscribe([&] { ++clicks; });
    // Moving less than the drag threshold and back is still a click; releasing outside is not.
    Driver->QueuePointer({PointerPhase::Down, 0, 1, {640, 360}});
    // Queued events take effect in a step, so each phase gets its own step and the button's state
    // can be checked in between.
    Driver->Step();
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    Driver->QueuePointer({PointerPhase::Move, 0, 1, {900, 360}});
    Driver->Step();
    EXPECT_EQ(button.State(), SelectionState::Normal) << "the pointer left it";
    Driver->QueuePointer({PointerPhase::Up, 0, 1, {900, 360}});
    Driver->Step();
    EXPECT_EQ(clicks, 0);

    Driver->Tap("Play");
    EXPECT_EQ(clicks, 1);
    button.Interactable = false;
    // The state is read after a step, so that the button has had an update in which to take up the
    // change to Interactable.
    Driver->Step();
    EXPECT_EQ(button.State(), SelectionState::Disabled);
    EXPECT_EQ(button.GetComponent<UiImage>()->StateTint, button.Looks.Disabled) << "the disabled look";
    Driver->Tap("Play");
    EXPECT_EQ(clicks, 1) << "a disabled button takes no click";
    button.Interactable = true;
    // The label has no click handling of its own here; the submit has to climb from it to the
    // button that holds it.
    Ui->Submit(*GameWorld->FindObject("Play Label"));
    EXPECT_EQ(clicks, 2) << "a submit on its label presses the button";
}

TEST_F(UiSystemTest, CanvasOrderGroupsAndClipAreasDecideWhatTheyHit) {
    auto& lower = MakeCanvas(0, "Lower");
    auto& upper = MakeCanvas(5, "Upper");
    auto& below = Box(lower.GetGameObject(), "Below", {0.5f, 0.5f}, {0, 0}, {200, 200});
    below.GetGameObject().AddComponent<UiImage>();
    auto& above = Box(upper.GetGameObject(), "Above", {0.5f, 0.5f}, {0, 0}, {200, 200});
    above.GetGameObject().AddComponent<UiImage>();
    // The upper canvas was made later, but sorting order decides, not the order of making.
    lower.SortingOrder = 10;
    // With 10 against 5 the lower canvas now comes first, although both boxes cover the same spot.
    Ui->ForceUpdateCanvases();
    EXPECT_EQ(Ui->RaycastAll({640, 360}).front().Target->GetGameObject().Name, "Below");
    // Back at 0 the lower canvas is behind again, so Above would be hit first if its group did not
    // let the pointer through.
    lower.SortingOrder = 0;
    auto& group = above.GetGameObject().AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    Ui->ForceUpdateCanvases();
    auto hits = Ui->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 1u) << "a group that lets the pointer through";
    EXPECT_EQ(hits.front().Target->GetGameObject().Name, "Below");

    // A clip area: a child that sticks out of it is hit only inside.
    auto& viewport = Box(upper.GetGameObject(), "Viewport", {0, 0}, {0, 0}, {300, 300});
    viewport.GetGameObject().AddComponent<ClipArea>();
    auto& wide = Box(viewport.GetGameObject(), "Wide", {0, 0}, {0, 0}, {900, 100});
    wide.GetGameObject().AddComponent<UiImage>();
    Ui->ForceUpdateCanvases();
    // Multiplying by the canvas scale turns units into pixels. Both points lie on the 900 by 100
    // box, but only x = 250 falls within the 300 unit wide viewport; x = 500 is on the part that
    // is cut off.
    float scale = upper.ScaleFactor();
    EXPECT_FALSE(Ui->RaycastAll({250 * scale, 50 * scale}).empty());
    EXPECT_TRUE(Ui->RaycastAll({500 * scale, 50 * scale}).empty()) << "outside the clip area";
}

TEST_F(UiSystemTest, ADragThatStartsOnAButtonScrollsAndGlidesOnAfterAFlick) {
    auto& canvas = MakeCanvas();
    auto& view = Box(canvas.GetGameObject(), "View", {0.5f, 0.5f}, {0, 0}, {600, 600});
    view.GetGameObject().AddComponent<UiImage>();
    auto& content = Box(view.GetGameObject(), "Content", {0.5f, 1.0f}, {0, 0}, {600, 3000});
    auto& scroll = view.GetGameObject().AddComponent<ScrollView>();
    scroll.Content = &content;
    // Leaves vertical movement only, which is why the checks below look at y alone.
    scroll.Horizontal = false;
    auto& button = MakeButton(content.GetGameObject(), "Row", {0, 1200});
    int clicks = 0;
    button.Clicked.Subscribe([&] { ++clicks; });
    Ui->ForceUpdateCanvases();
    glm::vec2 onButton = button.GetComponent<RectTransform>()->ScreenPosition();
    // Content hangs from the view's top edge, 300 units above the centre, so its own centre is at
    // 300 - 1500 = -1200. The row sits 1200 above that, which brings it to 0, the middle of the
    // screen at y = 360.
    ASSERT_NEAR(onButton.y, 360 + 2.0f / 3.0f * (300 - 1500 + 1200), 0.5f);

    // A quick upward flick on the button: the content follows, the button is let go without a click.
    Driver->Drag(onButton, onButton + glm::vec2(0, 200), 0.1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.State(), SelectionState::Normal);
    float released = content.AnchoredPosition.y;
    EXPECT_GE(released, 299.0f) << "it follows the finger: 200 pixels are 300 units at this scale";
    EXPECT_LT(released, 400.0f);
    // The finger covers 300 units in 0.1 seconds, about 3000 units a second, so 500 is a loose
    // lower bound that still rules out a release without momentum.
    EXPECT_GT(scroll.Velocity.y, 500.0f);

    Driver->RunFor(0.5);
    float gliding = content.AnchoredPosition.y;
    EXPECT_GT(gliding, released + 100.0f) << "it glides on after the release";
    Driver->RunFor(5.0);
    EXPECT_EQ(scroll.Velocity, glm::vec2(0.0f)) << "and comes to rest";
    float rest = content.AnchoredPosition.y;
    // The scroll range is the content height less the view height, 3000 - 600 = 2400; the half
    // unit is tolerance.
    EXPECT_LE(rest, 2400.0f + 0.5f) << "never past the end";
    Driver->RunFor(1.0);
    // Exact equality is meant: once the velocity is zero, another second must not move the content
    // at all.
    EXPECT_EQ(content.AnchoredPosition.y, rest);

    // Pulled past the top, it springs back.
    scroll.SetVerticalNormalizedPosition(1.0f);
    // A normalized position of 1 is the top, where the offset is 0; scrolling towards the end
    // lowers it to 0 as the offset grows to 2400.
    EXPECT_NEAR(content.AnchoredPosition.y, 0.0f, 0.01f);
    Driver->Drag(onButton, onButton - glm::vec2(0, 150), 0.3);
    EXPECT_LT(content.AnchoredPosition.y, -10.0f) << "it follows a pull past the end, less than the finger";
    // 150 pixels are 225 units, so staying above -225 shows that the pull is damped beyond the
    // edge.
    EXPECT_GT(content.AnchoredPosition.y, -225.0f);
    Driver->RunFor(1.0);
    EXPECT_NEAR(content.AnchoredPosition.y, 0.0f, 1.0f) << "back at the top within a second";

    Driver->Wheel({640, 360}, {0, -2});
    // The view starts at rest near 0, so two notches giving 80 units means 40 units a notch.
    EXPECT_NEAR(content.AnchoredPosition.y, 80.0f, 1.0f) << "two notches down move the content up";
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 80.0f / 2400.0f, 1e-4f);
}

}  // namespace
}  // namespace Zentor::Engine
