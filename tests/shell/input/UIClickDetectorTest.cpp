/*
 * Checks which callbacks a click detector raises, and in which order, for taps, drags and clicks
 * during a drag. The callbacks append short words to one shared list and drag deltas add up in a
 * vector, so a test can compare a whole gesture at once. Some tests send gestures through the
 * driver, others call the handlers directly.
 */
#include "shell/input/UIClickDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A detector on a panel, pressed, dragged and tapped through the real pointer routing.
class UIClickDetectorTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& canvas = MakeCanvas();
        auto& panel = Box(canvas.GetGameObject(), "Panel", glm::vec2(0.5f), {0, 0}, {800, 600});
        panel.GetGameObject().AddComponent<Engine::UiImage>();
        Detector = &panel.GetGameObject().AddComponent<UIClickDetector>();
        Detector->ClickCallback = [this] { Calls.emplace_back("click"); };
        Detector->PointerDownCallback = [this] { Calls.emplace_back("down"); };
        Detector->PointerUpCallback = [this] { Calls.emplace_back("up"); };
        Detector->BegingDraggingCallback = [this](glm::vec2) { Calls.emplace_back("begin"); };
        // A drag may arrive as several moves, so the deltas are summed instead of logged one by
        // one.
        Detector->DragCallback = [this](glm::vec2 delta) { Moved += delta; };
        Detector->EndDrggingCallback = [this](glm::vec2) { Calls.emplace_back("end"); };
        GameWorld->RunFrame(1.0 / 30.0, false);
    }

    UIClickDetector* Detector = nullptr;
    std::vector<std::string> Calls;
    glm::vec2 Moved{0.0f};
};

TEST_F(UIClickDetectorTest, ATapPressesReleasesAndClicks) {
    Driver->TapAt({640, 360});
    // The release is reported before the click.
    EXPECT_EQ(Calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UIClickDetectorTest, ADragReportsItsMovementAndNoClick) {
    Driver->Drag({500, 360}, {700, 360}, 0.2);
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.front(), "down");
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "begin"), Calls.end());
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "end"), Calls.end());
    EXPECT_EQ(std::find(Calls.begin(), Calls.end(), "click"), Calls.end());
    // The pointer travels 200 to the right; asking only for more than 100 keeps the test
    // independent of the exact distance reported.
    EXPECT_GT(Moved.x, 100.0f);
    EXPECT_FALSE(Detector->IsDragging());
}

TEST_F(UIClickDetectorTest, AClickArrivingWhileDraggingIsDropped) {
    // Direct calls place a click inside a drag, which the simulated drag above does not produce.
    // The first click is dropped, and the one after the drag has ended counts again.
    Engine::PointerEventData event;
    Detector->OnBeginDrag(event);
    Detector->OnPointerClick(event);
    Detector->OnEndDrag(event);
    Detector->OnPointerClick(event);
    EXPECT_EQ(Calls, (std::vector<std::string>{"begin", "end", "click"}));
}

TEST_F(UIClickDetectorTest, MissingCallbacksAreSkipped) {
    // This second detector has no callbacks set, so each handler must check before it calls.
    UIClickDetector& bare = Detector->GetGameObject().AddComponent<UIClickDetector>();
    Engine::PointerEventData event;
    EXPECT_NO_THROW({
        bare.OnPointerDown(event);
        bare.OnBeginDrag(event);
        bare.OnDrag(event);
        bare.OnEndDrag(event);
        bare.OnPointerUp(event);
        bare.OnPointerClick(event);
    });
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
