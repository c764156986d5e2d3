// A tap against a hold on one button: what the finger does, in order, and what the button then raises.
#include "presentation/widgets/HoverableButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Tidereach::Game {
namespace {

// Up and Click are separate steps because a click arrives as its own event after the finger lifts.
// The button itself has to ignore it when the press was a hold.
enum class Finger { Down, Up, SlideOff, Click, Wait };

// Raised is the complete list in order, so an event too many fails a case just as a missing one
// does.
struct HoldCase {
    const char* Name;
    std::vector<Finger> Steps;
    std::vector<std::string> Raised;
};

/// Wait: 0.2 s of game time, so two of them pass the hold delay.
std::vector<HoldCase> HoldCases() {
    // The delay lies between 0.2 s and 0.4 s, one wait and two. In the last case 0.6 s pass
    // between down and up, yet the slide after 0.2 s has already cancelled the hold. In the third,
    // the late up must not end the hover a second time.
    return {
        {"a short tap clicks", {Finger::Down, Finger::Wait, Finger::Up, Finger::Click}, {"click"}},
        {"a hold starts and ends a hover and is no click",
         {Finger::Down, Finger::Wait, Finger::Wait, Finger::Up, Finger::Click},
         {"start", "end"}},
        {"sliding off during a hold ends the hover",
         {Finger::Down, Finger::Wait, Finger::Wait, Finger::SlideOff, Finger::Wait, Finger::Up},
         {"start", "end"}},
        {"sliding off before the delay cancels the hold",
         {Finger::Down, Finger::Wait, Finger::SlideOff, Finger::Wait, Finger::Wait, Finger::Up},
         {}},
    };
}

TEST(HoverableButtonTest, TellsATapFromAHoldAndASlideOff) {
    for (const auto& holdCase : HoldCases()) {
        SCOPED_TRACE(holdCase.Name);
        auto world = std::make_unique<Engine::World>();
        auto& button = world->CreateObject("Button").AddComponent<HoverableButton>();
        std::vector<std::string> raised;
        button.Clicked.Subscribe(button, [&raised] { raised.emplace_back("click"); });
        button.HoverStarted.Subscribe(button, [&raised] { raised.emplace_back("start"); });
        button.HoverEnded.Subscribe(button, [&raised] { raised.emplace_back("end"); });
        Engine::PointerEventData event;
        // Gives the new button one frame before the first touch.
        world->RunFrame(1.0 / 30.0, false);
        for (auto step : holdCase.Steps) {
            switch (step) {
                case Finger::Down:
                    button.OnPointerDown(event);
                    break;
                case Finger::Up:
                    button.OnPointerUp(event);
                    break;
                case Finger::SlideOff:
                    button.OnPointerExit(event);
                    break;
                case Finger::Click:
                    button.OnPointerClick(event);
                    break;
                case Finger::Wait:
                    // Six frames rather than one long step, so the hold delay is reached across
                    // frames as in play.
                    for (int frame = 0; frame < 6; ++frame) {
                        world->RunFrame(0.2 / 6.0, false);
                    }
                    break;
            }
        }
        EXPECT_EQ(raised, holdCase.Raised);
        EXPECT_FALSE(button.IsHovering());
        // The world goes first, while the list its callbacks write to still exists. The scheduler
        // is shared, so whatever this case left in it is cleared before the next one.
        world.reset();
        Commons::FrameScheduler::Main().Clear();
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
