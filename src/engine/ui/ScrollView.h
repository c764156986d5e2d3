// ScrollView: a content rectangle moved inside a clipped viewport by dragging and the mouse wheel, gliding on after
// a flick and springing back when pulled past its ends.
//
// The viewport (the scroll view's own object unless set) gets a ClipArea, so content outside it neither draws nor
// takes the pointer. Normalised positions run from 0 (left, bottom) to 1 (right, top); content shorter than the
// viewport counts as 0 (horizontal) and 1 (vertical), its start showing. Time is the world's unscaled frame time.
#pragma once

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "foundation/events/Event.h"

namespace Zentor::Engine {

enum class ScrollMovement : std::uint8_t { Unrestricted, Elastic, Clamped };
BOOST_DESCRIBE_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped)

class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    /// "Content", "Viewport", "Horizontal", "Vertical", "Movement", "Elasticity", "Inertia", "DecelerationRate",
    /// "ScrollSensitivity".
    static void Describe(Fields<ScrollView>& fields);

    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    /// Seconds, roughly, to spring back from past an end.
    float Elasticity = 0.1f;
    bool Inertia = true;
    /// The share of the glide speed kept after one second.
    float DecelerationRate = 0.135f;
    /// Units moved by one notch of the wheel.
    float ScrollSensitivity = 40.0f;
    /// Units a second, while gliding.
    glm::vec2 Velocity{0.0f};

    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    /// Stops any glide.
    void StopMovement() { Velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return _dragging; }

    /// The normalised position (x, y), whenever the content moved.
    Commons::Event<glm::vec2> ValueChanged;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

protected:
    void OnCreated() override;
    void Update() override;

private:
    RectTransform& ViewRect();
    /// The content's rectangle and the viewport's, both in the viewport's space.
    Rect ContentBounds();
    Rect ViewBounds();
    /// How far the content lies past the viewport's ends, were it moved by delta.
    glm::vec2 Overshoot(glm::vec2 delta);
    /// Moves the content along the axes the player may scroll (or either, for code), telling ValueChanged.
    void SetContentPosition(glm::vec2 position, bool eitherAxis = false);
    void SetNormalized(int axis, float position);
    float Normalized(int axis);
    glm::vec2 PointerInView(const PointerEventData& event);

    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
};

}  // namespace Zentor::Engine
