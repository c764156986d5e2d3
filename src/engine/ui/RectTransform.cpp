/*
 * Turns anchors, pivot, size delta and anchored position into rectangles and transform positions,
 * and turns wanted sizes, offsets and world points back into those fields. Sizes are not cached:
 * Size walks up the parents on each call, so a changed field shows in the next read. World and
 * screen queries first run ApplyUpward, because the matrices they use depend on the local x and y
 * of the ancestors as well as their own.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace Zentor::Engine {

// The three setters work from the fields as they stand: SetSize reads the anchors and the offset
// setters read the pivot. A later change to those fields moves the edges again.
void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("AnchorMin", &RectTransform::AnchorMin)
        .Add("AnchorMax", &RectTransform::AnchorMax)
        .Add("Pivot", &RectTransform::Pivot)
        .Add("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Add("SizeDelta", &RectTransform::SizeDelta)
        .AddSetter<glm::vec2>("OffsetMin", [](RectTransform& rect, glm::vec2 value) { rect.SetOffsetMin(value); })
        .AddSetter<glm::vec2>("OffsetMax", [](RectTransform& rect, glm::vec2 value) { rect.SetOffsetMax(value); })
        .AddSetter<glm::vec2>("Size", [](RectTransform& rect, glm::vec2 value) { rect.SetSize(value); });
}

RectTransform* RectTransform::ParentRect() const {
    auto* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

// Recurses to the topmost rectangle, where the size is SizeDelta alone. With anchors 0 and 1 under
// a parent 200 wide, a SizeDelta of -20 gives 180.
glm::vec2 RectTransform::Size() const {
    auto* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return (AnchorMax - AnchorMin) * parentSize + SizeDelta;
}

Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

// Solves Size for SizeDelta. The anchored position is kept, so the rectangle grows or shrinks
// around its pivot.
void RectTransform::SetSize(glm::vec2 size) {
    auto* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    SizeDelta = size - (AnchorMax - AnchorMin) * parentSize;
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition - SizeDelta * Pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition + SizeDelta * (glm::vec2(1.0f) - Pivot);
}

// Moves the lower edges and leaves OffsetMax as it was. With pivot 0.5, SizeDelta 100 and position
// 0, an offset of -30 against the present -50 is a change of 20: SizeDelta becomes 80 and the
// position 10, so the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    glm::vec2 change = offset - OffsetMin();
    SizeDelta -= change;
    AnchoredPosition += change * (glm::vec2(1.0f) - Pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    // Taken before either field is written, since OffsetMax reads both.
    glm::vec2 change = offset - OffsetMax();
    SizeDelta += change;
    AnchoredPosition += change * Pivot;
}

void RectTransform::Stretch() {
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    SizeDelta = glm::vec2(0.0f);
    AnchoredPosition = glm::vec2(0.0f);
}

glm::vec2 RectTransform::LocalPivotPosition() const {
    auto* parent = ParentRect();
    if (!parent) {
        return AnchoredPosition;
    }
    Rect area = parent->LocalRect();
    glm::vec2 origin(area.X, area.Y);
    glm::vec2 size(area.Width, area.Height);
    glm::vec2 lower = origin + AnchorMin * size;
    glm::vec2 upper = origin + AnchorMax * size;
    // The pivot's reference point lies at the pivot's own fraction of the anchor region. Under a
    // parent spanning -100 to 100 with anchors 0 and 1, a pivot of 0.25 starts from -50, and
    // AnchoredPosition is added to that.
    return lower + (upper - lower) * Pivot + AnchoredPosition;
}

void RectTransform::Apply() {
    if (!ParentRect()) {
        return;  // a root's transform is its owner's (the canvas places its own)
    }
    glm::vec2 position = LocalPivotPosition();
    auto& local = GetTransform().LocalPosition;
    local.x = position.x;
    local.y = position.y;
}

void RectTransform::ApplyUpward() {
    // Runs from this object to the first ancestor whose parent has no rectangle; that last one is
    // left alone by Apply.
    std::vector<RectTransform*> chain;
    for (auto* rect = this; rect; rect = rect->ParentRect()) {
        chain.push_back(rect);
    }
    for (auto rect = chain.rbegin(); rect != chain.rend(); ++rect) {
        (*rect)->Apply();
    }
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    ApplyUpward();
    Rect area = LocalRect();
    auto& transform = GetTransform();
    return {
        transform.TransformPoint({area.X, area.Y, 0.0f}),
        transform.TransformPoint({area.X, area.Top(), 0.0f}),
        transform.TransformPoint({area.Right(), area.Top(), 0.0f}),
        transform.TransformPoint({area.Right(), area.Y, 0.0f}),
    };
}

glm::vec3 RectTransform::WorldPosition() {
    ApplyUpward();
    return GetTransform().Position();
}

void RectTransform::SetWorldPosition(const glm::vec3& world) {
    auto* parent = ParentRect();
    if (!parent) {
        GetTransform().SetPosition(world);
        return;
    }
    // The parent's matrix has to be current before the world point is taken into its space.
    parent->ApplyUpward();
    glm::vec3 local = parent->GetTransform().InverseTransformPoint(world);
    // Shifts by the difference, so the anchors need no special handling: a pivot at 30 that is
    // wanted at 50 adds 20.
    AnchoredPosition += glm::vec2(local) - LocalPivotPosition();
    GetTransform().LocalPosition = glm::vec3(LocalPivotPosition(), local.z);
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) {
    ApplyUpward();
    return glm::vec2(GetTransform().InverseTransformPoint(world));
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screen) {
    auto* canvas = GetCanvas();
    if (!canvas) {
        return std::nullopt;
    }
    ApplyUpward();
    Ray ray = canvas->ScreenPointToRay(screen);
    glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
    glm::vec3 origin(toLocal * glm::vec4(ray.Origin, 1.0f));
    // The w of 0 keeps translation out of the direction. It is not normalised, which does no harm
    // because distance is measured in the same units.
    glm::vec3 direction(toLocal * glm::vec4(ray.Direction, 0.0f));
    // A ray running along the plane has no single crossing, and the division below would blow up.
    if (std::abs(direction.z) < 1e-9f) {
        return std::nullopt;
    }
    // The element's plane is local z = 0. From an origin z of 10 with a direction z of -2, the
    // crossing is at distance 5; a negative distance lies behind the ray's start.
    float distance = -origin.z / direction.z;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(origin + direction * distance);
}

glm::vec2 RectTransform::ScreenPosition() {
    auto* canvas = GetCanvas();
    glm::vec3 world = WorldPosition();
    return canvas ? canvas->WorldToScreenPoint(world) : glm::vec2(world);
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

}  // namespace Zentor::Engine
