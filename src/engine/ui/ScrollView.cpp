/*
 * Scrolls a content rectangle behind a viewport by changing its AnchoredPosition, from drags, the
 * wheel, code and a per-frame glide. A drag notes where pointer and content started and places the
 * content relative to that; meanwhile Update samples the speed, which carries the content on after
 * release. Overshoot is the shared test for content that has left the viewport uncovered, and each
 * input answers it in its own way. Moves go through SetContentPosition, which raises ValueChanged.
 * Bounds are measured in the viewport's local space.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Zentor::Engine {

namespace ScrollViewDetail {

/// How far content follows a pull past its end: less and less the further it goes, never a whole viewport.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Keeps the sign of the pull. In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100,
    // about 35.5.
    return (1.0f - (1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}

/// A critically damped spring toward target over roughly smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Uses the old velocity, so it must come before velocity is overwritten for the next step.
    // From 0 toward 10 at rest, with smoothTime 0.1 and deltaTime 0.01, decay is about 0.82, the
    // result about 0.17 and the new velocity about 33.
    float temporary = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temporary) * decay;
    return target + (change + temporary) * decay;
}

/// Speeds below this (units a second) count as stopped.
constexpr float RestSpeed = 1.0f;

}  // namespace ScrollViewDetail

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Add("Content", &ScrollView::Content)
        .Add("Viewport", &ScrollView::Viewport)
        .Add("Horizontal", &ScrollView::Horizontal)
        .Add("Vertical", &ScrollView::Vertical)
        .Add("Movement", &ScrollView::Movement)
        .Add("Elasticity", &ScrollView::Elasticity)
        .Add("Inertia", &ScrollView::Inertia)
        .Add("DecelerationRate", &ScrollView::DecelerationRate)
        .Add("ScrollSensitivity", &ScrollView::ScrollSensitivity);
}

void ScrollView::OnCreated() {
    auto& view = ViewRect();
    if (!view.GetComponent<ClipArea>()) {
        view.GetGameObject().AddComponent<ClipArea>();
    }
}

RectTransform& ScrollView::ViewRect() {
    if (auto* view = Viewport.Get()) {
        return *view;
    }
    return RectOf(GetGameObject());
}

Rect ScrollView::ViewBounds() {
    return ViewRect().LocalRect();
}

Rect ScrollView::ContentBounds() {
    auto* content = Content.Get();
    if (!content) {
        // Without content the bounds equal the view, so nothing overshoots and nothing is hidden.
        return ViewBounds();
    }
    auto& view = ViewRect();
    glm::vec2 lower(std::numeric_limits<float>::max());
    glm::vec2 upper(std::numeric_limits<float>::lowest());
    // Measures all four corners, so that a scaled or rotated content still gets an upright box in
    // view space.
    for (const auto& corner : content->WorldCorners()) {
        glm::vec2 local = view.WorldToLocal(corner);
        lower = glm::min(lower, local);
        upper = glm::max(upper, local);
    }
    // Content smaller than the viewport is treated as filling it from its start (left, top).
    Rect viewBounds = ViewBounds();
    if (upper.x - lower.x < viewBounds.Width) {
        upper.x = lower.x + viewBounds.Width;
    }
    // With y up, the missing height is added below. Content from 50 to 100 in a view from -100 to
    // 100 counts as -100 to 100, and so rests at the top without overshoot.
    if (upper.y - lower.y < viewBounds.Height) {
        lower.y = upper.y - viewBounds.Height;
    }
    return {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
}

// Returns what must be added to the content's position, after a move by delta, to cover the view
// again; zero on an axis that is covered or may not scroll. For a view from -50 to 50 and content
// from -40 to 200, the answer is -10.
glm::vec2 ScrollView::Overshoot(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (Movement == ScrollMovement::Unrestricted) {
        return offset;
    }
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    glm::vec2 lower = glm::vec2(content.X, content.Y) + delta;
    glm::vec2 upper = glm::vec2(content.Right(), content.Top()) + delta;
    glm::vec2 viewLower(view.X, view.Y);
    glm::vec2 viewUpper(view.Right(), view.Top());
    bool moves[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) {
            continue;
        }
        // ContentBounds is at least as large as the view, so a gap can open at one end of an axis
        // only.
        if (lower[axis] > viewLower[axis]) {
            offset[axis] = viewLower[axis] - lower[axis];
        } else if (upper[axis] < viewUpper[axis]) {
            offset[axis] = viewUpper[axis] - upper[axis];
        }
    }
    return offset;
}

void ScrollView::SetContentPosition(glm::vec2 position, bool eitherAxis) {
    auto* content = Content.Get();
    if (!content) {
        return;
    }
    // An axis the player may not scroll keeps its present value, whatever the caller worked out
    // for it.
    if (!Horizontal && !eitherAxis) {
        position.x = content->AnchoredPosition.x;
    }
    if (!Vertical && !eitherAxis) {
        position.y = content->AnchoredPosition.y;
    }
    // Keeps listeners from hearing of a move that changed nothing.
    if (position == content->AnchoredPosition) {
        return;
    }
    content->AnchoredPosition = position;
    ValueChanged.Raise({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

// The share of the hidden length that lies before the view's left or bottom edge. Content 300 wide
// starting at -50 in a view 100 wide starting at 0 gives 50 / 200 = 0.25. The result is not
// clamped, so stretched content can read below 0 or above 1.
float ScrollView::Normalized(int axis) {
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float contentSize = axis == 0 ? content.Width : content.Height;
    float viewSize = axis == 0 ? view.Width : view.Height;
    float contentStart = axis == 0 ? content.X : content.Y;
    float viewStart = axis == 0 ? view.X : view.Y;
    float hidden = contentSize - viewSize;
    // Avoids a division by zero; content that fits reads as being at its left and top.
    if (hidden <= 0.0f) {
        return axis == 0 ? 0.0f : 1.0f;
    }
    return (viewStart - contentStart) / hidden;
}

void ScrollView::SetNormalized(int axis, float position) {
    auto* content = Content.Get();
    if (!content) {
        return;
    }
    Rect bounds = ContentBounds();
    Rect view = ViewBounds();
    float contentSize = axis == 0 ? bounds.Width : bounds.Height;
    float viewSize = axis == 0 ? view.Width : view.Height;
    float contentStart = axis == 0 ? bounds.X : bounds.Y;
    float viewStart = axis == 0 ? view.X : view.Y;
    float hidden = contentSize - viewSize;
    // The inverse of Normalized: with 200 hidden and the view starting at 0, position 0.25 wants
    // the content to start at -50. The shift needed to get there is then added to
    // AnchoredPosition.
    float wantedStart = viewStart - position * hidden;
    glm::vec2 moved = content->AnchoredPosition;
    moved[axis] += wantedStart - contentStart;
    // Asked for by code: the axis moves even when the player may not scroll along it.
    SetContentPosition(moved, true);
}

float ScrollView::HorizontalNormalizedPosition() {
    return Normalized(0);
}

float ScrollView::VerticalNormalizedPosition() {
    return Normalized(1);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(0, position);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetNormalized(1, position);
}

glm::vec2 ScrollView::PointerInView(const PointerEventData& event) {
    auto local = ViewRect().ScreenToLocalPoint(event.Position);
    // When the pointer has no point on the view's plane, the drag start stands in, which puts the
    // content back where the drag found it.
    return local ? *local : _pointerStart;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& /*event*/) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEventData& event) {
    if (!Content) {
        return;
    }
    _dragging = true;
    // From where the press was, so that the content stays under the finger through the drag threshold.
    auto pressed = ViewRect().ScreenToLocalPoint(event.PressPosition);
    _pointerStart = pressed ? *pressed : PointerInView(event);
    _contentStart = Content->AnchoredPosition;
    StopMovement();
}

