/*
 * Plays the program as a user would, in simulated time: it finds things on screen by text or name,
 * queues pointer and key events and runs the world frame by frame. While it lives, it supplies the
 * clock, the error reporter and the world's input source. Each action puts events into the pending
 * lists and calls RunOneFrame, in which the world fetches them through FeedInput. Errors reported
 * during a frame are collected and thrown at its end, so a failing play-through stops at the
 * action that caused it.
 */
#include "engine/driver/PlayDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/tasks/Scheduler.h"
#include "foundation/time/Clock.h"

namespace Zentor::Engine {

namespace PlayDriverDetail {

/// The finger the driver taps with.
constexpr int Finger = 0;

// Walks up from object, so the cost is its depth in the tree. A null object gives false.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const auto* current = object; current; current = current->Parent()) {
        if (current == ancestor) {
            return true;
        }
    }
    return false;
}

/// Whether point lies inside every clip area above object (and so can be seen there).
bool InsideClipAreas(GameObject& object, glm::vec2 screen) {
    // The walk starts at the object itself and ends at the root; a clip area that is disabled or
    // has no RectTransform hides nothing. A point that can't be mapped into a clip's rectangle
    // counts as outside.
    for (auto* current = &object; current; current = current->Parent()) {
        auto* clip = current->GetComponent<ClipArea>();
        auto* rect = current->GetComponent<RectTransform>();
        if (!clip || !clip->IsEnabled() || !rect) {
            continue;
        }
        auto local = rect->ScreenToLocalPoint(screen);
        if (!local || !rect->LocalRect().Contains(*local)) {
            return false;
        }
    }
    return true;
}

}  // namespace PlayDriverDetail

PlayDriver::PlayDriver(World& world, UiSystem& ui, Renderer* renderer, PlayDriverSettings settings)
    : _world(world), _ui(ui), _renderer(renderer), _settings(settings) {
    // A start of 0 means the present time, read before Install below puts the virtual clock in
    // place.
    auto start = _settings.StartTicks != 0 ? _settings.StartTicks : Commons::Clock::Current().UtcTicks();
    _clock = std::make_shared<Commons::VirtualClock>(start);
    Commons::Clock::Install(_clock);
    // Reported errors are only noted here, not thrown, so the code that reports them runs on;
    // ThrowIfFailed raises them after the frame.
    Commons::SetErrorReporter([this](const std::exception_ptr& error, std::string_view context) {
        _failures.push_back(std::string(context) + ": " + Commons::DescribeError(error));
    });
    _world.SetInputSource([this](InputFrame& frame) { FeedInput(frame); });
}

// The input source and the reporter capture this, so they must be taken away before the members
// they use are gone.
PlayDriver::~PlayDriver() {
    _world.SetInputSource({});
    Commons::SetErrorReporter({});
    Commons::Clock::Install(nullptr);
}

// One frame receives all that was queued since the last, so a press and its release need a frame
// between them to arrive apart. The lists and the wheel are emptied to count once; the mouse
// position stays, as a resting mouse would.
void PlayDriver::FeedInput(InputFrame& frame) {
    frame.Pointers = std::move(_pendingPointers);
    frame.Keys = std::move(_pendingKeys);
    frame.Wheel = _pendingWheel;
    frame.MousePosition = _mouse;
    _pendingPointers.clear();
    _pendingKeys.clear();
    _pendingWheel = glm::vec2(0.0f);
}

void PlayDriver::RunOneFrame(bool draw) {
    // The clock moves first, so that code in the frame already reads the new time.
    _clock->Advance(static_cast<std::int64_t>(std::llround(_settings.FrameSeconds * Commons::Clock::TicksPerSecond)));
    _world.RunFrame(_settings.FrameSeconds, draw);
    ThrowIfFailed();
}

void PlayDriver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        RunOneFrame(false);
    }
}

void PlayDriver::RunFor(double seconds) {
    // The small subtraction keeps rounding errors from adding a frame: a quotient of
    // 7.000000000000001 gives 7 frames, not 8. Even 0 seconds run one frame, which HoldAt relies
    // on to deliver its press before the release.
    Step(std::max(1, static_cast<int>(std::ceil(seconds / _settings.FrameSeconds - 1e-9))));
}

