/*
 * Builds an XpBar over a container and a fill of the same size, then moves time on with the driver
 * and reads the fill's right offset to see when and how far it has slid.
 */
#include "screens/main/XpBar.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "presentation/widgets/Animations.h"
#include "screens/ScreensComponents.h"

namespace Zentor::Tidereach::Game {
namespace {

class XpBarTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        RegisterScreensComponents(Types);
        auto& canvas = MakeCanvas().GetGameObject();
        auto& container = Box(canvas, "Bar", glm::vec2(0.5f), {0, 0}, {600, 40});
        auto& fill = Box(container.GetGameObject(), "Fill", glm::vec2(0.5f), {0, 0}, {600, 40});
        fill.Stretch();
        Fill = &fill;
        Bar = &container.GetGameObject().AddComponent<XpBar>();
        const auto& type = Types.Get("XpBar");
        // The two object references are set by field name through the registered type, so both
        // registrations above must have run first.
        type.SetField(*Bar, "_container",
                      Engine::ObjectReference{Engine::Handle<Engine::GameObject>(container.GetGameObject())});
        type.SetField(*Bar, "_content",
                      Engine::ObjectReference{Engine::Handle<Engine::GameObject>(fill.GetGameObject())});
    }

    Engine::ComponentTypes Types;
    XpBar* Bar = nullptr;
    Engine::RectTransform* Fill = nullptr;
};

TEST_F(XpBarTest, TheFillSlidesToItsShareAfterAPauseAndTheLatestCallWins) {
    Bar->SetPercentage(0.25f);
    // Nine tenths of the delay leaves the first call still pending, so the next one replaces it
    // before anything has moved.
    Driver->RunFor(XpBar::FILL_DELAY * 0.9);
    EXPECT_EQ(Fill->OffsetMax().x, 0.0f) << "the bar waits before it moves";
    Bar->SetPercentage(0.5f);
    Driver->RunFor(XpBar::FILL_DELAY + Animations::Speed::Normal + 0.1);
    // Half of the 600 wide container stays uncovered: (0.5 - 1) * 600 = -300. The replaced call
    // would have ended at -450.
    EXPECT_NEAR(Fill->OffsetMax().x, -300.0f, 0.01f);
    Bar->SetPercentage(3.0f);
    Driver->RunFor(XpBar::FILL_DELAY + Animations::Speed::Normal + 0.1);
    EXPECT_NEAR(Fill->OffsetMax().x, 0.0f, 0.01f) << "more than the level needs shows a full bar";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
