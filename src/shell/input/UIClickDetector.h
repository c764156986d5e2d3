// Hands the pointer's presses, clicks and drags on a UI object to callbacks that its owner sets in code.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

#include <glm/vec2.hpp>

namespace Zentor::Tidereach::Game {

/// A click that arrives while a drag is under way is dropped, so that letting go of a drag is not also a tap. The
/// callback names are spelled as the views that set them spell them; an empty callback is skipped.
class UIClickDetector : public Engine::Component,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::PointerClickHandler,
                        public Engine::BeginDragHandler,
                        public Engine::DragHandler,
                        public Engine::EndDragHandler {
public:
    std::function<void()> ClickCallback;
    std::function<void()> PointerDownCallback;
    std::function<void()> PointerUpCallback;
    /// The pointer's screen position.
    std::function<void(glm::vec2)> BegingDraggingCallback;
    /// The pointer's screen position.
    std::function<void(glm::vec2)> EndDrggingCallback;
    /// The pointer's movement since the last drag event.
    std::function<void(glm::vec2)> DragCallback;

    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnPointerClick(Engine::PointerEventData& event) override;
    void OnBeginDrag(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnEndDrag(Engine::PointerEventData& event) override;

private:
    bool _isDragging = false;
};

}  // namespace Zentor::Tidereach::Game
