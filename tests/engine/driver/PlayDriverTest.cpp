/*
 * Plays small screens through the driver, which looks up what is shown, taps, holds and presses,
 * and runs the frames in which that input takes effect. The world and the driver come from the
 * fixture and share one virtual clock, so waiting costs no real time. An error reported during a
 * frame, or handed to Fail, comes out as an exception from Step, which is how a broken screen
 * stops a test.
 */
#include "engine/driver/PlayDriver.h"

#include <gtest/gtest.h>

#include "engine/routines/Routine.h"
#include "engine/ui/UiFixture.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {
namespace {

using PlayDriverTest = Testing::UiFixture;

/// A small two-screen flow: "Start" closes the title screen inside its own click and opens a menu.
class TitleScreen : public Component {
public:
    std::vector<std::string>* Log = nullptr;
    // Stays set once the press was seen, so a test may look at it after the frame has passed.
    bool BackSeen = false;
    bool FailNextUpdate = false;

protected:
    void Update() override {
        if (GetGameObject().GetWorld().Input().BackPressed()) {
            BackSeen = true;
        }
        if (FailNextUpdate) {
            // Cleared before the throw, so that one update fails and the next step can succeed.
            FailNextUpdate = false;
            throw Commons::InvalidOperationException("the title screen broke");
        }
    }
};

TEST_F(PlayDriverTest, TapsWhatIsVisibleAndFollowsScreensThatCloseInTheirOwnClick) {
    auto& canvas = MakeCanvas();
    auto& title = Box(canvas.GetGameObject(), "Title Screen", glm::vec2(0.5f), {0, 0}, {1920, 1080});
    auto& start = MakeButton(title.GetGameObject(), "Start", {0, -200});
    start.Clicked.Subscribe(start, [this, &canvas, &title] {
        // The button is destroyed with its screen while its own click is still running. This works
        // because destroyed objects stay in memory until the frame ends.
        GameWorld->Destroy(title.GetGameObject());
        auto& menu = Box(canvas.GetGameObject(), "Menu", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        auto& heading = Box(menu.GetGameObject(), "Heading", {0.5f, 1.0f}, {0, -40}, {800, 80});
        heading.GetGameObject().AddComponent<Label>().Text = "<color=#f4c542>Choose a campaign";
        MakeButton(menu.GetGameObject(), "Sunken Coast", {0, 0});
    });

    glm::vec2 position = Driver->ScreenPosition(Driver->Find("Start"));
    EXPECT_NEAR(position.x, 640.0f, 1e-3f);
    // The 1920 x 1080 layout is shown at two thirds of its size, with its centre at (640, 360). An
    // offset of -200 thus becomes about -133.3, which gives y = 226.7.
    EXPECT_NEAR(position.y, 360.0f - 200.0f * 2.0f / 3.0f, 1e-3f) << "the centre of what shows the text";
    Driver->Tap("Start");
    EXPECT_EQ(Driver->TryFind("Start"), nullptr);
    EXPECT_EQ(Driver->ReadLabel("Heading"), "Choose a campaign") << "labels read without their tags";
    EXPECT_NE(Driver->TryFind("Sunken Coast Button"), nullptr) << "by object name too";
    auto texts = Driver->VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sunken Coast"), texts.end());
}

TEST_F(PlayDriverTest, ReportsWhatIsOnScreenWhenSomethingNeverShows) {
    MakeButton(MakeCanvas().GetGameObject(), "Quit", {0, 0});
    try {
        Driver->Find("Continue");
        FAIL() << "nothing shows Continue";
    } catch (const Commons::ItemNotFoundException& error) {
        // The message lists the texts that are on screen, so a failed search shows where the game
        // was instead.
        EXPECT_NE(std::string(error.what()).find("\"Quit\""), std::string::npos) << error.what();
    }
    EXPECT_GT(GameWorld->Time().FrameCount, 60) << "it waited for it";
}

TEST_F(PlayDriverTest, AnErrorLoggedFailsTheNextStep) {
    auto& screen = MakeCanvas().GetGameObject().AddComponent<TitleScreen>();
    Driver->Step();
    screen.FailNextUpdate = true;
    try {
        Driver->Step();
        FAIL() << "the error reported in Update must fail the step";
    } catch (const Commons::ApplicationException& error) {
        EXPECT_NE(std::string(error.what()).find("the title screen broke"), std::string::npos) << error.what();
    }
    // The error was used up by the step that threw it; this step must pass.
    Driver->Step();
    Driver->Fail("Error: Sync issue");
    EXPECT_THROW(Driver->Step(), Commons::ApplicationException) << "a line of the game's error log fails it too";
}

TEST_F(PlayDriverTest, TimeMovesOnlyWithFramesAndInputArrivesAsTheWindowWouldSendIt) {
    auto& screen = MakeCanvas().GetGameObject().AddComponent<TitleScreen>();
    bool waited = false;
    // The flag is passed by reference, so it has to outlive the routine's last resumption.
    screen.StartRoutine([](bool& done) -> Commons::Task<> {
        co_await Seconds(1.5);
        done = true;
    }(waited));
    auto before = Driver->Clock().UtcTicks();
    // 1.4 seconds end short of the 1.5 the routine waits for, and 0.2 more pass it. The total of
    // 1.6 is checked with some slack because time moves in whole frames.
    Driver->RunFor(1.4);
    EXPECT_FALSE(waited);
    Driver->RunFor(0.2);
    EXPECT_TRUE(waited);
    EXPECT_NEAR(static_cast<double>(Driver->Clock().UtcTicks() - before) / Commons::Clock::TicksPerSecond, 1.6, 0.05);

    Driver->PressBack();
    EXPECT_TRUE(screen.BackSeen);

    auto& button = MakeButton(screen.GetGameObject(), "Hold me", {0, 0});
    double pressedAt = -1;
    double releasedAt = -1;
    class Timer : public Component, public PointerDownHandler, public PointerUpHandler {
    public:
        double* Down = nullptr;
        double* Up = nullptr;
        void OnPointerDown(PointerEventData& event) override { *Down = event.PressTime; }
        // Read from the world's unscaled time, to be compared with the press time that the event
        // carries.
        void OnPointerUp(PointerEventData& /*event*/) override { *Up = GetGameObject().GetWorld().Time().UnscaledTime; }
    };
    auto& timer = button.GetGameObject().AddComponent<Timer>();
    timer.Down = &pressedAt;
    timer.Up = &releasedAt;
    Driver->Hold("Hold me", 1.0);
    // The release falls on a frame, so the hold may differ from a second by up to one frame of
    // 1/30.
    EXPECT_NEAR(releasedAt - pressedAt, 1.0, 1.0 / 30.0 + 1e-6);
}

}  // namespace
}  // namespace Zentor::Engine
