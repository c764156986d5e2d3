/*
 * Checks a health bar that glides to a new health, takes its colour from it and follows a figure
 * on screen. The fixture sets up a camera, a figure and a canvas with the bar, then creates the
 * preview component by its type name and fills its fields the way content does. Tests change the
 * health or the figure, run frames and read the slider, the tint, the group's alpha and the bar's
 * position. The conversion from viewport to canvas is tested on its own, without a world.
 */
#include "presentation/widgets/HealthBarPreviewUI.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "presentation/widgets/PresentationComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A bar with a slider, coloured from coral when empty to sea green when full, over a figure in front of the camera.
class HealthBarPreviewUITest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Both registrations come before the lookup of the preview type further down.
        Engine::RegisterUiComponents(Types);
        RegisterPresentationComponents(Types);
        auto& cameraObject = GameWorld->CreateObject("Camera");
        cameraObject.Tag = "MainCamera";
        // Ten units back from the origin, where the figure is left, so the figure falls in the
        // middle of the view.
        cameraObject.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        cameraObject.AddComponent<Engine::SceneCamera>();
        Figure = &GameWorld->CreateObject("Figure");

        CanvasRoot = &MakeCanvas();
        auto& bar = Box(CanvasRoot->GetGameObject(), "Bar", glm::vec2(0.5f), {300, 200}, {200, 32});
        bar.GetGameObject().AddComponent<Engine::CanvasGroup>();
        auto& fill = Box(bar.GetGameObject(), "Fill", glm::vec2(0.5f), {0, 0}, {200, 32});
        Foreground = &fill.GetGameObject().AddComponent<Engine::UiImage>();
        Bar = &bar;
        {
            // While the scope is open the preview does not yet hear that it exists. Its fields
            // must all be set before the closing brace, or it would start without its canvas,
            // target and colours.
            Engine::World::ConstructionScope scope(*GameWorld);
            auto& sliderObject = Box(bar.GetGameObject(), "Slider", glm::vec2(0.5f), {0, 0}, {200, 32});
            Slider = &sliderObject.GetGameObject().AddComponent<Engine::Slider>();
            // A value other than full, so a slider found at 1 later must have been moved there by
            // the preview.
            Slider->SetValueWithoutNotify(0.25f);
            const auto& type = Types.Get("HealthBarPreviewUI");
            Preview = static_cast<HealthBarPreviewUI*>(&type.Create(bar.GetGameObject()));
            type.SetField(*Preview, "_canvas", Engine::ObjectReference{CanvasRoot->GetGameObject()});
            type.SetField(*Preview, "_height", 0.0);
            type.SetField(*Preview, "_healthbarForeground", Engine::ObjectReference{fill.GetGameObject()});
            type.SetField(*Preview, "_healthBarColor",
                          Engine::FieldList{glm::vec4(1.0f, 0.4f, 0.3f, 1.0f), glm::vec4(0.2f, 0.8f, 0.6f, 1.0f)});
            type.SetField(*Preview, "_target", Engine::ObjectReference{*Figure});
        }
    }

    // Runs whole frames of 1/30 s until the time is reached, so a remainder costs one more full
    // frame.
    void RunFor(double seconds) {
        for (double passed = 0.0; passed < seconds; passed += 1.0 / 30.0) {
            GameWorld->RunFrame(1.0 / 30.0, false);
        }
    }

    Engine::ComponentTypes Types;
    Engine::GameObject* Figure = nullptr;
    Engine::Canvas* CanvasRoot = nullptr;
    Engine::RectTransform* Bar = nullptr;
    Engine::UiImage* Foreground = nullptr;
    Engine::Slider* Slider = nullptr;
    HealthBarPreviewUI* Preview = nullptr;
};

TEST_F(HealthBarPreviewUITest, StartsFullAndGlidesToTheHealthWithItsColour) {
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Slider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(Foreground->Tint.g, 0.8f);
    Preview->UpdateHealth(0.5f);
    // Halfway between the two colours, red is (1.0 + 0.2) / 2 = 0.6. No frame has run since the
    // call, so the colour changes at once while the slider still has to glide.
    EXPECT_NEAR(Foreground->Tint.r, 0.6f, 1e-5f);
    RunFor(0.1);
    // After about 0.1 s the slider is still on its way down from 1; by about 0.3 s it has arrived
    // at exactly 0.5.
    EXPECT_GT(Slider->Value(), 0.5f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Slider->Value(), 0.5f);
}

TEST_F(HealthBarPreviewUITest, HidesWithoutAFigureAndFollowsItOnScreen) {
    auto* group = Bar->GetGameObject().GetComponent<Engine::CanvasGroup>();
    RunFor(0.1);
    EXPECT_EQ(group->Alpha, 0.0f);
    // The figure object was the target all along. What brings the bar into view is the animator on
    // it.
    Figure->AddComponent<Engine::Animator>();
    RunFor(0.1);
    EXPECT_EQ(group->Alpha, 1.0f);
    // The figure stands in the middle of the camera's view.
    glm::vec2 onScreen = Bar->ScreenPosition();
    // The middle of a 1280 by 720 screen, so the bar has left the place it was laid out at.
    EXPECT_NEAR(onScreen.x, 640.0f, 1.0f);
    EXPECT_NEAR(onScreen.y, 360.0f, 1.0f);
}

TEST(HealthBarPreviewUIPointTest, PlacesAViewportPointFromTheCanvasCentre) {
    // The canvas centre is the origin: (0.75 - 0.5) * 1920 = 480 and (0.25 - 0.5) * 1080 = -270.
    glm::vec2 point = HealthBarPreviewUI::WorldToCanvasPoint({0.75f, 0.25f}, {1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(point.x, 480.0f);
    EXPECT_FLOAT_EQ(point.y, -270.0f);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
