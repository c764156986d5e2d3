/*
 * Drains SDL's event queue once a frame into an InputFrame, turning mouse, touch, keyboard, wheel,
 * text and window events into engine terms. Collect clears the frame, translates the events in
 * queue order and reads the mouse position last. All positions pass through FromWindow or
 * FromTouch, so they share one space with the origin at the bottom left. The one thing kept
 * between frames is the collector's table of finger slots, which gives a finger the same pointer
 * id from touch to lift; the frame must therefore be fed by the same collector throughout.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Zentor::Engine {

namespace InputDetail {

// Works on key codes, which follow the keyboard layout, not on physical positions. A key without a
// case becomes Unknown, but Collect still records it with its native code.
Key Translate(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_F1:
            return Key::F1;
        case SDLK_BACKQUOTE:
            return Key::Console;
        default:
            return Key::Unknown;
    }
}

// Scales window units to pixels, then turns y over, since SDL counts it from the top. With a
// window of 800x600 and a drawable of 1600x1200, (100, 50) becomes (200, 1200 - 100) = (200,
// 1100). A window size of zero falls back to a scale of 1 and avoids a division by zero.
glm::vec2 FromWindow(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    float scaleX = windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.0f;
    float scaleY = windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scaleY};
}

// SDL gives touches as fractions of the window from its top left: (0.25, 0.25) on 1600x1200
// becomes (400, 900).
glm::vec2 FromTouch(float x, float y, glm::ivec2 drawableSize) {
    return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

}  // namespace InputDetail

Key KeyFromNative(std::int32_t nativeCode) {
    return InputDetail::Translate(static_cast<SDL_Keycode>(nativeCode));
}

// Releases and key repeats don't count, so holding the key down goes back once and not again on
// later frames.
bool InputFrame::BackPressed() const {
    return std::any_of(Keys.begin(), Keys.end(),
                       [](const KeyEvent& key) { return key.Code == Key::Back && key.Pressed && !key.Repeat; });
}

// Writing both flags keeps them exclusive: a loss followed by a gain in one frame leaves only
// FocusGained set.
void InputFrame::SetFocus(bool focused) {
    FocusLost = !focused;
    FocusGained = focused;
}

// MousePosition is left alone here, because Collect overwrites it at the end of each call.
void InputFrame::Clear() {
    Pointers.clear();
    Keys.clear();
    Wheel = glm::vec2(0.0f);
    Text.clear();
    QuitRequested = false;
    Resized = false;
    FocusLost = false;
    FocusGained = false;
}

// Finds the finger's slot, or gives it one when claim is set. A slot holding -1 is free. If
// fingers 7 and 9 take slots 0 and 1 and finger 7 lifts, a new finger 12 gets slot 0 while 9 keeps
// slot 1. Slots are never erased, since that would shift the ids of fingers still down.
int InputCollector::FingerSlot(std::int64_t fingerId, bool claim) {
    auto found = std::find(_fingers.begin(), _fingers.end(), fingerId);
    if (found != _fingers.end()) {
        return static_cast<int>(found - _fingers.begin());
    }
    if (!claim) {
        // Unknown finger. The value differs from -1, which is the mouse's pointer id, and Collect
        // drops anything negative.
        return -2;
    }
    // Reuse the first free slot so that ids stay small, as finger indices do on phones.
    auto freeSlot = std::find(_fingers.begin(), _fingers.end(), -1);
    if (freeSlot != _fingers.end()) {
        *freeSlot = fingerId;
        return static_cast<int>(freeSlot - _fingers.begin());
    }
    _fingers.push_back(fingerId);
    return static_cast<int>(_fingers.size() - 1);
}

void InputCollector::Collect(InputFrame& frame, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    frame.Clear();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                frame.QuitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED also comes when the program itself changes the window's size, which
                // SDL's RESIZED event doesn't report.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    frame.Resized = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    frame.SetFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    frame.SetFocus(true);
                }
                break;
            // On phones the app's lifecycle stands in for window focus, so both kinds of event end
            // in the same pair of flags.
            case SDL_APP_WILLENTERBACKGROUND:
                frame.SetFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                frame.SetFocus(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events; those arrive again as finger events.
                if (event.button.which != SDL_TOUCH_MOUSEID) {
                    frame.Pointers.push_back(
                        {event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, -1,
                         event.button.button,
                         InputDetail::FromWindow(event.button.x, event.button.y, windowSize, drawableSize)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    // The left button's bit in the held-button mask marks a move as a drag.
                    int button = (event.motion.state & SDL_BUTTON_LMASK) != 0 ? 1 : 0;
                    frame.Pointers.push_back(
                        {PointerPhase::Move, -1, button,
                         InputDetail::FromWindow(event.motion.x, event.motion.y, windowSize, drawableSize)});
                }
                break;
            case SDL_MOUSEWHEEL: {
                // With flipped ("natural") scrolling SDL reports the opposite sign, so a preciseY
                // of -1.5 is turned back into 1.5. Several wheel events in one frame add up.
                float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                frame.Wheel += glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * direction;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a touch going down may claim a slot. A move or lift from a finger without
                // one is skipped, so no finger's events begin without a Down.
                int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                if (slot < 0) {
                    break;
                }
                PointerPhase phase = event.type == SDL_FINGERDOWN     ? PointerPhase::Down
                                     : event.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                                      : PointerPhase::Up;
                frame.Pointers.push_back(
                    {phase, slot, 1, InputDetail::FromTouch(event.tfinger.x, event.tfinger.y, drawableSize)});
                // The slot is freed after the event has been recorded under it. Another finger may
                // take it in the same frame, so one pointer id can show an Up and then a Down;
                // readers must go through Pointers in order.
                if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) {
                    _fingers[static_cast<std::size_t>(slot)] = -1;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                frame.Keys.push_back({InputDetail::Translate(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                                      event.key.repeat != 0, event.key.keysym.sym});
                break;
            case SDL_TEXTINPUT:
                // Appended, because one frame can bring several text events. Typed characters come
                // from here and not from Keys, which knows nothing of composed input.
                frame.Text += event.text.text;
                break;
            default:
                break;
        }
    }
    // Asked for after the queue is drained, so it reflects this frame's motion, and asked for
    // every frame, so it is filled in even when the mouse hasn't moved.
    int mouseX = 0;
    int mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    frame.MousePosition = InputDetail::FromWindow(mouseX, mouseY, windowSize, drawableSize);
}

void InputCollector::SetTextInput(bool enabled) {
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace Zentor::Engine