void ScrollView::OnDrag(PointerEventData& event) {
    if (!_dragging || !Content) {
        return;
    }
    // Worked out from the start of the drag rather than by adding up deltas, so the content keeps
    // its place under the finger after being held back at an edge.
    glm::vec2 position = _contentStart + (PointerInView(event) - _pointerStart);
    glm::vec2 offset = Overshoot(position - Content->AnchoredPosition);
    Rect view = ViewBounds();
    glm::vec2 viewSize(view.Width, view.Height);
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] == 0.0f) {
            continue;
        }
        if (Movement == ScrollMovement::Elastic) {
            // The offset alone would bring the edge flush; taking off the rubber part leaves a
            // little of the pull. In a view of 100 pulled 100 too far, offset is -100 and the
            // correction -64.5, so the content ends 35.5 past its end.
            position[axis] += offset[axis] - ScrollViewDetail::RubberDelta(offset[axis], viewSize[axis]);
        } else if (Movement == ScrollMovement::Clamped) {
            position[axis] += offset[axis];
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& /*event*/) {
    _dragging = false;
}

void ScrollView::OnScroll(PointerEventData& event) {
    if (!Content) {
        return;
    }
    glm::vec2 delta = event.ScrollDelta;
    // A wheel with one axis scrolls whichever axis the view has.
    if (Vertical && !Horizontal) {
        // The stronger axis wins: in a vertical view, a wheel movement of (3, 0) becomes (0, 3).
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    } else if (Horizontal && !Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    // Wheel down shows what is further down: the content moves up.
    delta.y = -delta.y;
    glm::vec2 position = Content->AnchoredPosition + delta * ScrollSensitivity;
    if (Movement != ScrollMovement::Unrestricted) {
        // The wheel stops flush at the ends even with elastic movement; only drags stretch the
        // content.
        position += Overshoot(position - Content->AnchoredPosition);
    }
    StopMovement();
    SetContentPosition(position);
}

void ScrollView::Update() {
    auto* content = Content.Get();
    if (!content) {
        return;
    }
    // Unscaled time keeps the glide independent of the game's time scale.
    auto deltaTime = static_cast<float>(GetGameObject().GetWorld().Time().UnscaledDeltaTime);
    // The speed sampled below divides by this.
    if (deltaTime <= 0.0f) {
        return;
    }
    glm::vec2 offset = Overshoot(glm::vec2(0.0f));
    glm::vec2 position = content->AnchoredPosition;
    // During a drag OnDrag alone places the content; at rest, with no gap and no speed, there is
    // nothing to do.
    if (!_dragging && (offset != glm::vec2(0.0f) || Velocity != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                float speed = Velocity[axis];
                // The target is the position where the gap closes, found afresh each frame. The
                // speed left from the glide feeds the spring, so content flung past its end runs
                // on a little before it turns back.
                position[axis] = ScrollViewDetail::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                              Elasticity, deltaTime);
                Velocity[axis] = std::abs(speed) < ScrollViewDetail::RestSpeed ? 0.0f : speed;
            } else if (Inertia) {
                // Raising the rate to the frame time makes the slowing independent of frame rate:
                // at a rate of 0.1, a speed of 1000 falls to 100 after one second, however many
                // frames that took.
                Velocity[axis] *= std::pow(DecelerationRate, deltaTime);
                if (std::abs(Velocity[axis]) < ScrollViewDetail::RestSpeed) {
                    Velocity[axis] = 0.0f;
                }
                position[axis] += Velocity[axis] * deltaTime;
            } else {
                Velocity[axis] = 0.0f;
            }
        }
        if (Movement == ScrollMovement::Clamped) {
            // Overshoot measures from where the content still is, so it takes the whole step made
            // in this frame.
            position += Overshoot(position - content->AnchoredPosition);
        }
        SetContentPosition(position);
    }
    if (_dragging && Inertia) {
        glm::vec2 latest = (content->AnchoredPosition - _previousPosition) / deltaTime;
        // Smooths the speed over several frames: at 0.02 seconds the latest sample counts for 0.2,
        // and from 0.1 seconds on it replaces the old value. A finger held still before release
        // lets the speed fade, so the content is not flung.
        Velocity = glm::mix(Velocity, latest, std::min(deltaTime * 10.0f, 1.0f));
    }
    // Noted outside drags too, so the first sample of a drag covers just one step.
    _previousPosition = content->AnchoredPosition;
}

}  // namespace Zentor::Engine
