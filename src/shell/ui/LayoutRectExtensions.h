// Placing layout rectangles, and tweening their edges.
#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Zentor::Tidereach::Game {

/// Moves the element, keeping its size, so that it lies inside its parent's rectangle where it fits; on an axis on
/// which it is larger than the parent its lower edge wins. InvalidOperationException under a parent without a
/// rectangle.
void ClampToParent(Engine::RectTransform& rect);
/// The world position of the middle of the element's top edge.
glm::vec3 GetTopCenterPosition(Engine::RectTransform& rect);

/// Tweens the x of the element's lower-left (Min) or upper-right (Max) offset to value, keeping its y.
Engine::Tween TweenOffsetMinX(Engine::RectTransform& rect, float value, double duration);
Engine::Tween TweenOffsetMaxX(Engine::RectTransform& rect, float value, double duration);

}  // namespace Zentor::Tidereach::Game
