// Small builders for clips and controllers, and a component with fields that clips can key like a UI element's.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Zentor::Engine::Testing {

/// A straight line from (0, from) to (length, to).
inline std::vector<Keyframe> Line(float from, float to, float length = 1.0f) {
    float slope = (to - from) / length;
    return {{0.0f, from, slope, slope}, {length, to, slope, slope}};
}

inline std::vector<Keyframe> Constant(float value) {
    return {{0.0f, value, 0.0f, 0.0f}};
}

inline PropertyCurveData PositionCurve(std::string path, std::vector<Keyframe> x, std::vector<Keyframe> y = Constant(0),
                                       std::vector<Keyframe> z = Constant(0)) {
    return {std::move(path), CurveProperty::Position, "", "", {std::move(x), std::move(y), std::move(z)}};
}

inline AnimationClipData Clip(std::string name, float length, bool loop, std::vector<PropertyCurveData> curves,
                              std::vector<AnimationEventData> events = {}) {
    return {std::move(name), length, loop, std::move(curves), std::move(events)};
}

/// Stands for a UI element: a colour, an alpha and a position that clips key by field name.
class KeyedPanel : public Component {
public:
    static void Describe(Fields<KeyedPanel>& fields) {
        fields.Add("_color", &KeyedPanel::Tint)
            .Add("_alpha", &KeyedPanel::Alpha)
            .Add("_position", &KeyedPanel::Position);
    }
    Color Tint{1.0f};
    float Alpha = 1.0f;
    glm::vec2 Position{0.0f};
};

inline void RegisterKeyedPanel() {
    if (!ComponentTypes::Shared().Find("KeyedPanel")) {
        ComponentTypes::Shared().Register<KeyedPanel>("KeyedPanel");
    }
}

}  // namespace Zentor::Engine::Testing
