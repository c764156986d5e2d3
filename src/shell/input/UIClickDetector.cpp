/*
 * Passes pointer events on to whichever callbacks are set. A single flag, raised when a drag
 * begins and lowered when it ends, holds back clicks in between.
 */
#include "shell/input/UIClickDetector.h"

namespace Zentor::Tidereach::Game {

void UIClickDetector::OnPointerDown(Engine::PointerEventData& /*event*/) {
    if (PointerDownCallback) {
        PointerDownCallback();
    }
}

void UIClickDetector::OnPointerUp(Engine::PointerEventData& /*event*/) {
    if (PointerUpCallback) {
        PointerUpCallback();
    }
}

void UIClickDetector::OnPointerClick(Engine::PointerEventData& /*event*/) {
    // This depends on the click arriving before the end of the drag; one that arrives after
    // OnEndDrag is passed on.
    if (_isDragging) {
        return;
    }
    if (ClickCallback) {
        ClickCallback();
    }
}

void UIClickDetector::OnBeginDrag(Engine::PointerEventData& event) {
    _isDragging = true;
    if (BegingDraggingCallback) {
        BegingDraggingCallback(event.Position);
    }
}

void UIClickDetector::OnDrag(Engine::PointerEventData& event) {
    if (DragCallback) {
        DragCallback(event.Delta);
    }
}

void UIClickDetector::OnEndDrag(Engine::PointerEventData& event) {
    // Lowered before the callback, so an owner that asks IsDragging there already gets false.
    _isDragging = false;
    if (EndDrggingCallback) {
        EndDrggingCallback(event.Position);
    }
}

}  // namespace Zentor::Tidereach::Game
