/*
 * Checks the wording of a failure to open a window, and how SDL events are gathered into one input
 * frame. The window test runs its attempts in child processes and learns the outcome from their
 * exit codes. The input tests empty SDL's queue, which the whole process shares, push hand-made
 * events, then call the collector and read the frame. They use one collector and one frame for
 * several calls, so anything left from an earlier call would be noticed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

using InputTest = Testing::GraphicsTest;

// Each runs in a child process of its own, since it changes the environment SDL reads.
int ExitCodeForWindowError(const std::vector<std::string>& mustSay) {
    // The result becomes the child's exit code: 0 when each text is found or no error occurs, 2
    // when one is missing.
    try {
        Window window;
    } catch (const Commons::ApplicationException& error) {
        std::string message = error.what();
        for (const auto& text : mustSay) {
            if (message.find(text) == std::string::npos) {
                // Written to stderr because the death test captures that stream and prints it when
                // the exit code is not the expected one.
                std::fprintf(stderr, "the message lacks '%s': %s\n", text.c_str(), message.c_str());
                return 2;
            }
        }
        return 0;
    }
    return 0;  // this machine opened a window anyway (a console driver): nothing to check
}

TEST(WindowTest, AFailureToOpenAWindowSaysWhatIsMissingAndWhatToDo) {
    // In this style googletest starts the test program afresh for the child instead of only
    // forking, so threads and SDL state from earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so its setenv does not reach the other tests. The empty
    // pattern accepts whatever is on stderr; the exit code alone decides.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            std::exit(ExitCodeForWindowError(
                {"SDL_VIDEODRIVER=no-such-driver", "offscreen", "SDL_VIDEODRIVER=offscreen runs without a display"}));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::exit(ExitCodeForWindowError({"no display", "SDL_VIDEODRIVER=offscreen to run without one"}));
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InputTest, EventsArriveAsOneFrameInScreenSpace) {
    const glm::ivec2 windowSize(320, 240);
    const glm::ivec2 drawableSize(640, 480);  // a high-density screen doubles pixels
    // Pumping first moves waiting system events into the queue, so that the flush removes them
    // too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A result other than 1 means the event was filtered out or could not be queued. ASSERT
    // returns only from this lambda, not from the test.
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    push(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    // The finger keeps its id and position, so it lifts where it touched. With the mouse press
    // this makes three pointer events.
    finger.type = SDL_FINGERUP;
    push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise value is set and the whole-number y stays 0, so the 2 expected below has to
    // come from preciseY.
    wheel.wheel.preciseY = 2.0f;
    push(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ж", sizeof text.text.text);
    push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    InputCollector collector;
    InputFrame frame;
    collector.Collect(frame, windowSize, drawableSize);
    ASSERT_EQ(frame.Pointers.size(), 3u);
    EXPECT_EQ(frame.Pointers[0].Phase, PointerPhase::Down);
    // The mouse is reported as -1 and fingers count from 0, so they cannot be confused. SDL's own
    // finger id, 777, is not passed on.
    EXPECT_EQ(frame.Pointers[0].PointerId, -1);
    // Two pixels per window unit: x is 10 * 2 = 20, and y is 20 * 2 = 40 from the top, so 480 - 40
    // = 440 from the bottom.
    EXPECT_EQ(frame.Pointers[0].Position, glm::vec2(20.0f, 440.0f)) << "scaled to pixels, y from the bottom";
    EXPECT_EQ(frame.Pointers[1].PointerId, 0) << "the first finger down is finger 0";
    // SDL gives finger positions as fractions of the window: 0.5 * 640 = 320, and 0.25 * 480 = 120
    // from the top, so 480 - 120 = 360.
    EXPECT_EQ(frame.Pointers[1].Position, glm::vec2(320.0f, 360.0f));
    EXPECT_EQ(frame.Pointers[2].Phase, PointerPhase::Up);
    EXPECT_TRUE(frame.BackPressed()) << "Escape is the back key";
    EXPECT_EQ(frame.Wheel.y, 2.0f);
    EXPECT_EQ(frame.Text, "Ж");
    EXPECT_TRUE(frame.QuitRequested);

    collector.Collect(frame, windowSize, drawableSize);
    EXPECT_TRUE(frame.Pointers.empty()) << "each frame starts empty";
    EXPECT_FALSE(frame.BackPressed());
    EXPECT_FALSE(frame.QuitRequested);
}

TEST_F(InputTest, OnlyTheFramesLastFocusChangeIsReported) {
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        bool Lost;
        bool Gained;
    };
    // A window's focus change sits in window.event under one common type, while the app events
    // below are told apart by the type itself.
    auto window = [](Uint8 change) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        return event;
    };
    auto app = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    };
    // Window and app events set the same pair of flags, and the later event replaces the earlier
    // one: lost then gained reports only Gained. At most one flag is set in a frame.
    const std::vector<Case> cases{
        {"focus lost", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, true, false},
        {"to the background", {app(SDL_APP_WILLENTERBACKGROUND)}, true, false},
        {"back from the background", {app(SDL_APP_DIDENTERFOREGROUND)}, false, true},
        {"lost and regained", {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)}, false, true},
        {"regained and lost", {window(SDL_WINDOWEVENT_FOCUS_GAINED), app(SDL_APP_WILLENTERBACKGROUND)}, true, false},
        {"no change", {}, false, false},
    };
    InputCollector collector;
    InputFrame frame;
    // "No change" comes after a case that ends with focus lost, so a flag the collector failed to
    // reset would show there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Taken by value because SDL_PushEvent wants a pointer to an event that is not const.
        for (SDL_Event event : c.Events) {
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
        collector.Collect(frame, {320, 240}, {320, 240});
        EXPECT_EQ(frame.FocusLost, c.Lost);
        EXPECT_EQ(frame.FocusGained, c.Gained);
    }
}

}  // namespace
}  // namespace Zentor::Engine
