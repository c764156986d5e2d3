// A curve of keyframes with tangents, as animation tools draw them; tweens may use one as their ease.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

namespace Zentor::Engine {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    /// Slopes (value per time) arriving at and leaving the key.
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};
BOOST_DESCRIBE_STRUCT(Keyframe, (), (Time, Value, InTangent, OutTangent))

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The straight line from (0, 0) to (1, 1) with matching tangents.
    static AnimationCurve Linear();
    /// A smooth curve from (0, 0) to (1, 1) with flat ends.
    static AnimationCurve EaseInOut();

    /// The value at time; before the first key and after the last the end values hold. An empty curve gives 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Zentor::Engine
