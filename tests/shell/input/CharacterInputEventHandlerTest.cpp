/*
 * Drives simulated pointer presses at a character in the scene and counts the clicks and holds its
 * handler reports. A press passes from the driver's queue through the UI and the camera to the
 * sphere collider, so the tests cover what blocks a press as well as how long it lasts.
 */
#include "shell/input/CharacterInputEventHandler.h"

#include <gtest/gtest.h>

#include "engine/scene/Collider.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A character (a sphere at the origin) seen by a camera straight ahead, and a tall UI button left of the centre.
class CharacterInputEventHandlerTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& camera = GameWorld->CreateObject("Camera");
        camera.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        camera.AddComponent<Engine::SceneCamera>();
        auto& character = GameWorld->CreateObject("Hero");
        character.AddComponent<Engine::SphereCollider>().Radius = 2.0f;
        // The character object owns the handler; the fixture only keeps a pointer to it.
        Handler = &character.AddComponent<CharacterInputEventHandler>();
        Handler->OnClickCallback = [this] { ++Clicks; };
        Handler->OnHoldCallback = [this] { ++Holds; };
        auto& canvas = MakeCanvas();
        MakeButton(canvas.GetGameObject(), "Cover", {-480, 0}, {480, 1080});
    }

    /// Presses at a point, keeps the pointer down for seconds, and lets go.
    void Press(glm::vec2 screen, double seconds) {
        Driver->QueuePointer({Engine::PointerPhase::Down, 0, 1, screen});
        // Frames run between down and up, so a hold can be reported while the pointer is still
        // pressed.
        Driver->RunFor(seconds);
        Driver->QueuePointer({Engine::PointerPhase::Up, 0, 1, screen});
        Driver->Step();
    }

    static constexpr glm::vec2 Centre{640.0f, 360.0f};
    CharacterInputEventHandler* Handler = nullptr;
    int Clicks = 0;
    int Holds = 0;
};

TEST_F(CharacterInputEventHandlerTest, AShortPressClicksAndALongOneHoldsOnce) {
    struct Case {
        double Seconds;
        int Clicks;
        int Holds;
    };
    // The limit between click and hold lies between 0.4 and 0.6 seconds. The 2-second case shows
    // that a hold is reported once, without repeating, and that the release after it adds no
    // click.
    for (const Case& test : {Case{0.4, 1, 0}, Case{0.6, 0, 1}, Case{2.0, 0, 1}}) {
        // The cases share one fixture, so the counters start again for each.
        Clicks = 0;
        Holds = 0;
        Press(Centre, test.Seconds);
        EXPECT_EQ(Clicks, test.Clicks) << test.Seconds << " s";
        EXPECT_EQ(Holds, test.Holds) << test.Seconds << " s";
        EXPECT_FALSE(Handler->IsPressed());
    }
}

TEST_F(CharacterInputEventHandlerTest, PressesThroughTheUiOrBesideTheCharacterDoNothing) {
    Handler->GetGameObject().GetTransform().LocalPosition = {-1.5f, 0.0f, 0.0f};  // half under the button
    Press({450.0f, 360.0f}, 0.2);
    Press({450.0f, 360.0f}, 1.0);
    // This point lies beside both the button and the character.
    Press({1200.0f, 700.0f}, 0.2);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Holds, 0);
    // Switching the button off and repeating the press shows that the button stopped the earlier
    // ones, not a point that missed the sphere.
    GameWorld->FindObject("Cover Button")->SetActive(false);
    Press({450.0f, 360.0f}, 0.2);
    EXPECT_EQ(Clicks, 1) << "the same press without the button over it";
}

TEST_F(CharacterInputEventHandlerTest, ACancelledPressIsNoClick) {
    Driver->QueuePointer({Engine::PointerPhase::Down, 0, 1, Centre});
    // The press gets its own frame, so the cancel ends a press that has already begun.
    Driver->Step();
    Driver->QueuePointer({Engine::PointerPhase::Cancel, 0, 1, Centre});
    Driver->Step();
    EXPECT_FALSE(Handler->IsPressed());
    EXPECT_EQ(Clicks, 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
