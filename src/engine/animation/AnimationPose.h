// Blends clips onto the objects below one root and writes the result: what animators and the timelines' animation
// tracks share.
//
// Each frame: Begin, then per layer BeginLayer, Sample each playing clip with its weight, EndLayer; then Apply. A
// property keyed by several clips of a layer gets their weighted mean (rotations as quaternions); an override layer
// blends over the layers below it by its weight, an additive layer adds each clip's change since its first frame.
// A property no playing clip keys keeps whatever was last written to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Handle.h"

namespace Zentor::Engine {

class GameObject;
class Component;
struct FieldInfo;

class AnimationPose {
public:
    /// Where Parameter curves go: name and value.
    using ParameterSink = std::function<void(std::string_view, float)>;

    explicit AnimationPose(GameObject& root, ParameterSink parameters = {});

    void Begin();
    void BeginLayer(LayerBlending blending, float weight);
    /// Adds clip as posed at time (seconds; wrapped when the clip loops, else held at its ends) with weight.
    void Sample(const AnimationClip& clip, float time, float weight);
    void EndLayer();
    /// Writes every property some layer posed this frame. A missing object or component is skipped.
    void Apply();
    /// Forgets the bindings, so that objects and components made since are found.
    void Rebind();

private:
    struct Property {
        CurveProperty Kind = CurveProperty::Position;
        Handle<GameObject> Object;
        Handle<Component> Target;
        const FieldInfo* Field = nullptr;
        std::string Name;
        int ChannelCount = 0;
        // This frame: the result so far, and the layer being gathered.
        glm::vec4 Value{0.0f};
        bool HasValue = false;
        glm::vec4 LayerSum{0.0f};
        float LayerWeight = 0.0f;
        glm::vec4 Rest{0.0f};
    };

    const std::vector<int>& Bind(const AnimationClip& clip);
    int FindOrAdd(const AnimationClip::Curve& curve);
    glm::vec4 Evaluate(const AnimationClip::Curve& curve, float time) const;
    void Write(Property& property);
    static void WriteField(Property& property, Component& component);

    Handle<GameObject> _root;
    ParameterSink _parameters;
    std::vector<Property> _properties;
    std::unordered_map<const AnimationClip*, std::vector<int>> _clipBindings;
    LayerBlending _layerBlending = LayerBlending::Override;
    float _layerWeight = 1.0f;
    std::vector<int> _touched;
};

}  // namespace Zentor::Engine
