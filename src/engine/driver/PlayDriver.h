// PlayDriver: plays the program the way a player would, for tests.
//
// It owns the frame loop of a world: time is a virtual clock that moves only with the frames it runs, so that waits,
// tweens and scroll glides take no real time. It finds what is visible (a label's text or an object's name), taps it
// where it shows on screen through the UI's own hit-testing (a pointer down and up fed in as the frame's input, as
// the window would), holds, drags, presses the back key, reads labels, and saves a picture on request. Frames are
// drawn only for a picture. Every error reported while it runs (through the error reporter, or fed in by Fail, for
// the game's log) makes the next step throw, so a play-through fails on the first error logged.
//
// Works without a display: make the window with SDL_VIDEODRIVER=offscreen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"

namespace Zentor::Commons {
class VirtualClock;
}

namespace Zentor::Engine {

class World;
class UiSystem;
class Renderer;
class GameObject;
class Label;

struct PlayDriverSettings {
    /// Seconds of one frame.
    double FrameSeconds = 1.0 / 30.0;
    /// The virtual clock's start, in ticks; zero starts it at the time of the clock installed before.
    std::int64_t StartTicks = 0;
    /// Frames to wait for something to show before Find gives up.
    int FindFrames = 90;
    /// How long RunUntil goes on in real time past its game-time limit while a worker is still on something: game
    /// time runs far faster than the requests that workers wait for on a loaded machine.
    double RealWaitSeconds = 120.0;
    /// How long RunUntil goes on in real time past its game-time limit however idle the workers look: the cloud
    /// library and the hosted gateway answer on threads of their own, which a loaded machine can hold up for a while.
    double RealGraceSeconds = 5.0;
};

class PlayDriver {
public:
    /// Takes over world's input, the process's clock (a virtual one, until the driver goes, when the system clock
    /// returns) and the error reporter (the default one returns). renderer may be null when no picture is wanted.
    PlayDriver(World& world, UiSystem& ui, Renderer* renderer, PlayDriverSettings settings = {});
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // ---- time ----

    /// Runs frames without drawing. Throws on an error reported during them.
    void Step(int frames = 1);
    /// Runs frames until seconds of game time have passed.
    void RunFor(double seconds);
    /// Runs frames until condition holds; TimeoutException (naming what) after maxSeconds.
    void RunUntil(const std::function<bool()>& condition, double maxSeconds, std::string_view what = "the condition");
    Commons::VirtualClock& Clock() { return *_clock; }

    // ---- finding ----

    /// The topmost visible object showing text (a label's plain text, exactly) or named so, that the pointer
    /// reaches at its centre; null when none.
    GameObject* TryFind(std::string_view textOrName);
    /// As TryFind, running frames until it shows; ItemNotFoundException listing what is visible after FindFrames.
    GameObject& Find(std::string_view textOrName);
    /// Whether a tap at object's centre reaches it: what the pointer hits first there is the object, something inside
    /// it (its label's button), or what holds it (a button's label).
    bool Reaches(GameObject& object);
    /// Where object's rectangle centre shows, in screen pixels.
    glm::vec2 ScreenPosition(GameObject& object);
    /// The plain text of the label on or below object.
    std::string ReadLabel(GameObject& object);
    std::string ReadLabel(std::string_view name);
    /// The plain texts of every visible label, top of the hierarchy first.
    std::vector<std::string> VisibleTexts();
    /// Where a tap would act on something: the centre of every visible object with a live click handler (an
    /// interactable one, for a button or toggle) that the pointer reaches there, in screen pixels.
    std::vector<glm::vec2> TappablePlaces();

    // ---- acting ----

    /// Presses and releases at what Find returns, a frame apart, then runs one frame more.
    void Tap(std::string_view textOrName);
    void TapAt(glm::vec2 screen);
    /// Presses, keeps the pointer down for seconds, releases.
    void Hold(std::string_view textOrName, double seconds);
    void HoldAt(glm::vec2 screen, double seconds);
    /// Presses at from, moves in steps to to over seconds, releases there (a flick when seconds is short).
    void Drag(glm::vec2 from, glm::vec2 to, double seconds, int pointerId = 0);
    /// A notch count of the mouse wheel at a point.
    void Wheel(glm::vec2 at, glm::vec2 notches);
    /// The back key (Escape), pressed and released.
    void PressBack();
    /// A key by SDL's key code ('1', 'q'), pressed and released.
    void PressKey(std::int32_t nativeCode);
    /// Feeds a raw pointer event into the next frame.
    void QueuePointer(const PointerEvent& event);

    // ---- pictures and failures ----

    /// Draws one frame and writes it to file as PNG; the folder is made when missing.
    void SavePicture(const std::filesystem::path& file);
    /// Reports a failure (an error line of the game's log); the next step throws with it.
    void Fail(std::string message);
    /// What has been reported so far.
    const std::vector<std::string>& Failures() const { return _failures; }
    /// Throws ApplicationException with the first failure, if any (and forgets them).
    void ThrowIfFailed();

private:
    void RunOneFrame(bool draw);
    void FeedInput(InputFrame& frame);
    GameObject* FindCandidate(std::string_view textOrName);

    World& _world;
    UiSystem& _ui;
    Renderer* _renderer;
    PlayDriverSettings _settings;
    std::shared_ptr<Commons::VirtualClock> _clock;
    std::vector<PointerEvent> _pendingPointers;
    std::vector<KeyEvent> _pendingKeys;
    glm::vec2 _pendingWheel{0.0f};
    glm::vec2 _mouse{0.0f};
    std::vector<std::string> _failures;
};

}  // namespace Zentor::Engine
