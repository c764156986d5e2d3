// What the pointer does to UI objects, and the handlers that components implement to hear of it.
//
// The UI system finds the topmost graphic under the pointer and sends each event to the nearest object at or above
// it that has a live, enabled component implementing the event's handler; every such component on that object hears
// it. So a click on a label inside a button reaches the button, and a drag that starts on a button inside a scroll
// view reaches the scroll view: the button is let go (it sees pointer up and no click) as soon as the drag begins.
//
// A press becomes a drag once the pointer has moved DragThreshold pixels; a click is a release over the object that
// got the press, without a drag in between. Mouse and fingers behave alike; the mouse's left button presses. The
// events of one pointer come in this order: enter, down, (begin drag, drag..., end drag), up, click, exit.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class GameObject;

struct PointerEventData {
    /// -1 the mouse, 0 and up fingers.
    int PointerId = -1;
    /// Where the pointer is now, in screen pixels (y up).
    glm::vec2 Position{0.0f};
    /// Movement since the last event, in screen pixels.
    glm::vec2 Delta{0.0f};
    glm::vec2 PressPosition{0.0f};
    /// Unscaled game time of the press.
    double PressTime = 0.0;
    /// Wheel movement for scroll events, positive up and right.
    glm::vec2 ScrollDelta{0.0f};
    bool Pressed = false;
    bool Dragging = false;
    /// Still counts as a click when released over the pressed object.
    bool EligibleForClick = false;
    /// The object the pointer is over now (the graphic hit), the one that took the press, the one being dragged.
    Handle<GameObject> Over;
    Handle<GameObject> PressTarget;
    Handle<GameObject> DragTarget;
    /// The objects the pointer has entered, from the one hit up to the canvas.
    std::vector<Handle<GameObject>> Hovered;
    /// Handlers may mark an event used; nothing else reads it.
    bool Used = false;
};

// Handlers are mix-ins for components; the system finds them with dynamic_cast.

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

/// Told at the press, before any drag, by whatever would be dragged (a scroll view stops gliding here).
class InitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

/// The object that takes drags is the nearest one with a DragHandler.
class DragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~EndDragHandler() = default;
};

/// The mouse wheel over the object.
class ScrollHandler {
public:
    virtual void OnScroll(PointerEventData& event) = 0;

protected:
    ~ScrollHandler() = default;
};

/// A press from elsewhere than the pointer (the tutorial's highlight presses the button under it).
class SubmitHandler {
public:
    virtual void OnSubmit() = 0;

protected:
    ~SubmitHandler() = default;
};

}  // namespace Zentor::Engine
