// RectTransform: where a UI element sits inside its parent's rectangle.
//
// Every UI object carries one. Its rectangle is found from the parent's: the anchors pick a point or a region of the
// parent (0 left or bottom, 1 right or top), SizeDelta is how much larger than that region the element is, and
// AnchoredPosition moves its pivot away from the anchor point. With both anchors equal, SizeDelta is simply the size.
// OffsetMin and OffsetMax give the same thing as distances of the element's edges from its anchors.
//
// UI space is y up, in canvas units (the reference layout's 1920 x 1080 units, scaled to the window). The object's
// Transform keeps rotation, scale and z as the game sets them; its local x and y follow from the rectangle, and are
// rewritten whenever the canvas lays itself out (every frame, and on demand). Move UI objects with AnchoredPosition,
// or SetWorldPosition, never by their transform's x and y. All fields are plain, so tweens and the animator can
// drive them.
#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine {

class Canvas;

class RectTransform : public Component {
public:
    /// Content sets "AnchorMin", "AnchorMax", "Pivot", "AnchoredPosition", "SizeDelta", and the derived
    /// "OffsetMin", "OffsetMax" and "Size" (set after the anchors).
    static void Describe(Fields<RectTransform>& fields);

    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    /// The rectangle in the object's own space: the pivot is at (0, 0).
    Rect LocalRect() const;
    glm::vec2 Size() const;
    /// Sets SizeDelta so that the rectangle has that size with the current anchors.
    void SetSize(glm::vec2 size);
    /// Distance of the bottom-left corner from the lower anchor, and of the top-right corner from the upper one.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    /// Stretches the element over its parent: anchors at the corners, no offsets.
    void Stretch();

    /// The parent's rectangle, or null under a parent without one (a canvas root has one).
    RectTransform* ParentRect() const;
    /// The nearest canvas at or above this object, or null.
    Canvas* GetCanvas() const;

    /// Where the pivot lies in the parent's space, from the parent's rectangle.
    glm::vec2 LocalPivotPosition() const;
    /// Writes LocalPivotPosition into the transform's local x and y, for this object and its parents up to the
    /// canvas, so that world positions read now are current.
    void ApplyUpward();
    /// Writes this object's position alone (the canvas does its tree top down); nothing at a root.
    void Apply();

    /// The corners in world space: bottom left, top left, top right, bottom right. Current even before the canvas
    /// has laid itself out this frame.
    std::array<glm::vec3, 4> WorldCorners();
    /// The pivot in world space (screen pixels on an overlay canvas).
    glm::vec3 WorldPosition();
    /// Moves the element so that its pivot lies at world (x and y; z is kept as local z from world z).
    void SetWorldPosition(const glm::vec3& world);
    /// A world point in the element's local space (pivot at 0), dropped onto its plane.
    glm::vec2 WorldToLocal(const glm::vec3& world);
    /// The point of the element's plane under a screen pixel, in its local space; none when its canvas's ray
    /// misses the plane or it is on no canvas.
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screen);
    /// Where the element's pivot shows on screen, in pixels.
    glm::vec2 ScreenPosition();
};

/// The RectTransform on object, added (centred, 100 x 100) when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace Zentor::Engine