// The condition is tested before each frame, so one that already holds costs none. The limit
// counts simulated seconds; real time matters only once it is used up.
void PlayDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds, std::string_view what) {
    double waited = 0.0;
    const auto started = std::chrono::steady_clock::now();
    while (!condition()) {
        if (waited >= maxSeconds) {
            std::chrono::duration<double> real = std::chrono::steady_clock::now() - started;
            // Simulated seconds pass far faster than a worker thread can load or compute. Past the
            // limit the wait therefore fails after RealGraceSeconds if the workers are idle, and
            // after RealWaitSeconds even if they are busy.
            const bool idle = !Commons::WorkerPool::Shared().IsBusy() && real.count() >= _settings.RealGraceSeconds;
            if (idle || real.count() >= _settings.RealWaitSeconds) {
                throw Commons::TimeoutException("Waited " + std::to_string(maxSeconds) + " s for " + std::string(what) +
                                                " in vain.");
            }
            // Past the limit while a worker is on something, or for a short grace: give it the real time it needs.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        RunOneFrame(false);
        waited += _settings.FrameSeconds;
    }
}

// The centre is the middle of the rectangle's diagonal: corners (10, 20) and (110, 60) give (60,
// 40). Without a canvas there is nothing to convert with, and the world x and y are returned.
glm::vec2 PlayDriver::ScreenPosition(GameObject& object) {
    auto corners = RectOf(object).WorldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = RectOf(object).GetCanvas();
    return canvas ? canvas->WorldToScreenPoint(centre) : glm::vec2(centre);
}

GameObject* PlayDriver::FindCandidate(std::string_view textOrName) {
    // Positions are read below, so layout changes made since the last frame have to be worked out
    // first.
    _ui.ForceUpdateCanvases();
    glm::vec2 screen(_ui.ScreenSize);
    GameObject* fallback = nullptr;
    for (auto* object : _world.Objects()) {
        if (!object->IsActiveInHierarchy() || !object->GetComponent<RectTransform>()) {
            continue;
        }
        auto* label = object->GetComponent<Label>();
        // Both comparisons are exact, with no partial or case-blind match. A disabled label
        // doesn't count by its text, though its object can still match by name.
        bool matches =
            object->Name == textOrName || (label && label->IsActiveAndEnabled() && label->PlainText() == textOrName);
        if (!matches || !RectOf(*object).GetCanvas() || GroupStateOf(*object).Alpha <= 0.0f) {
            continue;
        }
        glm::vec2 position = ScreenPosition(*object);
        if (position.x < 0.0f || position.y < 0.0f || position.x > screen.x || position.y > screen.y ||
            !PlayDriverDetail::InsideClipAreas(*object, position)) {
            continue;
        }
        // Best is what the pointer reaches there.
        if (Reaches(*object)) {
            return object;
        }
        // The first match that is visible but covered is returned if no later one can be reached,
        // so a tap on the result may land on whatever lies above it.
        if (!fallback) {
            fallback = object;
        }
    }
    return fallback;
}

// Accepts the topmost hit on either side of the object in the tree: a button's own label may catch
// the ray when the button is sought, or the button's background when the label is sought.
bool PlayDriver::Reaches(GameObject& object) {
    auto hits = _ui.RaycastAll(ScreenPosition(object));
    if (hits.empty()) {
        return false;
    }
    auto* top = &hits.front().Target->GetGameObject();
    return PlayDriverDetail::IsAncestorOrSelf(&object, top) || PlayDriverDetail::IsAncestorOrSelf(top, &object);
}

// A single look that runs no frame; null means that nothing matches right now.
GameObject* PlayDriver::TryFind(std::string_view textOrName) {
    return FindCandidate(textOrName);
}

// Runs frames between looks, so that something about to appear can be found. With FindFrames 2 it
// looks three times and runs two frames before it gives up.
GameObject& PlayDriver::Find(std::string_view textOrName) {
    for (int frame = 0;; ++frame) {
        if (auto* found = FindCandidate(textOrName)) {
            return *found;
        }
        if (frame >= _settings.FindFrames) {
            break;
        }
        RunOneFrame(false);
    }
    std::string visible;
    for (const auto& text : VisibleTexts()) {
        visible += (visible.empty() ? "\"" : ", \"") + text + "\"";
    }
    throw Commons::ItemNotFoundException("Nothing showing '" + std::string(textOrName) +
                                         "' is visible; the texts on screen are: " + visible + ".");
}

// The object's own label goes before one on a child, so a button can be read through its caption.
std::string PlayDriver::ReadLabel(GameObject& object) {
    auto* label = object.GetComponent<Label>();
    if (!label) {
        label = object.GetComponentInChildren<Label>();
    }
    if (!label) {
        throw Commons::ItemNotFoundException("The object '" + object.Name + "' shows no label.");
    }
    return label->PlainText();
}

// Looks up by name alone, unlike Find, and doesn't test whether the object can be seen.
std::string PlayDriver::ReadLabel(std::string_view name) {
    auto* object = _world.FindObject(name);
    if (!object) {
        throw Commons::ItemNotFoundException("There is no active object named '" + std::string(name) + "'.");
    }
    return ReadLabel(*object);
}

// Tests for text, enabled state and group opacity, but not for the place on screen or for clip
// areas.
std::vector<std::string> PlayDriver::VisibleTexts() {
    std::vector<std::string> texts;
    for (auto* label : _world.FindObjectsOfType<Label>()) {
        auto text = label->PlainText();
        if (!text.empty() && label->IsActiveAndEnabled() && GroupStateOf(label->GetGameObject()).Alpha > 0.0f) {
            texts.push_back(text);
        }
    }
    return texts;
}

std::vector<glm::vec2> PlayDriver::TappablePlaces() {
    _ui.ForceUpdateCanvases();
    const glm::vec2 screen(_ui.ScreenSize);
    std::vector<glm::vec2> places;
    for (auto* object : _world.Objects()) {
        if (!object->IsActiveInHierarchy() || !object->GetComponent<RectTransform>() || !RectOf(*object).GetCanvas() ||
            GroupStateOf(*object).Alpha <= 0.0f) {
            continue;
        }
        // One enabled click handler is enough. If that handler is also a Selectable it must be
        // interactable, so greyed-out buttons are left out.
        bool clickable = false;
        for (const auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled() || dynamic_cast<PointerClickHandler*>(component.get()) == nullptr) {
                continue;
            }
            auto* selectable = dynamic_cast<Selectable*>(component.get());
            clickable = clickable || selectable == nullptr || selectable->IsInteractable();
        }
        if (!clickable) {
            continue;
        }
        const glm::vec2 position = ScreenPosition(*object);
        if (position.x < 0.0f || position.y < 0.0f || position.x > screen.x || position.y > screen.y ||
            !PlayDriverDetail::InsideClipAreas(*object, position)) {
            continue;
        }
        auto hits = _ui.RaycastAll(position);
        // Stricter than Reaches: the top hit must be the object or something inside it. A hit on
        // an ancestor would send the tap there instead.
        if (!hits.empty() && PlayDriverDetail::IsAncestorOrSelf(object, &hits.front().Target->GetGameObject())) {
            places.push_back(position);
        }
    }
    return places;
}

