/*
 * Rectangles are placed here by shifting their anchored position or by reading their world
 * corners, and their side edges are animated by tweens that change one coordinate of an offset.
 */
#include "shell/ui/LayoutRectExtensions.h"

#include <algorithm>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach::Game {

void ClampToParent(Engine::RectTransform& rect) {
    auto* parent = rect.ParentRect();
    if (parent == nullptr) {
        throw Commons::InvalidOperationException("Only an element inside a layout rectangle can be kept inside it.");
    }
    auto outer = parent->LocalRect();
    auto own = rect.LocalRect();
    // These are the limits for the pivot. With a parent from 0 to 100 and an element from -10 to
    // 10 around its pivot, it may stand from 10 to 90; at 95 it moves back by 5.
    glm::vec2 lower(outer.X - own.X, outer.Y - own.Y);
    glm::vec2 upper(outer.Right() - own.Right(), outer.Top() - own.Top());
    glm::vec2 position = rect.LocalPivotPosition();
    // Upper first, so that an element larger than its parent keeps its lower edge inside.
    glm::vec2 clamped = glm::max(glm::min(position, upper), lower);
    // Only the difference is added, as the anchored position and the local pivot position may be
    // measured from different origins.
    rect.AnchoredPosition += clamped - position;
    rect.Apply();
}

glm::vec3 GetTopCenterPosition(Engine::RectTransform& rect) {
    auto corners = rect.WorldCorners();
    // Top left and top right.
    return (corners[1] + corners[2]) * 0.5f;
}

Engine::Tween TweenOffsetMinX(Engine::RectTransform& rect, float value, double duration) {
    auto* target = &rect;
    // The y is read again at each step, so a change made to it during the tween is kept.
    return Engine::Tweens::To([target] { return target->OffsetMin().x; },
                              [target](float x) { target->SetOffsetMin({x, target->OffsetMin().y}); }, value, duration)
        .SetLink(rect);
}

Engine::Tween TweenOffsetMaxX(Engine::RectTransform& rect, float value, double duration) {
    auto* target = &rect;
    return Engine::Tweens::To([target] { return target->OffsetMax().x; },
                              [target](float x) { target->SetOffsetMax({x, target->OffsetMax().y}); }, value, duration)
        .SetLink(rect);
}

}  // namespace Zentor::Tidereach::Game
