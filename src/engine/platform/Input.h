// What the player did since the last frame, gathered from SDL for the engine's UI and game code to route.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Zentor::Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

/// A mouse button or a finger. Positions are in drawable pixels with (0, 0) at the bottom left, as the screen space of
/// cameras and canvases.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Move;
    /// -1 the mouse, 0 and up fingers in the order they touched.
    int PointerId = -1;
    /// 1 left, 2 middle, 3 right for the mouse; 1 for a finger; 0 for a mouse move with no button held.
    int Button = 0;
    glm::vec2 Position{0.0f};
};

/// Keys the game reads. Escape and the phone's back button are both `Back`.
enum class Key { Unknown, Back, Enter, Space, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, F1, Console };

/// The key of SDL's key code, Unknown for one the enumeration doesn't name.
Key KeyFromNative(std::int32_t nativeCode);

struct KeyEvent {
    Key Code = Key::Unknown;
    bool Pressed = true;
    bool Repeat = false;
    /// SDL's key code, for bindings that the enumeration doesn't name.
    std::int32_t NativeCode = 0;
};

struct InputFrame {
    std::vector<PointerEvent> Pointers;
    std::vector<KeyEvent> Keys;
    /// Wheel movement, positive up and right.
    glm::vec2 Wheel{0.0f};
    /// Text typed this frame, UTF-8.
    std::string Text;
    /// Where the mouse is now, in the same space as the pointer events.
    glm::vec2 MousePosition{0.0f};
    bool QuitRequested = false;
    bool Resized = false;
    /// The window lost or regained the focus, or the app went to the background or came back; at most one is set,
    /// by the frame's last such event. The world pauses and resumes on them.
    bool FocusLost = false;
    bool FocusGained = false;

    bool BackPressed() const;
    /// Records a change of focus; a later one in the same frame replaces it.
    void SetFocus(bool focused);
    void Clear();
};

/// Turns SDL's event queue into one `InputFrame` a frame. Touch positions arrive normalised and are scaled to the
/// drawable size; the mouse position is scaled from window to drawable pixels.
class InputCollector {
public:
    /// Drains SDL's queue into frame (cleared first).
    void Collect(InputFrame& frame, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    /// Turns text input (an on-screen keyboard on phones) on or off.
    static void SetTextInput(bool enabled);

private:
    int FingerSlot(std::int64_t fingerId, bool claim);

    std::vector<std::int64_t> _fingers;
};

}  // namespace Zentor::Engine