void PlayDriver::QueuePointer(const PointerEvent& event) {
    _pendingPointers.push_back(event);
    // Negative ids stand for the mouse, whose position is remembered for later frames; fingers
    // leave it alone.
    if (event.PointerId < 0) {
        _mouse = event.Position;
    }
}

// Press and release go into separate frames. The third frame carries no input and gives what the
// tap started a frame to run.
void PlayDriver::TapAt(glm::vec2 screen) {
    QueuePointer({PointerPhase::Down, PlayDriverDetail::Finger, 1, screen});
    RunOneFrame(false);
    QueuePointer({PointerPhase::Up, PlayDriverDetail::Finger, 1, screen});
    RunOneFrame(false);
    RunOneFrame(false);
}

void PlayDriver::Tap(std::string_view textOrName) {
    TapAt(ScreenPosition(Find(textOrName)));
}

void PlayDriver::Hold(std::string_view textOrName, double seconds) {
    HoldAt(ScreenPosition(Find(textOrName)), seconds);
}

// The press is delivered in the first frame of RunFor; the frames after it bring no pointer event,
// which keeps the finger down and still.
void PlayDriver::HoldAt(glm::vec2 screen, double seconds) {
    QueuePointer({PointerPhase::Down, PlayDriverDetail::Finger, 1, screen});
    RunFor(seconds);
    QueuePointer({PointerPhase::Up, PlayDriverDetail::Finger, 1, screen});
    RunOneFrame(false);
    RunOneFrame(false);
}

