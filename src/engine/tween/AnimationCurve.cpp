/*
 * Sorts keyframes by time once, on construction, and then answers lookups by blending the two keys
 * around the asked time. Evaluate relies on that order for its end checks and its binary search.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace Zentor::Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Insertion sort: keeps keys of equal time in the order given (and curves have a handful of keys).
    for (std::size_t index = 1; index < _keys.size(); ++index) {
        for (std::size_t at = index; at > 0 && _keys[at].Time < _keys[at - 1].Time; --at) {
            std::swap(_keys[at], _keys[at - 1]);
        }
    }
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // Finds the first key strictly later than time. The end checks above guarantee that it exists
    // and has a key before it. Of several keys at 0.5, the last one given is the left key at 0.5,
    // so the value jumps there.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
    const auto& right = *next;
    const auto& left = *(next - 1);
    float span = right.Time - left.Time;
    if (span <= 0.0f) {
        return right.Value;
    }
    // Cubic Hermite between the two keys, tangents scaled to the span.
    float t = (time - left.Time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // EaseInOut at 0.25 has just the h01 term left and gives 0.15625.
    return h00 * left.Value + h10 * span * left.OutTangent + h01 * right.Value + h11 * span * right.InTangent;
}

}  // namespace Zentor::Engine