void PlayDriver::Drag(glm::vec2 from, glm::vec2 to, double seconds, int pointerId) {
    QueuePointer({PointerPhase::Down, pointerId, 1, from});
    RunOneFrame(false);
    // With frames of 0.25 s, a drag of 1 s from x 0 to 100 makes 4 moves, to 25, 50, 75 and 100.
    // Press and release add a frame each, so 6 run in all. Even a drag of 0 seconds gets two
    // moves.
    int steps = std::max(2, static_cast<int>(std::ceil(seconds / _settings.FrameSeconds)));
    for (int step = 1; step <= steps; ++step) {
        float fraction = static_cast<float>(step) / static_cast<float>(steps);
        QueuePointer({PointerPhase::Move, pointerId, 1, glm::mix(from, to, fraction)});
        RunOneFrame(false);
    }
    QueuePointer({PointerPhase::Up, pointerId, 1, to});
    RunOneFrame(false);
}

void PlayDriver::Wheel(glm::vec2 at, glm::vec2 notches) {
    // Pointer -1 moves the mouse, so position and notches reach the UI in the same frame.
    QueuePointer({PointerPhase::Move, -1, 0, at});
    _pendingWheel += notches;
    RunOneFrame(false);
}

void PlayDriver::PressBack() {
    _pendingKeys.push_back({Key::Back, true, false, 0});
    RunOneFrame(false);
    _pendingKeys.push_back({Key::Back, false, false, 0});
    RunOneFrame(false);
}

void PlayDriver::PressKey(std::int32_t nativeCode) {
    // As the window reports it: the named key where there is one, and the code itself.
    _pendingKeys.push_back({KeyFromNative(nativeCode), true, false, nativeCode});
    RunOneFrame(false);
    _pendingKeys.push_back({KeyFromNative(nativeCode), false, false, nativeCode});
    RunOneFrame(false);
}

void PlayDriver::SavePicture(const std::filesystem::path& file) {
    if (!_renderer) {
        throw Commons::InvalidOperationException("The play driver was made without a renderer: it cannot draw.");
    }
    // The other actions run their frames without drawing, so a frame has to be drawn here before
    // its pixels can be read. Simulated time therefore moves on by one frame with each picture.
    RunOneFrame(true);
    Image picture = _renderer->ReadPixels(_ui.Target.get());
    // A bare file name has no parent path and needs no folder.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    picture.SavePng(file);
}

// Only records the message; it is thrown at the end of the next frame, together with any reported
// errors.
void PlayDriver::Fail(std::string message) {
    _failures.push_back(std::move(message));
}

// Quotes the first failure, usually the cause of the rest, and counts the others: three failures
// end in "(and 2 more)". The list is emptied before the throw, so a caller that catches it can run
// on without meeting the same failures again.
void PlayDriver::ThrowIfFailed() {
    if (_failures.empty()) {
        return;
    }
    std::string first = _failures.front();
    auto more = _failures.size() - 1;
    _failures.clear();
    throw Commons::ApplicationException("The play-through failed: " + first +
                                        (more > 0 ? " (and " + std::to_string(more) + " more)" : ""));
}

}  // namespace Zentor::Engine
